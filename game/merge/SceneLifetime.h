// Whether a scene object is on its way out this frame: it or one of its parents was destroyed and is freed at the
// end of the frame. Board singletons of a level being torn down give way to the next level's.
#pragma once

#include "engine/core/GameObject.h"

namespace Talvex::Merge {

inline bool IsGoingAway(const engine::GameObject& object)
{
    for (const engine::GameObject* o = &object; o; o = o->Parent())
        if (o->IsDestroying()) return true;
    return false;
}

} // namespace Talvex::Merge
