/*
 * Builds compact JSON by appending to one string. Values and keys first pass through BeforeValue,
 * which places commas from a stack holding one flag per open container, while a flag set by Key
 * keeps a value next to its colon. Strings are escaped and their UTF-8 repaired on the way. The
 * text simply follows the calls, so callers must balance Begin and End and give each object value
 * its Key; TakeText hands over the result and resets the state.
 */
#include "engine/json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// JSON has no number for NaN or the infinities, so they become strings, which
// JsonUtility::ParseFloating turns back into values.
template <class F> void AppendFloating(std::string& out, F value)
{
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    if (value == 0 && std::signbit(value)) {
        out += "-0.0"; // "-0" would read back as the integer 0 and lose the sign
        return;
    }
    char buffer[64];
    // Gives the shortest digits that read back to the same F. Keeping float as float matters: 0.1f
    // gives "0.1", while its double would need many more digits.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, end);
}

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is ill-formed (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would be a
        // surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Has to come before the reads below, which would otherwise run past the end of a cut-off
    // sequence.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

} // namespace

void JsonWriter::BeforeValue()
{
    // The comma was already settled when the key was written.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_containerHasElement.empty()) {
        // In {"a":1,"b":2} key "a" finds false and sets it, 1 takes the branch above, and key "b"
        // finds true and adds the comma.
        if (_containerHasElement.back()) _text += ',';
        _containerHasElement.back() = true;
    }
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    _text += '{';
    // Pushed after BeforeValue, so that the comma is decided by the parent and the new container
    // starts empty.
    _containerHasElement.push_back(false);
}

void JsonWriter::EndObject()
{
    _text += '}';
    if (!_containerHasElement.empty()) _containerHasElement.pop_back();
}

void JsonWriter::BeginArray()
{
    BeforeValue();
    _text += '[';
    _containerHasElement.push_back(false);
}

void JsonWriter::EndArray()
{
    _text += ']';
    if (!_containerHasElement.empty()) _containerHasElement.pop_back();
}

void JsonWriter::Key(std::string_view name)
{
    BeforeValue();
    AppendQuoted(_text, name);
    _text += ':';
    _afterKey = true;
}

void JsonWriter::Null()
{
    BeforeValue();
    _text += "null";
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    _text += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value)
{
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    _text.append(buffer, end);
}

void JsonWriter::UInt(std::uint64_t value)
{
    BeforeValue();
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    _text.append(buffer, end);
}

void JsonWriter::Float(float value)
{
    BeforeValue();
    AppendFloating(_text, value);
}

void JsonWriter::Double(double value)
{
    BeforeValue();
    AppendFloating(_text, value);
}

void JsonWriter::String(std::string_view value)
{
    BeforeValue();
    AppendQuoted(_text, value);
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view value)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < value.size()) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
            }
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(value, i);
        if (length == 0) {
            // U+FFFD replaces one bad byte and scanning resumes at the next, so C3 followed by "A"
            // keeps the "A".
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(value.substr(i, length));
            i += length;
        }
    }
    out += '"';
}

std::string JsonWriter::QuoteForMessage(std::string_view value)
{
    std::size_t end = 0;
    std::size_t chars = 0;
    // Counts characters rather than bytes, an ill-formed byte as one, so the cut cannot split a
    // sequence.
    while (end < value.size() && chars < MessageValueChars) {
        const std::size_t length = static_cast<unsigned char>(value[end]) < 0x80 ? 1 : Utf8SequenceLength(value, end);
        end += length == 0 ? 1 : length;
        ++chars;
    }
    std::string quoted;
    // Quoting after the cut keeps escapes whole and the closing quote in place.
    AppendQuoted(quoted, value.substr(0, end));
    // JSON leaves DEL as it is; a terminal should not see it.
    std::string out;
    for (char c : quoted) {
        if (c == '\x7F')
            out += "\\u007f";
        else
            out += c;
    }
    if (end < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
    return out;
}

std::string JsonWriter::TakeText()
{
    std::string text = std::move(_text);
    // A moved-from string has unspecified content, so it is cleared before the writer is used
    // again.
    _text.clear();
    _containerHasElement.clear();
    _afterKey = false;
    return text;
}

} // namespace engine
