// A coin on the track (also the pooled coin an end-game block drops): the runner picks it up for CoinValue currency.
// An uncollected coin vanishes when its level completes. The subscription lives while the coin is enabled, so a
// coin the pool hands out again hears the completion too.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Talvex::Level {

class CollectableCoinController : public engine::Behaviour
{
public:
    static constexpr int CoinValue = 40;
    static constexpr const char* CollectFxTag = "CoinCollectFX";

    // Scene data.
    engine::Ref<engine::Transform> _vfxSpawnPosition;
    float _collectVFXDuration = 1.5f;

    void Collect();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Subscription _levelCompleted;
};

} // namespace Talvex::Level
