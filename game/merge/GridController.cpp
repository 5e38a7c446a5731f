/*
 * Keeps the merge board's slots, items and saved layout in step. At start it unlocks as many
 * assembly slots as the Slot upgrade grants, refills the nodes from the player's record, and only
 * then listens for node changes, which update that record one entry at a time. A node's position
 * in the two slot lists gives its id, and both restoring and saving depend on it. WriteBoard is
 * the second route to the record: it compares the whole board with the stored entries and then
 * saves, but does nothing until start-up has finished.
 */
#include "game/merge/GridController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "game/merge/AssemblyNode.h"
#include "game/merge/BulletLibrary.h"
#include "game/merge/PlaceableItem.h"
#include "game/merge/PlaceableNode.h"
#include "game/merge/model/UpgradeContainer.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"

#include <cmath>
#include <exception>

namespace Talvex::Merge {

using Persistence::PlayerData;

// The order of both lists fixes the saved ids, so reordering them moves saved bullets to other
// nodes. With 5 assembly and 3 extra slots, ids 0 to 4 are assembly and 5 to 7 extra; one more
// assembly slot would shift the extra ids up by one.
void GridController::Configure(std::vector<AssemblyNode*> assemblySlots, std::vector<PlaceableNode*> extraSlots,
                               std::vector<engine::GameObject*> lockedViews, std::string placeableItemTemplate)
{
    _assemblySlots.assign(assemblySlots.begin(), assemblySlots.end());
    _extraSlots.assign(extraSlots.begin(), extraSlots.end());
    _lockedViews.assign(lockedViews.begin(), lockedViews.end());
    _placeableItemTemplate = std::move(placeableItemTemplate);
}

void GridController::Awake()
{
    // The board of a level being torn down in this frame gives way to the new level's board.
    if (GridController* current = Instance();
        current && current != this && current->GetGameObject().IsDestroyingInHierarchy())
        SetInstance(this);
    SingletonBehaviour::Awake();
}

void GridController::Start()
{
    // A board that is not the instance does not build itself, so its WriteBoard stays without
    // effect.
    if (Instance() != this) return;
    Initialize();
    // Subscribed after the restore, so refilling the nodes does not write their entries straight
    // back. The event is shared by all nodes; OnNodeChanged drops those of another board.
    _nodeChanged = PlaceableNode::NodeChanged.Subscribe([this](PlaceableNode& node) { OnNodeChanged(node); });
}

void GridController::OnDestroy()
{
    // Dropped first, so nodes emptied later in the teardown cannot clear their saved levels
    // through this board.
    _nodeChanged.Reset();
    if (Instance() == this) SetInstance(nullptr);
}

void GridController::Update()
{
    if (engine::Input::GetKeyDown("space")) AddPlaceableItem();
}

void GridController::OnApplicationPause(bool paused)
{
    if (paused) WriteBoard();
}

void GridController::OnApplicationQuit()
{
    WriteBoard();
}

void GridController::Initialize()
{
    if (_isInitialized) return;
    // Slots are unlocked before items are placed, and the flag is set before the event so that
    // listeners see IsInitialized() as true.
    InitializeAssemblySlots();
    InitializeSavedItems();
    _isInitialized = true;
    Initialized.Invoke();
}

std::int32_t GridController::UnlockedSlotCount() const
{
    float coef = 0.0f;
    try {
        UpgradeContainer* upgrades = UpgradeContainer::instance();
        if (!upgrades) return 1;
        coef = upgrades->GetCoefOfUpgradeType(UpgradeType::Slot, PlayerData::Instance().SlotLevel());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GridController: the Slot upgrade cannot be read (") + e.what() +
                           "); one assembly slot is unlocked");
        return 1;
    }
    // Stops NaN and infinity before the comparisons below: NaN fails both of them and would reach
    // the cast, which is undefined for it.
    if (!std::isfinite(coef)) {
        engine::Log::Error("GridController: the Slot coefficient is not a number; one assembly slot is unlocked");
        return 1;
    }
    if (coef <= 0.0f) return 0;
    // The cast drops the fraction, so 2.9 unlocks 2 slots and 0.5 unlocks none. Comparing with the
    // slot count first keeps an oversized value away from the cast.
    return coef >= float(AssemblySlotCount()) ? AssemblySlotCount() : static_cast<std::int32_t>(coef);
}

void GridController::InitializeAssemblySlots()
{
    const std::int32_t unlocked = UnlockedSlotCount();
    for (std::int32_t index = 0; index < unlocked; ++index)
        ActivateAssemblySlot(index);
}

void GridController::InitializeSavedItems()
{
    Persistence::NodeSaveData& record = PlayerData::Instance().NodeSaveData();
    const BulletLibrary* library = BulletLibrary::Instance();
    const std::int32_t maxLevel = library ? library->MaxLevel() : 0;
    auto restore = [&](PlaceableNode* node, std::int32_t id) {
        std::int32_t level = 0;
        if (!record.TryGetSlotItemLevelByNodeID(id, level) || level <= 0 || !node) return;
        // Without a library maxLevel is 0 and no cap applies. With a highest bullet of 10, a saved
        // 12 becomes 10 and is stored explicitly, since at start-up the node listener is not
        // subscribed yet.
        if (maxLevel > 0 && level > maxLevel) {
            engine::Log::Warning("GridController: node " + std::to_string(id) + " was saved with level " +
                                 std::to_string(level) + ", above the highest bullet " + std::to_string(maxLevel) +
                                 "; it holds that bullet instead");
            level = maxLevel;
            SaveItem(id, level);
        }
        CreatePlaceableItem(*node, level);
    };
    for (std::size_t i = 0; i < _assemblySlots.size(); ++i)
        restore(_assemblySlots[i].Get(), static_cast<std::int32_t>(i));
    for (std::size_t j = 0; j < _extraSlots.size(); ++j)
        restore(_extraSlots[j].Get(), AssemblySlotCount() + static_cast<std::int32_t>(j));
}

void GridController::ActivateAssemblySlot(std::int32_t index)
{
    if (index < 0 || index >= AssemblySlotCount()) return;
    AssemblyNode* slot = _assemblySlots[std::size_t(index)].Get();
    // A slot that is already active is left alone, so a repeated call does not count it twice in
    // _assemblySlotAmount.
    if (!slot || slot->GetGameObject().ActiveSelf()) return;
    slot->GetGameObject().SetActive(true);
    ActivateLockedViewBySlotIndex(index);
    ++_assemblySlotAmount;
}

void GridController::ActivateLockedViewBySlotIndex(std::int32_t assemblySlotIndex)
{
    auto view = [this](std::int32_t i) -> engine::GameObject* {
        return i >= 0 && i < std::int32_t(_lockedViews.size()) ? _lockedViews[std::size_t(i)].Get() : nullptr;
    };
    // Unlocking slot 2 hides lock 2 and shows lock 3; after the last slot there is no next lock
    // and view returns null.
    if (engine::GameObject* own = view(assemblySlotIndex)) own->SetActive(false);
    if (engine::GameObject* next = view(assemblySlotIndex + 1)) next->SetActive(true);
}

void GridController::ActivateNextAssemblySlot()
{
    // The number of active slots serves as the index of the next one, which holds while slots are
    // unlocked in order from 0: with 0 and 1 active the amount is 2, and slot 2 follows.
    if (_assemblySlotAmount < AssemblySlotCount()) ActivateAssemblySlot(_assemblySlotAmount);
}

PlaceableItem* GridController::CreatePlaceableItem(PlaceableNode& slot, std::int32_t level)
{
    engine::Scene& scene = GetGameObject().GetScene();
    engine::GameObject* object = scene.Instantiate(_placeableItemTemplate, &GetTransform());
    if (!object) return nullptr;
    PlaceableItem* item = object->GetComponent<PlaceableItem>();
    if (!item) {
        engine::Log::Error("GridController: the item template '" + _placeableItemTemplate + "' has no PlaceableItem");
        scene.Destroy(*object);
        return nullptr;
    }
    // The level is set before placing, so code that reacts to the placement reads the final level.
    item->ChangeLevel(level);
    if (!slot.TryPlaceInsideNode(*item)) {
        // An item on no node could never be picked or saved; it is not kept.
        scene.Destroy(*object);
        return nullptr;
    }
    return item;
}

void GridController::SaveItem(std::int32_t nodeID, std::int32_t level)
{
    PlayerData::Instance().NodeSaveData().UpdateSlotData(nodeID, level);
}

void GridController::OnNodeChanged(PlaceableNode& changedNode)
{
    const std::int32_t id = GetNodeID(changedNode);
    if (id < 0) return;
    PlaceableItem* item = nullptr;
    if (changedNode.TryGetPlaceableItem(item) && item->PartLevel() > 0)
        SaveItem(id, item->PartLevel());
    else
        PlayerData::Instance().NodeSaveData().ClearNodeByNodeID(id);
}

std::vector<std::int32_t> GridController::GetLevelsOfAssembliedItems() const
{
    std::vector<std::int32_t> levels;
    for (const auto& ref : _assemblySlots) {
        const AssemblyNode* slot = ref.Get();
        // Inactive slots add no entry, while an empty active one adds 0: active slots holding 3,
        // nothing and 2 give {3, 0, 2}.
        if (!slot || !slot->GetGameObject().ActiveSelf()) continue;
        const PlaceableItem* item = slot->GetPlaceableItem();
        levels.push_back(item ? item->PartLevel() : 0);
    }
    return levels;
}

bool GridController::GetAssemblyHasBullet() const
{
    for (const auto& ref : _assemblySlots)
        if (const AssemblyNode* slot = ref.Get(); slot && slot->IsFull()) return true;
    return false;
}

void GridController::AddPlaceableItem()
{
    if (PlaceableNode* slot = GetEmptyExtraSlot()) CreatePlaceableItem(*slot, defaultItemLevel);
}

bool GridController::GetHasEmptyExtraSlot() const
{
    return GetEmptyExtraSlot() != nullptr;
}

PlaceableNode* GridController::GetEmptyExtraSlot() const
{
    for (const auto& ref : _extraSlots)
        if (PlaceableNode* slot = ref.Get(); slot && !slot->IsFull()) return slot;
    return nullptr;
}

std::array<engine::Transform*, 2> GridController::GetAssemblySlotsForTutorial() const
{
    // The pointers are to the items' transforms, not the slots', and they are raw, so they hold
    // only while those items live.
    std::array<engine::Transform*, 2> found{};
    std::size_t count = 0;
    auto scan = [&](PlaceableNode* node) {
        PlaceableItem* item = nullptr;
        if (count < found.size() && node && node->TryGetPlaceableItem(item) && item->PartLevel() == 1)
            found[count++] = &item->GetTransform();
    };
    for (const auto& ref : _extraSlots)
        scan(ref.Get());
    for (const auto& ref : _assemblySlots)
        scan(ref.Get());
    return found;
}

PlaceableNode* GridController::GetExtraSlotAtIndex(std::int32_t index) const
{
    return index >= 0 && index < ExtraSlotCount() ? _extraSlots[std::size_t(index)].Get() : nullptr;
}

std::int32_t GridController::GetNodeID(const PlaceableNode& node) const
{
    for (std::size_t i = 0; i < _assemblySlots.size(); ++i)
        if (_assemblySlots[i].Get() == &node) return static_cast<std::int32_t>(i);
    for (std::size_t j = 0; j < _extraSlots.size(); ++j)
        if (_extraSlots[j].Get() == &node) return AssemblySlotCount() + static_cast<std::int32_t>(j);
    return -1;
}

PlaceableNode* GridController::GetNodeByID(std::int32_t nodeID) const
{
    if (nodeID < 0) return nullptr;
    if (nodeID < AssemblySlotCount()) return _assemblySlots[std::size_t(nodeID)].Get();
    return GetExtraSlotAtIndex(nodeID - AssemblySlotCount());
}

void GridController::WriteBoard()
{
    // A board not yet built from the record holds nothing worth writing over it.
    if (!_isInitialized) return;
    Persistence::NodeSaveData& record = PlayerData::Instance().NodeSaveData();
    bool changed = false;
    const std::int32_t nodeCount = AssemblySlotCount() + ExtraSlotCount();
    for (std::int32_t id = 0; id < nodeCount; ++id) {
        const PlaceableNode* node = GetNodeByID(id);
        // A node that is gone is skipped, so its stored level stays in the record.
        if (!node) continue;
        const PlaceableItem* item = node->GetPlaceableItem();
        // A pending merge counts as finished: a level 3 item waiting for its merge is written as
        // 4, so quitting during the slide does not lose the upgrade.
        const std::int32_t level =
            item && item->PartLevel() > 0 ? item->PartLevel() + (item->IsMergePending() ? 1 : 0) : 0;
        if (level > 0) {
            // Only differences touch the record, and Changed fires once after the loop instead of
            // once per node.
            const std::int32_t* stored = record.ItemLevelsInSlots.Find(id);
            if (!stored || *stored != level) {
                record.ItemLevelsInSlots.Set(id, level);
                changed = true;
            }
        } else if (record.ItemLevelsInSlots.Remove(id)) {
            changed = true;
        }
    }
    if (changed) record.Changed.Invoke();
    // Runs even when this pass found no difference, because earlier node changes may already have
    // altered the record.
    PlayerData::Instance().SaveNodeSaveData();
    VelStats::PlayerStats::SaveDirtyStats();
}

void GridController::WriteBoardNow()
{
    if (GridController* board = Instance()) board->WriteBoard();
}

} // namespace Talvex::Merge
