/*
 * Runs the shared reaction to a hit, with the haptic and sound each behind an overridable switch.
 */
#include "game/damage/DamageableBase.h"

#include "engine/core/GameObject.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Services.h"
#include "game/utilities/SoundController.h"

namespace Talvex::Level {

const std::string& DamageableBase::Kind() const
{
    return _kind.empty() ? GetGameObject().Name() : _kind;
}

void DamageableBase::OnTookDamage(float damage)
{
    HandleHeptics();
    HandleHitSoundEffects();
    // Only built when a log is open: the fields copy the kind name.
    if (engine::EventLog::IsOpen()) engine::EventLog::Write("hit", {{"target", Kind()}, {"damage", damage}});
    // Raised last, so listeners run after the feedback and the log line; whatever they log
    // themselves follows the "hit" entry.
    TookDamage.Invoke(damage);
}

void DamageableBase::HandleHitSoundEffects()
{
    // Silent when the subclass switches hit sounds off or no clip is set.
    if (!_soundOnHitActive() || !_hitAudio) return;
    if (Utilities::SoundController* sound = Utilities::SoundController::instance())
        sound->PlayAudio(_hitAudio, 1.0f, false);
}

void DamageableBase::HandleHeptics()
{
    if (_hepticOnHitActive()) engine::HapticsService::Current().LightImpact();
}

} // namespace Talvex::Level
