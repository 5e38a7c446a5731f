/*
 * Carries an item in two chained tweens: a jump onto the belt, then a straight ride along z that
 * ends by switching the item off. Each completion callback checks the item again, since it may
 * have been destroyed or recalled meanwhile.
 */
#include "game/wildlife/ConveyorBeltController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Talvex::Wildlife {

namespace {

// An item is still on its ride while it exists and is switched on.
engine::Transform* Riding(const engine::Ref<engine::Transform>& item)
{
    engine::Transform* t = item.Get();
    return t && t->GetGameObject().ActiveInHierarchy() ? t : nullptr;
}

} // namespace

void ConveyorBeltController::Awake()
{
    using Instance = ZephonUtils::SceneInstance<ConveyorBeltController>;
    // A belt from a level being torn down may still be remembered when the next one wakes, so this
    // one replaces it first; a live belt is left in place.
    if (ConveyorBeltController* old = Instance::Remembered();
        old && old != this && old->GetGameObject().IsDestroyingInHierarchy())
        Instance::Remember(this);
    Singleton::Awake();
}

void ConveyorBeltController::MoveItemToBelt(engine::Transform& itemToMoveToBelt)
{
    const engine::Vector3 landing{BeltX, _topOfBeltPositionY, itemToMoveToBelt.Position().z + _moveItemToBeltZOffset};
    engine::Tweens::Scale(itemToMoveToBelt, ItemScaleOnBelt, _moveItemToBeltAnimDuration);
    engine::Tweens::Jump(itemToMoveToBelt, landing, JumpHeight, 1, _moveItemToBeltAnimDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([belt = engine::Ref(this), item = engine::Ref(itemToMoveToBelt)] {
            engine::Transform* t = Riding(item);
            if (belt && t) belt->MoveItemForward(*t);
        });
}

void ConveyorBeltController::MoveItemForward(engine::Transform& itemToMoveForward)
{
    // SetSpeedBased makes the last argument a speed instead of a duration, so a faster belt
    // shortens the ride.
    engine::Tweens::MoveZ(itemToMoveForward, itemToMoveForward.Position().z + RideLength, _itemZSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([item = engine::Ref(itemToMoveForward)] {
            if (engine::Transform* t = Riding(item)) t->GetGameObject().SetActive(false);
        });
}

} // namespace Talvex::Wildlife
