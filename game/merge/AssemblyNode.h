// A board node whose bullet goes into the run. It differs from other nodes only by its collision layer, which the
// board input tests to tell an assembly drop from a grid drop.
#pragma once

#include "game/merge/PlaceableNode.h"

namespace Talvex::Merge {

class AssemblyNode : public PlaceableNode
{};

} // namespace Talvex::Merge
