/*
 * Samples queued by Push are drained in the Input phase by ProcessInput, and Handle turns each
 * into handler calls on game objects. It finds or creates the pointer's state, raycasts the UI at
 * the new position, then runs Press, Move or Release depending on the phase and on whether the
 * pointer is already down. Press fixes the targets, Move starts and continues a drag, and Release
 * ends both and clears the targets. Handlers receive the pointer's stored event data by reference,
 * so what they write there steers later steps. Targets are weak handles because a handler may
 * destroy objects.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kMultiClickSeconds = 0.3;
// Released pointers are remembered (for IsPointerOverUI) up to this many.
constexpr std::size_t kRememberedPointers = 16;

bool Receives(const Component& c)
{
    // A Behaviour answers with its own enabled state; other components have no such switch, so the
    // activity of their object decides.
    if (const Behaviour* b = c.AsBehaviour()) return b->IsActiveAndEnabled();
    return c.GetGameObject().ActiveInHierarchy();
}

template <class H> bool HasHandler(const GameObject& object)
{
    // A disabled handler does not count, so FindHandler walks past it to the parent.
    for (const auto& c : object.Components())
        if (ComponentCast<H>(*c) && Receives(*c)) return true;
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of kind H.
template <class H> GameObject* FindHandler(GameObject* start)
{
    for (GameObject* o = start; o; o = o->Parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

GameObject* FindDragHandler(GameObject* start)
{
    // One of the three drag interfaces is enough to become the drag target; Execute later skips
    // the kinds the object lacks.
    for (GameObject* o = start; o; o = o->Parent())
        if (HasHandler<IBeginDragHandler>(*o) || HasHandler<IDragHandler>(*o) || HasHandler<IEndDragHandler>(*o))
            return o;
    return nullptr;
}

// Calls every enabled handler of kind H on the target. Receivers are taken first as weak handles, so a handler that
// disables, destroys or adds components cannot break the loop; each is checked again just before its call. The
// first few are kept on the stack: an object rarely has more than one handler of a kind.
template <class H, class Call> void Execute(const Ref<GameObject>& target, const char* name, Call call)
{
    GameObject* object = target.Get();
    if (!object) return;
    constexpr std::size_t kInline = 8;
    Ref<Component> inlineReceivers[kInline];
    std::vector<Ref<Component>> moreReceivers;
    std::size_t count = 0;
    for (const auto& c : object->Components()) {
        // The receivers are fixed here: a component that is added or enabled by one of the calls
        // below misses this event.
        if (!ComponentCast<H>(*c) || !Receives(*c)) continue;
        // With ten receivers, 0 to 7 go into the array, and 8 and 9 become entries 0 and 1 of the
        // vector.
        if (count < kInline)
            inlineReceivers[count] = Ref<Component>(c.get());
        else
            moreReceivers.emplace_back(c.get());
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = (i < kInline ? inlineReceivers[i] : moreReceivers[i - kInline]).Get();
        if (!c || !Receives(*c)) continue;
        H* handler = ComponentCast<H>(*c);
        detail::Guarded(c, name, [&] { call(*handler); });
    }
}
} // namespace

EventSystem::EventSystem(Engine& engine) : _engine(engine)
{
    engine.AddToPhase(*this, FramePhase::Input);
}

void EventSystem::RunPhase(FramePhase phase)
{
    if (phase == FramePhase::Input) ProcessInput();
}

void EventSystem::OnShutdown()
{
    _queue.clear();
    _pointers.clear();
}

void EventSystem::ProcessInput()
{
    // Handlers may push more input; that waits in _queue for the next call.
    _processing.clear();
    // Push appends to _queue, so the vector being iterated below cannot reallocate under the loop.
    // Swapping also lets both vectors keep their capacity.
    _processing.swap(_queue);
    for (const PointerSample& input : _processing)
        Handle(input);
    _processing.clear();
    // Runs after the batch because erasing an entry inside the loop could leave Handle with a
    // dangling PointerState reference.
    ForgetOldPointers();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const
{
    return UiRaycaster::RaycastAll(screen);
}

bool EventSystem::IsPointerOverUI(int pointerId) const
{
    const PointerEventData* data = PointerData(pointerId);
    if (!data) return false;
    // Raycasts again instead of reading pointerCurrentRaycast, so UI that moved or appeared since
    // the last sample is taken into account.
    UiRaycaster::RaycastAll(data->position, _queryHits);
    return !_queryHits.empty();
}

bool EventSystem::IsPointerOverUI() const
{
    for (const auto& [id, state] : _pointers)
        if (state.pressed) {
            UiRaycaster::RaycastAll(state.data.position, _queryHits);
            if (!_queryHits.empty()) return true;
        }
    return false;
}

bool EventSystem::IsPointerPressed(int pointerId) const
{
    const auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.pressed;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const
{
    const auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second.data;
}

void EventSystem::UpdateHit(PointerState& state, Vector2 position)
{
    PointerEventData& data = state.data;
    // Must run once per sample, before position is overwritten: going from (100, 100) to (106,
    // 108) gives a delta of (6, 8), and a second call would give zero.
    data.delta = position - data.position;
    data.position = position;
    UiRaycaster::RaycastAll(position, _hits);
    // An empty result replaces the old hit, so a pointer that left the UI does not keep its last
    // object.
    data.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
    // A counter orders pointers by last use without relying on sample times; ForgetOldPointers
    // drops the lowest values first.
    state.lastUse = ++_useCounter;
}

void EventSystem::Handle(const PointerSample& input)
{
    auto it = _pointers.find(input.pointerId);
    if (it == _pointers.end()) {
        if (input.phase == PointerPhase::Up) return; // released without ever being seen
        it = _pointers.emplace(input.pointerId, PointerState{}).first;
        it->second.data.pointerId = input.pointerId;
        // Seeds the position so that UpdateHit computes a zero delta for the first sample.
        it->second.data.position = input.position;
    }
    PointerState& state = it->second;
    switch (input.phase) {
    case PointerPhase::Down:
        // A press without a release in between: the first press ends without a click.
        if (state.pressed) Release(state, input.time, false);
        // Comes after the old press is closed, so that its final events still carry the previous
        // position and hit.
        UpdateHit(state, input.position);
        Press(state, input);
        break;
    case PointerPhase::Move:
        UpdateHit(state, input.position);
        // Without a press only the position and the hit are updated; hovering sends no events.
        if (state.pressed) Move(state);
        break;
    case PointerPhase::Up:
        // The hit is refreshed first because Release looks for the click target under the point of
        // release.
        UpdateHit(state, input.position);
        if (state.pressed) Release(state, input.time, true);
        break;
    }
}

void EventSystem::Press(PointerState& state, const PointerSample& input)
{
    PointerEventData& data = state.data;
    // The jump from the pointer's previous position to the press is not drag motion.
    data.delta = Vector2::Zero();
    data.pressPosition = input.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.eligibleForClick = true;
    // Restored for each press. A down handler may clear it, and then the next Move starts the drag
    // at any distance.
    data.useDragThreshold = true;
    data.dragging = false;
    // Set before any handler runs, so IsPointerPressed is already true inside OnPointerDown.
    state.pressed = true;

    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    data.rawPointerPress = Ref<GameObject>(hit);
    Ref<GameObject> pressTarget(FindHandler<IPointerDownHandler>(hit));
    // The drag target is chosen before the down is delivered, from the same hierarchy the press saw.
    const Ref<GameObject> dragTarget(FindDragHandler(hit));
    Execute<IPointerDownHandler>(pressTarget, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a down handler the click handler takes the press, so a press-and-release still clicks.
    if (!pressTarget) pressTarget = Ref<GameObject>(FindHandler<IPointerClickHandler>(data.rawPointerPress.Get()));
    // Stored only after delivery, so down handlers do not yet find the new targets in data.
    data.pointerPress = pressTarget;
    data.pointerDrag = dragTarget;
}

void EventSystem::Move(PointerState& state)
{
    PointerEventData& data = state.data;
    if (data.pointerDrag && !data.dragging) {
        // A negative threshold counts as zero; squaring it directly would turn -10 into a distance
        // of 10. With 10, a move of (6, 8) gives 100 > 100 and does not start a drag, while (7, 8)
        // gives 113 and does.
        const float threshold = std::max(dragThreshold, 0.0f);
        const bool beyond =
            !data.useDragThreshold || (data.position - data.pressPosition).SqrMagnitude() > threshold * threshold;
        if (beyond) {
            // Another object took the drag: the pressed one is released now and cannot be clicked any more.
            if (data.pointerPress && !(data.pointerPress == data.pointerDrag)) {
                Execute<IPointerUpHandler>(data.pointerPress, "OnPointerUp",
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                data.eligibleForClick = false;
                // With pointerPress empty, Release does not send a second up. When one object is
                // both press and drag target this branch is skipped, and a release over it can
                // still click.
                data.pointerPress.Reset();
                data.rawPointerPress.Reset();
            }
            data.dragging = true;
            Execute<IBeginDragHandler>(data.pointerDrag, "OnBeginDrag",
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        }
    }
    // The sample that crosses the threshold delivers OnBeginDrag and then OnDrag, while a sample
    // without movement sends no OnDrag.
    if (data.dragging && !(data.delta == Vector2::Zero()))
        Execute<IDragHandler>(data.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerState& state, double time, bool allowClick)
{
    PointerEventData& data = state.data;
    // A copy, so the click goes to the object that got the up even if a handler changes
    // data.pointerPress.
    const Ref<GameObject> press = data.pointerPress;
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    // Searched after OnPointerUp, so changes made by that handler count. A click needs the press
    // target to be the nearest click handler under the release: a child that took the down inside
    // a clickable parent gives none.
    const Ref<GameObject> clickTarget(FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get()));
    if (allowClick && press && press == clickTarget && data.eligibleForClick) {
        // Counted per pointer, whichever object is clicked: clicks at 1.0, 1.2 and 1.6 seconds
        // count 1, 2 and 1, since the last gap of 0.4 is too long.
        data.clickCount = (data.clickCount > 0 && time - data.clickTime < kMultiClickSeconds) ? data.clickCount + 1 : 1;
        data.clickTime = time;
        Execute<IPointerClickHandler>(press, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });

    // Cleared only now, so the up, click and end-drag handlers still see the drag state and
    // targets. Position and click count stay for later queries and multi-clicks.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    state.pressed = false;
}

void EventSystem::ForgetOldPointers()
{
    std::size_t released = 0;
    for (const auto& [id, state] : _pointers)
        released += state.pressed ? 0 : 1;
    // With 20 released pointers the four least recently used go. Pressed ones are neither counted
    // nor erased, and since released is above zero here, oldest is found on each pass.
    while (released > kRememberedPointers) {
        auto oldest = _pointers.end();
        for (auto it = _pointers.begin(); it != _pointers.end(); ++it)
            if (!it->second.pressed && (oldest == _pointers.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        _pointers.erase(oldest);
        --released;
    }
}

} // namespace engine
