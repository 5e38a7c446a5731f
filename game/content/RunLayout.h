// What a built level holds, for whoever needs to read the run as a player sees it (the built-in player, the debug
// tools): the template it was built from, the runner and its controller, and the objects on the track in the
// template's order. One per level object; Current() is the layout of the level that is switched on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Talvex::Runner {
class PlayerController;
}
namespace Talvex::Wildlife {
class BaseAnimalController;
class BushController;
} // namespace Talvex::Wildlife
namespace Talvex::Level {
class BaseGateBehavior;
class SectionGate;
} // namespace Talvex::Level

namespace Talvex::Content {

struct LevelTemplate;

class RunLayout final : public engine::Behaviour
{
public:
    // The layout of the level switched on last, or null.
    static RunLayout* Current();

    // The template the level was built from; it lives in the game's data as long as the game.
    const LevelTemplate* levelTemplate = nullptr;
    engine::Ref<engine::GameObject> runner;
    engine::Ref<Runner::PlayerController> player;
    // Stat gates row by row, each row from left to right (a row's gates share their z).
    std::vector<engine::Ref<Level::BaseGateBehavior>> gates;
    std::vector<engine::Ref<Level::SectionGate>> sectionGates;
    // The animals, those hidden in bushes included, in the order the runner reaches them.
    std::vector<engine::Ref<Wildlife::BaseAnimalController>> animals;
    std::vector<engine::Ref<Wildlife::BushController>> bushes;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Talvex::Content
