// The live figures the debug panel shows beside the options: the last frame's time, the objects in the scene,
// the copies of each pool, the running routines and the live tweens. Read from the current engine when asked;
// nothing is kept between calls.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Talvex::Debug {

struct DebugFigures
{
    float frameTimeMs = 0.0f; // unscaled, so a frozen game still shows its frame time
    std::size_t objects = 0;  // every object of the scene, active or not
    std::vector<std::pair<std::string, std::size_t>> pooledCopies; // per pool tag, in the pools' order
    std::size_t routines = 0;
    std::size_t tweens = 0;

    static DebugFigures Collect();
};

} // namespace Talvex::Debug
