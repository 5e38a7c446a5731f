/*
 * Keeps a running experience total and derives the weapon level from it by climbing one threshold
 * at a time. A level start or a bought Year upgrade resets both at the end of that frame, while
 * ChangeExperience adds to the total during play. ExperienceChanged goes out before the climb, so
 * its listeners see the new total with the old level; LevelChanged then follows for each level
 * gained.
 */
#include "game/runner/LevelExperienceController.h"

#include "game/merge/model/UpgradeContainer.h"
#include "game/merge/model/UpgradeType.h"
#include "game/signals/LevelEvents.h"

namespace Talvex::Runner {

using Merge::UpgradeContainer;
using Merge::UpgradeType;

void LevelExperienceController::Start()
{
    StartCoroutine(HandOverThresholdsAtEndOfFrame());
    _levelStarted =
        Signals::LevelEvents::Started.Subscribe([this] { StartCoroutine(InitialExperienceAtEndOfFrame()); });
    _upgraded = UpgradeContainer::UpgradedStat.Subscribe([this](UpgradeType type) {
        // Other upgrade types leave the run's experience alone; a Year upgrade discards what was
        // collected and starts over from its coefficient.
        if (type == UpgradeType::Year) StartCoroutine(InitialExperienceAtEndOfFrame());
    });
}

void LevelExperienceController::OnDisable()
{
    _levelStarted.Reset();
    _upgraded.Reset();
}

engine::Routine LevelExperienceController::HandOverThresholdsAtEndOfFrame()
{
    co_await engine::WaitForEndOfFrame{};
    std::vector<float> thresholds;
    thresholds.reserve(_levels.size());
    for (const Level& level : _levels)
        thresholds.push_back(level.requiredExperienceToNextLevel);
    if (UpgradeContainer* upgrades = UpgradeContainer::instance())
        upgrades->SetUpgradeCoefficients(UpgradeType::Year, thresholds);
}

engine::Routine LevelExperienceController::InitialExperienceAtEndOfFrame()
{
    co_await engine::WaitForEndOfFrame{};
    SetInitialExperience();
}

bool LevelExperienceController::HandleLeveling()
{
    // Level numbers start at 1 and list indices at 0. This test comes first, so an empty list is
    // never indexed and the level never climbs past the number of entries.
    if (_currentLevel >= static_cast<int>(_levels.size())) return false;
    if (_collectedExperience < _levels[_currentLevel - 1].requiredExperienceToNextLevel) return false;
    ++_currentLevel;
    LevelChanged.Invoke(_currentLevel);
    return true;
}

void LevelExperienceController::ClimbLevels()
{
    // With thresholds 10, 30 and 60 and a total of 35, this passes 10 and 30 and stops at level 3.
    while (HandleLeveling()) {
    }
}

void LevelExperienceController::ChangeExperience(float amountToGain)
{
    _collectedExperience += amountToGain;
    ExperienceChanged.Invoke();
    ClimbLevels();
}

void LevelExperienceController::SetInitialExperience()
{
    _currentLevel = 1;
    UpgradeContainer* upgrades = UpgradeContainer::instance();
    // Without an upgrade container the run starts from 0.
    _collectedExperience = upgrades ? upgrades->GetCurrentCoefOfUpgradeType(UpgradeType::Year) : 0.0f;
    ExperienceChanged.Invoke();
    ClimbLevels();
}

void LevelExperienceController::SetCollectedExperience(float experience)
{
    _collectedExperience = experience;
    ExperienceChanged.Invoke();
}

float LevelExperienceController::GetExperienceOfLevel(int level) const
{
    if (level < 1 || level > static_cast<int>(_levels.size())) return MissingLevelExperience;
    return _levels[level - 1].requiredExperienceToNextLevel;
}

float LevelExperienceController::GetExperiencePercentage() const
{
    const int c = _currentLevel;
    if (c - 1 >= static_cast<int>(_levels.size())) return 0.0f;
    const float a = _levels[c - 1].requiredExperienceToNextLevel;
    if (c == 1) return _collectedExperience / a;
    const float b = _levels[c - 2].requiredExperienceToNextLevel;
    // Thresholds are totals, so the previous one is subtracted from both parts. With 10, 30 and
    // 60, a total of 25 at level 2 gives (25 - 10) / (30 - 10) = 0.75.
    return (_collectedExperience - b) / (a - b);
}

} // namespace Talvex::Runner
