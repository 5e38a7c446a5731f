// Builds a level object from its template: the level behaviour, the merge board, the floor, the runner with its
// column, weapon and player controller, the level camera, every object of the track and a RunLayout that lists
// them. Called by the level's registered template, inside the scene's build scope.
#pragma once

#include "game/content/LevelTemplate.h"

namespace engine {
class GameObject;
}

namespace Talvex::Content {

class GameData;
class RunLayout;

RunLayout& BuildLevel(engine::GameObject& root, const LevelTemplate& level, const GameData& data);

} // namespace Talvex::Content
