// An animal of the track: stands or patrols sideways in its lane until the player comes near, a bullet hits it or its
// bush dies; then it flees ahead of the player in a zig-zag, breaks out sideways past its lane after
// _runAwayBeforeEscapeTime and shrinks away. Killing it drops a collectable of its weight a second later (a VIP one
// when a single hit killed it). It moves its own transform; the per-frame step allocates nothing.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/routines/Routine.h"
#include "game/damage/KillableBase.h"
#include "game/shooting/IShootingTarget.h"

namespace engine {
class Transform;
}

namespace Talvex::Wildlife {

enum class ScareDistance : int
{
    Near = 0,
    Far = 1,
};

// The scare radius in world units: 10 for Near, 15 for Far.
float ScareRadius(ScareDistance distance);

class BaseAnimalController : public Level::KillableBase, public Shooting::IShootingTarget
{
public:
    // The tag of the animal's collider, which the aim assist looks for.
    static constexpr const char* Tag = "Animal";
    static constexpr const char* CollectableTag = "Collectable";
    static constexpr const char* VipCollectableTag = "VIPCollectable";
    // Seconds between the death and the collectable, and between two zig-zag turns.
    static constexpr float SpawnCollectableDelay = 1.0f;
    static constexpr float ChangeDirectionCooldown = 1.0f;
    // How far past a lane border an escaping animal breaks out, and the scale at which an escaped one is gone.
    static constexpr float EscapeMargin = 0.5f;
    static constexpr float EscapedScale = 0.05f;
    static constexpr float GoneScaleX = 0.1f;

    engine::Event<BaseAnimalController&> Scared;
    engine::Event<> Patrol;
    // Current health / maximum health.
    engine::Event<float> HealthPercentageChanged;
    engine::Event<> Escaped;
    engine::Event<> SingleHitDied;

    // Scene data.
    engine::Ref<engine::Transform> _modelTransform;
    engine::Ref<engine::Transform> _shootingTargetPos;
    float _maxHealth = 100.0f;
    float _runAwayBeforeEscapeTime = 5.0f;
    engine::AudioClipPtr _scaredSound;
    engine::AudioClipPtr _singleHitSound;
    // Randomised by up to 10 % and rounded to a whole number when the animal is created.
    float _weight = 0.0f;
    bool _isPatrolling = false;
    float _patrolSpeed = 2.0f;
    float _runAwaySpeed = 4.0f;
    float _leftBorderX = -4.0f;
    float _rightBorderX = 4.0f;
    bool _zigZags = true;
    ScareDistance _scareDistance = ScareDistance::Near;

    void TakeDamage(float damage) override;
    // At most once per animal: picks the flight speed, raises Scared and starts the countdown to escaping.
    void ScareAnimal();
    void Escape();
    // Killed by its first hit: dead at once, with the single-hit reactions and a VIP collectable.
    void SingleHitDie();
    // Clamped below at 0; raises HealthPercentageChanged.
    void SetHealth(float newHealth);
    float GetHealthPercentage() const { return _maxHealth > 0.0f ? _currentHealth / _maxHealth : 0.0f; }
    float GetCurrentHealth() const { return _currentHealth; }
    float GetWeight() const { return _weight; }
    // Strictly inside the lane.
    bool GetIsInBounds() const;
    void SetIsHidingInBush(bool isHiding) { _isHidingInBush = isHiding; }
    bool GetIsHidingInBush() const { return _isHidingInBush; }
    // Where aimed bullets go; null when none is configured (the animal itself is aimed at then).
    engine::Transform* GetShootingTargetPos() const override { return _shootingTargetPos.Get(); }
    float GetScareDistance() const { return ScareRadius(_scareDistance); }
    // Takes a collectable of this animal's weight from the pool and sends it on its way to the belt.
    void SpawnCollectable(bool isVIP);

    // State, for the view and tests.
    bool IsScared() const { return _isScared; }
    bool IsEscaping() const { return _isEscaping; }
    bool HasEscaped() const { return _escaped; }
    bool IsMovingRight() const { return _isMovingRight; }
    float DirectionMultiplier() const { return _directionMultiplier; }
    float RunAwaySpeedEffector() const { return _runAwaySpeedEffector; }
    engine::Vector3 MovementVector() const { return _movementVector; }

    // The movement steps of the per-frame decision.
    void MoveInDirection(engine::Vector3 direction, float speed);
    void PatrolStep();
    void ScaredStep();
    void EscapingStep();
    void EscapedStep();
    // The zig-zag: a new sideways share at most once per cooldown.
    float ChangeDirectionIfReady();

protected:
    void HandleHitSoundEffects() override;
    // Routes a death: the single-hit one (from SingleHitDie) or the ordinary one.
    void OnDied() override;
    virtual void OnAnimalScared();
    void OnSingleHitDied();

    // Creation: randomises the weight.
    void Awake() override;
    // First activation: full health; a patrolling animal picks its direction.
    void Start() override;
    void Update() override;

private:
    void HandleRotation();
    void DisableCollider();
    void StartChangeDirectionCooldown();
    float FleeSpeed() const { return _runAwaySpeed + _runAwaySpeedEffector; }
    engine::Routine EscapeCountdown();
    engine::Routine SpawnCollectableAfter(bool isVIP);

    float _runAwaySpeedEffector = 0.0f;
    engine::Vector3 _movementVector;
    bool _isHidingInBush = false;
    bool _isScared = false;
    bool _isEscaping = false;
    bool _escaped = false;
    bool _isMovingRight = true;
    bool _changedDirectionRecently = false;
    bool _tookDamage = false;
    bool _diesBySingleHit = false;
    float _directionMultiplier = 0.0f;
    float _currentHealth = 0.0f;
    // The zig-zag cooldown is a deadline in game time rather than a routine, so a fleeing animal that keeps
    // restarting it (while outside its lane) allocates nothing. A negative deadline: never started.
    double _changeDirectionUntil = -1.0;
    engine::Ref<engine::Collider> _collider;
};

} // namespace Talvex::Wildlife
