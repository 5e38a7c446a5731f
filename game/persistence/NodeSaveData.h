// The merge-board record: the level of the bullet on each board node, saved as {"ItemLevelsInSlots":{"0":1,"1":1}}.
// Entries enumerate in insertion order: a fresh board lists nodes 0, 1, 2; a loaded board keeps the order of its text;
// a new node goes last and overwriting keeps the place. Changed follows every update or clearing, not loading.
#pragma once

#include "engine/core/Event.h"
#include "engine/json/JsonResult.h"
#include "engine/json/OrderedMap.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace engine {
struct JsonAccess;
}

namespace Talvex::Persistence {

class NodeSaveData
{
public:
    static constexpr std::int32_t NoMaxItemLevel = std::numeric_limits<std::int32_t>::max();

    // Node identifier -> item level; a node without an entry is empty.
    engine::OrderedMap<std::int32_t, std::int32_t> ItemLevelsInSlots;
    engine::Event<> Changed;

    // True gives the starting board: level-1 items on nodes 0, 1 and 2.
    explicit NodeSaveData(bool saveIsNull);
    NodeSaveData(const NodeSaveData&) = delete;
    NodeSaveData& operator=(const NodeSaveData&) = delete;

    // False for an empty node, which is then cleared (raising Changed); `level` is 0 then.
    bool TryGetSlotItemLevelByNodeID(std::int32_t nodeID, std::int32_t& level);
    void UpdateSlotData(std::int32_t nodeID, std::int32_t level);
    // Raises Changed whether or not the node had an entry.
    void ClearNodeByNodeID(std::int32_t nodeID);

    std::string ToJson() const;

    // Replaces the entries with exactly the usable members of a saved text, raising nothing. Refused, with nothing
    // changed, when the text is not a JSON object or its "ItemLevelsInSlots" is not an object (an absent one reads as
    // an empty board). Members whose key is not a decimal 32-bit integer or whose value is not an integer are left
    // out and counted in `ignoredMembers`; levels below 1 are empty nodes; levels above MaxItemLevel() are lowered.
    engine::JsonResult LoadFromJson(std::string_view text, int& ignoredMembers);

    // The highest level a loaded board of the current engine may hold (at least 1); NoMaxItemLevel, the default of
    // every new engine (and the answer without one), sets no limit. Setting it needs an engine.
    static void SetMaxItemLevel(std::int32_t maxItemLevel);
    static std::int32_t MaxItemLevel();

private:
    friend struct engine::JsonAccess;
    template <class V> void Fields(V& v) { v("ItemLevelsInSlots", ItemLevelsInSlots); }
};

} // namespace Talvex::Persistence
