/*
 * Takes an object from alive to dead once, logging the kill before OnDied plays the sound and
 * raises Died.
 */
#include "game/damage/KillableBase.h"

#include "engine/platform/EventLog.h"
#include "game/utilities/SoundController.h"

namespace Talvex::Level {

void KillableBase::Die()
{
    if (_isDead) return;
    // Set before OnDied, so a Died listener that calls Die() again returns at the check above.
    _isDead = true;
    if (engine::EventLog::IsOpen()) engine::EventLog::Write("killed", {{"kind", Kind()}});
    OnDied();
}

void KillableBase::OnDied()
{
    PlayDeathSound();
    InvokeDied();
}

void KillableBase::PlayDeathSound()
{
    if (!_soundOnHitActive() || !_deathSound) return;
    if (Utilities::SoundController* sound = Utilities::SoundController::instance())
        sound->PlayAudio(_deathSound, 1.0f, false);
}

} // namespace Talvex::Level
