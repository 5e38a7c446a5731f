/*
 * Holds a prompt label's text and visibility, and pulses it around the scale recorded in Awake.
 * Awake must run before PlayScaleAnimation or Dispose, since both work from the recorded values.
 * The text field and the content object are references that may be empty: reading then gives an
 * empty text or not shown, and writing to them does nothing.
 */
#include "game/tutorial/TutorialTextBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Talvex::Tutorial {

void TutorialTextBehaviour::Configure(engine::Text* textField, engine::GameObject* content)
{
    _textField = textField;
    _content = content;
}

void TutorialTextBehaviour::Awake()
{
    _initialScale = GetTransform().LocalScale();
    _initialAnchoredPosition = engine::RectTransform::Ensure(GetGameObject()).AnchoredPosition();
}

void TutorialTextBehaviour::Update()
{
    // Level with the world whatever the hand's rotation.
    GetTransform().SetRotation(engine::Quaternion::Identity());
}

std::string TutorialTextBehaviour::Text() const
{
    const engine::Text* field = _textField.Get();
    return field ? field->text : std::string();
}

void TutorialTextBehaviour::SetText(const std::string& text)
{
    if (engine::Text* field = _textField.Get()) field->text = text;
    if (text.empty()) Hide();
}

float TutorialTextBehaviour::AnchoredYPosition() const
{
    const auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->AnchoredPosition().y : 0.0f;
}

void TutorialTextBehaviour::SetAnchoredYPosition(float y)
{
    engine::RectTransform& rect = engine::RectTransform::Ensure(GetGameObject());
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

void TutorialTextBehaviour::Show()
{
    if (engine::GameObject* content = _content.Get()) content->SetActive(true);
}

void TutorialTextBehaviour::Hide()
{
    if (engine::GameObject* content = _content.Get()) content->SetActive(false);
}

bool TutorialTextBehaviour::IsShown() const
{
    const engine::GameObject* content = _content.Get();
    return content && content->ActiveSelf();
}

void TutorialTextBehaviour::PlayScaleAnimation()
{
    // Swings between the current scale and 0.9 of the recorded one, 0.3 seconds each way, without
    // end until Dispose kills it. Unscaled time keeps it moving while the time scale is 0.
    engine::Tweens::Scale(GetTransform(), _initialScale * 0.9f, 0.3f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(engine::TweenTime::Unscaled);
}

void TutorialTextBehaviour::Dispose()
{
    SetText("");
    // Killed before the scale is restored, or the running pulse would write over it.
    engine::Tweens::KillTweensOf(&GetTransform());
    GetTransform().SetLocalScale(_initialScale);
    engine::RectTransform::Ensure(GetGameObject()).SetAnchoredPosition(_initialAnchoredPosition);
}

} // namespace Talvex::Tutorial
