// Moves the board's root beside the runner once the player reports that it is ready (the signals leaf's
// PlayerInitialized, heard from creation until destruction): the player's position plus a fixed offset behind it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Talvex::Merge {

class MergePlacer : public engine::Behaviour
{
public:
    static constexpr engine::Vector3 PlacementOffset{0.0f, 0.0f, -4.25f};

    // The player's initialised notification lands here.
    void OnPlayerControllerInitialized(engine::Transform& player);
    engine::Vector3 GetPlacementOffset() const { return _placementOffset; }

private:
    void Awake() override;
    void OnDestroy() override;

    engine::Vector3 _placementOffset = PlacementOffset;
    engine::Ref<engine::Transform> _playerController;
    engine::Subscription _playerInitialized;
};

} // namespace Talvex::Merge
