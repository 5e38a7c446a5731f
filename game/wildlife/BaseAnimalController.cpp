/*
 * Runs an animal from spawn to escape or death. State flags that are set and not cleared pick one
 * movement step per frame in Update, and the steps share MoveInDirection, which moves the
 * transform and turns the model. TakeDamage and ScareAnimal push the state on from outside, while
 * a routine started by the scare sets _isEscaping later. A death goes through Die to OnDied, which
 * splits into the ordinary and the single-hit route; both end in SpawnCollectableAfter.
 */
#include "game/wildlife/BaseAnimalController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/ObjectPool.h"
#include "game/utilities/SoundController.h"
#include "game/wildlife/CollectableController.h"

#include <algorithm>

namespace Talvex::Wildlife {

namespace {

constexpr float ScareRadiusNear = 10.0f;
constexpr float ScareRadiusFar = 15.0f;
constexpr float WeightSpread = 0.1f;
constexpr float RotationSharpness = 8.0f;
constexpr float HitVolume = 0.85f;
constexpr float SingleHitVolume = 0.8f;
constexpr float SpawnedCollectableScale = 0.1f;
constexpr float CollectableGrownScale = 2.0f;
constexpr float CollectableGrowSeconds = 0.5f;
constexpr float AnimalShrinkSeconds = 0.25f;

void Play(const engine::AudioClipPtr& clip, float volume)
{
    // A missing clip or an absent sound controller means silence, so callers need no checks of
    // their own.
    if (!clip) return;
    if (Utilities::SoundController* sound = Utilities::SoundController::instance())
        sound->PlayAudio(clip, volume, false);
}

// -1 left of the track's middle, +1 from it on: the side an escaping animal breaks out to.
float OutwardSide(float x)
{
    return x < 0.0f ? -1.0f : 1.0f;
}

} // namespace

float ScareRadius(ScareDistance distance)
{
    return distance == ScareDistance::Far ? ScareRadiusFar : ScareRadiusNear;
}

void BaseAnimalController::Awake()
{
    _collider = GetComponent<engine::Collider>();
    const float spread = WeightSpread * _weight;
    // A weight of 12 is drawn from 10.8 to 13.2 and ends as 11, 12 or 13; a weight of 4 can only
    // round back to 4.
    _weight = float(engine::Mathf::RoundToInt(engine::Random::Range(_weight - spread, _weight + spread)));
}

void BaseAnimalController::Start()
{
    SetHealth(_maxHealth);
    if (_isPatrolling) {
        _isMovingRight = engine::Random::Range(0, 2) == 0;
        Patrol.Invoke();
    }
}

void BaseAnimalController::Update()
{
    if (_isDead) return;
    // The latest stage is tested first because earlier flags stay set: an escaped animal is
    // normally still scared and escaping too, and testing _isScared first would hold it in the
    // zig-zag.
    if (_escaped)
        EscapedStep();
    else if (_isEscaping)
        EscapingStep();
    else if (_isScared)
        ScaredStep();
    else if (_isPatrolling)
        PatrolStep();
}

void BaseAnimalController::SetHealth(float newHealth)
{
    _currentHealth = std::max(newHealth, 0.0f);
    HealthPercentageChanged.Invoke(GetHealthPercentage());
}

bool BaseAnimalController::GetIsInBounds() const
{
    const float x = GetTransform().Position().x;
    return _leftBorderX < x && x < _rightBorderX;
}

void BaseAnimalController::MoveInDirection(engine::Vector3 direction, float speed)
{
    // Normalising makes a sideways share change the heading but not the pace: forward plus a share
    // of 1 at speed 4 gives about 2.83 each way. HandleRotation reads this vector, so it must be
    // set before that call.
    _movementVector = direction.Normalized() * speed;
    engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + _movementVector * engine::Time::DeltaTime());
    HandleRotation();
}

void BaseAnimalController::HandleRotation()
{
    engine::Transform* model = _modelTransform.Get();
    if (!model) return;
    // The cap keeps a long frame from turning the model past its heading: a 0.2 s frame would give
    // 1.6.
    const float t = std::min(RotationSharpness * engine::Time::DeltaTime(), 1.0f);
    model->SetRotation(
        engine::Quaternion::Lerp(model->Rotation(), engine::Quaternion::LookRotation(_movementVector), t));
}

void BaseAnimalController::PatrolStep()
{
    MoveInDirection(_isMovingRight ? engine::Vector3::Right() : engine::Vector3::Left(), _patrolSpeed);
    const float x = GetTransform().Position().x;
    // Each border turns only an animal heading for it, so one that has overshot is not flipped
    // again while it walks back in.
    if (_isMovingRight && x > _rightBorderX) _isMovingRight = false;
    if (!_isMovingRight && x < _leftBorderX) _isMovingRight = true;
}

void BaseAnimalController::ScareAnimal()
{
    if (_isScared) return;
    // Set before Scared is raised, so a handler that calls ScareAnimal again returns at once and
    // no second countdown starts.
    _isScared = true;
    _runAwaySpeedEffector = engine::Random::Range(-1.0f, 1.0f);
    Scared.Invoke(*this);
    OnAnimalScared();
}

void BaseAnimalController::OnAnimalScared()
{
    Play(_scaredSound, 1.0f);
    StartCoroutine(EscapeCountdown());
}

engine::Routine BaseAnimalController::EscapeCountdown()
{
    co_await engine::WaitForSeconds{_runAwayBeforeEscapeTime};
    _isEscaping = true;
}

void BaseAnimalController::StartChangeDirectionCooldown()
{
    _changedDirectionRecently = true;
    _changeDirectionUntil = engine::Time::GameTime() + ChangeDirectionCooldown;
}

float BaseAnimalController::ChangeDirectionIfReady()
{
    // The flag is cleared in ScaredStep, not here; until then the stored share is returned
    // unchanged.
    if (_changedDirectionRecently) return _directionMultiplier;
    StartChangeDirectionCooldown();
    _directionMultiplier = engine::Random::Range(-1.0f, 1.0f);
    return _directionMultiplier;
}

void BaseAnimalController::ScaredStep()
{
    // Expiry is checked before steering, so a new share can be picked in the same frame.
    if (_changedDirectionRecently && engine::Time::GameTime() >= _changeDirectionUntil)
        _changedDirectionRecently = false;

    const float x = GetTransform().Position().x;
    float m = 0.0f;
    if (!_zigZags) {
        m = 0.0f;
    } else if (GetIsInBounds()) {
        m = ChangeDirectionIfReady();
    } else {
        // Out of the lane (on a border counts): steer back toward the middle and hold that for a cooldown.
        m = x < 0.0f ? engine::Random::Range(0.0f, 1.0f) : engine::Random::Range(-1.0f, 0.0f);
        _directionMultiplier = m;
        // While outside, the share is redrawn every frame and the deadline moves along with it;
        // once back inside, the last share holds for a full cooldown. If no cooldown was ever
        // started, none starts here, and the first frame inside picks a fresh share.
        if (_changeDirectionUntil >= 0.0) StartChangeDirectionCooldown();
    }
    MoveInDirection(engine::Vector3::Forward() + engine::Vector3::Right() * m, FleeSpeed());
}

void BaseAnimalController::EscapingStep()
{
    const float x = GetTransform().Position().x;
    // With the default borders the animal has escaped beyond 4.5 on either side; until then it
    // runs diagonally away from the middle.
    if (x < _leftBorderX - EscapeMargin || x > _rightBorderX + EscapeMargin) {
        Escape();
        return;
    }
    MoveInDirection(engine::Vector3::Forward() + engine::Vector3::Right() * OutwardSide(x), FleeSpeed());
}

void BaseAnimalController::Escape()
{
    _canTakeDamage = false;
    _escaped = true;
    Escaped.Invoke();
}

void BaseAnimalController::EscapedStep()
{
    engine::Transform& t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    MoveInDirection(engine::Vector3::Right() * OutwardSide(t.Position().x), FleeSpeed());
    DisableCollider();
    // The target of 0.05 must stay below GoneScaleX, or the animal would never shrink enough to be
    // switched off. From scale 1 it takes roughly three seconds to reach 0.1.
    t.SetLocalScale(engine::Vector3::Lerp(t.LocalScale(), engine::Vector3::One() * EscapedScale, dt));
    _runAwaySpeedEffector = engine::Mathf::Lerp(_runAwaySpeedEffector, 0.0f, 2.0f * dt);
    if (t.LocalScale().x <= GoneScaleX) GetGameObject().SetActive(false);
}

void BaseAnimalController::TakeDamage(float damage)
{
    if (_isDead) return;
    SetHealth(std::max(_currentHealth - damage, 0.0f));
    if (_currentHealth <= 0.0f) {
        // _tookDamage records an earlier hit that was survived. With 100 health, a first hit of
        // 100 is a single-hit death, while 60 and then 40 is an ordinary one. Being scared does
        // not count as a hit, so an animal flushed from a bush can still die by a single hit.
        if (_tookDamage) {
            Die();
            OnTookDamage(damage);
        } else {
            SingleHitDie();
        }
        return;
    }
    if (!_isScared) ScareAnimal();
    OnTookDamage(damage);
    _tookDamage = true;
}

void BaseAnimalController::HandleHitSoundEffects()
{
    if (_soundOnHitActive()) Play(_hitAudio, HitVolume);
}

void BaseAnimalController::SingleHitDie()
{
    // Through Die, so the death is counted (and logged) like any other; OnDied then takes the single-hit route.
    _diesBySingleHit = true;
    Die();
}

void BaseAnimalController::OnDied()
{
    if (_diesBySingleHit) {
        OnSingleHitDied();
        return;
    }
    PlayDeathSound();
    InvokeDied();
    DisableCollider();
    StartCoroutine(SpawnCollectableAfter(false));
}

void BaseAnimalController::OnSingleHitDied()
{
    InvokeDied();
    DisableCollider();
    SingleHitDied.Invoke();
    Play(_singleHitSound, SingleHitVolume);
    StartCoroutine(SpawnCollectableAfter(true));
}

engine::Routine BaseAnimalController::SpawnCollectableAfter(bool isVIP)
{
    co_await engine::WaitForSeconds{SpawnCollectableDelay};
    SpawnCollectable(isVIP);
}

void BaseAnimalController::DisableCollider()
{
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

void BaseAnimalController::SpawnCollectable(bool isVIP)
{
    // A level being torn down has had its pooled copies recalled; a drop now would outlive it. The animal's routines
    // still run until its destruction at the end of the frame.
    if (GetGameObject().IsDestroyingInHierarchy()) return;
    engine::Transform& self = GetTransform();
    Shooting::ObjectPool* pool = Shooting::ObjectPool::Instance();
    engine::GameObject* spawned = pool ? pool->SpawnFromPool(isVIP ? VipCollectableTag : CollectableTag,
                                                             self.Position(), engine::Quaternion::Identity())
                                       : nullptr;
    // With no pool or no copy there is no drop, and the animal is not shrunk either.
    if (!spawned) return;
    engine::Transform& item = spawned->GetTransform();
    item.SetLocalScale(engine::Vector3::One() * SpawnedCollectableScale);
    if (CollectableController* collectable = spawned->GetComponent<CollectableController>()) {
        // Raises WeightChanged, which redraws the label of a copy that may still show its previous
        // drop's weight.
        collectable->SetWeight(_weight);
        collectable->StartCoroutine(collectable->WaitAndSendToBeltRoutine());
    }
    engine::Tweens::Scale(self, 0.0f, AnimalShrinkSeconds);
    engine::Tweens::Scale(item, CollectableGrownScale, CollectableGrowSeconds);
}

} // namespace Talvex::Wildlife
