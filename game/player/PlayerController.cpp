/*
 * Drives the runner through a run by reacting to signals, trigger contacts and a short coroutine.
 * The game-started signal builds the stats and begins the preparation, which ends by setting the
 * runner off or by waiting for the swerve sequence. Trigger contacts are sorted by tag, and stat
 * changes pass through the unit stats to the attack controllers. The ending, preparation and
 * knock-back paths share _isRunOver, so a late callback cannot start movement again. Configure has
 * to come before Start, which already builds the weapon model from the configured references.
 */
#include "game/player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/EventLog.h"
#include "engine/tween/Tweens.h"
#include "game/damage/IGate.h"
#include "game/level/SectionGate.h"
#include "game/merge/model/UpgradeContainer.h"
#include "game/merge/model/WeaponPropertyByLevel.h"
#include "game/persistence/PlayerData.h"
#include "game/runner/LevelExperienceController.h"
#include "game/runner/PlayerMovementController.h"
#include "game/shooting/AttackControllerBase.h"
#include "game/shooting/ManualAttackController.h"
#include "game/shooting/QueueControllerBase.h"
#include "game/signals/RunEvents.h"
#include "game/utilities/Singleton.h"
#include "game/utilities/SoundController.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace Talvex::Runner {

using Persistence::PlayerData;
using Persistence::TutorialSequenceType;

namespace {

// Fixed names for the event log, kept apart from the labels the player reads. A value outside the
// listed kinds falls out of the switch and gives "Unknown".
const char* StatName(StatType statType)
{
    switch (statType) {
    case StatType::MovementSpeed:
        return "MovementSpeed";
    case StatType::FireRate:
        return "FireRate";
    case StatType::AttackPower:
        return "AttackPower";
    case StatType::Range:
        return "Range";
    case StatType::Coin:
        return "Coin";
    case StatType::Year:
        return "Year";
    }
    return "Unknown";
}

// The amount truncated towards zero, kept inside the 32-bit range (both ways, so that its negation fits too).
std::int32_t TruncatedAmount(float amount)
{
    // NaN and the infinities count as no amount at all, so they never reach the cast.
    if (!std::isfinite(amount)) return 0;
    constexpr float limit = float(std::numeric_limits<std::int32_t>::max() - 127); // the largest float below 2^31
    // The clamp comes before the cast because converting a float outside the integer's range is
    // undefined. 2.9 gives 2, -2.9 gives -2, and 3e9 gives 2147483520.
    return static_cast<std::int32_t>(std::trunc(std::fmax(-limit, std::fmin(limit, amount))));
}

} // namespace

void PlayerController::Configure(Shooting::QueueControllerBase* queueController,
                                 const std::vector<Shooting::AttackControllerBase*>& attackControllers,
                                 engine::Transform* weaponModelParent, engine::AudioClipPtr weaponChangeSound)
{
    _queueController = queueController;
    // The raw pointers become engine::Ref entries, which is why each later use asks Get() and
    // skips a null.
    _attackControllers.assign(attackControllers.begin(), attackControllers.end());
    _weaponModelParent = weaponModelParent;
    _weaponChangeSound = std::move(weaponChangeSound);
}

void PlayerController::Start()
{
    _gameStarted = Signals::RunEvents::GameStarted.Subscribe([this] { OnGameStarted(); });
    _levelChanged =
        LevelExperienceController::LevelChanged.Subscribe([this](int level) { OnWeaponLevelChanged(level); });
    // The finish line stops the runner; hearing its success here also keeps the runner stopped for good.
    _finishLineSuccess = Signals::RunOutcomeEvents::Success.Subscribe([this] { OnFinishLine(); });
    // The weapon model is handled before the announcement, so listeners to PlayerInitialized find
    // that step already done.
    HandleWeaponModel();
    PlayerInitialized.Invoke(GetTransform());
}

// The handlers capture a bare this, so the subscriptions are dropped here, including the one that
// may still be waiting for the tutorial.
void PlayerController::OnDisable()
{
    _gameStarted.Reset();
    _levelChanged.Reset();
    _finishLineSuccess.Reset();
    _sequenceCompleted.Reset();
}

void PlayerController::OnGameStarted()
{
    // Initialize goes first because the preparation ends in SetPlayerActive, which needs the
    // movement component looked up there.
    Initialize();
    // Stopping the former countdown keeps a repeated start signal from leaving two of them
    // running.
    StopCoroutine(_preparation);
    _preparation = StartCoroutine(PrepareRoutine());
}

void PlayerController::Initialize()
{
    _playerMovementController = GetGameObject().GetComponent<PlayerMovementController>();
    float attackSpeed = 1.0f;
    float attackRange = 5.0f;
    if (auto* upgrades = ZephonUtils::SceneInstance<Merge::UpgradeContainer>::Find()) {
        attackSpeed = upgrades->GetCurrentCoefOfUpgradeType(Merge::UpgradeType::AttackSpeed);
        attackRange = upgrades->GetCurrentCoefOfUpgradeType(Merge::UpgradeType::AttackRange);
    } else {
        engine::Log::Warning("PlayerController: no upgrade container in the scene; the run starts with fire rate 1 "
                             "and range 5");
    }
    // A fresh set replaces the former one, so what gates added to the old stats does not carry
    // over.
    _unitStats =
        std::make_unique<UnitStats>(attackSpeed, attackRange, FireRateAffectionMultiplier, RangeAffectionMultiplier);
    UpdateWithNewStats();
}

engine::Routine PlayerController::PrepareRoutine()
{
    // The wait runs on real time, so a changed time scale neither stretches nor shortens it.
    co_await engine::WaitForSecondsRealtime{PreparationSeconds};
    OnPreperationComplete();
}

void PlayerController::OnPreperationComplete()
{
    if (_isRunOver) return;
    // Without a tutorial system nothing would ever complete the swerve sequence: set off as if it had been.
    if (!subscribeSequenceCompleted ||
        PlayerData::Instance().TutorialSaveData().IsSequenceCompleted(TutorialSequenceType::SwerveSequence)) {
        SetPlayerActive(true);
        return;
    }
    // Other sequences completing meanwhile are ignored. The subscription is a member so that
    // OnDisable and EndRun can end the wait early.
    _sequenceCompleted = subscribeSequenceCompleted([this](TutorialSequenceType completed) {
        if (completed != TutorialSequenceType::SwerveSequence) return;
        _sequenceCompleted.Reset();
        if (!_isRunOver) SetPlayerActive(true);
    });
}

void PlayerController::SetPlayerActive(bool isActive)
{
    SetAttackControllersActive(isActive);
    if (PlayerMovementController* movement = _playerMovementController.Get()) movement->SetMovementActive(isActive);
    // Activation can happen more than once, but only the first one logs the start, with the player
    // level and the queue's element count (0 without a queue).
    if (isActive && !_hasSetOff) {
        _hasSetOff = true;
        const Shooting::QueueControllerBase* queue = _queueController.Get();
        engine::EventLog::Write("run_started", {{"level", PlayerData::Instance().PlayerLevel()},
                                                {"elements", queue ? int(queue->ElementCount()) : 0}});
    }
}

void PlayerController::SetAttackControllersActive(bool isActive)
{
    for (const auto& ref : _attackControllers)
        if (Shooting::AttackControllerBase* attack = ref.Get()) attack->SetAttackingActive(isActive);
}

void PlayerController::UpdateWithNewStats()
{
    UpdateAttackControllers();
}

void PlayerController::UpdateAttackControllers()
{
    // Before Initialize there is no stat set, and the attack controllers keep the speed and range
    // they have.
    if (!_unitStats) return;
    const float fireRate = _unitStats->GetStatByType(StatType::FireRate);
    const float range = _unitStats->GetStatByType(StatType::Range);
    for (const auto& ref : _attackControllers) {
        Shooting::AttackControllerBase* attack = ref.Get();
        if (!attack) continue;
        attack->SetAttackSpeed(fireRate);
        attack->SetRange(range);
    }
}

void PlayerController::OnTriggerEnter(engine::Collider& other)
{
    // The tag is read from the collider's own object but the gate component is sought through its
    // parents, so the collider may sit on a child of the gate.
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag(GateTag)) {
        if (::Talvex::Level::IGate* gate = object.GetComponentInParent<::Talvex::Level::IGate>())
            HandleInteractionWithGate(*gate);
    } else if (object.CompareTag(EndGameBlockTag)) {
        OnEndGameBlock();
    } else if (object.CompareTag(SectionGateTag)) {
        ::Talvex::Level::SectionGate* gate = object.GetComponentInParent<::Talvex::Level::SectionGate>();
        if (!gate || !gate->GetCanInteract()) return;
        // Both effects are read before PlayerInteracted, so nothing the gate does in response can
        // alter the amounts applied below.
        const float slot = gate->GetSlotStatEffect();
        const float bullet = gate->GetBulletStatEffect();
        gate->PlayerInteracted();
        HandleInterractionWithSectionGate(slot, bullet);
    }
}

void PlayerController::HandleInteractionWithGate(::Talvex::Level::IGate& triggeredGate)
{
    // The gate itself decides whether it may trigger. A refusal ends here, with no log entry, no
    // message and no stat change.
    if (!triggeredGate.TryTriggerWithGate()) return;
    const StatType statType = triggeredGate.GetEffectingStatType();
    const float amount = triggeredGate.GetEffectAmount();
    engine::EventLog::Write("gate_passed", {{"stat", StatName(statType)}, {"amount", amount}});
    HandleStatChange(statType, amount);
}

void PlayerController::HandleStatChange(StatType statType, float effectAmount)
{
    // The message carries the raw amount: a fire-rate gate of 5 reads "+5 Fire Rate", whatever
    // multiplier the stat set was built with.
    ShowReceivedStatDamageNumber(effectAmount, GetStringOfStatType(statType));
    switch (statType) {
    case StatType::Coin: {
        // A negative gate takes coins away; the stored amount never drops below its minimum of 0.
        const std::int32_t coins = TruncatedAmount(effectAmount);
        // The sign picks the call, and paying takes a positive number: -3.8 truncates to -3 and
        // pays 3. An amount such as 0.6 truncates to 0 and touches nothing.
        if (coins > 0)
            PlayerData::Instance().EarnCurrency(coins);
        else if (coins < 0)
            PlayerData::Instance().PayCurrency(-coins);
        return;
    }
    case StatType::Year:
        // Years are not held in the unit stats. They go to the experience controller, whose
        // LevelChanged signal OnWeaponLevelChanged listens to.
        if (auto* experience = ZephonUtils::SceneInstance<LevelExperienceController>::Find())
            experience->ChangeExperience(effectAmount);
        return;
    default:
        // Kinds the set does not hold (movement speed, attack power) have no meaning for the runner.
        if (!_unitStats || !_unitStats->HoldsStat(statType)) return;
        _unitStats->ChangeStatByType(statType, effectAmount);
        // The attack controllers were handed plain numbers, not the stat set, so each change has
        // to be pushed to them again.
        UpdateWithNewStats();
    }
}

void PlayerController::HandleInterractionWithSectionGate(float slotStatEffect, float bulletStatEffect)
{
    // Slots and bullets reach the queue as whole numbers, so a bullet effect of 2.6 is passed on
    // as 2.
    if (Shooting::QueueControllerBase* queue = _queueController.Get())
        queue->SpawnNewElementsOfLevel(TruncatedAmount(slotStatEffect), TruncatedAmount(bulletStatEffect));
    ShowReceivedStatDamageNumber(slotStatEffect, slotStatEffect > 1.0f ? "Bullet Slots" : "Bullet Slot");
}

void PlayerController::OnEndGameBlock()
{
    // After the finish line a block means nothing: the run has already ended.
    if (!_canTriggerWithEndGame || _isRunOver) return;
    // Cleared before anything else happens, so touching several blocks at once counts as one hit.
    _canTriggerWithEndGame = false;
    SetAttackControllersActive(false);
    if (PlayerMovementController* movement = _playerMovementController.Get()) movement->SetMovementActive(false);
    // The run is marked over before the knock-back begins, so the tween's end finds it finished.
    // The collision event comes last, when listeners already see IsRunOver and the retreat under
    // way.
    EndRun(false);
    GetKnockedBack(false);
    PlayerCollidedWithBlock.Invoke();
}

void PlayerController::OnFinishLine()
{
    // The first ending wins: crossing the line after hitting a block changes nothing and logs no
    // success.
    if (_isRunOver) return;
    SetPlayerActive(false);
    EndRun(true);
}

void PlayerController::EndRun(bool success)
{
    if (_isRunOver) return;
    _isRunOver = true;
    // Two things could still set the runner off, the countdown and the wait for the swerve
    // sequence. Both are cut here.
    StopCoroutine(_preparation);
    _sequenceCompleted.Reset();
    engine::EventLog::Write("run_ended", {{"success", success}, {"z", GetTransform().Position().z}});
}

void PlayerController::GetKnockedBack(bool shouldActivateAfter)
{
    _canTakeDamage = false;
    // Movement stops so that it does not work against the tween that carries the runner back.
    if (PlayerMovementController* movement = _playerMovementController.Get()) movement->SetMovementActive(false);
    _knockBack.Kill();
    engine::EventLog::Write("knocked_back");
    // The former knock-back is dropped and the target is measured from the present position: a
    // runner at z 10 heads for 6, and one hit again at 8 would head for 4.
    const float targetZ = GetTransform().Position().z - KnockBackDistance;
    // The callback holds an engine::Ref instead of this, because the runner may be gone when the
    // tween ends. It checks _isRunOver at that moment, since the run can end during the retreat.
    _knockBack = engine::Tweens::MoveZ(GetTransform(), targetZ, KnockBackSeconds)
                     .OnComplete([self = engine::Ref<PlayerController>(this), shouldActivateAfter] {
                         PlayerController* player = self.Get();
                         if (!player) return;
                         player->_canTakeDamage = true;
                         // A run that is over stays stopped, whatever hit the runner on the way.
                         if (PlayerMovementController* movement = player->_playerMovementController.Get())
                             movement->SetMovementActive(shouldActivateAfter && !player->_isRunOver);
                     });
}

void PlayerController::TakeDamage(float damage)
{
    // A hit that arrives while damage is barred is dropped whole, with neither the base's reaction
    // nor a new knock-back.
    if (!CanTakeDamage()) return;
    OnTookDamage(damage);
}

void PlayerController::OnTookDamage(float damage)
{
    DamageableBase::OnTookDamage(damage);
    GetKnockedBack(true);
}

void PlayerController::HandleWeaponModel()
{
    const auto* experience = ZephonUtils::SceneInstance<LevelExperienceController>::Find();
    const int level = experience ? experience->GetLevel() : 1;
    // Only a manual controller in entry 0 takes part in the swap. With an empty list, a null entry
    // or another kind, manual is null and its calls are skipped.
    auto* manual = _attackControllers.empty()
                       ? nullptr
                       : dynamic_cast<Shooting::ManualAttackController*>(_attackControllers.front().Get());
    if (engine::GameObject* shown = _model.Get()) {
        // The weapon animation is stopped before the model goes, since the controller was given
        // that model's transform through SetModel.
        if (manual) manual->ForceStopWeaponAnimation();
        GetGameObject().GetScene().Destroy(*shown);
        _model = nullptr;
        // The sound belongs to a replacement, so the first model appears silently.
        if (_weaponChangeSound && _initializedModel)
            if (auto* sound = ZephonUtils::SceneInstance<Utilities::SoundController>::Find())
                sound->PlayAudio(_weaponChangeSound, 1.0f, false);
    }
    // The level is recorded before the model is looked up, so OnWeaponLevelChanged does not try
    // the same level again if none is found.
    _currentWeaponModelLevel = level;
    const auto* weapons = Merge::WeaponPropertyByLevel::Instance();
    const std::string weaponTemplate = weapons ? weapons->GetWeaponOfLevel(level) : std::string();
    engine::GameObject* model = weaponTemplate.empty() || !_weaponModelParent
                                    ? nullptr
                                    : GetGameObject().GetScene().Instantiate(weaponTemplate, _weaponModelParent.Get());
    if (!model) {
        engine::Log::Warning("PlayerController: no weapon model for weapon level " + std::to_string(level));
        return;
    }
    model->GetTransform().SetLocalPosition(WeaponModelLocalPosition);
    _model = model;
    if (manual) manual->SetModel(&model->GetTransform());
    _initializedModel = true;
}

void PlayerController::OnWeaponLevelChanged(int newLevel)
{
    // Only a rise swaps the model: from level 3, a change to 4 does and a change to 2 does not.
    // HandleWeaponModel asks the experience controller for the level instead of taking newLevel.
    if (newLevel > _currentWeaponModelLevel) HandleWeaponModel();
}

std::string PlayerController::FormatStatChange(float effectAmount, const std::string& statTypeString)
{
    char number[32];
    // A minus sign comes from the number itself, so only the plus is added by hand: 10 with "Coin"
    // gives "+10 Coin", -2.5 with "Year" gives "-2.5 Year", and 0 has no sign.
    std::snprintf(number, sizeof number, "%.7g", double(effectAmount));
    return std::string(effectAmount > 0.0f ? "+" : "") + number + " " + statTypeString;
}

void PlayerController::ShowReceivedStatDamageNumber(float effectAmount, const std::string& statTypeString)
{
    // The flag tells listeners whether this is a gain. An amount of 0 is sent as false.
    PlayerReceivedStatChange.Invoke(effectAmount > 0.0f, FormatStatChange(effectAmount, statTypeString));
}

// Labels for the player's message, which differ from the log names: Range reads "Fire Range" here.
// Kinds without a label give an empty string.
std::string PlayerController::GetStringOfStatType(StatType statType)
{
    switch (statType) {
    case StatType::FireRate:
        return "Fire Rate";
    case StatType::Range:
        return "Fire Range";
    case StatType::Coin:
        return "Coin";
    case StatType::Year:
        return "Year";
    default:
        return "";
    }
}

} // namespace Talvex::Runner
