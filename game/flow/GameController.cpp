/*
 * Brings the process to a playable state and keeps its settings and stats saved. Awake opens the
 * stat store, pays the one-time grants and applies the stored switches, in that order, because
 * everything after the first step reads persisted data. Start then links changes of the node data
 * to a save. Initialize opens the gate that DoAfterInitialized waits on, and pause and quit write
 * the changed stats durably.
 */
#include "game/flow/GameController.h"

#include "engine/core/Time.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/Services.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/utilities/SoundController.h"

#include <memory>

namespace Talvex::Game {

using Persistence::PlayerData;

void GameController::Awake()
{
    Singleton::Awake();
    // The flag is static and outlives a controller, so each new one clears it before anything can
    // ask.
    IsInitialized = false;
    VelStats::PlayerStats::Initialize(PlayerData::Stats());
    // Must come before the two checks below, which act on the flags as this call leaves them.
    PlayerData::SettleDamagedGrantFlags();
    PlayerData& data = PlayerData::Instance();
    // The flag is set right after the grant, so a later start that reads it as set pays nothing. A
    // first start gives 5 currency and 100 gems.
    if (!data.IsStartCurrencyAdded()) {
        data.EarnCurrency(StartCurrency);
        data.SetIsStartCurrencyAdded(true);
        engine::EventLog::Write("coins_earned", {{"amount", StartCurrency}, {"reason", "start_grant"}});
    }
    if (!data.StarterGemProvided()) {
        data.EarnGem(StarterGems);
        data.SetStarterGemProvided(true);
        engine::EventLog::Write("gems_earned", {{"amount", StarterGems}, {"reason", "start_grant"}});
    }
    SwitchSound(data.SoundEnabled());
    SwitchVibration(data.VibrationEnabled());
    engine::Time::SetTargetFrameRate(60);
}

void GameController::Start()
{
    _nodeSaveDataChanged = PlayerData::Instance().NodeSaveData().Changed.Subscribe([this] { SaveNodeSaveData(); });
}

void GameController::OnDestroy()
{
    _nodeSaveDataChanged.Reset();
}

void GameController::Initialize()
{
    // Set before the event is raised, so a handler that calls DoAfterInitialized has its action
    // run at once.
    IsInitialized = true;
    Initialized.Invoke();
}

// An empty action is dropped, and after initialization the action runs before this returns.
// Otherwise the subscription sits in a shared holder, because the handler has to name a
// subscription that exists only once Subscribe has returned.
void GameController::DoAfterInitialized(std::function<void()> action)
{
    if (!action) return;
    if (IsInitialized) {
        action();
        return;
    }
    // One shot: the handler drops its own subscription before running the action.
    auto subscription = std::make_shared<engine::Subscription>();
    *subscription = Initialized.Subscribe([subscription, action = std::move(action)] {
        subscription->Reset();
        action();
    });
}

void GameController::SwitchSound(bool isOn)
{
    if (auto* sound = Utilities::SoundController::instance()) sound->SetIsOn(isOn);
    PlayerData::Instance().SetSoundEnabled(isOn);
}

void GameController::SwitchVibration(bool isOn)
{
    engine::HapticsService::Current().SetEnabled(isOn);
    PlayerData::Instance().SetVibrationEnabled(isOn);
}

void GameController::SaveNodeSaveData()
{
    PlayerData::Instance().SaveNodeSaveData();
}

void GameController::Update()
{
    if (engine::Input::GetKeyDown("d")) engine::Time::SetTimeScale(0.0f);
    if (engine::Input::GetKeyDown("s")) engine::Time::SetTimeScale(1.0f);
}

void GameController::OnApplicationPause(bool paused)
{
    if (paused) VelStats::PlayerStats::SaveDirtyStats(VelStats::PlayerStats::SaveMode::Durable);
}

void GameController::OnApplicationQuit()
{
    Singleton::OnApplicationQuit();
    VelStats::PlayerStats::SaveDirtyStats(VelStats::PlayerStats::SaveMode::Durable);
}

} // namespace Talvex::Game
