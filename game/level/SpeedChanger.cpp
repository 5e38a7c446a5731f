/*
 * Changes the runner's speed through its movement controller when the player's collider enters or
 * leaves the belt. Entering only sets a flag and starts a routine; the speed changes at the end of
 * that frame if the flag still stands.
 */
#include "game/level/SpeedChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/runner/PlayerMovementController.h"

namespace Talvex::Level {

void SpeedChanger::Update()
{
    _textureOffsetY -= _conveyorBeltSpeed * engine::Time::DeltaTime();
}

void SpeedChanger::OnTriggerEnter(engine::Collider& other)
{
    if (!other.CompareTag("Player")) return;
    if (!_playerMovementController)
        _playerMovementController = other.GetGameObject().GetComponentInParent<Runner::PlayerMovementController>();
    _canEffectSpeed = true;
    StartCoroutine(ApplyAtEndOfFrame(engine::Ref<SpeedChanger>(this)));
}

// Static with a Ref, so a belt destroyed during the wait is noticed after it and not touched.
engine::Routine SpeedChanger::ApplyAtEndOfFrame(engine::Ref<SpeedChanger> self)
{
    // A reset from leaving another belt in the same frame thus comes first and cannot wipe out
    // this belt's speed.
    co_await engine::WaitForEndOfFrame{};
    SpeedChanger* belt = self.Get();
    if (!belt || !belt->_canEffectSpeed) co_return;
    if (Runner::PlayerMovementController* movement = belt->_playerMovementController.Get()) {
        // Resetting first keeps repeated entries from adding up.
        movement->ResetMovementSpeed();
        movement->ChangeMovementSpeed(belt->_speedToAdd);
    }
}

void SpeedChanger::OnTriggerExit(engine::Collider& other)
{
    if (!other.CompareTag("Player")) return;
    _canEffectSpeed = false;
    if (Runner::PlayerMovementController* movement = _playerMovementController.Get()) movement->ResetMovementSpeed();
}

} // namespace Talvex::Level
