/*
 * Starts gesture tutorials and keeps track of the one that is running. Each factory creates a
 * tutorial, places the hand where the gesture needs it, and passes the object through Played to
 * Play. Play stores it in the per-engine state and subscribes to its Stopped event, which clears
 * that state again. StopActiveTutorial reaches the same empty state from outside.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/core/EngineLocal.h"
#include "engine/core/Transform.h"
#include "game/tutorial/TutorialHandBehaviour.h"

namespace Talvex::Tutorial {

namespace {

// Both members are set together and cleared together; a null tutorial means that nothing is
// playing.
struct ActiveState
{
    std::shared_ptr<ITutorial> tutorial;
    engine::Subscription stopped;
};

ActiveState& State()
{
    return engine::EngineLocal<ActiveState>::Get();
}

// Lets a factory hand back the concrete type, although Play works on the base interface.
template <class T> std::shared_ptr<T> Played(std::shared_ptr<T> tutorial)
{
    TutorialController::Play(tutorial);
    return tutorial;
}

// The hand at a UI element, turned like it, not following it.
template <class T> std::shared_ptr<T> AtElement(engine::Transform& element)
{
    auto tutorial = std::make_shared<T>();
    if (TutorialHandBehaviour* hand = tutorial->hand.Get()) {
        // Used for its first placement, which also refreshes the element's layout; following is
        // switched off right after.
        hand->FollowToUiPoint(element);
        hand->ToggleFollowing(false);
        // Turns the pivot and not the hand's root, so the labels that hang on the root stay
        // upright.
        if (engine::Transform* pivot = hand->RotationPivot()) pivot->SetRotation(element.Rotation());
    }
    return tutorial;
}

template <class T> std::shared_ptr<T> AtPosition(engine::Vector2 position)
{
    auto tutorial = std::make_shared<T>();
    if (TutorialHandBehaviour* hand = tutorial->hand.Get()) hand->SetUiPosition(position);
    return tutorial;
}

template <class T> std::shared_ptr<T> FollowingWorld(engine::Vector3 position)
{
    auto tutorial = std::make_shared<T>();
    // Following stays on, so the hand keeps to the projected point when the camera moves.
    if (TutorialHandBehaviour* hand = tutorial->hand.Get()) hand->FollowToWorldPoint(position);
    return tutorial;
}

} // namespace

void TutorialController::Play(const std::shared_ptr<ITutorial>& tutorial)
{
    ActiveState& state = State();
    // Checked before Play is called, so a refused tutorial never starts its gesture.
    if (!tutorial || state.tutorial) return;
    tutorial->Play();
    // The callback is held by the tutorial's own event. A shared pointer in it would make the
    // tutorial keep itself alive.
    std::weak_ptr<ITutorial> weak = tutorial;
    state.stopped = tutorial->Stopped.Subscribe([weak] {
        ActiveState& s = State();
        // Only the tutorial that is still recorded may clear the state; a late signal from an
        // earlier one must not remove its successor.
        if (s.tutorial && s.tutorial == weak.lock()) {
            s.stopped.Reset();
            s.tutorial.reset();
        }
    });
    state.tutorial = tutorial;
}

void TutorialController::StopActiveTutorial()
{
    ActiveState& state = State();
    if (!state.tutorial) return;
    // Stop may raise Stopped, whose callback drops the state's pointer. This copy keeps the object
    // alive until Stop has returned.
    std::shared_ptr<ITutorial> active = state.tutorial;
    active->Stop();
    // Already empty if the callback ran; otherwise these two lines do the clearing.
    state.stopped.Reset();
    state.tutorial.reset();
}

bool TutorialController::IsTutorialActive()
{
    return State().tutorial != nullptr;
}

std::shared_ptr<ITutorial> TutorialController::ActiveTutorial()
{
    return State().tutorial;
}

std::shared_ptr<UiTapTutorial> TutorialController::PlayUiTapTutorial(engine::Vector2 position)
{
    return Played(AtPosition<UiTapTutorial>(position));
}

std::shared_ptr<UiTapTutorial> TutorialController::PlayUiTapTutorial(engine::Transform& element)
{
    return Played(AtElement<UiTapTutorial>(element));
}

std::shared_ptr<UiReleaseInputTutorial> TutorialController::PlayUiReleaseInputTutorial(engine::Vector2 position)
{
    return Played(AtPosition<UiReleaseInputTutorial>(position));
}

std::shared_ptr<UiReleaseInputTutorial> TutorialController::PlayUiReleaseInputTutorial(engine::Transform& element)
{
    return Played(AtElement<UiReleaseInputTutorial>(element));
}

std::shared_ptr<WorldTapTutorial> TutorialController::PlayWorldTapTutorial(engine::Vector3 position)
{
    return Played(FollowingWorld<WorldTapTutorial>(position));
}

std::shared_ptr<WorldTapTutorial> TutorialController::PlayWorldTapTutorial(const engine::Transform& transform)
{
    return Played(FollowingWorld<WorldTapTutorial>(transform.Position()));
}

std::shared_ptr<UiDragTutorial> TutorialController::PlayUiDragTutorial(std::vector<engine::Vector2> uiPath)
{
    return Played(std::make_shared<UiDragTutorial>(std::move(uiPath)));
}

std::shared_ptr<WorldDragTutorial> TutorialController::PlayWorldDragTutorial(std::vector<engine::Vector3> worldPath)
{
    return Played(std::make_shared<WorldDragTutorial>(std::move(worldPath)));
}

std::shared_ptr<WorldDragTutorial> TutorialController::PlayWorldDragTutorial(std::vector<engine::Transform*> worldPath)
{
    return Played(std::make_shared<WorldDragTutorial>(std::move(worldPath)));
}

std::shared_ptr<PointToUiTargetTutorial> TutorialController::PlayPointToUiTargetTutorial(engine::Transform& rect)
{
    auto tutorial = std::make_shared<PointToUiTargetTutorial>();
    if (TutorialHandBehaviour* hand = tutorial->hand.Get()) {
        if (engine::Transform* pivot = hand->RotationPivot()) pivot->SetRotation(rect.Rotation());
        // Unlike AtElement, following is left on here, so LateUpdate keeps copying the target's
        // position.
        hand->FollowToUiPoint(rect);
    }
    return Played(tutorial);
}

std::shared_ptr<PointToWorldTargetTutorial>
TutorialController::PlayPointToWorldTargetTutorial(const engine::Transform& target)
{
    return Played(FollowingWorld<PointToWorldTargetTutorial>(target.Position()));
}

std::shared_ptr<SwerveTutorial> TutorialController::PlaySwerveTutorial(engine::Vector2 left, engine::Vector2 right)
{
    return Played(std::make_shared<SwerveTutorial>(left, right));
}

} // namespace Talvex::Tutorial
