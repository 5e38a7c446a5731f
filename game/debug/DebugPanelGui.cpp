/*
 * Redraws the debug window from the current values each frame and keeps no copy of them: a widget
 * edits a local, and only when ImGui reports a change does the value go back through DebugOptions
 * by name. Draw walks the categories and, for each open one, scans the full option list, so
 * options keep their listed order within a category.
 */
#include "game/debug/DebugPanelGui.h"

#include "game/debug/DebugFigures.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/DebugPanel.h"

#include <imgui.h>

#include <string>
#include <variant>

namespace Talvex::Debug {

namespace {

void DrawFigures(const DebugFigures& figures)
{
    if (!ImGui::CollapsingHeader("Figures", ImGuiTreeNodeFlags_DefaultOpen)) return;
    ImGui::Text("Frame time: %.2f ms", double(figures.frameTimeMs));
    ImGui::Text("Objects: %zu", figures.objects);
    ImGui::Text("Routines: %zu", figures.routines);
    ImGui::Text("Tweens: %zu", figures.tweens);
    if (figures.pooledCopies.empty()) return;
    ImGui::TextUnformatted("Pooled copies:");
    for (const auto& [tag, copies] : figures.pooledCopies)
        ImGui::BulletText("%s: %zu", tag.c_str(), copies);
}

void DrawOption(DebugOptions& options, const DebugOption& option)
{
    const char* label = option.name.c_str();
    switch (option.kind) {
    case DebugOptionKind::Float: {
        // std::get throws on a mismatch, so the getter of a Float option must return a float and
        // not an int.
        float v = std::get<float>(option.get());
        if (ImGui::InputFloat(label, &v, option.step, option.step * 10.0f, "%.2f")) options.SetValue(option.name, v);
        break;
    }
    case DebugOptionKind::Int: {
        int v = std::get<int>(option.get());
        // The step is stored as a float and its fraction is cut off here: 5.0 gives 5, and 50 for
        // the fast step. A step below 1 becomes 0, which leaves ImGui's field without its step
        // buttons.
        const int step = int(option.step);
        if (ImGui::InputInt(label, &v, step, step * 10)) options.SetValue(option.name, v);
        break;
    }
    case DebugOptionKind::Bool: {
        bool v = std::get<bool>(option.get());
        if (ImGui::Checkbox(label, &v)) options.SetValue(option.name, v);
        break;
    }
    case DebugOptionKind::Action:
        if (ImGui::Button(label)) options.Run(option.name);
        break;
    }
}

} // namespace

void DebugPanelGui::Draw(DebugPanel& panel)
{
    if (!panel.IsOpen) return;
    bool isOpen = true;
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    // The screen's height: every option fits without scrolling on the game's tall window.
    const float height = ImGui::GetIO().DisplaySize.y - 20.0f;
    // A display 1280 high gives 1260; below 220 the minimum of 200 applies.
    ImGui::SetNextWindowSize(ImVec2(380.0f, height > 200.0f ? height : 200.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(WindowTitle, &isOpen)) {
        DrawFigures(panel.Figures());
        DebugOptions& options = panel.Options();
        for (const std::string& category : options.Categories()) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            // ImGui derives widget ids from the labels, so the category's id keeps equal names in
            // two categories apart. The push comes after the continue, so each one meets its
            // PopID.
            ImGui::PushID(category.c_str());
            for (const DebugOption& option : options.Options())
                if (option.category == category) DrawOption(options, option);
            ImGui::PopID();
        }
    }
    // ImGui requires End after Begin even when Begin returned false for a collapsed window.
    ImGui::End();
    if (!isOpen) panel.SetOpen(false);
}

} // namespace Talvex::Debug
