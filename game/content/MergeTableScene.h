// The merge table's scene of its own: the table with its spawn buttons, the touch catcher that feeds its drags and
// the sound controller, built into the engine's scene (expected empty: it brings its own main camera). Nothing in
// it is saved or read from the save. Opened by `--scene merge-table` and by the debug options.
#pragma once

#include "game/content/GameData.h"

namespace engine {
class Engine;
}

namespace Talvex::Content {

void BuildMergeTableScene(engine::Engine& engine, const GameData& data);

} // namespace Talvex::Content
