/*
 * Places its own object relative to the player each time the player reports ready, and does not
 * follow the player in between.
 */
#include "game/merge/MergePlacer.h"

#include "engine/core/Transform.h"
#include "game/signals/PlayerEvents.h"

namespace Talvex::Merge {

void MergePlacer::Awake()
{
    _playerInitialized = Signals::PlayerEvents::PlayerInitialized.Subscribe(
        [this](engine::Transform& player) { OnPlayerControllerInitialized(player); });
}

void MergePlacer::OnDestroy()
{
    _playerInitialized.Reset();
}

void MergePlacer::OnPlayerControllerInitialized(engine::Transform& player)
{
    _playerController = &player;
    // World positions: a player at z = 10 puts the root at z = 5.75.
    GetTransform().SetPosition(player.Position() + _placementOffset);
}

} // namespace Talvex::Merge
