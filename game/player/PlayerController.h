// The root of the runner: builds its stats when a run starts, switches movement and shooting on after the
// preparation (and, with a tutorial system in the scene, after the swerve sequence), applies what it walks through
// (stat gates, section gates, end-game blocks), shows the weapon model of the weapon level and is knocked back by
// damage. Once the run is over (an end-game block or the finish line) nothing switches its movement on again.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "game/damage/DamageableBase.h"
#include "game/level/IPlayerActivity.h"
#include "game/persistence/TutorialSequenceData.h"
#include "game/runner/StatType.h"
#include "game/runner/UnitStats.h"
#include "game/signals/PlayerEvents.h"
#include "game/signals/RunOutcomeEvents.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace Talvex::Level {
class IGate;
}

namespace Talvex::Shooting {
class AttackControllerBase;
class QueueControllerBase;
} // namespace Talvex::Shooting

namespace Talvex::Runner {

class PlayerMovementController;

class PlayerController : public ::Talvex::Level::DamageableBase, public ::Talvex::Level::IPlayerActivity
{
public:
    // The class-wide events live in the signals leaf; these names reach the same events.
    static inline engine::Event<>& PlayerCollidedWithBlock = Signals::RunOutcomeEvents::PlayerCollidedWithBlock;
    static inline engine::Event<bool, std::string>& PlayerReceivedStatChange =
        Signals::PlayerEvents::PlayerReceivedStatChange;
    static inline engine::Event<engine::Transform&>& PlayerInitialized = Signals::PlayerEvents::PlayerInitialized;

    // Tags of what the runner's trigger volume meets.
    static constexpr const char* GateTag = "Gate";
    static constexpr const char* SectionGateTag = "SectionGate";
    static constexpr const char* EndGameBlockTag = "EndGameBlock";

    // Seconds of real time between the run's start and the runner setting off.
    static constexpr float PreparationSeconds = 1.0f;
    // A knock-back carries the runner this far back along z, over this many seconds of game time.
    static constexpr float KnockBackDistance = 4.0f;
    static constexpr float KnockBackSeconds = 1.0f;
    // Where a weapon model sits under the weapon model parent.
    static constexpr engine::Vector3 WeaponModelLocalPosition{0.0f, -0.546f, -1.904f};
    // The stat multipliers the run's unit stats are built with.
    static constexpr float FireRateAffectionMultiplier = 0.01f;
    static constexpr float RangeAffectionMultiplier = 0.1f;

    using SequenceHandler = std::function<void(Persistence::TutorialSequenceType)>;
    // Subscribes a handler to the tutorial system's SequenceCompleted. Set by the scene builder when the scene has a
    // tutorial system; left empty, nothing would ever complete the swerve sequence, so the runner sets off after its
    // preparation as if the sequence were completed.
    std::function<engine::Subscription(SequenceHandler)> subscribeSequenceCompleted;

    // Scene data, set before the runner starts. Entry 0 of the attack controllers is the weapon's (manual) one.
    void Configure(Shooting::QueueControllerBase* queueController,
                   const std::vector<Shooting::AttackControllerBase*>& attackControllers,
                   engine::Transform* weaponModelParent, engine::AudioClipPtr weaponChangeSound);

    // Takes the movement of the same object and builds the run's stats from the bought upgrades.
    void Initialize();
    void HandleStatChange(StatType statType, float effectAmount);
    void HandleInteractionWithGate(::Talvex::Level::IGate& triggeredGate);
    void HandleInterractionWithSectionGate(float slotStatEffect, float bulletStatEffect);
    // Attacking and movement on or off together (the finish line switches them off).
    void SetPlayerActive(bool isActive) override;
    void SetAttackControllersActive(bool isActive);
    // Back by KnockBackDistance, no damage taken meanwhile; at the end movement is switched to shouldActivateAfter,
    // unless the run is over. Attacking is not touched.
    void GetKnockedBack(bool shouldActivateAfter);
    void TakeDamage(float damage) override;
    void UpdateWithNewStats();
    void UpdateAttackControllers();
    void HandleWeaponModel();
    void OnWeaponLevelChanged(int newLevel);
    // "+" for a positive amount, the amount in its shortest form (up to 7 significant digits), a space, the label.
    void ShowReceivedStatDamageNumber(float effectAmount, const std::string& statTypeString);
    static std::string GetStringOfStatType(StatType statType);
    static std::string FormatStatChange(float effectAmount, const std::string& statTypeString);

    // Null before the first run start.
    const UnitStats* GetUnitStats() const { return _unitStats.get(); }
    // An end-game block was touched or the finish line crossed.
    bool IsRunOver() const { return _isRunOver; }
    bool IsKnockedBack() const { return _knockBack.IsActive(); }
    int GetCurrentWeaponModelLevel() const { return _currentWeaponModelLevel; }
    engine::GameObject* GetModel() const { return _model.Get(); }

protected:
    // The damageable base's reaction, then a knock-back after which the runner moves again.
    void OnTookDamage(float damage) override;
    // Sets off, or waits for the swerve sequence first.
    virtual void OnPreperationComplete();

private:
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void OnGameStarted();
    engine::Routine PrepareRoutine();
    void OnEndGameBlock();
    void OnFinishLine();
    // Marks the run over (once) and logs how it ended.
    void EndRun(bool success);

    engine::Ref<Shooting::QueueControllerBase> _queueController;
    std::vector<engine::Ref<Shooting::AttackControllerBase>> _attackControllers;
    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::Transform> _weaponModelParent;
    engine::AudioClipPtr _weaponChangeSound;
    int _currentWeaponModelLevel = 0;
    std::unique_ptr<UnitStats> _unitStats;
    engine::Ref<PlayerMovementController> _playerMovementController;
    bool _canTriggerWithEndGame = true;
    bool _initializedModel = false;
    bool _isRunOver = false;
    bool _hasSetOff = false;
    engine::Tween _knockBack;
    engine::RoutineHandle _preparation;
    engine::Subscription _gameStarted;
    engine::Subscription _levelChanged;
    engine::Subscription _finishLineSuccess;
    engine::Subscription _sequenceCompleted;
};

} // namespace Talvex::Runner
