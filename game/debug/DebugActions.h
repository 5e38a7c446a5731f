// The game's debug actions, offered to scripts as lines {"t":…, "kind":"debug", "action":…, "arg":…}: EndGame (bool),
// ChangeLevelTo (int), AddCoin (int), ResetPreferences, ClickButton (a button's object name: a press and release at
// its screen position, through the event system as a finger's would be), DragNode ({"from": node id, "to": node id}:
// a finger drag on the board), and the debug panel's options: SetOption ({"name": property, "value": …}), RunOption
// (an action's name), OpenLeaderboard and OpenMergeTable. Lines are checked when the script loads.
#pragma once

#include <string>

namespace engine {
class ScriptedInput;
class PreferenceStore;
} // namespace engine

namespace Talvex::Debug {

class DebugActions
{
public:
    // The store is the one ResetPreferences wipes; not owned, may be null.
    static void Register(engine::ScriptedInput& script, engine::PreferenceStore* store);

    // Presses and releases the visible, topmost active button of that name; false (with a log line saying it did
    // nothing) when there is none or it is not interactable.
    static bool ClickButton(const std::string& name);
};

} // namespace Talvex::Debug
