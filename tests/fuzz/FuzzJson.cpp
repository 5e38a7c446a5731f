// The JSON reader: parsing within the limits, walking the tree, reading a record of every supported member kind,
// and the round trip of what was read.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonUtility.h"
#include "engine/json/OrderedMap.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

namespace {

// A small record that Everything nests in three ways: as an optional, behind a shared pointer and
// as list elements. Fields is a template over the visitor, so one list of names can serve both
// reading and writing.
struct Leaf
{
    int Id = 0;
    bool IsCompleted = false;
    template <class V> void Fields(V& v)
    {
        v("Id", Id);
        v("IsCompleted", IsCompleted);
    }
};

enum class Kind : std::uint8_t
{
    None = 0,
    Some = 1
};

// A member takes part only if Fields passes it on: one declared here without its line there would
// be neither read nor compared.
struct Everything
{
    std::int8_t I8 = 0;
    std::uint8_t U8 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0.0f;
    double D = 0.0;
    bool B = false;
    std::string S;
    Kind E = Kind::None;
    std::vector<std::vector<int>> Grid;
    std::map<int, int> Slots;
    std::map<Kind, bool> ByKind;
    std::map<std::string, float> Named;
    engine::OrderedMap<std::int32_t, std::int32_t> Ordered;
    std::optional<Leaf> Maybe;
    std::shared_ptr<Leaf> Shared;
    std::vector<Leaf> Leaves;
    template <class V> void Fields(V& v)
    {
        v("I8", I8);
        v("U8", U8);
        v("I64", I64);
        v("U64", U64);
        v("F", F);
        v("D", D);
        v("B", B);
        v("S", S);
        v("E", E);
        v("Grid", Grid);
        v("Slots", Slots);
        v("ByKind", ByKind);
        v("Named", Named);
        v("Ordered", Ordered);
        v("Maybe", Maybe);
        v("Shared", Shared);
        v("Leaves", Leaves);
    }
};

// Visits every node; the depth is bounded by the limits, so recursion is safe here.
std::size_t Walk(engine::JsonNode node, std::size_t depth)
{
    // Root counts as depth 1, so a plain value inside MaxDepth nested containers sits at MaxDepth
    // + 1. For example, [[1]] has two containers, and its number is visited at depth 3.
    FUZZ_CHECK(depth <= engine::JsonLimits::MaxDepth + 1, std::to_string(depth));
    std::size_t count = 1;
    (void)node.AsBool();
    (void)node.AsDouble();
    (void)node.AsString();
    // The conversions run on nodes of whatever type, and their results are dropped: asking an
    // array for a number must simply not crash.
    std::int64_t i = 0;
    std::uint64_t u = 0;
    (void)node.ToInt64(i);
    (void)node.ToUInt64(u);
    if (node.Type() == engine::JsonType::Array)
        for (std::size_t k = 0; k < node.Size(); ++k)
            count += Walk(node.At(k), depth + 1);
    if (node.Type() == engine::JsonType::Object)
        for (std::size_t k = 0; k < node.Size(); ++k) {
            (void)node.KeyAt(k);
            // Asks only that the key is found, not that the same node comes back, because an
            // object may repeat a key.
            FUZZ_CHECK(node.Find(node.KeyAt(k)), std::string(node.KeyAt(k)));
            count += Walk(node.ValueAt(k), depth + 1);
        }
    return count;
}

} // namespace

int FuzzJson(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::JsonDocument document;
    // A failed parse must leave no root behind, so a caller can't walk half a tree.
    if (engine::JsonResult parsed = document.Parse(text); !parsed) {
        CheckMessage(parsed.Error());
        FUZZ_CHECK(!document.Root(), parsed.Error());
    } else {
        (void)Walk(document.Root(), 1);
    }

    Everything value;
    // Everything has no comparison of its own, so its JSON text stands in for it. A read that
    // fails part of the way must leave this text unchanged.
    const std::string before = engine::JsonUtility::ToJson(value);
    if (engine::JsonResult read = engine::JsonUtility::FromJsonOverwrite(text, value); !read) {
        CheckMessage(read.Error());
        FUZZ_CHECK(engine::JsonUtility::ToJson(value) == before, read.Error());
        return 0;
    }
    // What was read writes text that reads back to the same value.
    const std::string written = engine::JsonUtility::ToJson(value);
    // Starts from the defaults rather than as a copy of value, so whatever matches afterwards came
    // out of the written text.
    Everything back;
    const engine::JsonResult again = engine::JsonUtility::FromJsonOverwrite(written, back);
    FUZZ_CHECK(again, again.Error() + " in " + written);
    FUZZ_CHECK(engine::JsonUtility::ToJson(back) == written, written);
    return 0;
}

} // namespace fuzz
