// The merge board: assembly slots (bullets for the run) and extra slots (bought bullets), their lock views and the
// saved layout. Node ids are the record's keys: assembly slot i is i, extra slot j is A + j (A = assembly slots).
// One board per level, found (never created) by Instance(). Changes are saved as nodes announce them; on pause and
// quit the board writes its live state at once, a merge in flight counting as done, and saves the stats.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/utilities/Singleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvex::Merge {

class AssemblyNode;
class PlaceableItem;
class PlaceableNode;

class GridController : public ZephonUtils::SingletonBehaviour<GridController>
{
public:
    static inline engine::Event<> Initialized;

    // The level of a bought bullet.
    std::int32_t defaultItemLevel = 1;

    // The lower-case accessor of the other scene singletons, for the same instance.
    static GridController* instance() { return Instance(); }

    // Set by the builder before the board starts. lockedViews runs parallel to assemblySlots (null entries allowed).
    void Configure(std::vector<AssemblyNode*> assemblySlots, std::vector<PlaceableNode*> extraSlots,
                   std::vector<engine::GameObject*> lockedViews, std::string placeableItemTemplate);

    // One entry per active assembly slot in order: its item's level, or 0 when empty.
    std::vector<std::int32_t> GetLevelsOfAssembliedItems() const;
    // Any assembly slot, active or not, holds an item.
    bool GetAssemblyHasBullet() const;
    // A new item of defaultItemLevel on the first empty extra slot; nothing when all are full.
    void AddPlaceableItem();
    bool GetHasEmptyExtraSlot() const;
    PlaceableNode* GetEmptyExtraSlot() const;
    void ActivateNextAssemblySlot();
    void ActivateAssemblySlot(std::int32_t index);
    void ActivateLockedViewBySlotIndex(std::int32_t assemblySlotIndex);
    void InitializeAssemblySlots();
    void InitializeSavedItems();
    PlaceableItem* CreatePlaceableItem(PlaceableNode& slot, std::int32_t level);
    void SaveItem(std::int32_t nodeID, std::int32_t level);
    void OnNodeChanged(PlaceableNode& changedNode);
    // Two level-1 item positions for the merge tutorial: extra slots first, then assembly slots; unfilled entries
    // stay null.
    std::array<engine::Transform*, 2> GetAssemblySlotsForTutorial() const;
    PlaceableNode* GetExtraSlotAtIndex(std::int32_t index) const;

    bool IsInitialized() const { return _isInitialized; }
    std::int32_t AssemblySlotAmount() const { return _assemblySlotAmount; }
    std::int32_t AssemblySlotCount() const { return static_cast<std::int32_t>(_assemblySlots.size()); }
    std::int32_t ExtraSlotCount() const { return static_cast<std::int32_t>(_extraSlots.size()); }
    // -1 for a node not on this board.
    std::int32_t GetNodeID(const PlaceableNode& node) const;
    // Null for an id outside the board.
    PlaceableNode* GetNodeByID(std::int32_t nodeID) const;

    // Writes every node of the live board into the saved record as it stands (an item whose merge is in flight
    // counts with its merged level), then hands the record to the stat store and saves the dirty stats.
    void WriteBoard();
    // WriteBoard on the scene's board, if there is one.
    static void WriteBoardNow();

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Initialize();
    // The Slot upgrade's coefficient at the stored Slot level; 1 (with an error line) when it cannot be read.
    std::int32_t UnlockedSlotCount() const;

    std::vector<engine::Ref<AssemblyNode>> _assemblySlots;
    std::vector<engine::Ref<PlaceableNode>> _extraSlots;
    std::vector<engine::Ref<engine::GameObject>> _lockedViews;
    std::string _placeableItemTemplate;
    std::int32_t _assemblySlotAmount = 0;
    bool _isInitialized = false;
    engine::Subscription _nodeChanged;
};

} // namespace Talvex::Merge
