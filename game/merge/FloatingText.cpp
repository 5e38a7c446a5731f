/*
 * Builds a centred label at a screen point and starts two tweens of equal length on it. The rise
 * owns the lifetime: its end, by completion or kill, destroys the object, while the fade only
 * takes the label's colour to alpha 0. Their callbacks hold weak references and test them, because
 * the object may already be gone when they run.
 */
#include "game/merge/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace Talvex::Merge {

FloatingText& FloatingText::Show(engine::Transform& parent, const std::string& text, engine::Vector2 screen,
                                 const Style& style)
{
    engine::Text& label = engine::CreateLabel(parent.GetGameObject(), "FloatingText", text, {0.5f, 0.5f},
                                              {900.0f, 160.0f}, style.fontSize);
    engine::GameObject& object = label.GetGameObject();
    label.color = style.color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    auto& floating = object.AddComponent<FloatingText>();
    floating._message = text;

    // Under a screen-space canvas world positions are screen pixels.
    engine::Transform& transform = object.GetTransform();
    transform.SetPosition({screen.x, screen.y, 0.0f});
    const engine::Ref<engine::GameObject> self(object);
    // Shared by completion and kill; once the object is gone the null test turns a further call
    // into nothing.
    auto remove = [self] {
        if (engine::GameObject* o = self.Get()) o->GetScene().Destroy(*o);
    };
    // Starting at y 300 with the default rise of 140, the text ends at y 440 after 1 second.
    engine::Tweens::MoveY(transform, screen.y + style.rise, style.duration)
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete(remove)
        .OnKill(remove);
    const engine::Ref<engine::Text> labelRef(label);
    engine::Tweens::Fade(
        engine::Ref<engine::Object>(labelRef.Get()),
        [labelRef] { return labelRef ? labelRef->color : engine::Color::Clear(); },
        [labelRef](engine::Color c) {
            if (labelRef) labelRef->color = c;
        },
        0.0f, style.duration)
        .SetUpdate(engine::TweenTime::Unscaled);
    return floating;
}

} // namespace Talvex::Merge
