// Parsed JSON text behind an opaque handle, so that headers never see the parser. A JsonNode points into its
// JsonDocument and is valid only while that document lives and is not parsed again. Object members keep the order
// of the text; a repeated member name keeps its first position and its last value.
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

class JsonDocument
{
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Replaces the content. Malformed text (including trailing characters after the value) fails with the parser's
    // position and reason and leaves the document empty (Root() tests false).
    JsonResult Parse(std::string_view text);
    JsonNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
