// Builds the merge table in code: the item templates (one chain of levels per kind), the cells with their colliders,
// the plane under them, the drag controller, a camera looking down at it and the spawn buttons. Nothing of it is
// saved. The layout values are the table's configuration.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class PrefabRegistry;
class Scene;
} // namespace engine

namespace Talvex::MergeTable {

struct MergeTableKind
{
    std::int32_t itemID = 0;
    std::int32_t maxLevel = 1;
    // The caption of the kind's spawn button.
    std::string caption;
    engine::Color color = engine::Color::White();
};

struct MergeTableConfig
{
    int columns = 3;
    int rows = 3;
    float cellSpacing = 1.6f;
    int gridLayer = 20;
    int fakePlaneLayer = 21;
    engine::Vector3 cameraPosition{0, 8, -6};
    float cameraFieldOfView = 50.0f;
    std::vector<MergeTableKind> kinds = {{1, 4, "SPAWN A", engine::Color(0.9f, 0.3f, 0.25f, 1)},
                                         {2, 3, "SPAWN B", engine::Color(0.25f, 0.5f, 0.95f, 1)}};
};

// "MergeTable/Item_" + id.
std::string MergeTableItemTemplate(std::int32_t itemID);
// The name of the spawn button of a kind ("SpawnItem_" + id), for scripts' ClickButton.
std::string MergeTableSpawnButtonName(std::int32_t itemID);

void RegisterMergeTableTemplates(engine::PrefabRegistry& prefabs, const MergeTableConfig& config = {});
// The table's root ("MergeTable"), with the spawn buttons on a canvas of their own. The templates must be registered.
engine::GameObject& BuildMergeTable(engine::Scene& scene, const MergeTableConfig& config = {});

} // namespace Talvex::MergeTable
