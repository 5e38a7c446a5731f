// One eased move of a value over a time, advanced by its owner's Update: the column and the weapon animate every
// shot with these instead of tweens, so a running column allocates nothing per shot. Like a tween, the start value
// is read when the motion begins (after its delay), not when it is started.
#pragma once

#include "engine/tween/Ease.h"

namespace Talvex::Shooting {

template <class T> class ElementMotion
{
public:
    // duration and delay are in the seconds the owner advances it by; a duration <= 0 lands at once.
    void Start(T end, float duration, float delay = 0.0f, engine::Ease ease = engine::Ease::Linear)
    {
        _end = end;
        _duration = duration;
        _delay = delay;
        _elapsed = 0.0f;
        _ease = ease;
        _state = State::Waiting;
    }
    void Stop() { _state = State::Idle; }
    bool IsRunning() const { return _state != State::Idle; }
    // Past its delay: its start value has been read.
    bool HasBegun() const { return _state == State::Moving; }

    // Moves value along by dt; true on the step that reaches the end.
    bool Advance(float dt, T& value)
    {
        if (_state == State::Idle) return false;
        if (_state == State::Waiting) {
            _delay -= dt;
            if (_delay > 0.0f) return false;
            dt = -_delay;
            _start = value;
            _state = State::Moving;
        }
        _elapsed += dt;
        if (_elapsed >= _duration) {
            value = _end;
            _state = State::Idle;
            return true;
        }
        value = _start + (_end - _start) * engine::EaseValue(_ease, _elapsed, _duration);
        return false;
    }

private:
    enum class State : unsigned char
    {
        Idle,
        Waiting,
        Moving
    };
    T _start{};
    T _end{};
    float _duration = 0.0f;
    float _delay = 0.0f;
    float _elapsed = 0.0f;
    engine::Ease _ease = engine::Ease::Linear;
    State _state = State::Idle;
};

} // namespace Talvex::Shooting
