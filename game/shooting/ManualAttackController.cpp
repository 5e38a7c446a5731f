/*
 * Fires the weapon with elements taken from the front of the column. Attack takes one, starts its
 * slide to the end point and sets the wait for the next cycle; Update fires each copy that has
 * arrived, scales it and puts it away, so several copies can be in different phases at once. The
 * wait counts unscaled time and the recoil game time, but both lengths, like those of the slide
 * and the scaling, are divided by GetAttackSpeed. Independently of the shots, UpdateAim turns the
 * player model.
 */
#include "game/shooting/ManualAttackController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/shooting/IShootingTarget.h"
#include "game/shooting/ManualQueueController.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/QueueElementBase.h"
#include "game/shooting/ShotTally.h"
#include "game/shooting/WeaponBehavior.h"

#include <algorithm>

namespace Talvex::Shooting {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Euler degrees in 0..360 to -180..180.
float Signed(float degrees)
{
    // 350 degrees becomes -10, so that ClampAndReturnAngle can limit angles on both sides of zero.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

} // namespace

void ManualAttackController::Configure(engine::Transform* animationEndPos, engine::Transform* bulletSpawnPos,
                                       engine::Transform* playerModel, engine::GameObject* muzzleFlash,
                                       engine::Ease ease)
{
    _animationEndPos = animationEndPos;
    _bulletSpawnPos = bulletSpawnPos;
    _playerModel = playerModel;
    _muzzleFlash = muzzleFlash;
    _ease = ease;
}

void ManualAttackController::Start()
{
    _bulletShooter = BulletShooter(_bulletSpawnPos.Get());
    if (const engine::Transform* model = _model.Get()) _intitialModelZPos = model->LocalPosition().z;
}

ManualQueueController* ManualAttackController::GetManualQueue() const
{
    return dynamic_cast<ManualQueueController*>(_queueController.Get());
}

void ManualAttackController::SetModel(engine::Transform* model)
{
    // Stopping the recoil first keeps an old swing from running on over the new model, whose
    // resting pose is recorded below and is the base of each recoil pose.
    ForceStopWeaponAnimation();
    _model = model;
    if (!model) return;
    _intitialModelZPos = model->LocalPosition().z;
    _initialModelRotation = model->LocalRotation();
    // The recoil tips the model 2 degrees about its resting pose: (2, 180, 0) for a model that rests turned round.
    const Vector3 rest = _initialModelRotation.EulerAngles();
    _flareRotation = Quaternion::Euler(rest.x + FlarePitch, rest.y, rest.z);
    const WeaponBehavior* weapon = model->GetGameObject().GetComponentInChildren<WeaponBehavior>(true);
    const engine::Transform* tip = weapon ? weapon->GetWeaponTipTransform() : nullptr;
    // Shots leave from the weapon's tip; without a weapon or a tip the spawn point stays where it
    // was.
    if (engine::Transform* spawn = _bulletSpawnPos.Get(); spawn && tip) spawn->SetPosition(tip->Position());
}

void ManualAttackController::Attack()
{
    ManualQueueController* queue = GetManualQueue();
    QueueElementBase* copy = queue ? queue->TakeFirstElement() : nullptr;
    if (copy) {
        // The slide target is given in this object's local space, so the copy must be its child
        // before the slide starts.
        copy->GetTransform().SetParent(&GetTransform());
        AnimateAndAttackWithElement(*copy);
    }
    // Scheduled even when the queue gave no element, so an empty column is tried again each cycle
    // while attacking is on.
    WaitAndTryAttackAgain();
}

void ManualAttackController::AnimateAndAttackWithElement(QueueElementBase& pickedElement)
{
    // A slot still marked as in use counts as free when its copy is gone.
    auto free = std::find_if(_copies.begin(), _copies.end(),
                             [](const CopyInFlight& c) { return c.phase == CopyPhase::Free || !c.copy; });
    if (free == _copies.end()) {
        // More copies in flight than a cycle can hold: fire this one at once rather than lose the shot.
        FireElement(pickedElement);
        PutCopyAway(pickedElement);
        return;
    }
    const engine::Transform* end = _animationEndPos.Get();
    // Converted from world to local space for MoveLocalTo; without an end point the copy slides to
    // this object's own origin.
    const Vector3 target = end ? GetTransform().InverseTransformPoint(end->Position()) : Vector3::Zero();
    free->copy = &pickedElement;
    free->phase = CopyPhase::Sliding;
    // A tween's default ease.
    pickedElement.MoveLocalTo(target, SlideDuration / GetAttackSpeed(), engine::Ease::OutQuad);
}

void ManualAttackController::FireElement(QueueElementBase& element)
{
    _bulletShooter.SetShooterTransform(_bulletSpawnPos.Get());
    _bulletShooter.SetBulletTag(element.GetBulletTag());
    _bulletShooter.SetBulletDamage(element.GetDamage());
    // The runner's Range stat itself; the weapon multiplier is not applied to the shot.
    _bulletShooter.SetBulletRange(_attackRange);
    // Recoil and flash play for each element fired, even if no projectile comes out; the tally
    // counts only shots that produced one.
    PlayFlareBackAnimation();
    if (_bulletShooter.Shoot()) ShotTally::Count(element.GetLevel());
}

void ManualAttackController::WaitAndTryAttackAgain()
{
    // There is a single wait: calling this again restarts it rather than adding another. An attack
    // speed of 2 halves the wait.
    _isWaitingForNextCycle = true;
    _nextCycleDelay = CycleDuration / GetAttackSpeed();
}

void ManualAttackController::PlayFlareBackAnimation()
{
    if (_model) {
        _isFlaring = true;
        _flareElapsed = 0.0f;
        // This is the time for one direction; UpdateFlare runs for twice as long.
        _flareDuration = FlareDuration / GetAttackSpeed();
    }
    if (engine::GameObject* flash = _muzzleFlash.Get()) {
        // Switching it off first makes the flash start afresh even if the last shot left it on.
        flash->SetActive(false);
        flash->SetActive(true);
    }
}

void ManualAttackController::PlayDoneWithElementAnimation(QueueElementBase& doneTarget)
{
    doneTarget.ScaleTo(DoneScale, DoneDuration / GetAttackSpeed());
}

void ManualAttackController::PutCopyAway(QueueElementBase& element)
{
    engine::GameObject& object = element.GetGameObject();
    object.SetActive(false);
    // It keeps its entry in the pool's ring; only its place in the tree changes.
    if (ObjectPool* pool = ObjectPool::Instance()) object.GetTransform().SetParent(&pool->GetTransform());
    // Undoes the scaling of PlayDoneWithElementAnimation, which would otherwise still show when
    // the copy is used again.
    object.GetTransform().SetLocalScale(Vector3::One());
}

void ManualAttackController::ForceStopWeaponAnimation()
{
    _isFlaring = false;
}

Quaternion ManualAttackController::ClampAndReturnAngle(Quaternion targetRotation)
{
    const Vector3 e = targetRotation.EulerAngles();
    // A pitch of 355 degrees becomes -5 and is clamped to 0, so the model tips one way only, while
    // yaw may go to either side. Roll is dropped.
    const float pitch = std::clamp(Signed(e.x), 0.0f, MaxAimPitch);
    const float yaw = std::clamp(Signed(e.y), -MaxAimYaw, MaxAimYaw);
    return Quaternion::Euler(pitch, yaw, 0.0f);
}

void ManualAttackController::UpdateAim()
{
    engine::Transform* playerModel = _playerModel.Get();
    const engine::Transform* spawn = _bulletSpawnPos.Get();
    if (!playerModel || !spawn) return;
    // The model turns back to straight ahead whenever the ray meets no animal.
    Quaternion target = Quaternion::Identity();
    if (const auto hit = engine::Physics::Raycast(spawn->Position(), Vector3::Forward(), _attackRange)) {
        if (const engine::Collider* collider = hit->collider.Get(); collider && collider->CompareTag("Animal")) {
            const IShootingTarget* animal = collider->GetGameObject().GetComponentInParent<IShootingTarget>();
            const engine::Transform* aim = animal ? animal->GetShootingTargetPos() : nullptr;
            const Vector3 aimPoint = aim ? aim->Position() : collider->GetTransform().Position();
            const Vector3 direction = aimPoint - playerModel->Position();
            // A zero vector gives no direction to look along, so the straight-ahead target is kept
            // then.
            if (direction.SqrMagnitude() > 0.0f) target = Quaternion::LookRotation(direction);
        }
    }
    // Capped at 1 so that a long frame lands on the target instead of passing it.
    const float t = std::min(engine::Time::DeltaTime() * AimTurnRate, 1.0f);
    playerModel->SetRotation(Quaternion::Lerp(playerModel->Rotation(), ClampAndReturnAngle(target), t));
}

void ManualAttackController::UpdateFlare(float dt)
{
    engine::Transform* model = _model.Get();
    if (!_isFlaring || !model) return;
    _flareElapsed += dt;
    const float total = 2.0f * _flareDuration;
    // Capping the time makes the last step evaluate the ease at 0, which is the resting pose for
    // an ease that starts at 0.
    const float clamped = std::min(_flareElapsed, total);
    // Out and back: the second half runs the ease backwards.
    const float mirrored = clamped <= _flareDuration ? clamped : total - clamped;
    const float k = _flareDuration > 0.0f ? engine::EaseValue(_ease, mirrored, _flareDuration) : 0.0f;
    model->SetLocalRotation(Quaternion::SlerpUnclamped(_initialModelRotation, _flareRotation, k));
    Vector3 p = model->LocalPosition();
    // Measured from the recorded resting depth, not the present one, so the offset cannot build up
    // over frames.
    p.z = _intitialModelZPos - FlareZOffset * k;
    model->SetLocalPosition(p);
    if (_flareElapsed >= total) _isFlaring = false;
}

void ManualAttackController::Update()
{
    const float dt = engine::Time::DeltaTime();
    UpdateAim();
    UpdateFlare(dt);
    for (CopyInFlight& slot : _copies) {
        if (slot.phase == CopyPhase::Free) continue;
        QueueElementBase* copy = slot.copy.Get();
        // A copy destroyed or switched off from elsewhere gives up its slot without firing.
        if (!copy || !copy->GetGameObject().ActiveSelf()) {
            slot = CopyInFlight{};
            continue;
        }
        // Firing and the start of the scaling share one step; the else leaves the check for its
        // end to a later frame.
        if (slot.phase == CopyPhase::Sliding && !copy->IsMoving()) {
            FireElement(*copy);
            PlayDoneWithElementAnimation(*copy);
            slot.phase = CopyPhase::Done;
        } else if (slot.phase == CopyPhase::Done && !copy->IsScaling()) {
            PutCopyAway(*copy);
            slot = CopyInFlight{};
        }
    }
    if (_isWaitingForNextCycle) {
        _nextCycleDelay -= engine::Time::UnscaledDeltaTime();
        if (_nextCycleDelay <= 0.0f) {
            // Cleared before Attack, which sets it again for the next cycle; the other order would
            // end the firing after one shot. With attacking off the chain stops here until Attack
            // is called from outside.
            _isWaitingForNextCycle = false;
            if (_isAttackingActive) Attack();
        }
    }
}

void ManualAttackController::OnDisable()
{
    // With the wait cancelled, firing does not resume by itself on enabling; it takes a new call
    // to Attack.
    _isWaitingForNextCycle = false;
    _isFlaring = false;
    for (CopyInFlight& slot : _copies) {
        // Copies still sliding are put away unfired, so none is left hanging in the scene under
        // this object.
        if (QueueElementBase* copy = slot.copy.Get(); copy && slot.phase != CopyPhase::Free) PutCopyAway(*copy);
        slot = CopyInFlight{};
    }
}

} // namespace Talvex::Shooting
