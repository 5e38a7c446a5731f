// The weapon experience collected in the current run and the weapon level it has reached. Thresholds are running
// totals: entry i is the total at which weapon level i + 1 is left for the next. Levels only ever climb; every level
// start restarts at level 1 with the experience the bought Year upgrades give, and climbs from there at once.
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/utilities/Singleton.h"

#include <vector>

namespace Talvex::Runner {

// One weapon level of the configured list.
struct Level
{
    int level = 0; // for the designer's reference; nothing reads it
    float requiredExperienceToNextLevel = 0.0f;

    template <class V> void Fields(V& v)
    {
        v("level", level);
        v("requiredExperienceToNextLevel", requiredExperienceToNextLevel);
    }
};

class LevelExperienceController : public ZephonUtils::Singleton<LevelExperienceController>
{
public:
    // Returned by GetExperienceOfLevel for a level the list has no entry for.
    static constexpr float MissingLevelExperience = 9999.0f;

    static inline engine::Event<> ExperienceChanged;
    static inline engine::Event<int> LevelChanged;

    // Scene data.
    std::vector<Level> _levels;

    // Adds (or, negative, removes) experience, then climbs as far as the total allows; never goes down a level.
    void ChangeExperience(float amountToGain);
    // Level 1 with the experience of the current Year upgrade, then climbs (one LevelChanged per level).
    void SetInitialExperience();
    float GetExperience() const { return _collectedExperience; }
    int GetLevel() const { return _currentLevel; }
    // Progress within the current level: 0 at the last level; below 0 when experience was lost under the threshold.
    float GetExperiencePercentage() const;
    float GetExperienceOfLevel(int level) const;
    // Sets the total without levelling.
    void SetCollectedExperience(float experience);
    // One level-up step; false at the last level or below its threshold.
    bool HandleLeveling();

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine HandOverThresholdsAtEndOfFrame();
    engine::Routine InitialExperienceAtEndOfFrame();
    void ClimbLevels();

    float _collectedExperience = 0.0f;
    int _currentLevel = 1;
    engine::Subscription _levelStarted;
    engine::Subscription _upgraded;
};

} // namespace Talvex::Runner
