// The game's keys in the stat registry and the preference store. These strings are the save format: never rename.
#pragma once

#include <string_view>

namespace Talvex::Persistence {

// Each constant's name equals its text, so a search for a saved key finds its uses too. The order
// here carries no meaning: loading follows the registration order listed in PlayerData.h, where
// GemAmount comes second although it stands near the end here.
struct StatKeys
{
    static constexpr std::string_view CurrencyAmount = "CurrencyAmount";
    static constexpr std::string_view PlayerLevel = "PlayerLevel";
    static constexpr std::string_view VibrationEnabled = "VibrationEnabled";
    static constexpr std::string_view SoundEnabled = "SoundEnabled";
    static constexpr std::string_view FirstLevelCompleted = "FirstLevelCompleted";
    // PlayerData reaches this one through LeaderboardLeagueIndex, without the "Type" of the key.
    static constexpr std::string_view LeaderboardLeagueTypeIndex = "LeaderboardLeagueTypeIndex";
    static constexpr std::string_view LeaderboardPosition = "LeaderboardPosition";
    static constexpr std::string_view LeaderboardScore = "LeaderboardScore";
    // A string stat holding the JSON text of the tutorial record. Inside this struct the name
    // means the key and hides the class of the same name.
    static constexpr std::string_view TutorialSaveData = "TutorialSaveData";
    static constexpr std::string_view IsStartCurrencyAdded = "IsStartCurrencyAdded";
    static constexpr std::string_view AddBulletLevel = "AddBulletLevel";
    static constexpr std::string_view SlotLevel = "SlotLevel";
    static constexpr std::string_view AttackSpeedLevel = "AttackSpeedLevel";
    static constexpr std::string_view AttackRangeLevel = "AttackRangeLevel";
    static constexpr std::string_view YearLevel = "YearLevel";
    // Read and written as a float by PlayerData, unlike the integer levels around it.
    static constexpr std::string_view HighScore = "HighScore";
    static constexpr std::string_view PodiumLevel = "PodiumLevel";
    static constexpr std::string_view GemAmount = "GemAmount";
    static constexpr std::string_view StarterGemProvided = "StarterGemProvided";
    // Declared without a registered stat.
    static constexpr std::string_view SelectedLanguageIndex = "SelectedLanguageIndex";
    // Absent from PlayerData's registration order as well, so a getter or setter going through
    // PlayerStats with this key would throw.
    static constexpr std::string_view DeviceLanguageTaken = "DeviceLanguageTaken";
    static constexpr std::string_view NodeSaveData = "NodeSaveData";
};

} // namespace Talvex::Persistence
