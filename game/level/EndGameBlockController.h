// The wall of numbered blocks at the end of the track. Each block's health is the level's base value for its row of
// three, scaled by the podium level; player bullets report the block they hit by its exact world position, and a
// position that is no block of this wall is ignored.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/EndGameBlockBehaviour.h"
#include "game/level/EnvironmentHealthLists.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class ModelView;
class Transform;
} // namespace engine

namespace Talvex::Level {

class EndGameBlockController : public engine::Behaviour
{
public:
    // The tag of each block's collider.
    static constexpr const char* BlockTag = "EndGameBlock";

    // Scene data, set before the wall is enabled; the arrays run in the same order.
    std::vector<engine::Ref<engine::GameObject>> _endGameBlocks;
    std::vector<engine::Ref<engine::ModelView>> _healthTexts;
    std::vector<engine::Ref<engine::Transform>> _models;
    std::vector<engine::Ref<engine::Transform>> coinModels;
    std::string _takeHitVFX;
    engine::AudioClipPtr _hitAudio;
    EnvironmentHealthLists _environmentHealthLists;

    void ParticleBulletController_OnBulletHitBlock(engine::Vector3 blockPosition, float incomingPower);
    void StopCoinAnimations();
    // The block at exactly that world position, or null.
    EndGameBlockBehaviour* BlockAt(engine::Vector3 position);
    const std::vector<int>& CurrentLevelHealthList() const { return _currentLevelHealthList; }

private:
    struct PositionLess
    {
        bool operator()(const engine::Vector3& a, const engine::Vector3& b) const
        {
            if (a.x != b.x) return a.x < b.x;
            if (a.y != b.y) return a.y < b.y;
            return a.z < b.z;
        }
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<int> _currentLevelHealthList;
    std::map<engine::Vector3, EndGameBlockBehaviour, PositionLess> _blockPositionsDict;
    engine::Subscription _disposing;
    engine::Subscription _bulletHitBlock;
};

} // namespace Talvex::Level
