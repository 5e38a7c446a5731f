// Compact JSON text builder (no whitespace). Separators are inserted automatically; the caller opens and closes
// objects and arrays in matching pairs and names each member with Key() right before its value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter
{
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    // Shortest text that reads back to the same value. Non-finite values have no JSON number, so they are written
    // as the strings "NaN", "Infinity" and "-Infinity", which the reader accepts for floating-point fields.
    void Float(float value);
    void Double(double value);
    // Escapes quotes, backslashes and control characters; ill-formed UTF-8 becomes U+FFFD so that the text stays
    // readable by any JSON parser.
    void String(std::string_view value);

    const std::string& Text() const { return _text; }
    std::string TakeText();

    // The quoted, escaped form String writes, appended to out (for writers of their own line formats).
    static void AppendQuoted(std::string& out, std::string_view value);
    // A value for a one-line message: quoted and escaped as AppendQuoted does, and cut after MessageValueChars
    // characters, a cut marked with the full size: "abc"... (2000000 bytes).
    static constexpr std::size_t MessageValueChars = 80;
    static std::string QuoteForMessage(std::string_view value);

private:
    void BeforeValue();

    std::string _text;
    std::vector<bool> _containerHasElement; // one entry per open object or array
    bool _afterKey = false;
};

} // namespace engine
