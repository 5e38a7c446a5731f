/*
 * Builds UI objects in code in a fixed sequence: create a child in the parent's scene, give it a
 * rect, then add its components. The label, image and button builders share the first two steps
 * and return the new component, so the caller can go on configuring it.
 */
#include "engine/ui/UiBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject& CreateChild(GameObject& parent, const std::string& name)
{
    return parent.GetScene().CreateGameObject(name, &parent.GetTransform());
}

Color ColorFromHex(const std::string& hex, Color fallback)
{
    Color color;
    // Parsing goes into a local, so a failed parse cannot leave a partly written colour in the
    // result.
    return Color::FromHex(hex.c_str(), color) ? color : fallback;
}

RectTransform& PlaceAt(GameObject& object, Vector2 anchor, Vector2 size, Vector2 position)
{
    RectTransform& rect = RectTransform::Ensure(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& Stretch(GameObject& object)
{
    RectTransform& rect = RectTransform::Ensure(object);
    rect.SetAnchors({0, 0}, {1, 1});
    // A zero size delta adds nothing to the anchored area; setting it and the position also clears
    // an earlier PlaceAt.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

Text& CreateLabel(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 size,
                  int fontSize, Vector2 position)
{
    GameObject& object = CreateChild(parent, name);
    PlaceAt(object, anchor, size, position);
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

Image& CreateImage(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position)
{
    GameObject& object = CreateChild(parent, name);
    PlaceAt(object, anchor, size, position);
    auto& image = object.AddComponent<Image>();
    image.raycastTarget = false;
    return image;
}

Button& CreateButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Color color,
                     Vector2 position)
{
    GameObject& object = CreateChild(parent, name);
    PlaceAt(object, anchor, size, position);
    // Added directly and not through CreateImage, which would switch off the raycast target the
    // button needs.
    object.AddComponent<Image>().color = color;
    return object.AddComponent<Button>();
}

} // namespace engine
