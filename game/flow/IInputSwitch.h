// The input a level switches on when it starts and off when it completes (the merge board switches it off while a
// merge plays). Flow owns this seam so that it needs nothing of the subsystem that reads the touches: the runner's
// InputController implements it. Found in the current scene on each use; nothing keeps a pointer to it.
#pragma once

namespace Talvex::Game {

class IInputSwitch
{
public:
    virtual ~IInputSwitch() = default;
    // While off, no pointer event is raised.
    virtual void Toggle(bool on) = 0;

    // Switches the current scene's input; does nothing when the scene has none.
    static void ToggleCurrent(bool on);

protected:
    IInputSwitch() = default;
    IInputSwitch(const IInputSwitch&) = default;
    IInputSwitch& operator=(const IInputSwitch&) = default;
};

} // namespace Talvex::Game
