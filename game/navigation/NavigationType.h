// Where a registered popup or overlay waits: at the back of its manager's wait list, or at the front (shown next).
#pragma once

#include <cstdint>

namespace ZephonNavigation {

enum class NavigationType : std::uint8_t
{
    Queue = 0,
    Stack = 1,
};

} // namespace ZephonNavigation
