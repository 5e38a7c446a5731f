// Start-up of the process: the persisted stats, the one-time grants, the sound and vibration switches and the frame
// rate; saving when the application is paused or quits; the debug keys "d" (freeze game time) and "s" (resume).
// The preference store must be given to the stat store before this controller is created.
#pragma once

#include "engine/core/Event.h"
#include "game/signals/GameEvents.h"
#include "game/utilities/Singleton.h"

#include <functional>

namespace Talvex::Game {

class GameController : public ZephonUtils::Singleton<GameController>
{
public:
    static inline bool IsInitialized = false;
    // The class-wide events live in the signals leaf; these names reach the same events.
    static inline engine::Event<>& Initialized = Signals::GameEvents::Initialized;
    static inline engine::Event<>& InsufficientFundOccured = Signals::GameEvents::InsufficientFundOccured;

    static constexpr int StartCurrency = 5;
    static constexpr int StarterGems = 100;

    void Initialize();
    static void DoAfterInitialized(std::function<void()> action);
    void StateInsufficientFunds() { InsufficientFundOccured.Invoke(); }
    void SwitchSound(bool isOn);
    void SwitchVibration(bool isOn);
    void SaveNodeSaveData();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Subscription _nodeSaveDataChanged;
};

} // namespace Talvex::Game
