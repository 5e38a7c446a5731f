// Number texts of the game's displays, independent of the machine's locale ('.' decimal point, ','
// group separator). A float's default text has 7 significant digits and a double's 15, rounded half up on the exact
// decimal expansion; formats then round that value again, half away from zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NumberText
{
public:
    // Trailing zeros dropped; exponent form ("1.234568E+07", "1E-05") when the rounded value is at least 10^7
    // (10^15 for a double) or below 1e-4; -0 gives "0"; "NaN", "Infinity", "-Infinity".
    static std::string ToString(float value);
    static std::string ToString(double value);
    static std::string ToString(int value);
    static std::string ToString(std::int64_t value);

    // "N<d>": grouped with ',' and d decimals; "F<d>": d decimals (d = 2 when omitted, at most 99).
    // Custom patterns of '0' (digit always shown), '#' (digit shown when significant), ',' (group the integer
    // part) and one '.': "0", "0.#", "0.##", "0.0", "0.00", "#,0". "" and "G" give ToString.
    // Any other format is a programmer error and throws std::invalid_argument.
    static std::string Format(float value, std::string_view format);
    static std::string Format(double value, std::string_view format);
    static std::string Format(int value, std::string_view format);
    static std::string Format(std::int64_t value, std::string_view format);
};

} // namespace engine
