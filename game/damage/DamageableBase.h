// The common part of everything a projectile can hit: the reaction to a hit (light haptic, hit sound, TookDamage and
// a "hit" line in the event log). Subclasses decide in TakeDamage what a hit does to them and then call OnTookDamage.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/damage/IDamageable.h"

#include <string>

namespace Talvex::Level {

class DamageableBase : public engine::Behaviour, public IDamageable
{
public:
    // Per object: the damage amount of each hit.
    engine::Event<float> TookDamage;

    void TakeDamage(float damage) override = 0;
    bool CanTakeDamage() override { return _canTakeDamage; }
    void SetCanTakeDamage(bool canTakeDamage) final { _canTakeDamage = canTakeDamage; }

    // Configuration; an empty clip means silence.
    void SetHitAudio(engine::AudioClipPtr hitAudio) { _hitAudio = std::move(hitAudio); }
    // The readable kind name the event log reports ("Animal", "StatGate", a template name); empty means the
    // object's name.
    void SetKind(std::string kind) { _kind = std::move(kind); }
    const std::string& Kind() const;

protected:
    virtual bool _hepticOnHitActive() const { return true; }
    virtual bool _soundOnHitActive() const { return true; }
    // The common reaction to a hit, in order: haptic, hit sound, TookDamage(damage).
    virtual void OnTookDamage(float damage);
    virtual void HandleHitSoundEffects();
    // Raises TookDamage alone, without haptic, sound or log line.
    void InvokeTookDamage(float damageAmount) { TookDamage.Invoke(damageAmount); }
    void HandleHeptics();

    engine::AudioClipPtr _hitAudio;
    bool _canTakeDamage = true;

private:
    std::string _kind;
};

} // namespace Talvex::Level
