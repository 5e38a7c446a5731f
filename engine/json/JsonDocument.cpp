// The only translation unit of the JSON layer that sees the parser.
#include "engine/json/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

const Json& Value(const void* value)
{
    return *static_cast<const Json*>(value);
}

} // namespace

struct JsonDocument::Impl
{
    Json root;
    bool hasRoot = false;
};

JsonType JsonNode::Type() const
{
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
    return _value && Value(_value).is_boolean() && Value(_value).get<bool>();
}

double JsonNode::AsDouble() const
{
    if (!_value || !Value(_value).is_number()) return 0.0;
    return Value(_value).get<double>();
}

bool JsonNode::IsIntegral() const
{
    if (!_value) return false;
    const Json& v = Value(_value);
    if (v.is_number_integer()) return true; // signed and unsigned
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::trunc(d) == d;
}

bool JsonNode::ToInt64(std::int64_t& out) const
{
    if (!_value) return false;
    const Json& v = Value(_value);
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
        if (i < 0) return false;
        out = static_cast<std::uint64_t>(i);
        return true;
    }
    if (!IsIntegral()) return false;
    const double d = v.get<double>();
    if (d < 0.0 || d >= 18446744073709551616.0) return false;
    out = static_cast<std::uint64_t>(d);
    return true;
}

std::string_view JsonNode::AsString() const
{
    if (!_value || !Value(_value).is_string()) return {};
    return Value(_value).get_ref<const std::string&>();
}

std::size_t JsonNode::Size() const
{
    if (!_value) return 0;
    const Json& v = Value(_value);
    return v.is_array() || v.is_object() ? v.size() : 0;
}

JsonNode JsonNode::At(std::size_t index) const
{
    if (!_value || !Value(_value).is_array() || index >= Value(_value).size()) return {};
    return JsonNode(&Value(_value)[index]);
}

std::string_view JsonNode::KeyAt(std::size_t index) const
{
    if (!_value || !Value(_value).is_object()) return {};
    const auto& members = Value(_value).get_ref<const Json::object_t&>();
    if (index >= members.size()) return {};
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
    for (const auto& [key, value] : Value(_value).get_ref<const Json::object_t&>())
        if (key == name) return JsonNode(&value);
    return {};
}

JsonDocument::JsonDocument() : _impl(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonResult JsonDocument::Parse(std::string_view text)
{
    if (!_impl) _impl = std::make_unique<Impl>();
    _impl->root = Json();
    _impl->hasRoot = false;
    try {
        _impl->root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep position and reason.
        std::string reason = e.what();
        if (!reason.empty() && reason.front() == '[') {
            const auto close = reason.find("] ");
            if (close != std::string::npos) reason.erase(0, close + 2);
        }
        return JsonResult::Failure("malformed JSON: " + reason);
    }
    _impl->hasRoot = true;
    return {};
}

JsonNode JsonDocument::Root() const
{
    if (!_impl || !_impl->hasRoot) return {};
    return JsonNode(&_impl->root);
}

} // namespace engine
