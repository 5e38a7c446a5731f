#include "engine/platform/Input.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct KeyState
{
    std::string name;
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
};

struct InputState
{
    std::vector<KeyState> keys;
    bool buttonHeld = false;
    std::int64_t buttonDownFrame = -1;
    std::int64_t buttonUpFrame = -1;
    Vector2 mouse;
    std::vector<Touch> touches;
    bool multiTouch = false;
    std::int64_t frame = 0;
    std::uint64_t engineId = 0;
};

InputState& State()
{
    static InputState s;
    if (Engine::HasCurrent() && s.engineId != Engine::Current().Id()) {
        s = InputState{};
        s.engineId = Engine::Current().Id();
    }
    return s;
}

KeyState& Key(std::string_view name)
{
    auto& keys = State().keys;
    for (auto& k : keys)
        if (k.name == name) return k;
    keys.push_back({std::string(name)});
    return keys.back();
}

const KeyState* FindKey(std::string_view name)
{
    for (const auto& k : State().keys)
        if (k.name == name) return &k;
    return nullptr;
}
} // namespace

bool Input::GetKey(std::string_view name)
{
    const KeyState* k = FindKey(name);
    return k && k->held;
}

bool Input::GetKeyDown(std::string_view name)
{
    const KeyState* k = FindKey(name);
    return k && k->downFrame == State().frame;
}

bool Input::GetKeyUp(std::string_view name)
{
    const KeyState* k = FindKey(name);
    return k && k->upFrame == State().frame;
}

bool Input::GetMouseButton(int button)
{
    return button == 0 && State().buttonHeld;
}

bool Input::GetMouseButtonDown(int button)
{
    return button == 0 && State().buttonDownFrame == State().frame;
}

bool Input::GetMouseButtonUp(int button)
{
    return button == 0 && State().buttonUpFrame == State().frame;
}

Vector2 Input::MousePosition()
{
    return State().mouse;
}

int Input::TouchCount()
{
    return int(State().touches.size());
}

Touch Input::GetTouch(int index)
{
    const auto& t = State().touches;
    return index >= 0 && index < int(t.size()) ? t[std::size_t(index)] : Touch{};
}

bool Input::MultiTouchEnabled()
{
    return State().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled)
{
    State().multiTouch = enabled;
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
    InputState& s = State();
    s.frame = Time::FrameCount();
    // Releases of last frame's taps first, so a tap is down for exactly one frame.
    for (const auto& name : _releaseNextFrame) {
        KeyState& k = Key(name);
        if (k.downFrame < s.frame && k.held) {
            k.held = false;
            k.upFrame = s.frame;
        }
    }
    std::erase_if(_releaseNextFrame, [&](const std::string& name) { return Key(name).upFrame == s.frame; });

    for (InputSource* source : _sources)
        source->Poll(*this);

    for (const KeyEvent& e : _keyQueue) {
        KeyState& k = Key(e.name);
        if (e.down && !k.held) {
            k.held = true;
            k.downFrame = s.frame;
        } else if (!e.down && k.held) {
            k.held = false;
            k.upFrame = s.frame;
        }
    }
    _keyQueue.clear();

    // Touches that ended last frame go; the rest are stationary until moved.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == PointerPhase::Up; });
    for (Touch& t : s.touches)
        t.deltaPosition = {};

    std::vector<PointerSample> samples;
    samples.swap(_pointerQueue);
    for (const PointerSample& p : samples) {
        const bool primary = p.pointerId == 0;
        if (!s.multiTouch && !primary) continue;
        auto it =
            std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == p.pointerId; });
        if (p.phase == PointerPhase::Down) {
            if (it == s.touches.end()) s.touches.push_back({p.pointerId, p.position, {}, PointerPhase::Down});
            if (primary) {
                s.buttonHeld = true;
                s.buttonDownFrame = s.frame;
            }
        } else if (it != s.touches.end()) {
            it->deltaPosition = it->deltaPosition + (p.position - it->position);
            it->position = p.position;
            it->phase = p.phase;
            if (primary && p.phase == PointerPhase::Up) {
                s.buttonHeld = false;
                s.buttonUpFrame = s.frame;
            }
        }
        if (primary) s.mouse = p.position;
        PointerEvents.Invoke(p);
    }
    samples.clear();
    if (_pointerQueue.empty()) _pointerQueue.swap(samples); // keep the capacity
}

} // namespace engine
