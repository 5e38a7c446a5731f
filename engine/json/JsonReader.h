// State of one pass over a parsed document. Reading runs twice: a checking pass that changes nothing and stops at
// the first error, then, only when that passed, an applying pass that writes the values. So a failed read leaves the
// target exactly as it was. Custom ReadJson hooks must honour the mode: change the object only when IsApplying().
#pragma once

#include "engine/json/JsonDocument.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader
{
public:
    enum class Mode
    {
        Check,
        Apply
    };

    // Nesting beyond this (only possible with recursive record types) is rejected instead of exhausting the stack.
    static constexpr std::size_t MaxDepth = 256;

    explicit JsonReader(Mode mode) : _mode(mode) {}
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    bool IsApplying() const { return _mode == Mode::Apply; }
    bool IsTooDeep() const { return _segments.size() > MaxDepth; }

    // Keeps the first error, prefixed with the member path ("Sequences[0].Id"). Returns false for `return r.Fail(..)`.
    bool Fail(std::string_view message);
    // "expected <expected>, got <kind of node>".
    bool FailType(std::string_view expected, JsonNode got);
    const std::string& Error() const { return _error; }
    std::string Path() const;

    // One step of the member path for the lifetime of the scope.
    class [[nodiscard]] PathScope
    {
    public:
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;
        ~PathScope() { _reader._segments.pop_back(); }

    private:
        friend class JsonReader;
        PathScope(JsonReader& reader, std::string segment) : _reader(reader)
        {
            _reader._segments.push_back(std::move(segment));
        }
        JsonReader& _reader;
    };

    PathScope Member(std::string_view name);
    PathScope Element(std::size_t index);
    // A member of a map, whose name is data rather than a field name.
    PathScope Key(std::string_view key);

private:
    Mode _mode;
    std::vector<std::string> _segments;
    std::string _error;
};

} // namespace engine
