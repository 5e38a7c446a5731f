// The only translation unit of the JSON layer that sees the parser.
#include "engine/json/JsonDocument.h"

#include "engine/json/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The pointer must be non-null and refer to the parser's value type, so callers test _value first.
const Json& Value(const void* value)
{
    return *static_cast<const Json*>(value);
}

// "line L, column C" of a byte offset, both counted from 1.
std::string PositionText(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The limits, checked by one flat pass before the parser sees the text: outside strings the bracket depth of valid
// JSON is its nesting depth, and text that is malformed anyway may be refused for its brackets too.
JsonResult CheckLimits(std::string_view text, const JsonLimits& limits)
{
    // Checked first, so an oversized text is refused without being scanned.
    if (text.size() > limits.maxTextBytes)
        return JsonResult::Failure("malformed JSON: the text is " + std::to_string(text.size()) +
                                   " bytes, over the limit of " + std::to_string(limits.maxTextBytes));
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i + 1;
            std::size_t end = start;
            // A backslash skips the byte after it too, so an escaped quote does not end the
            // string. If the text ends in a backslash, end passes the size by one, which is why
            // stop is clamped.
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            const std::size_t stop = end < text.size() ? end : text.size();
            if (stop - start > limits.maxStringBytes)
                return JsonResult::Failure("malformed JSON: " + PositionText(text, i) + ": a string of more than " +
                                           std::to_string(limits.maxStringBytes) + " bytes");
            // Resumes after the closing quote, so brackets inside strings never count as nesting.
            // An unterminated string ends the scan and is left for the parser to report.
            i = stop;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[" passes and a third opening bracket fails.
            if (++depth > limits.maxDepth)
                return JsonResult::Failure("malformed JSON: " + PositionText(text, i) + ": nested deeper than " +
                                           std::to_string(limits.maxDepth) + " levels");
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Bracket kinds are not matched, and a stray closer at depth 0 is ignored so the
            // unsigned depth cannot wrap; the parser judges both.
            --depth;
        }
    }
    return {};
}

// Outside the echoed text the parser writes plain ASCII; anything else there is text it echoed after all.
std::string PlainAscii(std::string_view text)
{
    constexpr std::size_t MaxChars = 200;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < MaxChars; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Control characters and bytes from 0x7F up become question marks, which keeps the message
        // on one line.
        out += c < 0x20 || c >= 0x7F ? '?' : static_cast<char>(c);
    }
    if (text.size() > MaxChars) out += "...";
    return out;
}

// The parser's reason on one line: its "[json.exception...] " tag and "parse error at " dropped, the text it echoes
// (between the first quote and the last one before "; expected", or the last one) quoted, escaped and cut.
std::string ParserReason(std::string reason)
{
    if (!reason.empty() && reason.front() == '[') {
        const auto close = reason.find("] ");
        if (close != std::string::npos) reason.erase(0, close + 2);
    }
    // 15 is the length of that prefix, so the reason starts at its "line ..." position.
    if (reason.rfind("parse error at ", 0) == 0) reason.erase(0, 15);
    const auto open = reason.find('\'');
    if (open == std::string::npos) return PlainAscii(reason);
    // The expected part is a token name ("; expected ']'"), short; a longer one is inside the echoed text.
    auto close = reason.rfind("'; expected ");
    // The echoed text may itself contain "'; expected ", hence the search from the end and the
    // 40-byte bound on what follows. Otherwise the last quote closes the echo.
    if (close == std::string::npos || close <= open || reason.size() - close > 40) close = reason.rfind('\'');
    // With a single quote there is no closing end, so everything from it onward is dropped.
    if (close == std::string::npos || close <= open) return PlainAscii(std::string_view(reason).substr(0, open));
    const std::string_view text(reason);
    return PlainAscii(text.substr(0, open)) + JsonWriter::QuoteForMessage(text.substr(open + 1, close - open - 1)) +
           PlainAscii(text.substr(close + 1));
}

} // namespace

struct JsonDocument::Impl
{
    Json root;
    // Tells a document whose root is a JSON null from one that holds no parsed text.
    bool hasRoot = false;
};

JsonType JsonNode::Type() const
{
    // An empty node reads as Null, so a missing member and an explicit null look the same here.
    if (!_value) return JsonType::Null;
    switch (Value(_value).type()) {
    case Json::value_t::boolean:
        return JsonType::Bool;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return JsonType::Number;
    case Json::value_t::string:
        return JsonType::String;
    case Json::value_t::array:
        return JsonType::Array;
    case Json::value_t::object:
        return JsonType::Object;
    default:
        return JsonType::Null;
    }
}

// The article is included so the words can be placed straight into a sentence such as "expected a
// number".
const char* JsonNode::Describe(JsonType type)
{
    switch (type) {
    case JsonType::Null:
        return "null";
    case JsonType::Bool:
        return "a boolean";
    case JsonType::Number:
        return "a number";
    case JsonType::String:
        return "a string";
    case JsonType::Array:
        return "an array";
    case JsonType::Object:
        return "an object";
    }
    return "a value";
}

bool JsonNode::AsBool() const
{
    // Nothing is converted: the number 1 and the string "true" both give false.
    return _value && Value(_value).is_boolean() && Value(_value).get<bool>();
}

double JsonNode::AsDouble() const
{
    if (!_value || !Value(_value).is_number()) return 0.0;
    // Integers are converted too, and beyond 2^53 they may be rounded; ToInt64 and ToUInt64 keep
    // stored integers exact.
    return Value(_value).get<double>();
}

bool JsonNode::IsIntegral() const
{
    if (!_value) return false;
    const Json& v = Value(_value);
    if (v.is_number_integer()) return true; // signed and unsigned
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // Judged by value, not spelling: 3.0 and 1e3 are integral, 2.5 is not. The finite test is
    // needed because truncating infinity gives infinity again.
    return std::isfinite(d) && std::trunc(d) == d;
}

bool JsonNode::ToInt64(std::int64_t& out) const
{
    if (!_value) return false;
    const Json& v = Value(_value);
    // Must precede the signed test, because is_number_integer is also true for unsigned values and
    // one above the signed maximum would then be converted without a range check. On every false
    // return, out is left as it was.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
        return true;
    }
    if (!IsIntegral()) return false;
    const double d = v.get<double>();
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
    // The range test has to come first, since casting a double that does not fit is undefined
    // behaviour.
    out = static_cast<std::int64_t>(d);
    return true;
}

bool JsonNode::ToUInt64(std::uint64_t& out) const
{
    if (!_value) return false;
    const Json& v = Value(_value);
    if (v.is_number_unsigned()) {
        out = v.get<std::uint64_t>();
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        // Without this, the cast would wrap -1 to 18446744073709551615.
        if (i < 0) return false;
        out = static_cast<std::uint64_t>(i);
        return true;
    }
    if (!IsIntegral()) return false;
    const double d = v.get<double>();
    // The upper bound is 2^64, exactly representable as a double, so it is excluded with >=. 1e19
    // therefore fits here but not in ToInt64.
    if (d < 0.0 || d >= 18446744073709551616.0) return false;
    out = static_cast<std::uint64_t>(d);
    return true;
}

std::string_view JsonNode::AsString() const
{
    if (!_value || !Value(_value).is_string()) return {};
    // The view points into the stored string, so it lasts only as long as that value does.
    return Value(_value).get_ref<const std::string&>();
}

std::size_t JsonNode::Size() const
{
    if (!_value) return 0;
    const Json& v = Value(_value);
    // The parser reports a size of 1 for scalars, so only containers are asked.
    return v.is_array() || v.is_object() ? v.size() : 0;
}

JsonNode JsonNode::At(std::size_t index) const
{
    // The bounds test matters because the parser's const operator[] does not check the index. A
    // miss gives an empty node, on which further lookups also come back empty.
    if (!_value || !Value(_value).is_array() || index >= Value(_value).size()) return {};
    return JsonNode(&Value(_value)[index]);
}

std::string_view JsonNode::KeyAt(std::size_t index) const
{
    if (!_value || !Value(_value).is_object()) return {};
    const auto& members = Value(_value).get_ref<const Json::object_t&>();
    if (index >= members.size()) return {};
    // An ordered_json object keeps its members in a vector, so stepping by index is constant time
    // and follows insertion order. ValueAt uses the same order, so equal indexes give a matching
    // key and value.
    return (members.begin() + static_cast<std::ptrdiff_t>(index))->first;
}

JsonNode JsonNode::ValueAt(std::size_t index) const
{
    if (!_value || !Value(_value).is_object()) return {};
    const auto& members = Value(_value).get_ref<const Json::object_t&>();
    if (index >= members.size()) return {};
    return JsonNode(&(members.begin() + static_cast<std::ptrdiff_t>(index))->second);
}

JsonNode JsonNode::Find(std::string_view name) const
{
    if (!_value || !Value(_value).is_object()) return {};
    // A linear scan with exact, case-sensitive comparison; the cost grows with the number of
    // members.
    for (const auto& [key, value] : Value(_value).get_ref<const Json::object_t&>())
        if (key == name) return JsonNode(&value);
    return {};
}

JsonDocument::JsonDocument() : _impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonResult JsonDocument::Parse(std::string_view text, const JsonLimits& limits)
{
    // A moved-from document has no Impl; this makes it usable again.
    if (!_impl) _impl = std::make_unique<Impl>();
    // The old tree goes before any check, so a failed parse leaves an empty document, and nodes
    // taken from the previous tree must no longer be used.
    _impl->root = Json();
    _impl->hasRoot = false;
    if (JsonResult checked = CheckLimits(text, limits); !checked) return checked;
    try {
        _impl->root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        return JsonResult::Failure("malformed JSON: " + ParserReason(e.what()));
    }
    // Set only after a successful parse, so Root gives an empty node after any failure.
    _impl->hasRoot = true;
    return {};
}

JsonNode JsonDocument::Root() const
{
    if (!_impl || !_impl->hasRoot) return {};
    // The tree sits in the heap-allocated Impl, so nodes survive a move of the document that holds
    // them, but not its destruction.
    return JsonNode(&_impl->root);
}

} // namespace engine
