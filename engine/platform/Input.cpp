/*
 * Turns queued key and pointer events into per-frame input state and answers the game's queries
 * about it. RunPhase polls the sources, applies the queues and passes pointer samples on to
 * listeners. Presses and releases are stored as frame numbers and compared with _frame, so an edge
 * reads true until the next RunPhase with no flag to clear. The static Input functions forward to
 * the current engine's system.
 */
#include "engine/platform/Input.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
// The facade reads the current engine's input; without one (or before anything created it) nothing is pressed.
const InputSystem* Current()
{
    return Engine::HasCurrent() ? Engine::Current().FindSystem<InputSystem>() : nullptr;
}
} // namespace

bool Input::GetKey(std::string_view name)
{
    const InputSystem* input = Current();
    return input && input->GetKey(name);
}

bool Input::GetKeyDown(std::string_view name)
{
    const InputSystem* input = Current();
    return input && input->GetKeyDown(name);
}

bool Input::GetKeyUp(std::string_view name)
{
    const InputSystem* input = Current();
    return input && input->GetKeyUp(name);
}

bool Input::GetMouseButton(int button)
{
    const InputSystem* input = Current();
    return input && input->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button)
{
    const InputSystem* input = Current();
    return input && input->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button)
{
    const InputSystem* input = Current();
    return input && input->GetMouseButtonUp(button);
}

Vector2 Input::MousePosition()
{
    const InputSystem* input = Current();
    return input ? input->MousePosition() : Vector2{};
}

int Input::TouchCount()
{
    const InputSystem* input = Current();
    return input ? int(input->Touches().size()) : 0;
}

Touch Input::GetTouch(int index)
{
    const InputSystem* input = Current();
    if (!input) return Touch{};
    const auto& t = input->Touches();
    // The index is a place in the list, not a finger id: with fingers 0 and 1 down, finger 1 moves
    // to index 0 the frame after finger 0 lifts. Out of range gives a default Touch.
    return index >= 0 && index < int(t.size()) ? t[std::size_t(index)] : Touch{};
}

bool Input::MultiTouchEnabled()
{
    const InputSystem* input = Current();
    return input && input->MultiTouchEnabled();
}

void Input::SetMultiTouchEnabled(bool enabled)
{
    // Unlike the reads, this does not check HasCurrent, so it needs a current engine.
    Engine::Current().GetSystem<InputSystem>().SetMultiTouchEnabled(enabled);
}

// Adds the key on first use. The reference holds only until another key is added, which may move
// the entries of _keys.
InputSystem::KeyState& InputSystem::Key(std::string_view name)
{
    for (auto& k : _keys)
        if (k.name == name) return k;
    _keys.push_back({std::string(name)});
    return _keys.back();
}

const InputSystem::KeyState* InputSystem::FindKey(std::string_view name) const
{
    for (const auto& k : _keys)
        if (k.name == name) return &k;
    return nullptr;
}

bool InputSystem::GetKey(std::string_view name) const
{
    const KeyState* k = FindKey(name);
    return k && k->held;
}

bool InputSystem::GetKeyDown(std::string_view name) const
{
    const KeyState* k = FindKey(name);
    // downFrame starts at -1 and _frame at 0, so nothing reads as just pressed before the first
    // RunPhase.
    return k && k->downFrame == _frame;
}

bool InputSystem::GetKeyUp(std::string_view name) const
{
    const KeyState* k = FindKey(name);
    return k && k->upFrame == _frame;
}

bool InputSystem::GetMouseButton(int button) const
{
    return button == 0 && _buttonHeld;
}

bool InputSystem::GetMouseButtonDown(int button) const
{
    return button == 0 && _buttonDownFrame == _frame;
}

bool InputSystem::GetMouseButtonUp(int button) const
{
    return button == 0 && _buttonUpFrame == _frame;
}

InputSystem::InputSystem(Engine& engine)
{
    engine.AddToPhase(*this, FramePhase::Input);
}

InputSystem::~InputSystem() = default;

void InputSystem::AddSource(InputSource& source)
{
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void InputSystem::RemoveSource(InputSource& source)
{
    // _sources holds plain pointers it does not own, so a source must be removed before it is
    // destroyed.
    std::erase(_sources, &source);
}

void InputSystem::QueuePointer(PointerSample sample)
{
    _pointerQueue.push_back(sample);
}

void InputSystem::QueueKey(std::string_view name, bool down)
{
    _keyQueue.push_back({std::string(name), down});
}

void InputSystem::QueueKeyTap(std::string_view name)
{
    QueueKey(name, true);
    _releaseNextFrame.emplace_back(name);
}

void InputSystem::RunPhase(FramePhase)
{
    _frame = Time::FrameCount();
    // Releases of last frame's taps first, so a tap is down for exactly one frame.
    for (const auto& name : _releaseNextFrame) {
        KeyState& k = Key(name);
        // A tap queued between frames is not held yet here; its name stays listed, the press is
        // applied below, and the release follows one frame later.
        if (k.downFrame < _frame && k.held) {
            k.held = false;
            k.upFrame = _frame;
        }
    }
    std::erase_if(_releaseNextFrame, [&](const std::string& name) { return Key(name).upFrame == _frame; });

    // Poll must not add or remove sources, as that would invalidate this loop.
    for (InputSource* source : _sources)
        source->Poll(*this);

    for (const KeyEvent& e : _keyQueue) {
        KeyState& k = Key(e.name);
        // Only a change of state counts, so repeated downs do not renew downFrame. Down and up in
        // one batch set both edges and leave held false.
        if (e.down && !k.held) {
            k.held = true;
            k.downFrame = _frame;
        } else if (!e.down && k.held) {
            k.held = false;
            k.upFrame = _frame;
        }
    }
    _keyQueue.clear();

    // Touches that ended last frame go; the rest are stationary until moved.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == PointerPhase::Up; });
    for (Touch& t : _touches)
        t.deltaPosition = {};

    // Listeners may queue more samples: those wait for the next frame. Both buffers keep their capacity.
    _delivering.clear();
    _delivering.swap(_pointerQueue);
    const double now = Time::UnscaledTime();
    for (PointerSample& p : _delivering) {
        const bool primary = p.pointerId == 0;
        if (!_multiTouch && !primary) continue;
        p.time = now;
        auto it =
            std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == p.pointerId; });
        if (p.phase == PointerPhase::Down) {
            if (it == _touches.end()) _touches.push_back({p.pointerId, p.position, {}, PointerPhase::Down});
            if (primary) {
                _buttonHeld = true;
                _buttonDownFrame = _frame;
            }
        } else if (it != _touches.end()) {
            // Deltas add up over the frame's samples: x going from 10 to 13 to 18 gives 3 + 5 = 8.
            it->deltaPosition = it->deltaPosition + (p.position - it->position);
            it->position = p.position;
            it->phase = p.phase;
            if (primary && p.phase == PointerPhase::Up) {
                _buttonHeld = false;
                _buttonUpFrame = _frame;
            }
        }
        // Set even without a touch, so the position follows a pointer that is not pressed.
        // Listeners see the state as of their own sample, not the end of the batch.
        if (primary) _mouse = p.position;
        PointerEvents.Invoke(p);
    }
    _delivering.clear();
}

} // namespace engine
