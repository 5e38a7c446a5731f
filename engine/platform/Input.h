// What the game reads of its input each frame: keys by name ("d", "s", "p", "space", "tab", "escape" — the device's
// back key), the pointer (mouse = one finger) and touches. The InputSystem fills it at the start of the frame's input
// phase from its sources (the window, a script) and hands pointer samples on to whoever listens (the UI events).
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PointerPhase : unsigned char
{
    Down,
    Move,
    Up
};

// Screen position in pixels, origin at the bottom-left corner.
struct PointerSample
{
    PointerPhase phase;
    int pointerId = 0;
    Vector2 position;
};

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

    // Pointer samples of this frame, in order, after the key and pointer state was updated.
    Event<const PointerSample&> PointerEvents;

    void RunPhase(FramePhase phase) override;

private:
    struct KeyEvent
    {
        std::string name;
        bool down;
    };
    std::vector<InputSource*> _sources;
    std::vector<PointerSample> _pointerQueue;
    std::vector<KeyEvent> _keyQueue;
    std::vector<std::string> _releaseNextFrame;
};

} // namespace engine
