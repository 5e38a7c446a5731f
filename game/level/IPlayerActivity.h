// What the finish line needs of the runner it stops: its attacking and movement switched together. Implemented by the
// player controller, which sits above this library, on the object of the runner's collider.
#pragma once

namespace Talvex::Level {

class IPlayerActivity
{
public:
    virtual ~IPlayerActivity() = default;
    virtual void SetPlayerActive(bool isActive) = 0;
};

} // namespace Talvex::Level
