// Helpers for the builders that make objects and UI in code (templates, screens, panels). Each creates its object
// under `parent`, which owns it; the graphics made here are no raycast targets (CreateButton's is), so a label or an
// icon never takes a touch meant for what is behind it.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

GameObject& CreateChild(GameObject& parent, const std::string& name);
// The colour of an RRGGBB or RRGGBBAA text; fallback for anything else (data was checked when it was loaded).
Color ColorFromHex(const std::string& hex, Color fallback = Color::White());

// Pinned to one anchor point of the parent's rect, with a fixed size, offset by position.
RectTransform& PlaceAt(GameObject& object, Vector2 anchor, Vector2 size, Vector2 position = Vector2::Zero());
// Filling the parent's rect.
RectTransform& Stretch(GameObject& object);

// A child placed with PlaceAt holding the text.
Text& CreateLabel(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 size,
                  int fontSize, Vector2 position = Vector2::Zero());
Image& CreateImage(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                   Vector2 position = Vector2::Zero());
// A child placed with PlaceAt with an image of the colour (the button's raycast target) and the button.
Button& CreateButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Color color,
                     Vector2 position = Vector2::Zero());

} // namespace engine
