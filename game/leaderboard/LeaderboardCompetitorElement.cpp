/*
 * Fills one leaderboard row from the values handed to it and keeps them for later queries. Each
 * widget is optional, so an unassigned reference skips only its own part. The calls have an order:
 * SetIsPlayer comes before SetOuterFrame, which reads the player flag, and Awake has to record the
 * anchor before Reset can restore it.
 */
#include "game/leaderboard/LeaderboardCompetitorElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Talvex::Leaderboard {

void LeaderboardCompetitorElement::Awake()
{
    if (const engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>())
        _initialAnchorPosition = rect->AnchoredPosition();
}

void LeaderboardCompetitorElement::SetData(const std::string& competitorName, std::int32_t competitorPosition,
                                           const CountryFlag& competitorFlag, std::int32_t highScore)
{
    // Stored before any widget is touched, so Position, HighScore and Flag answer even for a row
    // without texts.
    _position = competitorPosition;
    _highScoreValue = highScore;
    _flag = competitorFlag;
    if (engine::Text* name = _playerNameText.Get()) name->text = competitorName;
    if (engine::Text* position = _playerPositionText.Get()) position->text = "#" + std::to_string(competitorPosition);
    if (engine::Text* score = _highScore.Get()) score->text = std::to_string(highScore) + "m";
    // One index walks both arrays, so a flag needs at least as many bands as the row has images.
    for (std::size_t i = 0; i < _countryFlag.size(); ++i)
        if (engine::Image* band = _countryFlag[i].Get()) band->color = competitorFlag.bands[i];
    if (engine::Text* label = _countryFlagLabel.Get()) label->text = competitorFlag.label;
}

void LeaderboardCompetitorElement::SetOuterFrame(bool isFirstPosition)
{
    engine::Image* frame = _outerFrame.Get();
    if (!frame) return;
    frame->GetGameObject().SetActive(_isPlayer);
    if (_isPlayer) frame->color = isFirstPosition ? _outerFrameForFirstPosition : _outerFrameForNonFirstPosition;
}

void LeaderboardCompetitorElement::SetElementMask(bool isOpen)
{
    _isMaskOpen = isOpen;
}

void LeaderboardCompetitorElement::SetIsPlayer(bool isPlayer)
{
    // The mask flag is the inverse of the player flag: true means clipped, so the player's row
    // gets false.
    SetElementMask(!isPlayer);
    _isPlayer = isPlayer;
}

void LeaderboardCompetitorElement::Reset()
{
    if (engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(_initialAnchorPosition);
}

} // namespace Talvex::Leaderboard
