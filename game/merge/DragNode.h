// The debug action DragNode: a finger drag from one board node to another through the real pointer path (press at
// the source node's screen position, a few moves, release where the drop lands on the target), one pointer sample
// a frame, queued into the input system by a short-lived driver object. Script lines:
//   {"t":2.0,"kind":"debug","action":"DragNode","arg":{"from":3,"to":4}}
#pragma once

#include <string>

namespace engine {
class JsonNode;
}

namespace Talvex::Merge {

// Node ids are those of the saved board. False, with a log line saying it did nothing, without a board, a main
// camera, or a node of that id on screen.
bool DragNode(int from, int to);

// Empty when arg is {"from": id, "to": id} with two integer node ids of 0 or more; else the reason.
std::string ValidateDragNodeArg(const engine::JsonNode& arg);
// DragNode with the ids of an argument that passed the validator.
bool RunDragNode(const engine::JsonNode& arg);

} // namespace Talvex::Merge
