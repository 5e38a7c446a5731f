// Turns queued pointer samples into UI events, in the Input phase of each frame. The input system (through the
// bridge) or a test pushes PointerSamples; each raycasts the UI and sends down/up/click/begin-drag/drag/end-drag to
// handler interfaces (PointerHandlers.h); every finger pushed counts (which fingers reach the UI is the input
// system's multi-touch switch). Inputs pushed while events are being delivered wait for the next frame. One per engine:
// reach it with Engine::GetSystem<EventSystem>() or EventSystem::Current().
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/PointerSample.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class EventSystem final : public EngineSystem
{
public:
    explicit EventSystem(Engine& engine);

    static EventSystem& Current() { return Engine::Current().GetSystem<EventSystem>(); }

    // A drag begins once the pointer is more than this many pixels from where it was pressed.
    float dragThreshold = 10.0f;

    void Push(const PointerSample& input) { _queue.push_back(input); }
    std::size_t PendingInputCount() const { return _queue.size(); }
    // Delivers everything queued so far; the Input phase calls it.
    void ProcessInput();

    // Every UI element under the point, topmost first (lays the canvases out first).
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // Whether the pointer's last known position is over a raycast target now.
    bool IsPointerOverUI(int pointerId) const;
    // Whether any pressed pointer is over a raycast target now (a released one is not "on" anything).
    bool IsPointerOverUI() const;
    bool IsPointerPressed(int pointerId) const;
    // The pointer's current event data; null for a pointer never seen.
    const PointerEventData* PointerData(int pointerId) const;

    void RunPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    struct PointerState
    {
        PointerEventData data;
        bool pressed = false;
        std::uint64_t lastUse = 0;
    };

    void Handle(const PointerSample& input);
    void Press(PointerState& state, const PointerSample& input);
    void Move(PointerState& state);
    void Release(PointerState& state, double time, bool allowClick);
    void UpdateHit(PointerState& state, Vector2 position);
    void ForgetOldPointers();

    Engine& _engine;
    std::vector<PointerSample> _queue;
    std::vector<PointerSample> _processing;
    std::map<int, PointerState> _pointers; // node-based: handlers get a reference into it that stays valid
    std::vector<RaycastResult> _hits;
    mutable std::vector<RaycastResult> _queryHits; // reused by the const queries
    std::uint64_t _useCounter = 0;
};

} // namespace engine
