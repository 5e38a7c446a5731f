/*
 * Advances a stored texture offset each frame while a belt mesh is assigned.
 */
#include "game/wildlife/ConveyerBeltView.h"

#include "engine/core/Time.h"

namespace Talvex::Wildlife {

void ConveyerBeltView::Update()
{
    if (!_conveyorBeltMeshRenderer) return;
    _mainTextureOffset.y -= _conveyorBeltSpeed * engine::Time::DeltaTime();
}

} // namespace Talvex::Wildlife
