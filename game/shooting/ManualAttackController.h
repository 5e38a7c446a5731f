// The runner's weapon: once every 1 / s seconds of real time (s: the column's attack-speed factor) it takes a copy
// of the column's first element, slides it into the gun, fires it, recoils and lets the copy shrink away; every
// frame it turns the character a little towards an animal in the line of fire. All of it runs in Update on fixed
// storage, so a steady stream of shots allocates nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "game/shooting/BulletShooter.h"
#include "game/shooting/QueueAttackController.h"

#include <array>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvex::Shooting {

class ManualQueueController;
class QueueElementBase;

class ManualAttackController : public QueueAttackController
{
public:
    static constexpr float SlideDuration = 0.5f;
    static constexpr float DoneDuration = 0.5f;
    static constexpr float DoneScale = 0.1f;
    static constexpr float CycleDuration = 1.0f;
    static constexpr float FlareDuration = 0.15f;
    static constexpr float FlareZOffset = 0.02f;
    static constexpr float FlarePitch = 2.0f;
    static constexpr float MaxAimPitch = 3.0f;
    static constexpr float MaxAimYaw = 2.5f;
    static constexpr float AimTurnRate = 10.0f;

    // Scene data.
    void Configure(engine::Transform* animationEndPos, engine::Transform* bulletSpawnPos,
                   engine::Transform* playerModel, engine::GameObject* muzzleFlash, engine::Ease ease);

    void StartAttack() override { Attack(); }
    void Attack() override;
    void AnimateAndAttackWithElement(QueueElementBase& pickedElement);
    void WaitAndTryAttackAgain();
    void PlayFlareBackAnimation();
    void PlayDoneWithElementAnimation(QueueElementBase& doneTarget);
    // Stops the recoil at once, where it is.
    void ForceStopWeaponAnimation();
    // Each weapon swap: the model, its resting z, and the muzzle point moved to the model's weapon tip.
    void SetModel(engine::Transform* model);
    // Euler angles mapped to -180..180, pitch clamped to 0..3 and yaw to -2.5..2.5 degrees, no roll.
    static engine::Quaternion ClampAndReturnAngle(engine::Quaternion targetRotation);

    const BulletShooter& GetBulletShooter() const { return _bulletShooter; }
    engine::Transform* GetModel() const { return _model.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class CopyPhase : unsigned char
    {
        Free,
        Sliding,
        Done
    };
    struct CopyInFlight
    {
        engine::Ref<QueueElementBase> copy;
        CopyPhase phase = CopyPhase::Free;
    };
    ManualQueueController* GetManualQueue() const;
    void FireElement(QueueElementBase& element);
    void PutCopyAway(QueueElementBase& element);
    void UpdateAim();
    void UpdateFlare(float dt);

    engine::Ref<engine::Transform> _animationEndPos;
    engine::Ref<engine::Transform> _bulletSpawnPos;
    engine::Ref<engine::GameObject> _muzzleFlash;
    BulletShooter _bulletShooter;
    engine::Ref<engine::Transform> _model;
    engine::Ref<engine::Transform> _playerModel;
    engine::Ease _ease = engine::Ease::OutQuad;
    float _intitialModelZPos = 0.0f;
    engine::Quaternion _initialModelRotation = engine::Quaternion::Identity();
    engine::Quaternion _flareRotation = engine::Quaternion::Euler(FlarePitch, 180.0f, 0.0f);

    // A cycle lasts 1 / s and a copy 1 / s too, so two are in flight at most; four leave room for a rising rate.
    std::array<CopyInFlight, 4> _copies{};
    bool _isWaitingForNextCycle = false;
    float _nextCycleDelay = 0.0f;
    bool _isFlaring = false;
    float _flareElapsed = 0.0f;
    float _flareDuration = 0.0f;
};

} // namespace Talvex::Shooting
