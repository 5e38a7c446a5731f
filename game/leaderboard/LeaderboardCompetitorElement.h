// One row of the leaderboard list: the position, the flag, the name and the score of a competitor or of the player.
// The row records its anchored position when it starts, and Reset puts it back there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/CountryFlagsContainer.h"

#include <array>
#include <cstdint>
#include <string>

namespace Talvex::Leaderboard {

class LeaderboardCompetitorElement : public engine::Behaviour
{
public:
    engine::Event<LeaderboardCompetitorElement&> SentToTop;

    // Scene data.
    engine::Ref<engine::Text> _playerNameText;
    engine::Ref<engine::Text> _playerPositionText;
    engine::Ref<engine::Text> _highScore;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _outerFrame;
    // The flag's bands, left to right, and its code.
    std::array<engine::Ref<engine::Image>, 3> _countryFlag;
    engine::Ref<engine::Text> _countryFlagLabel;
    // The frame's colours (the sprites of a drawn frame) for the first rank and for any other.
    engine::Color _outerFrameForFirstPosition = engine::Color(1.0f, 0.8f, 0.1f, 1);
    engine::Color _outerFrameForNonFirstPosition = engine::Color(0.3f, 0.6f, 1.0f, 1);

    std::int32_t Position() const { return _position; }
    std::int32_t HighScore() const { return _highScoreValue; }
    bool IsPlayer() const { return _isPlayer; }
    // Whether the list's mask clips the row's frame and background.
    bool IsMaskOpen() const { return _isMaskOpen; }
    const CountryFlag& Flag() const { return _flag; }

    // The texts read the name, "#" + position and score + "m".
    void SetData(const std::string& competitorName, std::int32_t competitorPosition, const CountryFlag& competitorFlag,
                 std::int32_t highScore);
    // Hidden for every row but the player's, whose frame marks whether it is first.
    void SetOuterFrame(bool isFirstPosition);
    void SetElementMask(bool isOpen);
    // The player's row is drawn over the mask; the others are clipped.
    void SetIsPlayer(bool isPlayer);
    // Back to the anchored position recorded at start.
    void Reset();

private:
    void Awake() override;

    engine::Vector2 _initialAnchorPosition;
    std::int32_t _position = 0;
    std::int32_t _highScoreValue = 0;
    bool _isPlayer = false;
    bool _isMaskOpen = true;
    CountryFlag _flag;
};

} // namespace Talvex::Leaderboard
