// The finish line: before the run its podium follows the weapon level the experience has reached (never going
// down); from the run's start it is frozen. The runner crossing it is stopped, one more podium level is counted, the
// Year upgrade is set from the podium weapon (clamped to the Year table) and Success is raised: once per level, however
// often the runner walks back in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/signals/RunOutcomeEvents.h"

namespace Talvex::Level {

class PodiumView;

class FinishLineTrigger : public engine::Behaviour
{
public:
    // The run succeeded; the signals leaf carries it to the run controller below this library.
    static inline engine::Event<>& Success = Signals::RunOutcomeEvents::Success;

    // Scene data.
    engine::Ref<PodiumView> _podiumView;

    // Weapon level = experience level + 1, shown when higher than the one shown.
    void HandlePlayerLevel();
    int WeaponLevel() const { return _weaponLevel; }
    bool HasFinished() const { return _hasFinished; }
    // The Year upgrade level the podium weapon stands for: WeaponLevelPerModel per model before it, within the
    // Year table's rows when a table is loaded, and at least 1.
    static int YearLevelOfWeapon(int weaponLevel);

private:
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnGameStarted();
    void OnTriggeredWithPlayer();
    static engine::Routine ShowWeaponAtEndOfFrame(engine::Ref<FinishLineTrigger> self);

    int _weaponLevel = 0;
    bool _hasFinished = false;
    engine::Subscription _levelChanged;
    engine::Subscription _gameStarted;
};

} // namespace Talvex::Level
