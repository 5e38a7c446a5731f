// The engine's JSON utility: compact text of records that list their serialised fields in declaration order,
//     struct Step { int Id = 0; bool IsCompleted = false;
//                   template <class V> void Fields(V& v) { v("Id", Id); v("IsCompleted", IsCompleted); } };
// Reading ignores unknown members, leaves absent ones as they are and changes nothing at all when the text is
// malformed or any member has the wrong type. Types with their own form provide WriteJson/ReadJson (see JsonAccess).
#pragma once

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonResult.h"
#include "engine/json/JsonWriter.h"
#include "engine/json/OrderedMap.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The utility reaches a type's hooks through here, so they may be private with `friend struct engine::JsonAccess;`.
//   template <class V> void Fields(V& v);                       a record: v(name, member) per serialised field
//   void WriteJson(engine::JsonWriter& w) const;                a type with its own form...
//   bool ReadJson(engine::JsonReader& r, engine::JsonNode n);   ...read back; may change *this only when
//                                                               r.IsApplying(), and reports errors through r.Fail
struct JsonAccess
{
    template <class T, class V> static auto Fields(T& object, V& visitor) -> decltype(object.Fields(visitor))
    {
        return object.Fields(visitor);
    }
    template <class T> static auto WriteJson(const T& object, JsonWriter& writer) -> decltype(object.WriteJson(writer))
    {
        return object.WriteJson(writer);
    }
    template <class T>
    static auto ReadJson(T& object, JsonReader& reader, JsonNode node) -> decltype(object.ReadJson(reader, node))
    {
        return object.ReadJson(reader, node);
    }
};

namespace json_detail {

template <class T> struct IsVector : std::false_type
{};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type
{};

template <class T> struct IsOptional : std::false_type
{};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{};

template <class T> struct IsSharedPtr : std::false_type
{};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{};

template <class T> struct IsStdMap : std::false_type
{};
template <class K, class V, class C, class A> struct IsStdMap<std::map<K, V, C, A>> : std::true_type
{};

template <class T> struct IsOrderedMap : std::false_type
{};
template <class K, class V> struct IsOrderedMap<OrderedMap<K, V>> : std::true_type
{};

struct FieldProbe
{
    template <class X> void operator()(std::string_view, X&) {}
};

template <class T>
concept Record = requires(T& object, FieldProbe& probe)
{
    JsonAccess::Fields(object, probe);
};

template <class T>
concept CustomForm = requires(const T& constObject, T& object, JsonWriter& writer, JsonReader& reader, JsonNode node)
{
    JsonAccess::WriteJson(constObject, writer);
    {
        JsonAccess::ReadJson(object, reader, node)
        } -> std::same_as<bool>;
};

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class> inline constexpr bool AlwaysFalse = false;

template <class I> std::string RangeText()
{
    return std::to_string(std::numeric_limits<I>::min()) + ".." + std::to_string(std::numeric_limits<I>::max());
}

} // namespace json_detail

class JsonUtility
{
public:
    // Compact text: fields in declaration order, enums as numbers, vectors as arrays, records as objects, maps
    // (std::map or OrderedMap with integer, enum or string keys) as objects with decimal keys in enumeration order.
    template <class T> static std::string ToJson(const T& value)
    {
        JsonWriter writer;
        Write(writer, value);
        return writer.TakeText();
    }

    // FromJsonOverwrite on a file's whole text within the data-file limits; a failure reads "FILE: reason" (a file
    // that is missing, unreadable, not a regular file or too large included).
    template <class T> static JsonResult FromJsonFile(const std::filesystem::path& file, T& value)
    {
        std::string text;
        if (JsonResult read = ReadTextFile(file, text, JsonLimits::MaxDataFileBytes); !read) return read;
        if (JsonResult r = FromJsonOverwrite(text, value, JsonLimits::DataFile()); !r)
            return JsonResult::Failure(file.string() + ": " + r.Error());
        return {};
    }
    // The whole of a regular file of at most maxBytes as text; else "FILE: cannot be read", "FILE: is a directory,
    // not a file", "FILE: is not a regular file" or "FILE: is N bytes, over the limit of M".
    static JsonResult ReadTextFile(const std::filesystem::path& file, std::string& text, std::size_t maxBytes);

    // Overwrites the members present in the text. On failure `value` is unchanged and the result names the member.
    template <class T>
    static JsonResult FromJsonOverwrite(std::string_view text, T& value,
                                        const JsonLimits& limits = JsonLimits::Record())
    {
        JsonDocument document;
        if (JsonResult parsed = document.Parse(text, limits); !parsed) return parsed;
        {
            JsonReader check(JsonReader::Mode::Check);
            if (!Read(check, document.Root(), value)) return JsonResult::Failure(check.Error());
        }
        JsonReader apply(JsonReader::Mode::Apply);
        if (!Read(apply, document.Root(), value)) return JsonResult::Failure(apply.Error());
        return {};
    }

    // A default-constructed T overwritten from the text; throws JsonError with the one-line reason.
    template <class T> static T FromJson(std::string_view text)
    {
        T value{};
        if (JsonResult result = FromJsonOverwrite(text, value); !result) throw JsonError(result.Error());
        return value;
    }

    // Building blocks for WriteJson/ReadJson hooks.
    template <class T> static void Write(JsonWriter& writer, const T& value);
    template <class T> static bool Read(JsonReader& reader, JsonNode node, T& value);
    // Reads the named member of an object when it is present; true when absent.
    template <class T> static bool ReadMember(JsonReader& reader, JsonNode object, std::string_view name, T& value)
    {
        const JsonNode member = object.Find(name);
        if (!member) return true;
        auto scope = reader.Member(name);
        return Read(reader, member, value);
    }

private:
    struct FieldWriter
    {
        JsonWriter& writer;
        template <class X> void operator()(std::string_view name, const X& member)
        {
            writer.Key(name);
            Write(writer, member);
        }
    };

    struct FieldReader
    {
        JsonReader& reader;
        JsonNode object;
        bool ok = true;
        template <class X> void operator()(std::string_view name, X& member)
        {
            if (ok) ok = ReadMember(reader, object, name, member);
        }
    };

    template <class I> static bool ParseInteger(JsonReader& reader, JsonNode node, I& out);
    template <class F> static bool ParseFloating(JsonReader& reader, JsonNode node, F& out);
    template <class K> static void WriteKey(JsonWriter& writer, const K& key);
    template <class K> static bool ParseKey(JsonReader& reader, std::string_view text, K& out);
};

template <class T> void JsonUtility::Write(JsonWriter& writer, const T& value)
{
    using namespace json_detail;
    if constexpr (CustomForm<T>) {
        JsonAccess::WriteJson(value, writer);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        Write(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>)
            writer.Int(static_cast<std::int64_t>(value));
        else
            writer.UInt(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        writer.Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        writer.String(value);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (value)
            Write(writer, *value);
        else
            writer.Null();
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& element : value)
            Write<typename T::value_type>(writer, element);
        writer.EndArray();
    } else if constexpr (IsStdMap<T>::value || IsOrderedMap<T>::value) {
        writer.BeginObject();
        for (const auto& [key, element] : value) {
            WriteKey(writer, key);
            Write(writer, element);
        }
        writer.EndObject();
    } else if constexpr (Record<T>) {
        writer.BeginObject();
        FieldWriter visitor{writer};
        // Fields() is non-const only because one template serves reading too; the writer only reads the members.
        JsonAccess::Fields(const_cast<T&>(value), visitor);
        writer.EndObject();
    } else {
        static_assert(AlwaysFalse<T>, "no JSON form: give the type Fields(V&) or WriteJson/ReadJson");
    }
}

template <class T> bool JsonUtility::Read(JsonReader& reader, JsonNode node, T& value)
{
    using namespace json_detail;
    if (reader.IsTooDeep()) return reader.Fail("nested too deeply");
    [[maybe_unused]] const bool apply = reader.IsApplying();
    if constexpr (CustomForm<T>) {
        return JsonAccess::ReadJson(value, reader, node);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (node.Type() != JsonType::Bool) return reader.FailType("a boolean", node);
        if (apply) value = node.AsBool();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> parsed{};
        if (!ParseInteger(reader, node, parsed)) return false;
        if (apply) value = static_cast<T>(parsed);
        return true;
    } else if constexpr (Integer<T>) {
        T parsed{};
        if (!ParseInteger(reader, node, parsed)) return false;
        if (apply) value = parsed;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        T parsed{};
        if (!ParseFloating(reader, node, parsed)) return false;
        if (apply) value = parsed;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (node.Type() != JsonType::String) return reader.FailType("a string", node);
        if (apply) value.assign(node.AsString());
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (node.Type() == JsonType::Null) {
            if (apply) value.reset();
            return true;
        }
        if (value) return Read(reader, node, *value);
        typename T::value_type fresh{};
        if (!Read(reader, node, fresh)) return false;
        if (apply) value = std::move(fresh);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (node.Type() == JsonType::Null) {
            if (apply) value.reset();
            return true;
        }
        // Always a new object: the old one may be shared with other owners that must not see a half-read value.
        auto fresh = std::make_shared<typename T::element_type>();
        if (!Read(reader, node, *fresh)) return false;
        if (apply) value = std::move(fresh);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (node.Type() != JsonType::Array) return reader.FailType("an array", node);
        T items;
        if (apply) items.reserve(node.Size());
        for (std::size_t i = 0; i < node.Size(); ++i) {
            auto scope = reader.Element(i);
            typename T::value_type item{};
            if (!Read(reader, node.At(i), item)) return false;
            if (apply) items.push_back(std::move(item));
        }
        if (apply) value = std::move(items);
        return true;
    } else if constexpr (IsStdMap<T>::value || IsOrderedMap<T>::value) {
        if (node.Type() != JsonType::Object) return reader.FailType("an object", node);
        T entries;
        for (std::size_t i = 0; i < node.Size(); ++i) {
            const std::string_view keyText = node.KeyAt(i);
            auto scope = reader.Key(keyText);
            typename T::key_type key{};
            if (!ParseKey(reader, keyText, key)) return false;
            typename T::mapped_type item{};
            if (!Read(reader, node.ValueAt(i), item)) return false;
            if (!apply) continue;
            if constexpr (IsOrderedMap<T>::value)
                entries.Set(key, std::move(item));
            else
                entries.insert_or_assign(std::move(key), std::move(item));
        }
        if (apply) value = std::move(entries);
        return true;
    } else if constexpr (Record<T>) {
        if (node.Type() != JsonType::Object) return reader.FailType("an object", node);
        FieldReader visitor{reader, node};
        JsonAccess::Fields(value, visitor);
        return visitor.ok;
    } else {
        static_assert(AlwaysFalse<T>, "no JSON form: give the type Fields(V&) or WriteJson/ReadJson");
        return false;
    }
}

template <class I> bool JsonUtility::ParseInteger(JsonReader& reader, JsonNode node, I& out)
{
    if (node.Type() != JsonType::Number) return reader.FailType("an integer", node);
    if (!node.IsIntegral()) return reader.Fail("expected an integer, got a fractional number");
    if constexpr (std::is_signed_v<I>) {
        std::int64_t value = 0;
        if (!node.ToInt64(value) || value < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            value > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
            return reader.Fail("integer out of range " + json_detail::RangeText<I>());
        out = static_cast<I>(value);
    } else {
        std::uint64_t value = 0;
        if (!node.ToUInt64(value) || value > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            return reader.Fail("integer out of range " + json_detail::RangeText<I>());
        out = static_cast<I>(value);
    }
    return true;
}

template <class F> bool JsonUtility::ParseFloating(JsonReader& reader, JsonNode node, F& out)
{
    if (node.Type() == JsonType::String) {
        // The writer's spelling of non-finite values.
        const std::string_view text = node.AsString();
        if (text == "NaN")
            out = std::numeric_limits<F>::quiet_NaN();
        else if (text == "Infinity")
            out = std::numeric_limits<F>::infinity();
        else if (text == "-Infinity")
            out = -std::numeric_limits<F>::infinity();
        else
            return reader.FailType("a number", node);
        return true;
    }
    if (node.Type() != JsonType::Number) return reader.FailType("a number", node);
    const double value = node.AsDouble();
    if constexpr (sizeof(F) < sizeof(double)) {
        // Halfway between the largest float and 2^128: anything below still rounds to the largest float.
        constexpr double limit = 340282356779733661637539395458142568448.0;
        constexpr double largest = static_cast<double>(std::numeric_limits<F>::max());
        if (std::fabs(value) >= limit) return reader.Fail("number out of range for a 32-bit float");
        if (std::fabs(value) > largest) {
            out = std::copysign(std::numeric_limits<F>::max(), static_cast<F>(value < 0 ? -1 : 1));
            return true;
        }
    }
    out = static_cast<F>(value);
    return true;
}

template <class K> void JsonUtility::WriteKey(JsonWriter& writer, const K& key)
{
    if constexpr (std::is_same_v<K, std::string>) {
        writer.Key(key);
    } else if constexpr (std::is_enum_v<K>) {
        WriteKey(writer, static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (json_detail::Integer<K>) {
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), key);
        writer.Key(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    } else {
        static_assert(json_detail::AlwaysFalse<K>, "map keys must be integers, enums or std::string");
    }
}

template <class K> bool JsonUtility::ParseKey(JsonReader& reader, std::string_view text, K& out)
{
    if constexpr (std::is_same_v<K, std::string>) {
        out.assign(text);
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        std::underlying_type_t<K> parsed{};
        if (!ParseKey(reader, text, parsed)) return false;
        out = static_cast<K>(parsed);
        return true;
    } else if constexpr (json_detail::Integer<K>) {
        K parsed{};
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, parsed);
        if (text.empty() || ec != std::errc() || stop != end)
            return reader.Fail("key is not a decimal integer in " + json_detail::RangeText<K>());
        out = parsed;
        return true;
    } else {
        static_assert(json_detail::AlwaysFalse<K>, "map keys must be integers, enums or std::string");
        return false;
    }
}

} // namespace engine
