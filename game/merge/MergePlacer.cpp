#include "game/merge/MergePlacer.h"

#include "engine/core/Transform.h"

namespace Talvex::Merge {

void MergePlacer::OnPlayerControllerInitialized(engine::Transform& player)
{
    _playerController = &player;
    GetTransform().SetPosition(player.Position() + _placementOffset);
}

} // namespace Talvex::Merge
