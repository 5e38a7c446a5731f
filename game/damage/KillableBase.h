// The common part of what can be killed: Die() moves alive to dead once (death sound, Died, a "killed" line in the
// event log); what a dead object does afterwards belongs to the concrete class's OnDied.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "game/damage/DamageableBase.h"
#include "game/damage/IKillable.h"

namespace Talvex::Level {

class KillableBase : public DamageableBase, public IKillable
{
public:
    // Per object; raised at most once.
    engine::Event<> Died;

    // Kills once; further calls do nothing.
    void Die() final;
    void PlayDeathSound() final;
    bool IsDead() const { return _isDead; }

    // Base form: death sound, then Died. Overrides that keep the sound and the event call this.
    void OnDied() override;

    void SetDeathSound(engine::AudioClipPtr deathSound) { _deathSound = std::move(deathSound); }

protected:
    // Raises Died alone.
    void InvokeDied() { Died.Invoke(); }

    engine::AudioClipPtr _deathSound;
    bool _isDead = false;
};

} // namespace Talvex::Level
