// Outcome of reading JSON text: success, or a one-line reason naming the offending member.
#pragma once

#include <string>
#include <utility>

namespace engine {

class [[nodiscard]] JsonResult
{
public:
    JsonResult() = default;
    static JsonResult Failure(std::string message)
    {
        JsonResult result;
        result._error = message.empty() ? std::string("JSON error") : std::move(message);
        return result;
    }

    bool Ok() const { return _error.empty(); }
    explicit operator bool() const { return Ok(); }
    // Empty on success.
    const std::string& Error() const { return _error; }

private:
    std::string _error;
};

} // namespace engine
