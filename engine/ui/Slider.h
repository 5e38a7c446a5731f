// A value between a minimum and a maximum (0 and 1 unless set), changed by pressing or dragging along the slider's
// rect, or from code. onValueChanged fires with the new value whenever it really changes through SetValue or the
// pointer; SetValueWithoutNotify does not fire. The optional fill and handle rects are re-anchored to show the value.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/ListenerSet.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <functional>

namespace engine {

class Slider : public Behaviour, public IPointerDownHandler, public IDragHandler
{
public:
    enum class Direction : std::uint8_t
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };

    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // The value is clamped into the new range (and notified if that changes it).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    // Clamped to [min, max] (rounded with whole numbers; NaN reads as min).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at min, 1 at max; 0 when min equals max.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    ListenerId AddListener(std::function<void(float)> listener)
    {
        return _listeners.Add(onValueChanged, std::move(listener));
    }
    ListenerId AddListener(Object& owner, std::function<void(float)> listener)
    {
        return _listeners.Add(onValueChanged, owner, std::move(listener));
    }
    bool RemoveListener(ListenerId id) { return _listeners.Remove(id); }
    void RemoveAllListeners() { _listeners.Clear(); }

    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void OnEnable() override { UpdateVisuals(); }

    void Set(float v, bool notify);
    float Clamp(float v) const;
    void FollowPointer(const PointerEventData& eventData);
    void UpdateVisuals();
    bool IsHorizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool IsReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    ListenerSet<float> _listeners;
};

} // namespace engine
