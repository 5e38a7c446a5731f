// Chooses the level for the player's level number, loads it behind the crossfade, and opens the game-over panel with
// the coin reward one second (game time) after the level completes.
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/flow/LevelBehaviour.h"
#include "game/utilities/Singleton.h"

#include <string>
#include <vector>

namespace Talvex::Game {

class LevelController : public ZephonUtils::Singleton<LevelController>
{
public:
    static constexpr const char* TemplatePrefix = "Levels/Level_";
    static constexpr float GameOverDelaySeconds = 1.0f;

    // Scene data: the ordered level names; position 0 is never loaded by its name.
    std::vector<std::string> _levelList;
    const std::vector<std::string>& Levels() const { return _levelList; }
    LevelBehaviour* CurrentLevel() const { return _currentLevel.Get(); }

    void LoadLevel(int levelNo);
    void ChangeLevelTo(int levelNo);
    // The template path for a player level.
    std::string GetLevelToLoad(int playerLevel) const;
    // 40 coins per player level, at most 1200.
    static int CalculateEarnedCoin();
    void EndGame(bool success);
    void Dispose();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnLevelCompleted(bool isSuccess);
    engine::Routine EndRoutine(bool isSuccess);
    void CreateLevel();

    engine::Ref<LevelBehaviour> _currentLevel;
    engine::Subscription _completed;
};

} // namespace Talvex::Game
