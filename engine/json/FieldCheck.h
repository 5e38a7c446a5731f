// Collects the first failure of a data file's checks as "'field': reason" (after "source: " when a source is given),
// with the range checks the loaders share.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FieldCheck
{
public:
    explicit FieldCheck(std::string& error, std::string source = {}) : _error(error), _source(std::move(source)) {}

    bool Ok() const { return _ok; }
    // Only the first failure is kept; later ones are ignored. Returns false, for checks that stop at their first
    // failure (`return check.Fail(...)`).
    bool Fail(const std::string& field, const std::string& reason);

    void Finite(const std::string& field, float v);
    void Positive(const std::string& field, float v);
    void NotNegative(const std::string& field, float v);
    // Bounded forms: the limits are written as whole numbers.
    void Range(const std::string& field, float v, float max);
    void Positive(const std::string& field, float v, float max);
    void NotNegative(const std::string& field, float v, float max);
    // Finite and within [low, high], the limits written without trailing zeros.
    void Within(const std::string& field, float v, float low, float high);
    void AtLeast(const std::string& field, int v, int least);

    // True when v holds size numbers.
    bool Count(const std::string& field, const std::vector<float>& v, std::size_t size = 3);
    void Vector(const std::string& field, const std::vector<float>& v);
    void PositiveVector(const std::string& field, const std::vector<float>& v);
    // Three numbers, reported as a whole when one is not finite.
    void FiniteNumbers(const std::string& field, const std::vector<float>& v);
    // Three numbers, each greater than 0.
    void Size(const std::string& field, const std::vector<float>& v);

    void Colour(const std::string& field, const std::string& hex);
    void OneOf(const std::string& field, const std::string& value, std::initializer_list<const char*> names);

    // A float without trailing zeros: 2.5 -> "2.5", 3 -> "3".
    static std::string Text(float v);

private:
    std::string& _error;
    std::string _source;
    bool _ok = true;
};

} // namespace engine
