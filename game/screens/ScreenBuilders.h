// The builders of the screens' templates, laid out on the 1080 x 1920 reference screen: the in-game panel (level
// label, coin counter, stat message spots, praise word, settings button and menu), the game-over panel
// (both layouts), the popup frame with its round close button. Each builds under the given root, which owns it.
// Sprites are named for the renderer: "rounded_28" (buttons), "rounded_40" (panels), "circle", "coin", "gear",
// "sunburst", "gauge", the emoji and the toggles' sprites of the data.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Talvex::Screens {

struct ScreensConfig;
class GameOverPanel;
class InGamePanel;
class SettingsView;

namespace Palette {
inline const engine::Color Primary{0x22 / 255.0f, 0xC5 / 255.0f, 0x5E / 255.0f, 1.0f};     // #22C55E
inline const engine::Color PrimaryEdge{0x15 / 255.0f, 0x80 / 255.0f, 0x3D / 255.0f, 1.0f}; // #15803D
inline const engine::Color Disabled{0x9C / 255.0f, 0xA3 / 255.0f, 0xAF / 255.0f, 1.0f};    // #9CA3AF
inline const engine::Color Ink{0x1F / 255.0f, 0x29 / 255.0f, 0x37 / 255.0f, 1.0f};         // #1F2937
inline const engine::Color Gold{0xFD / 255.0f, 0xE6 / 255.0f, 0x8A / 255.0f, 1.0f};        // #FDE68A
inline const engine::Color Coin{1.0f, 0.8f, 0.1f, 1.0f};
} // namespace Palette

// Sizes at the reference resolution.
namespace Ui {
constexpr float Margin = 32.0f;
constexpr int TitleSize = 96;
constexpr int LevelLabelSize = 64;
constexpr int CoinCounterSize = 56;
constexpr int ButtonTextSize = 56;
constexpr int StatMessageSize = 72;
constexpr int PromptSize = 44;
constexpr float CloseButtonSize = 120.0f;
} // namespace Ui

// A primary button: a rounded face over its darker bottom edge, a white caption (its text is the returned button's
// child "<name>Text").
engine::Button& BuildPrimaryButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                   engine::Vector2 anchor, engine::Vector2 size,
                                   engine::Vector2 position = engine::Vector2::Zero());
// The caption of a button built above.
engine::Text* ButtonCaption(engine::Button& button);

// The year bar is the runner's weapon-experience bar: the scene builds it under root and hands it to the panel.
InGamePanel& BuildInGamePanel(engine::GameObject& root, const ScreensConfig& config);
GameOverPanel& BuildGameOverPanel(engine::GameObject& root, const ScreensConfig& config);
// The settings button (top left) and its closed menu with the sound and vibration toggles, under parent.
SettingsView& BuildSettingsView(engine::GameObject& parent, const ScreensConfig& config);

// A popup's frame on root: a white rounded panel of the size, its title, and the round "X" close button (named
// "Close") top right, returned for the popup view.
engine::Button& BuildPopupFrame(engine::GameObject& root, const std::string& title, engine::Vector2 size);
// Gives a close button built elsewhere the round "X" look and its place at the top right corner of its parent.
void StyleCloseButton(engine::Button& close);

} // namespace Talvex::Screens
