// A clickable control: a press and a release on the button (the release over it) raise onClick, when the button is
// interactable and no canvas group above forbids interaction. It takes the press even when not interactable, so
// the click does not fall through to what is behind or above it in the hierarchy. Needs a raycast-target graphic on
// its object (or below it) to be hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ListenerSet.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>

namespace engine {

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler
{
public:
    bool interactable = true;
    // Subscribe for a scoped listener; AddListener for one the button keeps until removed.
    Event<> onClick;

    ListenerId AddListener(std::function<void()> listener) { return _listeners.Add(onClick, std::move(listener)); }
    // Skipped once owner is destroyed, so a listener capturing owner never runs on a dead object.
    ListenerId AddListener(Object& owner, std::function<void()> listener)
    {
        return _listeners.Add(onClick, owner, std::move(listener));
    }
    bool RemoveListener(ListenerId id) { return _listeners.Remove(id); }
    // Removes what AddListener added; Subscribe'd listeners belong to their subscriptions.
    void RemoveAllListeners() { _listeners.Clear(); }
    std::size_t ListenerCount() const { return _listeners.Count(); }

    // Raised after any button of the current game raises onClick (the game's button tick listens here).
    static Event<Button&>& AnyClicked();

    bool IsInteractable() const;
    // Between a press on the button and its release.
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void OnDisable() override { _pressed = false; }

    ListenerSet<> _listeners;
    bool _pressed = false;
};

} // namespace engine
