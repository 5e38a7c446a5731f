/*
 * Raises UI elements in the canvas sorting order and puts them back later. A request looks in a
 * per-engine map keyed by the element's packed handle: a known element has its worker applied
 * again, an unknown one goes through a delayed call to Lift. Lift records the canvas state,
 * overrides it and stores the worker, which the reset paths use to undo the change before they
 * drop it.
 */
#include "game/tutorial/SortingOrderUtility.h"

#include "engine/core/EngineLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/utilities/CoroutineController.h"

#include <cstdint>
#include <map>

namespace Talvex::Tutorial {

namespace {

// One lifted element: what it had before, so that the reset gives it back.
struct SortingOrderWorker
{
    engine::Ref<engine::RectTransform> rect;
    int sortingOrder = 0;
    engine::Ref<engine::Canvas> canvas;
    bool hasCanvas = false;
    bool oldOverrideSorting = false;
    int oldSortingOrder = 0;

    void Apply() const
    {
        if (engine::Canvas* c = canvas.Get()) {
            c->overrideSorting = true;
            c->sortingOrder = sortingOrder;
        }
    }
    void Reset() const
    {
        engine::Canvas* c = canvas.Get();
        if (!c) return;
        // A canvas added by the lift is destroyed; one the element already had gets its two saved
        // fields back, say order 3 after a lift to 16.
        if (!hasCanvas) {
            c->GetGameObject().GetScene().Destroy(*c);
            return;
        }
        c->overrideSorting = oldOverrideSorting;
        c->sortingOrder = oldSortingOrder;
    }
};

struct Workers
{
    std::map<std::uint64_t, SortingOrderWorker> byRect;
};

Workers& Map()
{
    return engine::EngineLocal<Workers>::Get();
}

void Lift(engine::Ref<engine::RectTransform> ref, int order)
{
    engine::RectTransform* rect = ref.Get();
    if (!rect) return;
    Workers& workers = Map();
    // Two requests made before the first lift both arrive here. The second finds the entry and
    // stops, because recording again would save the lifted values as the old ones.
    if (auto it = workers.byRect.find(rect->Handle().Packed()); it != workers.byRect.end()) {
        it->second.Apply();
        return;
    }
    SortingOrderWorker worker;
    worker.rect = ref;
    worker.sortingOrder = order;
    engine::GameObject& object = rect->GetGameObject();
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    worker.hasCanvas = canvas != nullptr;
    // Must be read before Apply overwrites both fields.
    if (canvas) {
        worker.oldOverrideSorting = canvas->overrideSorting;
        worker.oldSortingOrder = canvas->sortingOrder;
    } else {
        canvas = &object.AddComponent<engine::Canvas>();
    }
    worker.canvas = canvas;
    worker.Apply();
    workers.byRect.emplace(rect->Handle().Packed(), worker);
}

} // namespace

void SortingOrderUtility::ChangeSortingOrder(engine::RectTransform& rect, int order)
{
    Workers& workers = Map();
    if (auto it = workers.byRect.find(rect.Handle().Packed()); it != workers.byRect.end()) {
        it->second.Apply();
        return;
    }
    // The callback outlives this call, so it holds a Ref that Lift checks again.
    engine::Ref<engine::RectTransform> ref(rect);
    ZephonCoroutine::CoroutineController::DoAfterFixedUpdate([ref, order] { Lift(ref, order); }, {},
                                                             ZephonCoroutine::WaitClock::RealTime);
}

void SortingOrderUtility::ResetSortingOrder(engine::RectTransform& rect)
{
    Workers& workers = Map();
    auto it = workers.byRect.find(rect.Handle().Packed());
    if (it == workers.byRect.end()) return;
    it->second.Reset();
    workers.byRect.erase(it);
}

void SortingOrderUtility::ReleaseAll()
{
    Workers& workers = Map();
    for (const auto& [handle, worker] : workers.byRect)
        worker.Reset();
    workers.byRect.clear();
}

bool SortingOrderUtility::IsLifted(const engine::RectTransform& rect)
{
    return Map().byRect.count(rect.Handle().Packed()) > 0;
}

} // namespace Talvex::Tutorial
