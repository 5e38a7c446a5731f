// What the game-over panel is opened with: the run's outcome and the coins it earned. Flow builds it when a level
// completes; the screens read it.
#pragma once

#include "game/navigation/ContentTypes.h"
#include "game/navigation/PanelParams.h"

#include <memory>

namespace Talvex::Signals {

class GameOverPanelParams : public ZephonNavigation::PanelParams
{
public:
    GameOverPanelParams(bool isSuccess, int earnedCoin)
        : PanelParams(ZephonNavigation::GameContentTypes::GameOverPanel), _isSuccess(isSuccess), _earnedCoin(earnedCoin)
    {}

    bool IsSuccess() const { return _isSuccess; }
    int EarnedCoin() const { return _earnedCoin; }

    std::shared_ptr<ZephonNavigation::PanelParams> CreateShallowCopy() const override
    {
        return std::make_shared<GameOverPanelParams>(*this);
    }

private:
    bool _isSuccess;
    int _earnedCoin;
};

} // namespace Talvex::Signals
