/*
 * Keeps a number within a range and shows it through the anchors of the fill and handle rects.
 * Calls from code and pointer events both end in Set, which clamps, drops unchanged values,
 * updates the visuals and then notifies if asked. A pointer position first becomes a fraction
 * along the track.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <cmath>

namespace engine {

namespace {
RectTransform* ParentRect(const RectTransform& rt)
{
    GameObject* parent = rt.GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}
} // namespace

float Slider::Clamp(float v) const
{
    // Replaced first, since NaN compares false with both limits and could pass through the clamp.
    if (std::isnan(v)) v = _minValue;
    v = Mathf::Clamp(v, _minValue, _maxValue);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify)
{
    const float next = Clamp(v);
    // Also ends the recursion when a listener sets the same value again.
    if (next == _value) return;
    _value = next;
    // Done before the event, so listeners find the rects already matching the value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v)
{
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

void Slider::SetMinValue(float v)
{
    _minValue = v;
    Set(_value, true);
    // Set returns early when the value stays, yet its fraction may change: 5 in 0 to 10 shows at
    // 0.5, but at 0 once the minimum is 5.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v)
{
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole)
{
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const
{
    if (_maxValue == _minValue) return 0.0f;
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float n)
{
    SetValue(Mathf::Lerp(_minValue, _maxValue, std::isnan(n) ? 0.0f : n));
}

bool Slider::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    // The value follows the finger from the first move, not only after the drag threshold.
    eventData.useDragThreshold = false;
    FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    // Checked on each move, so a slider disabled during a drag stops following.
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    FollowPointer(eventData);
}

void Slider::FollowPointer(const PointerEventData& eventData)
{
    // The handle or fill moves inside its parent, so that rect is the track; without either, the slider's own.
    const RectTransform* track = nullptr;
    if (const RectTransform* h = handleRect.Get()) track = ParentRect(*h);
    if (!track)
        if (const RectTransform* f = fillRect.Get()) track = ParentRect(*f);
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(eventData.position, local)) return;
    const Rect r = track->Rect();
    const float length = IsHorizontal() ? r.width : r.height;
    if (!(length > 0.0f)) return;
    // Local coordinates start at the track's pivot, so its edge is subtracted: on a track 200 wide
    // with pivot 0.5, x = 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float n = IsHorizontal() ? (local.x - r.x) / length : (local.y - r.y) / length;
    n = Mathf::Clamp01(n);
    SetNormalizedValue(IsReversed() ? 1.0f - n : n);
}

void Slider::UpdateVisuals()
{
    const float n = NormalizedValue();
    const float at = IsReversed() ? 1.0f - n : n;
    const bool horizontal = IsHorizontal();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        // At 0.3 the fill spans 0 to 0.3; reversed, it spans 0.7 to 1.
        if (IsReversed())
            (horizontal ? min.x : min.y) = at;
        else
            (horizontal ? max.x : max.y) = at;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Both anchors meet at the value along the slider and stay at 0 and 1 across it.
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        (horizontal ? min.x : min.y) = at;
        (horizontal ? max.x : max.y) = at;
        handle->SetAnchors(min, max);
    }
}

} // namespace engine
