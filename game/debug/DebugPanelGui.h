// The desktop front end of the debug panel: one Dear ImGui window with the live figures and one collapsing header
// per category, each property editable and each action a button. Call Draw between the ImGui frame's start and its
// render, on the main thread; it draws nothing while the panel is closed, and the window's close box closes it.
#pragma once

namespace Talvex::Debug {

class DebugPanel;

class DebugPanelGui
{
public:
    static constexpr char WindowTitle[] = "Debug options";

    DebugPanelGui() = delete;
    static void Draw(DebugPanel& panel);
};

} // namespace Talvex::Debug
