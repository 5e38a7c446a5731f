// A prompt label of the tutorial hand (or the shared label): setting an empty text hides it, setting a text does not
// show it. Keeps its up direction level while the hand rotates; Dispose returns it to its recorded scale and place.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Talvex::Tutorial {

// The label slots around the hand.
enum class TextPosition : std::int32_t
{
    Top = 0,
    Down = 1,
    Right = 2,
    Left = 3,
};

class TutorialTextBehaviour : public engine::Behaviour
{
public:
    // Set by the builder before the label wakes; content is the object shown and hidden.
    void Configure(engine::Text* textField, engine::GameObject* content);

    std::string Text() const;
    void SetText(const std::string& text);
    float AnchoredYPosition() const;
    void SetAnchoredYPosition(float y);
    void Show();
    void Hide();
    bool IsShown() const;
    void PlayScaleAnimation();
    void Dispose();

private:
    void Awake() override;
    void Update() override;

    engine::Ref<engine::Text> _textField;
    engine::Ref<engine::GameObject> _content;
    engine::Vector3 _initialScale{1, 1, 1};
    engine::Vector2 _initialAnchoredPosition;
};

} // namespace Talvex::Tutorial
