// Builds the game's one scene from its data: registers the level and screen templates, then creates the long-lived
// controllers, canvases and managers. The stat store must have its preference store before Build is called.
#pragma once

#include "game/content/GameData.h"

namespace engine {
class Engine;
}

namespace Talvex::Content {

class GameScene
{
public:
    static void RegisterTemplates(engine::Engine& engine, const GameData& data);
    static void Build(engine::Engine& engine, const GameData& data);
};

} // namespace Talvex::Content
