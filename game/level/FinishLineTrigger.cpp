/*
 * Ties the podium to the player's experience before the run and closes the level when the player
 * reaches the line. Level changes feed HandlePlayerLevel until GameStarted drops both
 * subscriptions, which freezes _weaponLevel. OnTriggerEnter later turns that frozen level into
 * saved progress and raises Success.
 */
#include "game/level/FinishLineTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/IPlayerActivity.h"
#include "game/level/PodiumView.h"
#include "game/merge/model/Constants.h"
#include "game/merge/model/UpgradeContainer.h"
#include "game/persistence/PlayerData.h"
#include "game/runner/LevelExperienceController.h"
#include "game/signals/RunEvents.h"

#include <algorithm>
#include <stdexcept>

namespace Talvex::Level {

void FinishLineTrigger::Start()
{
    _levelChanged = Runner::LevelExperienceController::LevelChanged.Subscribe([this](int) { HandlePlayerLevel(); });
    _gameStarted = Signals::RunEvents::GameStarted.Subscribe([this] { OnGameStarted(); });
    StartCoroutine(ShowWeaponAtEndOfFrame(engine::Ref<FinishLineTrigger>(this)));
    HandlePlayerLevel();
}

engine::Routine FinishLineTrigger::ShowWeaponAtEndOfFrame(engine::Ref<FinishLineTrigger> self)
{
    // HandlePlayerLevel has run from Start by the time this resumes, so _weaponLevel is already
    // set. The reference is checked because the trigger may be gone by then.
    co_await engine::WaitForEndOfFrame{};
    if (FinishLineTrigger* trigger = self.Get())
        if (PodiumView* podium = trigger->_podiumView.Get()) podium->SetWeaponLevel(trigger->_weaponLevel);
}

void FinishLineTrigger::OnDisable()
{
    _levelChanged.Reset();
    _gameStarted.Reset();
}

void FinishLineTrigger::HandlePlayerLevel()
{
    const auto* experience = ZephonUtils::SceneInstance<Runner::LevelExperienceController>::Find();
    // Without an experience controller the level counts as 1, so the podium shows weapon level 2.
    const int w = (experience ? experience->GetLevel() : 1) + 1;
    if (_weaponLevel >= w) return;
    _weaponLevel = w;
    if (PodiumView* podium = _podiumView.Get()) podium->SetWeaponLevel(w);
}

void FinishLineTrigger::OnGameStarted()
{
    _levelChanged.Reset();
    _gameStarted.Reset();
}

int FinishLineTrigger::YearLevelOfWeapon(int weaponLevel)
{
    // With 5 levels per model, weapon level 4 gives 15; a Year table of 12 rows cuts that to 12.
    // Weapon level 1 gives 0, which the last line raises to 1.
    int year = Merge::Constants::WeaponLevelPerModel * (weaponLevel - 1);
    if (const auto* upgrades = ZephonUtils::SceneInstance<Merge::UpgradeContainer>::Find()) {
        try {
            const int rows = upgrades->GetAmountOfUpgrade(Merge::UpgradeType::Year);
            if (rows > 0) year = std::min(year, rows);
        } catch (const std::out_of_range&) {
            // No Year table loaded: nothing to clamp to.
        }
    }
    return std::max(year, 1);
}

void FinishLineTrigger::OnTriggerEnter(engine::Collider& other)
{
    // A runner that walks back over the line must not finish the level twice.
    if (_hasFinished || !other.CompareTag("Player")) return;
    // Set before anything else so that a second entry during the calls below is turned away.
    _hasFinished = true;
    if (auto* player = other.GetGameObject().GetComponentInParent<IPlayerActivity>()) player->SetPlayerActive(false);
    Persistence::PlayerData& data = Persistence::PlayerData::Instance();
    data.SetPodiumLevel(data.PodiumLevel() + 1);
    OnTriggeredWithPlayer();
}

void FinishLineTrigger::OnTriggeredWithPlayer()
{
    // Saved before Success is raised, so its listeners already find the new year level and podium
    // level in the player data.
    Persistence::PlayerData::Instance().SetYearLevel(YearLevelOfWeapon(_weaponLevel));
    _levelChanged.Reset();
    Success.Invoke();
}

} // namespace Talvex::Level
