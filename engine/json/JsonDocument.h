// Parsed JSON text behind an opaque handle, so that headers never see the parser. A JsonNode points into its
// JsonDocument and is valid only while that document lives and is not parsed again. Object members keep the order
// of the text; a repeated member name keeps its first position and its last value. Text beyond a JsonLimits bound
// is rejected by a flat scan before any tree is built, so no input can exhaust the stack or the memory.
#pragma once

#include "engine/json/JsonResult.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

enum class JsonType
{
    Null,
    Bool,
    Number,
    String,
    Array,
    Object
};

// Read-only view of one value. A default-constructed node (what Find returns for an absent member) tests false.
// Accessors of the wrong kind return a neutral value (false, 0, empty) rather than failing.
class JsonNode
{
public:
    JsonNode() = default;

    explicit operator bool() const { return _value != nullptr; }
    JsonType Type() const;
    // "null", "a boolean", "a number", "a string", "an array", "an object" (for error messages).
    static const char* Describe(JsonType type);

    bool AsBool() const;
    // Any number, integers included.
    double AsDouble() const;
    // True for a number with an integral value (2 and 2.0 alike).
    bool IsIntegral() const;
    // An integral number that fits the target type; false otherwise.
    bool ToInt64(std::int64_t& out) const;
    bool ToUInt64(std::uint64_t& out) const;
    std::string_view AsString() const;

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    JsonNode At(std::size_t index) const;
    // Member index of an object, in the order of the text.
    std::string_view KeyAt(std::size_t index) const;
    JsonNode ValueAt(std::size_t index) const;
    // The member of an object by name, or an empty node.
    JsonNode Find(std::string_view name) const;

private:
    friend class JsonDocument;
    explicit JsonNode(const void* value) : _value(value) {}

    const void* _value = nullptr;
};

// Bounds on one JSON text. Text beyond them is rejected like any other malformed text. The depth bound keeps the
// parser, the tree's destruction and every recursive reader far from the stack's end (a phone's 1 MB thread stack
// included); the size bounds keep a damaged or hostile input from costing the memory of a copy of itself.
struct JsonLimits
{
    // Objects and arrays within one another; the shipped files use at most 6.
    static constexpr std::size_t MaxDepth = 64;
    // One string or member name as written (escapes counted as written); the longest shipped one is 40 bytes.
    static constexpr std::size_t MaxStringBytes = 64 * 1024;
    // A data file (game.json, runner.json, a level); the largest shipped one is 28 KB.
    static constexpr std::size_t MaxDataFileBytes = 4 * 1024 * 1024;
    // A record of the preference store (the board, the tutorial, a stat); real ones are a few KB.
    static constexpr std::size_t MaxRecordBytes = 1024 * 1024;
    // One line of an input script; real ones are under 200 bytes.
    static constexpr std::size_t MaxScriptLineBytes = 64 * 1024;

    std::size_t maxTextBytes = MaxRecordBytes;
    std::size_t maxDepth = MaxDepth;
    std::size_t maxStringBytes = MaxStringBytes;

    static constexpr JsonLimits DataFile() { return {MaxDataFileBytes, MaxDepth, MaxStringBytes}; }
    static constexpr JsonLimits Record() { return {MaxRecordBytes, MaxDepth, MaxStringBytes}; }
    static constexpr JsonLimits ScriptLine() { return {MaxScriptLineBytes, MaxDepth, MaxStringBytes}; }
};

class JsonDocument
{
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Replaces the content. Malformed text (including trailing characters after the value, and text beyond the
    // limits) fails with one line "malformed JSON: line L, column C: reason", any echoed text quoted and cut, and
    // leaves the document empty (Root() tests false).
    JsonResult Parse(std::string_view text, const JsonLimits& limits = JsonLimits::Record());
    JsonNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
