// What can die: alive until the one Die() call, dead for good afterwards.
#pragma once

namespace Talvex::Level {

class IKillable
{
public:
    virtual ~IKillable() = default;
    virtual void Die() = 0;
    virtual void OnDied() = 0;
    virtual void PlayDeathSound() = 0;
};

} // namespace Talvex::Level
