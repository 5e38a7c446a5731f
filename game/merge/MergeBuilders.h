// Builders of the merge phase's templates and objects from the merge data. Call RegisterMergeTemplates at start-up
// before any level or record is loaded (it also names the node layers and caps stored bullet levels at the library's
// highest); build the weapon tables and the merge panel once per scene; build the board (and its camera) inside each
// level object, inside the level's build so that everything wakes together.
#pragma once

#include "game/merge/MergeConfig.h"

namespace engine {
class Camera;
class GameObject;
class PrefabRegistry;
class Scene;
} // namespace engine

namespace Talvex::Merge {

class GridController;
class MergePanel;

// The looks of the data's templates, and the board item template.
void RegisterMergeTemplates(engine::PrefabRegistry& prefabs, const MergeConfig& config);

// A "MergeBoard" child of the level: the grid controller, bullet library, board input and placer on the root, the
// assembly slots (locked, each with a lock view), the extra slots, the plane under the board and the point where the
// panel's floating text shows.
GridController& BuildMergeBoard(engine::GameObject& levelRoot, const MergeConfig& config);

// A camera tagged "MainCamera" under the board root, looking at the board, so node screen positions are real.
engine::Camera& BuildMergeCamera(engine::GameObject& boardRoot, const MergeConfig& config);

// A root "WeaponData" with WeaponPropertyByLevel and BulletIconByLevelDict filled from the data.
engine::GameObject& BuildWeaponData(engine::Scene& scene, const MergeConfig& config);

// A root canvas "MergePanelCanvas" with the panel: the start button (object "Start") and one object per configured
// element in a row above it: "AddBullet" and "Slot" are the upgrade elements (their buy buttons carry those names);
// any other name is a registered template, or an empty stand-in of that name while there is none.
MergePanel& BuildMergePanel(engine::Scene& scene, const MergeConfig& config);

} // namespace Talvex::Merge
