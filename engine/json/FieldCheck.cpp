/*
 * Runs range checks on loaded values and writes the first failure into the caller's error string.
 * A failing check goes through Fail, which latches _ok, so checks can be listed one after another
 * and the outcome read once from Ok. The string is held by reference, so it must outlive the
 * checker, and it is left untouched while all checks pass.
 */
#include "engine/json/FieldCheck.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {
// Drops any fraction, so a limit of 2.5 would be reported as 2; Within prints its limits through
// Text instead.
std::string Whole(float v)
{
    return std::to_string(static_cast<long long>(v));
}
} // namespace

bool FieldCheck::Fail(const std::string& field, const std::string& reason)
{
    if (!_ok) return false;
    _ok = false;
    _error = (_source.empty() ? "'" : _source + ": '") + field + "': " + reason;
    return false;
}

void FieldCheck::Finite(const std::string& field, float v)
{
    if (!std::isfinite(v)) Fail(field, "must be a finite number");
}

void FieldCheck::Positive(const std::string& field, float v)
{
    // Written as a negated condition, as in the bounded forms, so that NaN, which fails every
    // ordered comparison, is refused.
    if (!(std::isfinite(v) && v > 0.0f)) Fail(field, "must be greater than 0");
}

void FieldCheck::NotNegative(const std::string& field, float v)
{
    if (!(std::isfinite(v) && v >= 0.0f)) Fail(field, "must be 0 or more");
}

void FieldCheck::Range(const std::string& field, float v, float max)
{
    if (!(std::fabs(v) <= max)) Fail(field, "must be a number from -" + Whole(max) + " to " + Whole(max));
}

void FieldCheck::Positive(const std::string& field, float v, float max)
{
    if (!(v > 0.0f && v <= max)) Fail(field, "must be greater than 0 and at most " + Whole(max));
}

void FieldCheck::NotNegative(const std::string& field, float v, float max)
{
    if (!(v >= 0.0f && v <= max)) Fail(field, "must be from 0 to " + Whole(max));
}

void FieldCheck::Within(const std::string& field, float v, float low, float high)
{
    Finite(field, v);
    // NaN would pass both comparisons, so Finite has to run first; its failure clears _ok and
    // skips this test.
    if (_ok && (v < low || v > high)) Fail(field, "must lie in [" + Text(low) + ", " + Text(high) + "]");
}

void FieldCheck::AtLeast(const std::string& field, int v, int least)
{
    if (v < least) Fail(field, "must be at least " + std::to_string(least));
}

bool FieldCheck::Count(const std::string& field, const std::vector<float>& v, std::size_t size)
{
    if (v.size() == size) return true;
    Fail(field, "must hold " + std::to_string(size) + " numbers");
    return false;
}

void FieldCheck::Vector(const std::string& field, const std::vector<float>& v)
{
    // Count is called with its default size, so exactly three numbers are required.
    if (!Count(field, v)) return;
    for (float f : v)
        Finite(field, f);
}

void FieldCheck::PositiveVector(const std::string& field, const std::vector<float>& v)
{
    if (!Count(field, v)) return;
    for (float f : v)
        Positive(field, f);
}

void FieldCheck::FiniteNumbers(const std::string& field, const std::vector<float>& v)
{
    if (!Count(field, v)) return;
    for (float f : v)
        if (!std::isfinite(f)) Fail(field, "must hold finite numbers");
}

void FieldCheck::Size(const std::string& field, const std::vector<float>& v)
{
    Vector(field, v);
    // Stops once anything has failed, including a wrong count or a non-finite entry caught by
    // Vector.
    for (std::size_t i = 0; i < v.size() && _ok; ++i)
        if (v[i] <= 0.0f) Fail(field, "must be greater than 0 on every axis");
}

void FieldCheck::Colour(const std::string& field, const std::string& hex)
{
    Color c;
    if (!Color::FromHex(hex.c_str(), c)) Fail(field, "must be RRGGBB or RRGGBBAA");
}

void FieldCheck::OneOf(const std::string& field, const std::string& value, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (value == name) return;
    std::string list;
    // The separator depends on the list being empty, giving "a", "b" without a leading comma.
    for (const char* name : names)
        list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
    Fail(field, "unknown kind \"" + value + "\" (one of " + list + ")");
}

std::string FieldCheck::Text(float v)
{
    // Six decimals are always written, so the zeros stripped come after the point: 10 goes from
    // "10.000000" to "10." and then "10".
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

} // namespace engine
