// The run controller: starts a run when asked and leads from the end of a run to level completion, through the
// upgrade popup from player level 2 on, registered with the popup manager once per level however often its run ends.
// Its waits are routines on itself in game time, so a frozen game holds them.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/signals/RunEvents.h"
#include "game/utilities/Singleton.h"

namespace Talvex::Game {

class LevelBehaviour;

class InLevelController : public ZephonUtils::Singleton<InLevelController>
{
public:
    // The run's class-wide events live in the signals leaf; these names reach the same events.
    static inline engine::Event<>& GameStarted = Signals::RunEvents::GameStarted;
    static inline engine::Event<bool>& GameEnded = Signals::RunEvents::GameEnded;

    static constexpr float EndDelaySeconds = 1.5f;

    // Raises GameStarted, then reports the level start with the player level.
    void StartGame();
    void EndGame(bool isSucces);

protected:
    // Hears the run's two endings: the runner's block collision (failure) and the finish line (success).
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine UpgradeRoutine();
    engine::Routine GameOverRoutine(bool isSucces);
    void OnUpgradePopupClosed();

    engine::Subscription _upgradePopupClosed;
    engine::Subscription _playerCollidedWithBlock;
    engine::Subscription _finishLineSuccess;
    // The level whose run end has brought the upgrade popup; that level gets it once.
    engine::Ref<LevelBehaviour> _upgradeLevel;
};

} // namespace Talvex::Game
