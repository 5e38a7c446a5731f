// The desktop panel drawn headless: an ImGui context with no backend (the font atlas built, frames driven by hand).
// Items are pressed through ImGui's own remote activation, by the id the window gives them under their category,
// so a press goes through the options exactly as a tester's click would.
#include "game/debug/DebugPanelGui.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/runtime/StandardSystems.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/DebugPanel.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>

using Talvex::Debug::DebugOptions;
using Talvex::Debug::DebugPanel;
using Talvex::Debug::DebugPanelGui;

namespace {

class PanelGui : public ::testing::Test
{
protected:
    PanelGui()
    {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(540.0f, 960.0f);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        panel = &DebugPanel::Install(engine.GetScene());
        engine.Frame(1.0 / 60.0);
    }
    ~PanelGui() override
    {
        ImGui::DestroyContext();
        engine.Shutdown();
    }

    // One ImGui frame; `during` runs between its start and the panel's drawing.
    void Frame(const std::function<void()>& during = {})
    {
        ImGui::NewFrame();
        if (during) during();
        DebugPanelGui::Draw(*panel);
        ImGui::Render();
    }
    // The id of an item of the window: `path` is the id scopes from the window down (category, then label).
    static ImGuiID ItemId(std::initializer_list<const char*> path)
    {
        ImGuiWindow* window = ImGui::FindWindowByName(DebugPanelGui::WindowTitle);
        ImGuiID id = window ? window->ID : 0;
        for (const char* part : path)
            id = ImHashStr(part, 0, id);
        return id;
    }
    // Presses the item as a click would: activation is queued, then taken when the item is drawn again.
    void Press(std::initializer_list<const char*> path)
    {
        const ImGuiID id = ItemId(path);
        Frame([id] { ImGui::ActivateItem(id); });
        Frame();
        Frame();
    }
    static bool IsWindowShown()
    {
        ImGuiWindow* window = ImGui::FindWindowByName(DebugPanelGui::WindowTitle);
        return window && window->WasActive && window->DrawList->VtxBuffer.Size > 0;
    }

    engine::Engine engine;
    engine::StandardSystems systems{engine};
    DebugPanel* panel = nullptr;
};

TEST_F(PanelGui, DrawsTheWindowOnlyWhileThePanelIsOpen)
{
    Frame();
    EXPECT_FALSE(IsWindowShown());
    panel->SetOpen(true);
    Frame();
    Frame(); // a new window is laid out unseen in its first frame
    EXPECT_TRUE(IsWindowShown());
    panel->SetOpen(false);
    Frame();
    Frame();
    EXPECT_FALSE(ImGui::FindWindowByName(DebugPanelGui::WindowTitle)->Active);
}

TEST_F(PanelGui, AnActionsButtonRunsIt)
{
    panel->SetOpen(true);
    Frame();
    int opened = 0;
    DebugOptions::Current().MergeTableOpener = [&] { ++opened; };
    Press({"Screens", "OpenMergeTable"});
    EXPECT_EQ(opened, 1);
}

TEST_F(PanelGui, ACheckboxAndAStepButtonChangeTheirProperties)
{
    panel->SetOpen(true);
    Frame();
    DebugOptions& options = DebugOptions::Current();
    Press({"Environment", "IsTargetEnvironmentActive"});
    EXPECT_FALSE(options.IsTargetEnvironmentActive);
    Press({"Coin", "coinAmount", "+"});
    EXPECT_EQ(options.coinAmount, 10); // the option's step
    Press({"Movement", "MaxSwerveAmount", "-"});
    EXPECT_NEAR(options.GetMaxSwerveAmount(), 1.1f, 1e-5f);
}

TEST_F(PanelGui, TheCloseBoxClosesThePanel)
{
    panel->SetOpen(true);
    Frame();
    Press({"#CLOSE"});
    EXPECT_FALSE(panel->IsOpen);
}

} // namespace
