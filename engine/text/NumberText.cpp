/*
 * Turns numbers into text by working on strings of decimal digits. A finite value becomes an exact
 * Decimal, floating-point values are cut to 7 or 15 significant digits, and General, Fixed or
 * Custom lays out the result as the format asks. Each of those rounds its own copy through RoundAt
 * before it writes any digit, because rounding can add an integer digit. Unsupported formats throw
 * std::invalid_argument.
 */
#include "engine/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;

// A decimal number: 0.<digits> x 10^scale. The digits carry no leading or trailing zeros; zero has none at all.
struct Decimal
{
    bool negative = false;
    std::string digits;
    // Places the point relative to the first digit: 12.5 is digits 125 with scale 2, and 0.05 is
    // digits 5 with scale -1.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
};

void TrimTrailingZeros(Decimal& d)
{
    // The scale counts from the front, so dropping zeros at the back leaves it valid: 500 is digit
    // 5 with scale 3.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// The exact decimal expansion of a finite double (every float is one). 780 significant digits cover the longest
// expansion a double has (767), so the printed digits are exact and no tie is made up or lost.
Decimal ExactDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0) return d;
    char buffer[800];
    // A leading digit, the point, 780 decimals and an exponent of at most five characters make
    // 787, which fits the buffer.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific, 780);
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer)); // d.ddd...e+XX
    const std::size_t e = text.find('e');
    d.digits.push_back(text[0]);
    if (e > 2) d.digits.append(text.substr(2, e - 2));
    // The printed form has one digit before the point and Decimal has none, hence the plus one:
    // 1.25e+01 gives digits 125 and scale 2.
    d.scale = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    TrimTrailingZeros(d);
    return d;
}

Decimal ExactDecimal(std::int64_t value)
{
    Decimal d;
    d.negative = value < 0;
    // Through the unsigned magnitude so that the smallest value does not overflow.
    const std::uint64_t magnitude =
        d.negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    if (magnitude == 0) return d;
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    d.digits.assign(buffer, end);
    // Must be taken before trimming: 1200 has scale 4, although only the digits 12 remain.
    d.scale = static_cast<int>(d.digits.size());
    TrimTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding the magnitude half up (= half away from zero): on the exact digits a
// next digit of 5 or more means "at least half". A zero result loses its sign.
void RoundAt(Decimal& d, int keep)
{
    if (d.IsZero()) {
        d.negative = false;
        return;
    }
    // The first digit lies beyond the place after the last kept one, so the value is under half a
    // unit. 0.004 to one decimal has scale -2 and keep -1, and becomes zero.
    if (keep < 0) {
        d.digits.clear();
    } else if (static_cast<std::size_t>(keep) < d.digits.size()) {
        const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
        d.digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            while (!d.digits.empty() && d.digits.back() == '9')
                d.digits.pop_back();
            // The carry ran past the first digit. 9.96 to one decimal keeps 99, loses both nines,
            // and becomes 1 with scale 2, which is 10. With keep 0 the same branch turns 0.05 into
            // 0.1.
            if (d.digits.empty()) {
                d.digits = "1";
                d.scale += 1;
            } else {
                d.digits.back() = static_cast<char>(d.digits.back() + 1);
            }
        }
    }
    TrimTrailingZeros(d);
    if (d.IsZero()) d.negative = false;
}

// Reads zero on either side of the stored digits, which restores trimmed zeros and those after the
// point. 0.05 with two decimals reads positions -1 and 0, giving 05.
char DigitAt(const Decimal& d, int position)
{
    return position >= 0 && static_cast<std::size_t>(position) < d.digits.size()
               ? d.digits[static_cast<std::size_t>(position)]
               : '0';
}

std::string General(Decimal d, int precision)
{
    RoundAt(d, precision);
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    const int exponent = d.scale - 1;
    // Plain notation covers exponents from -4 to precision - 1. At 7 digits, 1234567 stays plain
    // while 12345678 becomes 1.234568E+07; 0.0001 stays plain while 0.00001 becomes 1E-05.
    if (exponent >= precision || exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (d.scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.scale), '0');
        out += d.digits;
        return out;
    }
    for (int i = 0; i < d.scale; ++i)
        out += DigitAt(d, i);
    if (d.digits.size() > static_cast<std::size_t>(d.scale)) {
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.scale), std::string::npos);
    }
    return out;
}

// Integer digits of a value already rounded to whole decimals; "" for zero.
std::string IntegerDigits(const Decimal& d)
{
    std::string out;
    for (int i = 0; i < d.scale; ++i)
        out += DigitAt(d, i);
    return out;
}

std::string Grouped(const std::string& integerDigits)
{
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // n - i digits are still to come, and a comma goes in where that is a multiple of three:
        // 1234567 gets one before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += integerDigits[i];
    }
    return out;
}

std::string Fixed(Decimal d, int decimals, bool grouped)
{
    // The scale plus the decimals is the number of digits to keep, counted from the first:
    // 1234.567 to two decimals keeps 4 + 2 and gives 1234.57.
    RoundAt(d, d.scale + decimals);
    std::string integer = IntegerDigits(d);
    if (integer.empty()) integer = "0";
    std::string out = d.negative ? "-" : "";
    out += grouped ? Grouped(integer) : integer;
    if (decimals > 0) {
        out += '.';
        for (int j = 0; j < decimals; ++j)
            out += DigitAt(d, d.scale + j);
    }
    return out;
}

struct CustomPattern
{
    int minIntegerDigits = 0;
    bool grouped = false;
    int minDecimals = 0;
    int maxDecimals = 0;
};

[[noreturn]] void Unsupported(std::string_view format)
{
    throw std::invalid_argument("NumberText::Format: unsupported format \"" + std::string(format) + "\"");
}

// Only the count of zeros and the presence of a comma matter before the point. "#,##0.0#" gives
// one integer digit at least, grouping, and one to two decimals.
CustomPattern ParseCustom(std::string_view format)
{
    CustomPattern pattern;
    const std::size_t point = format.find('.');
    const std::string_view integer = format.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
    // A ',' right before the point or at the end would divide by 1000 in the usual pattern language; not supported.
    if (!integer.empty() && integer.back() == ',') Unsupported(format);
    for (char c : integer) {
        if (c == '0')
            ++pattern.minIntegerDigits;
        else if (c == ',')
            pattern.grouped = true;
        else if (c != '#')
            Unsupported(format);
    }
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        // The last zero sets the minimum, so a '#' before it counts as required too: "0.#0" always
        // shows two decimals.
        if (fraction[i] == '0')
            pattern.minDecimals = static_cast<int>(i) + 1;
        else if (fraction[i] != '#')
            Unsupported(format);
        ++pattern.maxDecimals;
    }
    return pattern;
}

std::string Custom(Decimal d, const CustomPattern& pattern)
{
    RoundAt(d, d.scale + pattern.maxDecimals);
    std::string integer = IntegerDigits(d);
    // Without a '0' before the point the integer part may stay empty: 0.5 in "#.0" gives ".5", and
    // zero in "#" gives empty text.
    if (integer.size() < static_cast<std::size_t>(pattern.minIntegerDigits))
        integer.insert(0, static_cast<std::size_t>(pattern.minIntegerDigits) - integer.size(), '0');
    std::string fraction;
    for (int j = 0; j < pattern.maxDecimals; ++j)
        fraction += DigitAt(d, d.scale + j);
    while (fraction.size() > static_cast<std::size_t>(pattern.minDecimals) && fraction.back() == '0')
        fraction.pop_back();
    std::string out = d.negative ? "-" : "";
    out += pattern.grouped ? Grouped(integer) : integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

// `general` is the value's default text; `decimal` is the value to format (already at its significant digits for
// floating-point values, exact for integers).
std::string ApplyFormat(const Decimal& decimal, std::string_view format, const std::string& general)
{
    if (format.empty() || format == "G" || format == "g") return general;
    const char kind = format[0];
    if (kind == 'N' || kind == 'n' || kind == 'F' || kind == 'f') {
        const std::string_view count = format.substr(1);
        int decimals = 2;
        if (!count.empty()) {
            auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), decimals);
            // from_chars stops at the first character it cannot use, so the end is compared to
            // reject text such as "F2x".
            if (ec != std::errc() || end != count.data() + count.size() || count.size() > 2 || decimals < 0)
                Unsupported(format);
        }
        return Fixed(decimal, decimals, kind == 'N' || kind == 'n');
    }
    return Custom(decimal, ParseCustom(format));
}

template <class F> std::string NonFinite(F value)
{
    // Tested first, because NaN fails the comparison below and would come out as "-Infinity".
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

template <class F> std::string FormatFloating(F value, std::string_view format, int precision)
{
    if (!std::isfinite(value)) {
        ApplyFormat(Decimal{}, format, {}); // still reject a malformed format
        return NonFinite(value);
    }
    Decimal decimal = ExactDecimal(static_cast<double>(value));
    // Drops the binary residue before formatting: the float 0.1 is really 0.10000000149..., yet
    // "F10" prints 0.1000000000.
    RoundAt(decimal, precision);
    return ApplyFormat(decimal, format, General(decimal, precision));
}

} // namespace

std::string NumberText::ToString(float value)
{
    if (!std::isfinite(value)) return NonFinite(value);
    return General(ExactDecimal(static_cast<double>(value)), FloatDigits);
}

std::string NumberText::ToString(double value)
{
    if (!std::isfinite(value)) return NonFinite(value);
    return General(ExactDecimal(value), DoubleDigits);
}

std::string NumberText::ToString(int value)
{
    return std::to_string(value);
}

std::string NumberText::ToString(std::int64_t value)
{
    return std::to_string(value);
}

std::string NumberText::Format(float value, std::string_view format)
{
    return FormatFloating(value, format, FloatDigits);
}

std::string NumberText::Format(double value, std::string_view format)
{
    return FormatFloating(value, format, DoubleDigits);
}

std::string NumberText::Format(int value, std::string_view format)
{
    // Widens to 64 bits so that both integer types share one path.
    return Format(static_cast<std::int64_t>(value), format);
}

std::string NumberText::Format(std::int64_t value, std::string_view format)
{
    return ApplyFormat(ExactDecimal(value), format, std::to_string(value));
}

} // namespace engine
