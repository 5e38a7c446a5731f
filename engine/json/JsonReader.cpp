/*
 * Builds the member path and the one error message of a reading pass. Member, Element and Key each
 * push a segment that stays for the life of the returned scope, Path joins the live segments, and
 * Fail puts that path before the first reason, so it has to run while the scopes are still open.
 */
#include "engine/json/JsonReader.h"

#include "engine/json/JsonWriter.h"

namespace engine {

bool JsonReader::Fail(std::string_view message)
{
    if (_error.empty()) {
        const std::string path = Path();
        _error = path.empty() ? "top level" : "'" + path + "'";
        _error += ": ";
        _error += message;
    }
    return false;
}

bool JsonReader::FailType(std::string_view expected, JsonNode got)
{
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += JsonNode::Describe(got.Type());
    return Fail(message);
}

std::string JsonReader::Path() const
{
    std::string path;
    for (const std::string& segment : _segments) {
        // A bracketed segment attaches without a dot: "A", "[2]", "B" join to "A[2].B".
        if (!path.empty() && (segment.empty() || segment.front() != '[')) path += '.';
        path += segment;
    }
    return path;
}

JsonReader::PathScope JsonReader::Member(std::string_view name)
{
    return PathScope(*this, std::string(name));
}

JsonReader::PathScope JsonReader::Element(std::size_t index)
{
    return PathScope(*this, "[" + std::to_string(index) + "]");
}

JsonReader::PathScope JsonReader::Key(std::string_view key)
{
    // Quoted, escaped and cut like any value in a message, so the path stays one short line whatever the key holds.
    return PathScope(*this, "[" + JsonWriter::QuoteForMessage(key) + "]");
}

} // namespace engine
