/*
 * Runs looping hand gestures as chains of callbacks: the end of one hand animation starts the next
 * step, and the last step starts the loop again. TutorialBase fixes the order of work in Play and
 * Stop, while the subclasses supply the gesture through OnPlay and OnStop. They share the hand
 * reference, the _animationActive flag that lets a loop go on, and the _wait tween for pauses. A
 * tutorial must be owned by a shared_ptr before Play, because the callbacks reach it through
 * Weak() and do nothing when that pointer is empty.
 */
#include "game/tutorial/GestureTutorials.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/tutorial/TutorialHandBehaviour.h"
#include "game/tutorial/TutorialResources.h"

namespace Talvex::Tutorial {

namespace {

// Skips empty functions. An action added to the list while this runs waits for the next call,
// because the loop walks the copy.
void RunAll(const std::vector<TutorialBase::Action>& actions)
{
    // A copy: an action may clear the list it came from.
    const std::vector<TutorialBase::Action> copy = actions;
    for (const auto& action : copy)
        if (action) action();
}

// Calls f with the tutorial as T while it lives and still animates.
template <class T, class F> std::function<void()> Guarded(std::weak_ptr<TutorialBase> weak, F f)
{
    // The locked pointer keeps the tutorial alive until f returns, even if f drops its last other
    // owner. Only lifetime is checked here, so callbacks test _animationActive themselves or call
    // a method that does. The cast is unchecked: T must be the tutorial's real class or a base of
    // it.
    return [weak = std::move(weak), f = std::move(f)] {
        if (auto self = std::static_pointer_cast<T>(weak.lock())) f(*self);
    };
}

engine::Tween Delay(float seconds, std::function<void()> then)
{
    // Unscaled time keeps the loops going while the game's time scale is 0.
    return engine::Tweens::DelayedCall(seconds, std::move(then), engine::TweenTime::Unscaled);
}

} // namespace

TutorialBase::TutorialBase()
{
    // Without resources the hand stays empty, and the gesture loops then return before their first
    // step.
    if (TutorialResources* resources = TutorialResources::Instance()) hand = resources->Hand();
}

TutorialTextBehaviour* TutorialBase::text() const
{
    TutorialResources* resources = TutorialResources::Instance();
    return resources ? resources->Text() : nullptr;
}

// The gesture is started before the onPlay actions run, so they see a tutorial that is already
// playing.
void TutorialBase::Play()
{
    _isPlaying = true;
    OnPlay();
    RunAll(onPlay);
}

void TutorialBase::Stop()
{
    // With no live TutorialResources, Stop returns before it changes anything: no callback runs
    // and Stopped is not raised.
    if (!TutorialResources::Instance()) return;
    _isPlaying = false;
    if (TutorialTextBehaviour* label = text()) {
        label->Hide();
        label->Dispose();
    }
    // Taken out of the member before they run, so a Stop called from inside one of these actions
    // finds an empty list and cannot run them twice.
    std::vector<Action> stops = std::move(onStop);
    onStop.clear();
    onPlay.clear();
    RunAll(stops);
    // Ends a pause between cycles that is still counting down, so it cannot start another cycle.
    _wait.Kill();
    OnStop();
    if (TutorialHandBehaviour* h = hand.Get()) h->Dispose();
    // Raised last, after the hand is disposed, so a listener that starts another tutorial on the
    // same hand does not have its pose reset by this one.
    Stopped.Invoke();
}

void TapTutorial::OnPlay()
{
    _tapDelay = 0.4f;
    _animationActive = true;
    Cycle();
}

// One cycle is press, onPointerDown, lift, onPointerUp, a pause of _tapDelay, then Cycle again.
// DoPointerDown takes two callbacks: the first carries this chain on, the second only runs onTap.
void TapTutorial::Cycle()
{
    TutorialHandBehaviour* h = hand.Get();
    if (!_animationActive || !h) return;
    h->Show(false);
    auto weak = Weak();
    h->DoPointerDown(
        Guarded<TapTutorial>(weak,
                             [](TapTutorial& self) {
                                 if (!self._animationActive) return;
                                 RunAll(self.onPointerDown);
                                 // Looked up again rather than captured, because the hand may have
                                 // been destroyed or replaced since the cycle began.
                                 TutorialHandBehaviour* h2 = self.hand.Get();
                                 if (!h2) return;
                                 h2->DoPointerUp(Guarded<TapTutorial>(self.Weak(), [](TapTutorial& s) {
                                     if (!s._animationActive) return;
                                     RunAll(s.onPointerUp);
                                     // Kept in _wait so that Stop can kill the pause.
                                     s._wait = Delay(s._tapDelay,
                                                     Guarded<TapTutorial>(s.Weak(), [](TapTutorial& t) { t.Cycle(); }));
                                 }));
                             }),
        Guarded<TapTutorial>(weak, [](TapTutorial& self) {
            if (self._animationActive) RunAll(self.onTap);
        }));
}

void TapTutorial::OnStop()
{
    // TutorialBase::Stop clears only onStop and onPlay, so the lists this class adds are emptied
    // here.
    onTap.clear();
    onPointerDown.clear();
    onPointerUp.clear();
    _animationActive = false;
    if (TutorialHandBehaviour* h = hand.Get()) h->Hide(true);
}

void ReleaseInputTutorial::OnPlay()
{
    _tapDelay = 0.4f;
    _animationActive = true;
    Cycle();
}

// Hides the hand when the release ends and keeps it hidden through the pause, so the next cycle
// shows it afresh.
void ReleaseInputTutorial::Cycle()
{
    TutorialHandBehaviour* h = hand.Get();
    if (!_animationActive || !h) return;
    h->Show(true);
    h->DoRelease(Guarded<ReleaseInputTutorial>(Weak(), [](ReleaseInputTutorial& self) {
        if (!self._animationActive) return;
        if (TutorialHandBehaviour* h2 = self.hand.Get()) h2->Hide(true);
        self._wait = Delay(self._tapDelay,
                           Guarded<ReleaseInputTutorial>(self.Weak(), [](ReleaseInputTutorial& s) { s.Cycle(); }));
    }));
}

void ReleaseInputTutorial::OnStop()
{
    _animationActive = false;
    if (TutorialHandBehaviour* h = hand.Get()) h->Hide(true);
}

void PointToTargetTutorial::OnPlay()
{
    _tapDelay = 0.4f;
    _animationActive = true;
    Cycle();
}

// Never hides the hand within the loop: it stays shown through the pause, and only OnStop hides
// it.
void PointToTargetTutorial::Cycle()
{
    TutorialHandBehaviour* h = hand.Get();
    if (!_animationActive || !h) return;
    h->Show(false);
    h->DoPoint(Guarded<PointToTargetTutorial>(Weak(), [](PointToTargetTutorial& self) {
        if (!self._animationActive) return;
        self._wait = Delay(self._tapDelay,
                           Guarded<PointToTargetTutorial>(self.Weak(), [](PointToTargetTutorial& s) { s.Cycle(); }));
    }));
}

void PointToTargetTutorial::OnStop()
{
    _animationActive = false;
    if (TutorialHandBehaviour* h = hand.Get()) h->Hide(true);
}

void UiDragTutorial::OnPlay()
{
    _animationActive = true;
    Pass();
}

void UiDragTutorial::Pass()
{
    TutorialHandBehaviour* h = hand.Get();
    // An empty path ends the pass here; front() below needs at least one point.
    if (!_animationActive || !h || _uiPath.empty()) return;
    h->SetUiPosition(_uiPath.front());
    h->Show(true);
    h->DoPointerDown(Guarded<UiDragTutorial>(Weak(), [](UiDragTutorial& self) {
        TutorialHandBehaviour* h2 = self.hand.Get();
        if (!self._animationActive || !h2) return;
        h2->MoveAlong(self._uiPath, Speed, Guarded<UiDragTutorial>(self.Weak(), [](UiDragTutorial& s) {
                          TutorialHandBehaviour* h3 = s.hand.Get();
                          if (!s._animationActive || !h3) return;
                          // Hiding starts together with the lift, and the next pass follows the
                          // end of the lift with no pause between. At 200 px/s a 600 px path takes
                          // 3 seconds to travel.
                          h3->Hide(false);
                          h3->DoPointerUp(Guarded<UiDragTutorial>(s.Weak(), [](UiDragTutorial& t) { t.Pass(); }));
                      }));
    }));
}

void UiDragTutorial::OnStop()
{
    _animationActive = false;
    if (TutorialHandBehaviour* h = hand.Get()) h->StopMove();
}

WorldDragTutorial::WorldDragTutorial(std::vector<engine::Vector3> worldPath) : _worldPositions(std::move(worldPath))
{
    // World positions are projected only this once, so later camera movement does not shift the
    // path; the constructor from transforms projects again on each pass.
    Project();
    if (TutorialHandBehaviour* h = hand.Get(); h && !_uiPositionPath.empty()) h->SetUiPosition(_uiPositionPath.front());
}

// _fromTransforms is set in the initializer because Project, called in the body, reads it to
// choose its source.
WorldDragTutorial::WorldDragTutorial(std::vector<engine::Transform*> worldPath) : _fromTransforms(true)
{
    _worldPointPath.assign(worldPath.begin(), worldPath.end());
    Project();
    if (TutorialHandBehaviour* h = hand.Get(); h && !_uiPositionPath.empty()) h->SetUiPosition(_uiPositionPath.front());
}

void WorldDragTutorial::Project()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (_fromTransforms) {
        // Both lists are rebuilt from empty, since this runs once per pass and the points would
        // otherwise pile up.
        _worldPositions.clear();
        // A missing transform stands at the origin.
        for (const auto& ref : _worldPointPath)
            _worldPositions.push_back(ref ? ref->Position() : engine::Vector3{});
    }
    _uiPositionPath.clear();
    for (const engine::Vector3& p : _worldPositions) {
        // Without a main camera the world x and y are used as screen coordinates: (3, 4, 5)
        // becomes (3, 4).
        const engine::Vector3 s = camera ? camera->WorldToScreenPoint(p) : p;
        _uiPositionPath.push_back({s.x, s.y});
    }
}

void WorldDragTutorial::OnPlay()
{
    _animationActive = true;
    Pass();
}

void WorldDragTutorial::Pass()
{
    // Picks up moved transforms and a moved camera before the hand is placed at the start of the
    // path.
    if (_fromTransforms) Project();
    TutorialHandBehaviour* h = hand.Get();
    if (!_animationActive || !h || _uiPositionPath.empty()) return;
    h->SetUiPosition(_uiPositionPath.front());
    h->Show(true);
    h->DoPointerDown(Guarded<WorldDragTutorial>(Weak(), [](WorldDragTutorial& self) {
        TutorialHandBehaviour* h2 = self.hand.Get();
        if (!self._animationActive || !h2) return;
        h2->MoveAlong(self._uiPositionPath, Speed, Guarded<WorldDragTutorial>(self.Weak(), [](WorldDragTutorial& s) {
                          TutorialHandBehaviour* h3 = s.hand.Get();
                          if (!s._animationActive || !h3) return;
                          // Unlike UiDragTutorial, the hand is hidden only after the lift has
                          // finished, just before the next pass.
                          h3->DoPointerUp(Guarded<WorldDragTutorial>(s.Weak(), [](WorldDragTutorial& t) {
                              if (TutorialHandBehaviour* h4 = t.hand.Get()) h4->Hide(true);
                              t.Pass();
                          }));
                      }));
    }));
}

void WorldDragTutorial::OnStop()
{
    _animationActive = false;
    if (TutorialHandBehaviour* h = hand.Get()) h->StopMove();
}

// The centre is the midpoint: (100, 300) and (500, 300) give (300, 300), where the hand waits for
// its press.
SwerveTutorial::SwerveTutorial(engine::Vector2 left, engine::Vector2 right)
    : _leftPoint(left), _rightPoint(right), _center((left + right) * 0.5f)
{
    if (TutorialHandBehaviour* h = hand.Get()) h->SetUiPosition(_center);
}

// There is no cycle method here: after the press, the hand's Swerve repeats by itself and takes no
// completion callback.
void SwerveTutorial::OnPlay()
{
    _animationActive = true;
    TutorialHandBehaviour* h = hand.Get();
    if (!h) return;
    h->Show(true);
    h->DoPointerDown(Guarded<SwerveTutorial>(Weak(), [](SwerveTutorial& self) {
        if (TutorialHandBehaviour* h2 = self.hand.Get(); h2 && self._animationActive)
            h2->Swerve(self._leftPoint, self._rightPoint, Speed);
    }));
}

void SwerveTutorial::OnStop()
{
    _animationActive = false;
    // Clearing the flag only keeps a swerve from starting after the press; one already under way
    // has to be stopped on the hand.
    if (TutorialHandBehaviour* h = hand.Get()) h->StopMove();
}

} // namespace Talvex::Tutorial
