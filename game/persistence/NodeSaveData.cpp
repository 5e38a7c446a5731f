/*
 * Converts the board's node levels to and from JSON text and raises Changed for edits made through
 * the methods. Loading fills a separate table and moves it in only at the end, so a refused text
 * leaves the old board whole. The level limit is kept per engine and read once per load;
 * UpdateSlotData stores the level it is given without applying it.
 */
#include "game/persistence/NodeSaveData.h"

#include "engine/core/EngineLocal.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonUtility.h"

#include <charconv>

namespace Talvex::Persistence {

namespace {

// The current engine's limit, set from its game's configuration.
struct ItemLevelLimit
{
    std::int32_t value = NodeSaveData::NoMaxItemLevel;
};

// The whole key must be consumed: "12a" stops at the "a" and is refused, as are an empty key, a
// leading space or plus sign, and a number beyond 32 bits. "-3" and "01" pass.
bool ParseNodeId(std::string_view text, std::int32_t& out)
{
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && stop == end;
}

bool ParseLevel(engine::JsonNode node, std::int32_t& out)
{
    std::int64_t value = 0;
    // The range is tested in 64 bits before narrowing, so 4294967297 is refused instead of
    // wrapping to 1.
    if (node.Type() != engine::JsonType::Number || !node.ToInt64(value)) return false;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

NodeSaveData::NodeSaveData(bool saveIsNull)
{
    if (!saveIsNull) return;
    ItemLevelsInSlots.Set(0, 1);
    ItemLevelsInSlots.Set(1, 1);
    ItemLevelsInSlots.Set(2, 1);
}

bool NodeSaveData::TryGetSlotItemLevelByNodeID(std::int32_t nodeID, std::int32_t& level)
{
    if (const std::int32_t* found = ItemLevelsInSlots.Find(nodeID)) {
        level = *found;
        return true;
    }
    level = 0;
    ClearNodeByNodeID(nodeID);
    return false;
}

void NodeSaveData::UpdateSlotData(std::int32_t nodeID, std::int32_t level)
{
    ItemLevelsInSlots.Set(nodeID, level);
    Changed.Invoke();
}

void NodeSaveData::ClearNodeByNodeID(std::int32_t nodeID)
{
    ItemLevelsInSlots.Remove(nodeID);
    Changed.Invoke();
}

std::string NodeSaveData::ToJson() const
{
    return engine::JsonUtility::ToJson(*this);
}

engine::JsonResult NodeSaveData::LoadFromJson(std::string_view text, int& ignoredMembers)
{
    ignoredMembers = 0;
    engine::JsonDocument document;
    if (engine::JsonResult parsed = document.Parse(text); !parsed) return parsed;
    const engine::JsonNode root = document.Root();
    if (root.Type() != engine::JsonType::Object)
        return engine::JsonResult::Failure(std::string("expected an object, got ") +
                                           engine::JsonNode::Describe(root.Type()));
    engine::OrderedMap<std::int32_t, std::int32_t> levels;
    const std::int32_t maxItemLevel = MaxItemLevel();
    if (const engine::JsonNode slots = root.Find("ItemLevelsInSlots")) {
        if (slots.Type() != engine::JsonType::Object)
            return engine::JsonResult::Failure(std::string("ItemLevelsInSlots: expected an object, got ") +
                                               engine::JsonNode::Describe(slots.Type()));
        for (std::size_t i = 0; i < slots.Size(); ++i) {
            std::int32_t nodeId = 0;
            std::int32_t level = 0;
            if (!ParseNodeId(slots.KeyAt(i), nodeId) || !ParseLevel(slots.ValueAt(i), level)) {
                ++ignoredMembers;
                continue;
            }
            // "1" and "01" name the same node: the later value wins, the first place stays, as for a repeated key.
            if (level < 1) {
                // Removing, not just skipping, lets the later value win: {"1":5,"01":0} leaves
                // node 1 empty. Such a member is usable, so it is not counted as ignored.
                levels.Remove(nodeId);
                continue;
            }
            levels.Set(nodeId, level > maxItemLevel ? maxItemLevel : level);
        }
    }
    ItemLevelsInSlots = std::move(levels);
    return {};
}

void NodeSaveData::SetMaxItemLevel(std::int32_t maxItemLevel)
{
    // A limit below 1 would make loading lower good levels to values that mean an empty node, so 0
    // or -4 becomes 1.
    engine::EngineLocal<ItemLevelLimit>::Get().value = maxItemLevel < 1 ? 1 : maxItemLevel;
}

std::int32_t NodeSaveData::MaxItemLevel()
{
    const ItemLevelLimit* limit = engine::EngineLocal<ItemLevelLimit>::Find();
    // A null from Find gives the same answer as the struct's own default.
    return limit ? limit->value : NoMaxItemLevel;
}

} // namespace Talvex::Persistence
