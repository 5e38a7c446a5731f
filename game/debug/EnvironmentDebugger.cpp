/*
 * Turns scenery groups on and off by activating their objects. The Activate methods are presets
 * that go through Set, which writes all four main groups at once, so nothing of an earlier preset
 * remains. The Toggle methods apply the given state to one group, rather than inverting it, and
 * leave the others as they were.
 */
#include "game/debug/EnvironmentDebugger.h"

namespace Talvex::Debug {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool isOn)
{
    if (object) object->SetActive(isOn);
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool isOn)
{
    for (const auto& object : objects)
        SetActive(object, isOn);
}

} // namespace

void EnvironmentDebugger::Set(bool environment, bool trees, bool leftPlants, bool rightPlants)
{
    SetActive(_environment, environment);
    SetActive(_trees, trees);
    SetActive(_leftPlants, leftPlants);
    SetActive(_rightPlants, rightPlants);
}

void EnvironmentDebugger::ToggleEnvironment(bool isOn)
{
    SetActive(_environment, isOn);
}
void EnvironmentDebugger::ActivateOnlyTrees()
{
    Set(true, true, false, false);
}
void EnvironmentDebugger::ActivateOnlyPlants()
{
    Set(true, false, true, true);
}
// Shows the trees and the right plants, and hides the left plants.
void EnvironmentDebugger::ActivateOnlyRightTreesAndTrees()
{
    Set(true, true, false, true);
}
void EnvironmentDebugger::ActivateAll()
{
    Set(true, true, true, true);
}
void EnvironmentDebugger::ToggleEndGameTrees(bool isOn)
{
    SetAllActive(_endGameTrees, isOn);
}
void EnvironmentDebugger::ToggleFur4(bool isOn)
{
    SetAllActive(_fur4, isOn);
}
void EnvironmentDebugger::ToggleSuprace2(bool isOn)
{
    SetAllActive(_suprace2, isOn);
}

} // namespace Talvex::Debug
