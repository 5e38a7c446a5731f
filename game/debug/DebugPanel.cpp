/*
 * Builds the debug tools object into a scene and turns the toggle key into open and closed states,
 * with each real change written to the event log.
 */
#include "game/debug/DebugPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "game/debug/HideShowButtons.h"

namespace Talvex::Debug {

DebugPanel& DebugPanel::Install(engine::Scene& scene)
{
    DebugOptions::Current();
    engine::GameObject& tools = scene.CreateGameObject("DebugTools");
    auto& hider = tools.AddComponent<HideShowButtons>();
    hider.buttons = scene.Find("PanelCanvas");
    return tools.AddComponent<DebugPanel>();
}

void DebugPanel::SetOpen(bool isOpen)
{
    // A call with the state already set returns here, so the log gets one entry per change.
    if (IsOpen == isOpen) return;
    IsOpen = isOpen;
    engine::EventLog::Write("debug_panel", {{"open", IsOpen}});
}

void DebugPanel::Update()
{
    if (engine::Input::GetKeyDown(ToggleKey)) SetOpen(!IsOpen);
}

} // namespace Talvex::Debug
