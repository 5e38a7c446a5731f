// A stat gate: shows a signed number that the player's bullets move toward a bound, and hands its stat kind and that
// number to the player who walks through it, once. Passing a gate closes every gate of its row (same z, within
// RowTolerance); a gate lock keeps its gate closed until the lock is shot down.
#pragma once

#include "engine/core/Event.h"
#include "game/damage/DamageableBase.h"
#include "game/damage/IGate.h"
#include "game/runner/GateSO.h"
#include "game/runner/StatType.h"

namespace Talvex::Level {

// Whether a gate's shown number helps the player (0 counts as good, as its colour shows).
enum class GateQuality
{
    Good,
    Bad,
};

class BaseGateBehavior : public DamageableBase, public IGate
{
public:
    // The tag of the collider the player walks through.
    static constexpr const char* Tag = "Gate";
    static constexpr float RowTolerance = 0.5f;

    // Shared by all gates: the world z of the gate just passed.
    static inline engine::Event<float> GateTriggeredWithZ;

    engine::Event<> GateTriggered;
    // isLocked
    engine::Event<bool> GateLockStateChanged;

    // Scene data, set before the gate is enabled.
    Runner::GateSO _gateSO;
    // The bound of the shown number: a ceiling when hits raise it, a floor when they lower it.
    float _maxEffect = 25.0f;
    float _initialChangeAmount = 0.0f;

    // The shown number: the initial amount plus what hits added.
    float GetEffectAmount() override { return _changeAmount + _initialChangeAmount; }
    Runner::StatType GetEffectingStatType() override { return _effectingStatType; }
    // The one-shot pass; false once used or closed.
    bool TryTriggerWithGate() override;

    // Read-only views of what the gate shows a player: stat kind, number and whether it helps.
    float EffectAmount() const { return _changeAmount + _initialChangeAmount; }
    Runner::StatType EffectingStatType() const { return _effectingStatType; }
    GateQuality Quality() const { return EffectAmount() >= 0.0f ? GateQuality::Good : GateQuality::Bad; }
    float MaxEffect() const { return _maxEffect; }
    bool IsGateLocked() const { return _isGateLocked; }
    bool IsAcceptingHits() const { return _canTakeDamage; }

    // Copies the stat kind from the data asset again.
    void Initialize() { _effectingStatType = _gateSO.effectingStatType; }
    float GetInitialChangeAmount() const { return _initialChangeAmount; }
    bool GetCanTriggerWithGate() const { return _canTriggerWithGate && !_isGateLocked; }
    void SetCanBeTriggered(bool canBeTriggered) { _canTriggerWithGate = canBeTriggered; }
    // Hits and the pass together.
    void SetGateActive(bool isActive);
    void InvokeGateTriggered();
    void SetIsGateLocked(bool isLocked);
    void OnGateTriggeredWithZ(float zPos);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    float _changeAmount = 0.0f;
    Runner::StatType _effectingStatType = Runner::StatType::MovementSpeed;
    bool _canTriggerWithGate = true;
    bool _isGateLocked = false;

private:
    engine::Subscription _gateTriggeredWithZ;
};

} // namespace Talvex::Level
