// Switches groups of scenery on and off for the debug options: the environment root, the trees, the left and right
// plants, and three lists of extra objects. Scene data; a group that is not set (or whose object is gone) is
// skipped. The one instance is found or made through Singleton.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/utilities/Singleton.h"

#include <vector>

namespace Talvex::Debug {

class EnvironmentDebugger : public ZephonUtils::Singleton<EnvironmentDebugger>
{
public:
    engine::Ref<engine::GameObject> _environment;
    engine::Ref<engine::GameObject> _trees;
    engine::Ref<engine::GameObject> _leftPlants;
    engine::Ref<engine::GameObject> _rightPlants;
    std::vector<engine::Ref<engine::GameObject>> _endGameTrees;
    std::vector<engine::Ref<engine::GameObject>> _fur4;
    std::vector<engine::Ref<engine::GameObject>> _suprace2;

    void ToggleEnvironment(bool isOn);
    void ActivateOnlyTrees();
    void ActivateOnlyPlants();
    void ActivateOnlyRightTreesAndTrees();
    void ActivateAll();
    void ToggleEndGameTrees(bool isOn);
    void ToggleFur4(bool isOn);
    void ToggleSuprace2(bool isOn);

private:
    void Set(bool environment, bool trees, bool leftPlants, bool rightPlants);
};

} // namespace Talvex::Debug
