// The level's conveyor belt along the left side of the track (the one instance of the level, reached through
// instance()). It throws an item onto its surface at x = BeltX and carries it forward along z until the ride ends or
// something on the belt takes it. Each motion is a tween on the item's own transform, so killing the item's tweens
// (as a collectable does when it is switched off) ends its ride; the callbacks never touch an item that is off.
#pragma once

#include "game/utilities/Singleton.h"

namespace engine {
class Transform;
}

namespace Talvex::Wildlife {

class ConveyorBeltController : public ZephonUtils::Singleton<ConveyorBeltController>
{
public:
    // World x of the belt; the belt's geometry is built to match it.
    static constexpr float BeltX = -6.0f;
    static constexpr float JumpHeight = 2.0f;
    // How far along z a ride carries an item before it is switched off.
    static constexpr float RideLength = 500.0f;
    static constexpr float ItemScaleOnBelt = 2.0f;

    // Scene data.
    float _topOfBeltPositionY = 0.2f;
    float _moveItemToBeltAnimDuration = 0.5f;
    float _moveItemToBeltZOffset = 2.0f;
    float _itemZSpeed = 16.0f;

    // Grows the item to scale 2 while it jumps onto the belt, _moveItemToBeltZOffset ahead; then MoveItemForward.
    void MoveItemToBelt(engine::Transform& itemToMoveToBelt);
    // Carries the item RideLength along z at _itemZSpeed, then switches it off.
    void MoveItemForward(engine::Transform& itemToMoveForward);

protected:
    // The belt of a level being torn down gives way to the next level's, which may be built in the same frame.
    void Awake() override;
};

} // namespace Talvex::Wildlife
