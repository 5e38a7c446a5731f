/*
 * Turns a button press into a new item on the table. Awake finds the button on the same object,
 * Start subscribes to its click, and SpawnItem takes an empty cell from the controller,
 * instantiates the template and places the item there. Disabling the component drops the
 * subscription.
 */
#include "game/merge/table/MergeTableItemSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/EventLog.h"
#include "engine/ui/Button.h"
#include "game/merge/table/MergeTableGrid.h"
#include "game/merge/table/MergeTableGridsController.h"
#include "game/merge/table/MergeTableItemBase.h"

namespace Talvex::MergeTable {

void MergeTableItemSpawner::Awake()
{
    engine::Button* button = GetGameObject().GetComponent<engine::Button>();
    _spawnItemButton = button;
    _isInitialized = button != nullptr;
}

void MergeTableItemSpawner::Start()
{
    if (engine::Button* button = _spawnItemButton.Get())
        _spawnClicked = button->onClick.Subscribe([this] { SpawnItem(); });
}

void MergeTableItemSpawner::OnDisable()
{
    _spawnClicked.Reset();
}

MergeTableItemBase* MergeTableItemSpawner::SpawnItem()
{
    MergeTableGridsController* cells = MergeTableGridsController::Instance();
    MergeTableGrid* cell = nullptr;
    // The cell is found before anything is instantiated, so a full table creates no object that
    // would need removing.
    if (!cells || !cells->TryGetEmptyGrid(cell)) return nullptr;
    engine::Scene& scene = GetGameObject().GetScene();
    engine::GameObject* object =
        scene.Instantiate(_itemTemplate, engine::Vector3::Zero(), engine::Quaternion::Identity());
    MergeTableItemBase* item = object ? object->GetComponent<MergeTableItemBase>() : nullptr;
    if (!item) {
        engine::Log::Error("MergeTableItemSpawner: the template \"" + _itemTemplate + "\" makes no table item");
        // The template may produce an object without an item component; it is destroyed so that it
        // does not stay in the scene.
        if (object) scene.Destroy(*object);
        return nullptr;
    }
    // The cell was just reported empty, so it is filled without a second check. This also moves
    // the item from the origin to the anchor.
    cell->PlaceInsideGrid(*item);
    engine::EventLog::Write("table_spawned", {{"id", item->GetTableItemID()}, {"level", item->GetTableItemLevel()}});
    return item;
}

} // namespace Talvex::MergeTable
