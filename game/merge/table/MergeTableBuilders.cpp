/*
 * Builds the merge table from its configuration in two steps: item templates are registered by
 * name, then the scene gets its cells, drag controller, camera and spawn buttons. A button's
 * spawner holds only a template name, so both steps take that name from the same function. Cells
 * and the plane are put on separate layers, because the controller's casts must find cells alone.
 */
#include "game/merge/table/MergeTableBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/merge/table/MergeController.h"
#include "game/merge/table/MergeTableGrid.h"
#include "game/merge/table/MergeTableGridsController.h"
#include "game/merge/table/MergeTableItemBase.h"
#include "game/merge/table/MergeTableItemSpawner.h"
#include "game/merge/table/MergeTableItemUI.h"

namespace Talvex::MergeTable {

namespace {

using engine::GameObject;
using engine::Vector3;

engine::ModelPart Part(engine::PrimitiveShape shape, Vector3 position, Vector3 scale, engine::Color color)
{
    engine::ModelPart part;
    part.shape = shape;
    part.position = position;
    part.scale = scale;
    part.color = color;
    return part;
}

// Runs for each item created from the template. The items of a kind share the level data passed in
// as first, while the model and the level label are built anew for each item.
void BuildItem(GameObject& root, const MergeTableKind& kind, std::shared_ptr<const MergeTableItemSO> first)
{
    auto& model = root.AddComponent<engine::ModelView>().model;
    // Odd ids get a box and even ids a sphere, so neighbouring ids differ in shape as well as
    // colour.
    const engine::PrimitiveShape shape =
        kind.itemID % 2 == 1 ? engine::PrimitiveShape::Box : engine::PrimitiveShape::Sphere;
    // The centre is raised by half of the 0.8 scale, which rests a unit-sized shape on the item's
    // origin.
    model.parts.push_back(Part(shape, {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, kind.color));
    auto& item = root.AddComponent<MergeTableItemBase>();
    item._mergeTableItemSO = std::move(first);
    GameObject& label = root.GetScene().CreateGameObject("LevelLabel", &root.GetTransform());
    label.GetTransform().SetLocalPosition({0, 1.0f, 0});
    auto& labelModel = label.AddComponent<engine::ModelView>();
    auto& ui = label.AddComponent<MergeTableItemUI>();
    // The label is a separate child object, so it needs explicit references to the item it reports
    // on and to the model that shows the text.
    ui._targetItemBase = &item;
    ui._targetItemLevelText = &labelModel;
}

} // namespace

// Item 3 gives "MergeTable/Item_3". Registration and the spawn buttons must agree on this text, so
// build it here rather than by hand.
std::string MergeTableItemTemplate(std::int32_t itemID)
{
    return "MergeTable/Item_" + std::to_string(itemID);
}

std::string MergeTableSpawnButtonName(std::int32_t itemID)
{
    return "SpawnItem_" + std::to_string(itemID);
}

void RegisterMergeTableTemplates(engine::PrefabRegistry& prefabs, const MergeTableConfig& config)
{
    for (const MergeTableKind& kind : config.kinds) {
        // The chain is made once per kind, outside the builder, so that its items point at the
        // same level objects.
        std::shared_ptr<const MergeTableItemSO> first = MergeTableItemSO::MakeChain(kind.itemID, kind.maxLevel);
        // Both captures are copies: the builder is called later and must not depend on config
        // still existing.
        prefabs.Register(MergeTableItemTemplate(kind.itemID),
                         [kind, first](GameObject& root) { BuildItem(root, kind, first); });
    }
}

GameObject& BuildMergeTable(engine::Scene& scene, const MergeTableConfig& config)
{
    engine::Scene::BuildScope scope(scene);
    engine::LayerMask::SetLayerName(config.gridLayer, "MergeTableGrid");
    engine::LayerMask::SetLayerName(config.fakePlaneLayer, "MergeTablePlane");
    GameObject& root = scene.CreateGameObject("MergeTable");
    auto& cells = root.AddComponent<MergeTableGridsController>();
    // Centres the grid on the root. Four columns at a spacing of 1.5 start at -2.25 and end at
    // 2.25; a single column sits at 0.
    const float x0 = -0.5f * config.cellSpacing * float(config.columns - 1);
    const float z0 = -0.5f * config.cellSpacing * float(config.rows - 1);
    for (int row = 0; row < config.rows; ++row) {
        for (int column = 0; column < config.columns; ++column) {
            // Cells are numbered row by row: with 4 columns, row 1 and column 2 give Cell_6. They
            // are added to the controller's list in the same order.
            const int index = row * config.columns + column;
            GameObject& cell = scene.CreateGameObject("Cell_" + std::to_string(index), &root.GetTransform());
            cell.GetTransform().SetLocalPosition(
                {x0 + config.cellSpacing * float(column), 0, z0 + config.cellSpacing * float(row)});
            cell.SetLayer(config.gridLayer);
            auto& collider = cell.AddComponent<engine::BoxCollider>();
            // The collider covers nine tenths of the spacing, like the visible tile. At a spacing
            // of 1.5 it is 1.35 wide, leaving a gap of 0.15 in which a cast finds no cell.
            collider.SetSize({config.cellSpacing * 0.9f, 0.2f, config.cellSpacing * 0.9f});
            collider.SetIsTrigger(true);
            // Lowered by half its thickness, so the top of the tile lies at the cell's origin,
            // where the anchor is.
            cell.AddComponent<engine::ModelView>().model.parts.push_back(Part(
                engine::PrimitiveShape::Box, {0, -0.05f, 0},
                {config.cellSpacing * 0.9f, 0.1f, config.cellSpacing * 0.9f}, engine::Color(0.8f, 0.7f, 0.55f, 1)));
            GameObject& anchor = scene.CreateGameObject("Anchor", &cell.GetTransform());
            auto& grid = cell.AddComponent<MergeTableGrid>();
            grid._connectedItemTransformTarget = &anchor.GetTransform();
            cells._mergeTableGrids.emplace_back(&grid);
        }
    }
    GameObject& plane = scene.CreateGameObject("FakePlane", &root.GetTransform());
    // Its own layer keeps the plane out of the cell mask. It can guide a carried item, but a drop
    // over it finds no cell and sends the item back.
    plane.SetLayer(config.fakePlaneLayer);
    auto& planeCollider = plane.AddComponent<engine::BoxCollider>();
    planeCollider.SetSize({40, 0.1f, 40});
    planeCollider.SetIsTrigger(true);
    auto& controller = root.AddComponent<MergeController>();
    controller._mergeTableGridLayer = engine::LayerMask::FromLayer(config.gridLayer);
    controller._fakePlane = &planeCollider;

    GameObject& cameraObject = scene.CreateGameObject("MergeTableCamera", &root.GetTransform());
    // The controller asks for the main camera and ignores drags without one, so this tag is needed
    // for dragging.
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition(config.cameraPosition);
    // The view direction depends on where the camera stands, so the position has to be set first.
    cameraObject.GetTransform().LookAt(root.GetTransform().Position());
    cameraObject.AddComponent<engine::Camera>().fieldOfView = config.cameraFieldOfView;

    // Created without a parent, so unlike the camera it is not part of the returned root.
    GameObject& canvasObject = scene.CreateGameObject("MergeTableCanvas");
    engine::RectTransform::Ensure(canvasObject);
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = 10;
    engine::CreateLabel(canvasObject, "Title", "MERGE TABLE", {0.5f, 0.93f}, {900, 160}, 72).alignment =
        engine::TextAnchor::MiddleCenter;
    // Spreads the buttons evenly with equal margins: three kinds give 0.25, 0.5 and 0.75 of the
    // width. The added 1 also avoids a division by zero when there are no kinds.
    const float step = 1.0f / float(config.kinds.size() + 1);
    for (std::size_t i = 0; i < config.kinds.size(); ++i) {
        const MergeTableKind& kind = config.kinds[i];
        engine::Button& button = engine::CreateButton(canvasObject, MergeTableSpawnButtonName(kind.itemID),
                                                      {step * float(i + 1), 0.1f}, {380, 140}, kind.color);
        engine::CreateLabel(button.GetGameObject(), "Caption", kind.caption, {0.5f, 0.5f}, {380, 140}, 52).alignment =
            engine::TextAnchor::MiddleCenter;
        button.GetGameObject().AddComponent<MergeTableItemSpawner>()._itemTemplate =
            MergeTableItemTemplate(kind.itemID);
    }
    return root;
}

} // namespace Talvex::MergeTable
