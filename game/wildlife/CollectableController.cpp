#include "game/wildlife/CollectableController.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/wildlife/ConveyorBeltController.h"

namespace Talvex::Wildlife {

void CollectableController::SetWeight(float weight)
{
    _weight = weight;
    WeightChanged.Invoke();
}

void CollectableController::WaitAndSendToBelt()
{
    StartCoroutine(WaitAndSendToBeltRoutine());
}

engine::Routine CollectableController::WaitAndSendToBeltRoutine()
{
    co_await engine::WaitForSeconds{WaitBeforeBeltSeconds};
    Collected.Invoke();
    if (ConveyorBeltController* belt = ConveyorBeltController::instance()) belt->MoveItemToBelt(GetTransform());
}

void CollectableController::OnDisable()
{
    // The pop-up growth, the jump, the ride and a stat adder's shrink all run on this transform. Deactivation does
    // not stop tweens by itself, and a ride left running would move this copy (and finally switch it off) after the
    // pool has handed it out again.
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&GetTransform()));
}

} // namespace Talvex::Wildlife
