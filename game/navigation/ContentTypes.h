// The content type names the framework and the game address their screens by. Each constant's text is its name.
#pragma once

namespace ZephonNavigation {

struct CommonContentTypes
{
    static constexpr char MainMenuPanel[] = "MainMenuPanel";
    static constexpr char UpdateRequiredPopup[] = "UpdateRequiredPopup";
    static constexpr char LoadingOverlay[] = "LoadingOverlay";
    static constexpr char NoInternetOverlay[] = "NoInternetOverlay";
    static constexpr char IDFAAuthorizationOverlay[] = "IDFAAuthorizationOverlay";
};

struct GameContentTypes
{
    static constexpr char InGamePanel[] = "InGamePanel";
    static constexpr char GameOverPanel[] = "GameOverPanel";
    static constexpr char UpgradePopup[] = "UpgradePopup";
    static constexpr char LeaderboardPopup[] = "LeaderboardPopup";
};

} // namespace ZephonNavigation
