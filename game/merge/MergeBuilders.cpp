/*
 * Turns the merge configuration into templates and scene objects. RegisterMergeTemplates fills the
 * prefab registry from which looks and items are later instantiated, so it has to run before the
 * board and panel are built. The scene builders open a BuildScope and configure their components
 * inside it, so that these have their settings when they wake. Slots, locks, plane and camera are
 * placed in the board's local space, while the panel gets a canvas of its own and starts with its
 * elements hidden.
 */
#include "game/merge/MergeBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/merge/AssemblyNode.h"
#include "game/merge/BulletIconByLevelDict.h"
#include "game/merge/BulletLibrary.h"
#include "game/merge/GridController.h"
#include "game/merge/MergePanel.h"
#include "game/merge/MergePlacer.h"
#include "game/merge/MouseController.h"
#include "game/merge/PlaceableItem.h"
#include "game/merge/PlaceableItemView.h"
#include "game/merge/model/WeaponPropertyByLevel.h"
#include "game/merge/upgrades/AddBulletUpgradeElement.h"
#include "game/merge/upgrades/SlotUpgradeElement.h"
#include "game/merge/upgrades/UpgradeElementBuilders.h"
#include "game/persistence/NodeSaveData.h"

namespace Talvex::Merge {

namespace {

using engine::GameObject;
using engine::Vector3;

using engine::CreateChild;

// A board object at a local position.
GameObject& Child(GameObject& parent, const std::string& name, Vector3 localPosition)
{
    GameObject& o = CreateChild(parent, name);
    o.GetTransform().SetLocalPosition(localPosition);
    return o;
}

void AddLook(GameObject& parent, const std::string& look)
{
    // An empty look name gives a node or lock with nothing to see that otherwise works the same.
    if (look.empty()) return;
    parent.GetScene().Instantiate(look, &parent.GetTransform());
}

engine::BoxCollider& AddNodeCollider(GameObject& node, const MergeBoardConfig& board, int layer)
{
    node.SetLayer(layer);
    auto& collider = node.AddComponent<engine::BoxCollider>();
    collider.SetSize(board.nodeSize.ToVector());
    // A trigger never pushes the runner; the board's casts ask for triggers explicitly.
    collider.SetIsTrigger(true);
    return collider;
}

template <class Node>
Node& BuildNode(GameObject& board, const std::string& name, Vector3 position, int layer, const MergeBoardConfig& config,
                const std::string& look)
{
    GameObject& object = Child(board, name, position);
    AddNodeCollider(object, config, layer);
    Node& node = object.AddComponent<Node>();
    // Items rest at this child rather than at the node's origin, so itemOffset can shift them
    // without moving the collider.
    GameObject& anchor = Child(object, "Anchor", config.itemOffset.ToVector());
    node.SetItemPositionTransform(&anchor.GetTransform());
    AddLook(object, look);
    return node;
}

// The upgrade elements by kind; any other name is a template, or an empty stand-in while it is not registered.
GameObject& BuildPanelElement(GameObject& panel, const std::string& name, const UpgradeElementPlacement& placement)
{
    if (name == "AddBullet") return BuildAddBulletElement(panel, placement).GetGameObject();
    if (name == "Slot") return BuildSlotElement(panel, placement).GetGameObject();
    engine::Scene& scene = panel.GetScene();
    GameObject* element =
        scene.GetEngine().Prefabs().Contains(name) ? scene.Instantiate(name, &panel.GetTransform()) : nullptr;
    if (!element) {
        engine::Log::Warning("MergePanel: no template '" + name + "'; the panel holds an empty object for it");
        // Keeps the part after the last slash: "ui/Shop" gives "Shop". Without a slash, npos + 1
        // wraps to 0 and the whole name stays.
        element = &CreateChild(panel, name.substr(name.find_last_of('/') + 1));
    }
    // A template keeps its own offset from the anchor.
    engine::PlaceAt(*element, placement.anchor, placement.size,
                    engine::RectTransform::Ensure(*element).AnchoredPosition());
    return *element;
}

} // namespace

void RegisterMergeTemplates(engine::PrefabRegistry& prefabs, const MergeConfig& config)
{
    engine::LayerMask::SetLayerName(config.board.gridLayer, "MergeGrid");
    engine::LayerMask::SetLayerName(config.board.assemblyLayer, "MergeAssembly");
    engine::LayerMask::SetLayerName(config.board.fakePlaneLayer, "MergePlane");
    // Saved boards are read after this: a level the library no longer has comes back as its highest bullet.
    Persistence::NodeSaveData::SetMaxItemLevel(static_cast<std::int32_t>(config.bullets.size()));

    for (const MergeTemplateConfig& entry : config.templates) {
        // The model is copied into the factory, because the registry may call it after config is
        // gone.
        prefabs.Register(entry.name, [model = entry.model](GameObject& root) {
            root.AddComponent<engine::ModelView>().model = model;
        });
    }
    prefabs.Register(config.placeableItemTemplate, [](GameObject& root) {
        root.SetName("PlaceableItem");
        // Each instance gets a view of its own, linked at once. GridController looks for the
        // PlaceableItem on the root and destroys an instance that lacks it.
        auto& item = root.AddComponent<PlaceableItem>();
        auto& view = root.AddComponent<PlaceableItemView>();
        item.SetView(&view);
    });
}

GridController& BuildMergeBoard(GameObject& levelRoot, const MergeConfig& config)
{
    engine::Scene& scene = levelRoot.GetScene();
    // Held until the function returns, so the Configure calls below come before the components
    // wake; GridController's Start reads the slot lists they fill.
    engine::Scene::BuildScope scope(scene);
    const MergeBoardConfig& board = config.board;

    GameObject& root = Child(levelRoot, "MergeBoard", board.position.ToVector());
    root.AddComponent<BulletLibrary>().SetBullets(config.bullets);
    auto& grid = root.AddComponent<GridController>();
    grid.defaultItemLevel = board.defaultItemLevel;
    root.AddComponent<MergePlacer>();
    auto& mouse = root.AddComponent<MouseController>();

    std::vector<AssemblyNode*> assembly;
    std::vector<GameObject*> locks;
    // Index i names the slot and its lock and becomes the node id, so each pass must add exactly
    // one entry to both vectors to keep them parallel.
    for (std::size_t i = 0; i < board.assemblySlots.size(); ++i) {
        const Vector3 at = board.assemblySlots[i].ToVector();
        auto& node = BuildNode<AssemblyNode>(root, "AssemblySlot_" + std::to_string(i), at, board.assemblyLayer, board,
                                             board.assemblyNodeLook);
        // Locked until the Slot upgrade unlocks it; only the next locked slot shows its lock.
        node.GetGameObject().SetActive(false);
        assembly.push_back(&node);
        // The lock is a child of the board, not of the slot: the slot is inactive while locked and
        // would hide the lock with it.
        GameObject& lock = Child(root, "Lock_" + std::to_string(i), at + board.lockOffset.ToVector());
        AddLook(lock, board.lockViewTemplate);
        // Only lock 0 starts visible. GridController moves the lock along: once slots 0 and 1 are
        // unlocked, lock 2 is the one shown.
        lock.SetActive(i == 0);
        locks.push_back(&lock);
    }
    std::vector<PlaceableNode*> extra;
    // Extra slots go on the grid layer and assembly slots on the assembly layer, which lets board
    // input tell the two kinds apart by mask.
    for (std::size_t j = 0; j < board.extraSlots.size(); ++j)
        extra.push_back(&BuildNode<PlaceableNode>(root, "ExtraSlot_" + std::to_string(j),
                                                  board.extraSlots[j].ToVector(), board.gridLayer, board,
                                                  board.extraNodeLook));

    // The plane has its own layer setting, which the node masks below leave out; the input is
    // handed its collider directly.
    GameObject& plane = Child(root, "FakePlane", board.fakePlaneCenter.ToVector());
    plane.SetLayer(board.fakePlaneLayer);
    auto& planeCollider = plane.AddComponent<engine::BoxCollider>();
    planeCollider.SetSize(board.fakePlaneSize.ToVector());
    planeCollider.SetIsTrigger(true);

    // A bare marker with no component; taking the name from MergePanel's constant keeps it the
    // same on both sides.
    Child(root, MergePanel::DamageNumberPositionName, board.damageNumberPosition.ToVector());

    grid.Configure(std::move(assembly), std::move(extra), std::move(locks), config.placeableItemTemplate);
    MouseController::Settings input;
    input.gridLayer = engine::LayerMask::FromLayer(board.gridLayer);
    input.assemblyLayer = engine::LayerMask::FromLayer(board.assemblyLayer);
    // The bitwise or joins both masks, so a single cast can meet either kind of node.
    input.combinedGridAssemblyLayer = engine::LayerMask(input.gridLayer.value | input.assemblyLayer.value);
    input.dragOffset = board.dragOffset.ToVector();
    input.fakePlane = &planeCollider;
    mouse.Configure(input);
    return grid;
}

engine::Camera& BuildMergeCamera(GameObject& boardRoot, const MergeConfig& config)
{
    engine::Scene::BuildScope scope(boardRoot.GetScene());
    GameObject& object = Child(boardRoot, "MergeCamera", config.camera.position.ToVector());
    object.SetTag(engine::Camera::kMainCameraTag);
    // The config gives the target in board space, hence the conversion to a world point. The
    // camera is already at its position, which the aim depends on.
    object.GetTransform().LookAt(boardRoot.GetTransform().TransformPoint(config.camera.lookAt.ToVector()));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = config.camera.fieldOfView;
    return camera;
}

GameObject& BuildWeaponData(engine::Scene& scene, const MergeConfig& config)
{
    engine::Scene::BuildScope scope(scene);
    GameObject& root = scene.CreateGameObject("WeaponData");
    root.AddComponent<WeaponPropertyByLevel>().Configure(config.weaponPropertiesByLevel,
                                                         config.weaponPropertiesByLevelForPodium);
    root.AddComponent<BulletIconByLevelDict>().Configure(config.bulletIconByLevel);
    return root;
}

MergePanel& BuildMergePanel(engine::Scene& scene, const MergeConfig& config)
{
    engine::Scene::BuildScope scope(scene);
    const MergePanelConfig& settings = config.panel;
    GameObject& canvasObject = scene.CreateGameObject("MergePanelCanvas");
    engine::RectTransform::Ensure(canvasObject);
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = settings.sortingOrder;

    GameObject& panelObject = CreateChild(canvasObject, "MergePanel");
    engine::Stretch(panelObject);

    auto& button =
        engine::CreateButton(panelObject, "Start", {0.5f, 0.07f}, {420, 140}, engine::Color(0.2f, 0.75f, 0.3f, 1));
    GameObject& start = button.GetGameObject();
    engine::Text& label = engine::CreateLabel(start, "StartText", settings.startButtonText, {0.5f, 0.5f}, {0, 0}, 56);
    // Stretching makes the label fill the button, so it does not depend on the zero size passed to
    // CreateLabel.
    engine::Stretch(label.GetGameObject());
    label.alignment = engine::TextAnchor::MiddleCenter;

    // The start button takes index 0, so configured element i sits at i + 1 in the list given to
    // the panel.
    std::vector<GameObject*> elements{&start};
    const std::size_t count = settings.elements.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = settings.elements[i];
        UpgradeElementPlacement placement;
        // Centres each element in an equal share of the width: two elements get x 0.25 and 0.75,
        // three get about 0.17, 0.5 and 0.83. An empty list skips the loop, so count is never a
        // zero divisor.
        placement.anchor = {(2.0f * float(i) + 1.0f) / (2.0f * float(count)), 0.17f};
        // The 1040 units are split evenly, less 20 each as a gap: two elements are 500 wide, four
        // are 240. At 52 elements the width would reach 0.
        placement.size = {1040.0f / float(count) - 20.0f, 170.0f};
        elements.push_back(&BuildPanelElement(panelObject, name, placement));
    }
    // Hidden until a level starts and the panel decides what to show.
    for (GameObject* element : elements)
        element->SetActive(false);

    auto& panel = panelObject.AddComponent<MergePanel>();
    FloatingText::Style style;
    style.fontSize = settings.floatingTextSize;
    style.color = engine::ColorFromHex(settings.floatingTextColor);
    style.rise = settings.floatingTextRise;
    style.duration = settings.floatingTextDuration;
    // The list is moved into the panel, so this has to follow the hiding loop, which still reads
    // it.
    panel.Configure(nullptr, std::move(elements), &button, style);
    return panel;
}

} // namespace Talvex::Merge
