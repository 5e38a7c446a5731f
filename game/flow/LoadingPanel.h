// The loading screen shown from launch until the first level is ready.
#pragma once

#include "game/utilities/Singleton.h"

namespace Talvex::Game {

class LoadingPanel : public ZephonUtils::Singleton<LoadingPanel>
{
public:
    void Close() { GetGameObject().SetActive(false); }

protected:
    void Awake() override
    {
        Singleton::Awake();
        GetGameObject().SetActive(true);
    }
};

} // namespace Talvex::Game
