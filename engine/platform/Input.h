// What the game reads of its input each frame: keys by name ("d", "s", "p", "space", "tab", "escape" — the device's
// back key), the pointer (mouse = one finger) and touches. The InputSystem of the engine owns that state and fills it
// at the start of the frame's input phase from its sources (the window, a script), then hands the pointer samples on
// to whoever listens (the UI events). `Input` is the static facade over the current engine's InputSystem.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/PointerSample.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Touch
{
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    PointerPhase phase = PointerPhase::Move;
};

class Input
{
public:
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static int TouchCount();
    static Touch GetTouch(int index);
    // Off (the default, and what the game wants): only finger 0 counts, for the touches and for the UI; other
    // fingers' samples are dropped before anyone sees them.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

class InputSource
{
public:
    virtual ~InputSource() = default;
    // Called once a frame at the start of the input phase; queues what happened since the last call.
    virtual void Poll(class InputSystem& input) = 0;
};

class InputSystem final : public EngineSystem
{
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    static InputSystem& Current() { return Engine::Current().GetSystem<InputSystem>(); }

    void AddSource(InputSource& source);
    void RemoveSource(InputSource& source);
    void QueuePointer(PointerSample sample);
    // A key press lasts until the matching release; QueueKeyTap presses now and releases next frame.
    void QueueKey(std::string_view name, bool down);
    void QueueKeyTap(std::string_view name);

    // Pointer samples of this frame, in order, stamped with the unscaled time, after the key and pointer state was
    // updated. With multi-touch off only finger 0's samples come here.
    Event<const PointerSample&> PointerEvents;

    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return _mouse; }
    const std::vector<Touch>& Touches() const { return _touches; }
    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    void RunPhase(FramePhase phase) override;

private:
    struct KeyEvent
    {
        std::string name;
        bool down;
    };
    struct KeyState
    {
        std::string name;
        bool held = false;
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
    };
    KeyState& Key(std::string_view name);
    const KeyState* FindKey(std::string_view name) const;

    std::vector<InputSource*> _sources;
    std::vector<PointerSample> _pointerQueue;
    std::vector<PointerSample> _delivering;
    std::vector<KeyEvent> _keyQueue;
    std::vector<std::string> _releaseNextFrame;

    std::vector<KeyState> _keys;
    bool _buttonHeld = false;
    std::int64_t _buttonDownFrame = -1;
    std::int64_t _buttonUpFrame = -1;
    Vector2 _mouse;
    std::vector<Touch> _touches;
    bool _multiTouch = false;
    std::int64_t _frame = 0;
};

} // namespace engine
