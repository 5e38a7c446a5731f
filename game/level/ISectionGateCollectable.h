// What a collectable on the belt hands a section gate's stat adder: its weight, whether it is a VIP one, and the
// bullet stat it is worth. Implemented by the wildlife's collectables, which sit above this library.
#pragma once

namespace Talvex::Level {

class ISectionGateCollectable
{
public:
    // The tag of the collectable's collider.
    static constexpr const char* Tag = "Collectable";

    virtual ~ISectionGateCollectable() = default;
    virtual float GetWeight() const = 0;
    virtual bool IsVip() const = 0;
    // Weight x 2 for a VIP collectable, weight otherwise.
    virtual float GetEffectAmount() const = 0;
};

} // namespace Talvex::Level
