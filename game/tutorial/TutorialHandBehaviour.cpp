/*
 * Animates the tutorial hand: it shows and hides it, presses, releases, points, moves it along
 * paths and keeps it on a followed target. Awake stores the resting pose, and the gestures and
 * Dispose return to it. Tap, point and move each have a tween handle, which is killed before a new
 * gesture of that kind starts. The tweens set here run on unscaled time, so slowing or pausing
 * game time does not stop them. Popup events raise the canvas order and lower it again after a
 * delay.
 */
#include "game/tutorial/TutorialHandBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PopupManager.h"

#include <cmath>

namespace Talvex::Tutorial {

namespace {

using engine::Ease;
using engine::TweenTime;
using engine::Vector2;
using engine::Vector3;

// The hand's position is treated as screen pixels, so depth is always zero.
Vector3 OnScreen(Vector2 p)
{
    return {p.x, p.y, 0.0f};
}

// Sums the way from the start to the first point and then from point to point. From (0, 0) through
// (300, 0) to (300, 400) it gives 300 + 400 = 700. An empty path gives 0.
float PathLength(Vector2 from, const std::vector<Vector2>& path)
{
    float length = 0.0f;
    for (const Vector2& p : path) {
        length += (p - from).Magnitude();
        from = p;
    }
    return length;
}

void FadeImage(engine::Image* image, float alpha, float duration, std::function<void()> onComplete)
{
    if (!image) {
        // Without an image there is nothing to fade, but the callback still runs, so a chain of
        // steps waiting on it goes on.
        if (onComplete) onComplete();
        return;
    }
    // The getter and setter run on later frames, so they check a Ref instead of keeping the raw
    // pointer.
    engine::Ref<engine::Image> ref(image);
    engine::Tweens::Fade(
        engine::Ref<engine::Object>(image), [ref] { return ref ? ref->color : engine::Color(); },
        [ref](engine::Color c) {
            if (ref) ref->color = c;
        },
        alpha, duration)
        .SetUpdate(TweenTime::Unscaled)
        .OnComplete(std::move(onComplete));
}

void SetAlpha(engine::Image* image, float alpha)
{
    if (image) image->color.a = alpha;
}

} // namespace

void TutorialHandBehaviour::Configure(const Parts& parts)
{
    _pivot = parts.pivot;
    _rotationPivot = parts.rotationPivot;
    _center = parts.center;
    _tapIcon = parts.tapIcon;
    _handImage = parts.handImage;
    _pointerDownTarget = parts.pointerDownTarget;
    _pointTarget = parts.pointTarget;
    // A second Configure replaces the labels; without this, slots missing from the new parts would
    // keep their old ones.
    _texts.clear();
    for (const auto& [slot, label] : parts.texts)
        _texts[slot] = label;
    _canvas = parts.canvas;
    _camera = parts.camera;
}

// Records the pose that the gestures return to. It reads the parts, so Configure has to come
// first, and it must see them at rest: values taken in mid-gesture would become the new resting
// pose.
void TutorialHandBehaviour::Awake()
{
    if (engine::Transform* pivot = _pivot.Get()) {
        _initialScale = pivot->LocalScale();
        _initialPivotLocalRotation = pivot->LocalRotation();
    }
    if (engine::Transform* center = _center.Get()) {
        _initialLocalPosition = center->LocalPosition();
        _initialCenterLocalRotation = center->LocalRotation();
    }
    _initialRotation = GetTransform().Rotation();
    if (engine::Transform* content = _rotationPivot.Get()) _initialContentRotation = content->LocalRotation();
    // The order to return to after a popup comes from the canvas itself, so it is whatever the
    // builder gave it.
    if (engine::Canvas* canvas = _canvas.Get()) _sortOrderDefault = canvas->sortingOrder;
    // Both images start transparent, so IsShown is false until Show is called.
    SetAlpha(_tapIcon.Get(), 0.0f);
    SetAlpha(_handImage.Get(), 0.0f);
}

void TutorialHandBehaviour::OnEnable()
{
    RegisterPopupEvents();
}

// Again at the start: the popup manager may be built after the hand.
void TutorialHandBehaviour::Start()
{
    RegisterPopupEvents();
}

void TutorialHandBehaviour::RegisterPopupEvents()
{
    // OnEnable and Start both come here, and the flag keeps the handlers from being subscribed
    // twice. It is set only once a popup manager is found, so the call from Start can still
    // succeed after OnEnable found none.
    if (_isRegisteredEvents) return;
    ZephonNavigation::PopupManager* popups = ZephonNavigation::Nav::Popup();
    if (!popups) return;
    _isRegisteredEvents = true;
    _popupOpening = popups->Opening.Subscribe([this](const std::string&) { ChangeSortOrder(SortOrderTutorial); });
    _popupClosed = popups->Closed.Subscribe([this](const std::string&) { ResetSortOrderLater(); });
}

void TutorialHandBehaviour::OnDisable()
{
    _popupOpening.Reset();
    _popupClosed.Reset();
    // Cleared so that the next OnEnable subscribes again.
    _isRegisteredEvents = false;
}

void TutorialHandBehaviour::ResetSortOrderLater()
{
    // Only the latest close counts: when two popups close in quick succession, the second restarts
    // the delay.
    _sortOrderChangeDelayTween.Kill();
    engine::Ref<TutorialHandBehaviour> self(this);
    _sortOrderChangeDelayTween = engine::Tweens::DelayedCall(SortOrderResetDelay, [self] {
        if (!self) return;
        ZephonNavigation::PopupManager* popups = ZephonNavigation::Nav::Popup();
        // Checked when the delay ends, not when the popup closed, so another popup that is open by
        // then keeps the hand at its raised order.
        if (!popups || !popups->ActiveView()) self->ChangeSortOrder(self->_sortOrderDefault);
    });
}

void TutorialHandBehaviour::LateUpdate()
{
    if (!_followingEnabled) return;
    // Projected again on each update, because the screen position of a fixed world point changes
    // with the camera.
    if (_followWorldPoint) SetWorldPosition(_followingWorldPosition);
    // Applied last: with both flags the UI element wins.
    if (_followUiPoint)
        if (const engine::Transform* element = _followingUiPoint.Get()) GetTransform().SetPosition(element->Position());
}

void TutorialHandBehaviour::SetUiPosition(Vector2 point)
{
    GetTransform().SetPosition(OnScreen(point));
}

Vector2 TutorialHandBehaviour::UiPosition() const
{
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

// Uses the configured camera or else the main one, and drops the projected depth. With no camera
// the hand stays where it is.
void TutorialHandBehaviour::SetWorldPosition(Vector3 point)
{
    const engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main();
    if (!camera) return;
    const Vector3 projected = camera->WorldToScreenPoint(point);
    SetUiPosition({projected.x, projected.y});
}

void TutorialHandBehaviour::FollowToWorldPoint(Vector3 position)
{
    _followingWorldPosition = position;
    _followingEnabled = true;
    _followWorldPoint = true;
    // Placed at once as well, so the hand does not wait for the next LateUpdate at its old
    // position.
    SetWorldPosition(position);
}

void TutorialHandBehaviour::FollowToWorldPoint(const engine::Transform& transform)
{
    FollowToWorldPoint(transform.Position());
}

void TutorialHandBehaviour::FollowToUiPoint(engine::Transform& element)
{
    // An element shown this frame may not have been laid out yet.
    if (const auto* rect = element.GetGameObject().GetComponent<engine::RectTransform>()) rect->RefreshChain();
    _followingEnabled = true;
    _followingUiPoint = &element;
    _followUiPoint = true;
    GetTransform().SetPosition(element.Position());
}

void TutorialHandBehaviour::Show(bool instant, Action onShown)
{
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    engine::Image* image = _handImage.Get();
    // A fade that is still running would write to the same colour, so it is ended before the new
    // one starts.
    if (image) engine::Tweens::KillTweensOf(image);
    if (instant) {
        if (image) image->color = engine::Color(1, 1, 1, 1);
        if (onShown) onShown();
        return;
    }
    FadeImage(image, 1.0f, 1.0f, std::move(onShown));
}

// Fades the tap icon in 0.4 s and the hand in 0.6 s, and reports back with the longer one. The
// object itself stays active; being hidden means having zero alpha.
void TutorialHandBehaviour::Hide(bool instant, Action onHide)
{
    SetTapIconAlpha(0.0f, instant ? 0.0f : 0.4f);
    engine::Image* image = _handImage.Get();
    if (image) engine::Tweens::KillTweensOf(image);
    if (instant) {
        SetAlpha(image, 0.0f);
        if (onHide) onHide();
        return;
    }
    FadeImage(image, 0.0f, 0.6f, std::move(onHide));
}

// Any alpha above zero counts, so a hand in the middle of a fade is already, or still, shown.
bool TutorialHandBehaviour::IsShown() const
{
    const engine::Image* image = _handImage.Get();
    return GetGameObject().ActiveInHierarchy() && image && image->color.a > 0.0f;
}

void TutorialHandBehaviour::SetTapIconAlpha(float alpha, float duration)
{
    engine::Image* icon = _tapIcon.Get();
    if (!icon) return;
    engine::Tweens::KillTweensOf(icon);
    // A zero duration writes the alpha directly, so it holds as soon as the call returns.
    if (duration <= 0.0f)
        SetAlpha(icon, alpha);
    else
        FadeImage(icon, alpha, duration, {});
}

// Presses in two stages. Center moves and tilts to the pressed pose in 0.4 s; then onStartClick
// runs, the tap icon fades in and a 0.5 s wobble begins. onComplete follows the wobble at about
// 0.4 + 0.5 = 0.9 s, which is also how long the pivot takes to shrink to 90 % of its resting size.
void TutorialHandBehaviour::DoPointerDown(Action onComplete, Action onStartClick)
{
    _tapSequence.Kill();
    engine::Transform* pivot = _pivot.Get();
    engine::Transform* center = _center.Get();
    const engine::Transform* target = _pointerDownTarget.Get();
    if (!pivot || !center || !target) {
        // With a part missing there is no animation, but both callbacks still run, in their usual
        // order.
        if (onStartClick) onStartClick();
        if (onComplete) onComplete();
        return;
    }
    // The callbacks run after this method has returned and may outlast the hand, so they hold a
    // Ref and check it.
    engine::Ref<TutorialHandBehaviour> self(this);
    engine::Tween rotation = engine::Tweens::LocalRotateQuaternion(center, target->LocalRotation(), 0.4f)
                                 .SetEase(Ease::InCubic)
                                 .OnComplete([self, onComplete, onStartClick] {
                                     if (!self) return;
                                     if (onStartClick) onStartClick();
                                     self->SetTapIconAlpha(1.0f, 0.4f);
                                     engine::Tweens::PunchRotation(self->_pivot, {0, 0, 3}, 0.5f, 2, 1.0f)
                                         .SetEase(Ease::Linear)
                                         .SetUpdate(TweenTime::Unscaled)
                                         .OnComplete(onComplete);
                                 });
    _tapSequence = engine::Tweens::Sequence()
                       .Join(engine::Tweens::Scale(pivot, _initialScale * 0.9f, 0.9f).SetEase(Ease::OutQuad))
                       .Join(rotation)
                       .Join(engine::Tweens::LocalMove(center, target->LocalPosition(), 0.4f).SetEase(Ease::InQuad))
                       .SetUpdate(TweenTime::Unscaled)
                       .SetTarget(engine::Ref<engine::Object>(pivot));
}

void TutorialHandBehaviour::DoPointerUp(Action onComplete)
{
    // Ends a press that is still running, which would otherwise drive the same transforms against
    // the release.
    _tapSequence.Kill();
    SetTapIconAlpha(0.0f, 0.4f);
    engine::Transform* pivot = _pivot.Get();
    engine::Transform* center = _center.Get();
    if (!pivot || !center) {
        if (onComplete) onComplete();
        return;
    }
    // Three tweens of 0.3 s run side by side back to the pose saved in Awake. The callback hangs
    // on the move and, as all have the same length, comes when the pose is restored.
    _tapSequence =
        engine::Tweens::Sequence()
            .Join(engine::Tweens::LocalMove(center, _initialLocalPosition, 0.3f)
                      .SetEase(Ease::OutQuad)
                      .OnComplete(std::move(onComplete)))
            .Join(
                engine::Tweens::LocalRotateQuaternion(center, _initialCenterLocalRotation, 0.3f).SetEase(Ease::OutQuad))
            .Join(engine::Tweens::Scale(pivot, _initialScale, 0.3f).SetEase(Ease::OutQuad))
            .SetUpdate(TweenTime::Unscaled)
            .SetTarget(engine::Ref<engine::Object>(pivot));
}

// Chains the two halves, so a whole tap takes about 0.9 + 0.3 = 1.2 s before onComplete.
void TutorialHandBehaviour::DoTap(Action onComplete)
{
    engine::Ref<TutorialHandBehaviour> self(this);
    DoPointerDown([self, onComplete] {
        if (self) self->DoPointerUp(onComplete);
    });
}

void TutorialHandBehaviour::DoRelease(Action onComplete)
{
    _tapSequence.Kill();
    engine::Transform* pivot = _pivot.Get();
    engine::Transform* center = _center.Get();
    if (pivot && center)
        if (const engine::Transform* target = _pointerDownTarget.Get()) {
            // Jumps straight into the pressed pose, so that DoPointerUp has a visible way back.
            // Without it, a hand at rest would animate from its resting pose to the same pose.
            pivot->SetLocalScale(_initialScale * 0.9f);
            center->SetLocalPositionAndRotation(target->LocalPosition(), target->LocalRotation());
        }
    // Also reached when parts are missing; DoPointerUp then takes care of the callback.
    DoPointerUp(std::move(onComplete));
}

void TutorialHandBehaviour::DoPoint(Action onComplete)
{
    _pointTween.Kill();
    SetTapIconAlpha(0.0f, 0.0f);
    engine::Transform* center = _center.Get();
    const engine::Transform* target = _pointTarget.Get();
    if (!center || !target) {
        if (onComplete) onComplete();
        return;
    }
    // Out to the target in 0.3 s and back in 0.4 s, one after the other, so the callback comes
    // after 0.7 s with Center at rest.
    _pointTween = engine::Tweens::Sequence()
                      .Append(engine::Tweens::LocalMove(center, target->LocalPosition(), 0.3f).SetEase(Ease::OutQuad))
                      .Append(engine::Tweens::LocalMove(center, _initialLocalPosition, 0.4f).SetEase(Ease::InQuad))
                      .AppendCallback(std::move(onComplete))
                      .SetUpdate(TweenTime::Unscaled)
                      .SetTarget(engine::Ref<engine::Object>(center));
}

void TutorialHandBehaviour::MoveAlong(const std::vector<Vector2>& path, float speed, Action onComplete)
{
    _moveTween.Kill();
    // Guards the division below. The callback still runs, as if the move had ended.
    if (path.empty() || speed <= 0.0f) {
        if (onComplete) onComplete();
        return;
    }
    std::vector<Vector3> points;
    for (const Vector2& p : path)
        points.push_back(OnScreen(p));
    // The way from the hand's current position to the first point is included, so speed is in
    // pixels per second for the whole path: 700 pixels at 350 take 2 s.
    const float duration = PathLength(UiPosition(), path) / speed;
    _moveTween = engine::Tweens::Path(GetTransform(), std::move(points), duration, 10)
                     .SetEase(Ease::Linear)
                     .SetUpdate(TweenTime::Unscaled)
                     .OnComplete(std::move(onComplete));
}

// Moves to the first point once, then swings between the two points until stopped. With the hand
// at x 540, points at x 270 and 810 on the same height and speed 540, the approach takes 0.5 s and
// each crossing 1 s. A speed of zero or less only stops the current move.
void TutorialHandBehaviour::Swerve(Vector2 first, Vector2 second, float speed)
{
    _moveTween.Kill();
    if (speed <= 0.0f) return;
    engine::Ref<TutorialHandBehaviour> self(this);
    const float toFirst = (first - UiPosition()).Magnitude() / speed;
    const float across = (second - first).Magnitude() / speed;
    _moveTween = engine::Tweens::Move(GetTransform(), OnScreen(first), toFirst)
                     .SetEase(Ease::Linear)
                     .SetUpdate(TweenTime::Unscaled)
                     .OnComplete([self, second, across] {
                         if (!self) return;
                         // Takes over the handle of the finished approach, so StopMove ends the
                         // swing too. The loop count of -1 repeats it without end.
                         self->_moveTween = engine::Tweens::Move(self->GetTransform(), OnScreen(second), across)
                                                .SetEase(Ease::Linear)
                                                .SetLoops(-1, engine::LoopType::Yoyo)
                                                .SetUpdate(TweenTime::Unscaled);
                     });
}

void TutorialHandBehaviour::StopMove()
{
    _moveTween.Kill();
}

void TutorialHandBehaviour::SetText(const std::string& text, TextPosition position)
{
    for (const auto& [slot, ref] : _texts) {
        TutorialTextBehaviour* label = ref.Get();
        if (!label) continue;
        // Each label gets the text, but only the one in the requested slot is shown. An empty text
        // therefore hides them all.
        label->SetText(text);
        if (!text.empty() && slot == position)
            label->Show();
        else
            label->Hide();
    }
}

std::string TutorialHandBehaviour::ShownText() const
{
    for (const auto& [slot, ref] : _texts)
        if (const TutorialTextBehaviour* label = ref.Get(); label && label->IsShown()) return label->Text();
    return {};
}

void TutorialHandBehaviour::PlayScaleAnimation(float speed)
{
    engine::Transform* pivot = _pivot.Get();
    if (!pivot || speed <= 0.0f) return;
    // Shrinks to 80 % of the current scale and back, without end. At speed 2 one direction takes
    // 0.5 * 0.6 = 0.3 s. No handle is kept; Dispose ends it by killing the pivot's tweens.
    engine::Tweens::Scale(pivot, pivot->LocalScale() * 0.8f, (1.0f / speed) * 0.6f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(TweenTime::Unscaled);
}

void TutorialHandBehaviour::ChangeSortOrder(int order)
{
    if (engine::Canvas* canvas = _canvas.Get()) canvas->sortingOrder = order;
}

int TutorialHandBehaviour::SortOrder() const
{
    const engine::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->sortingOrder : 0;
}

// Returns the hand to its resting state for another use. It does not destroy the object and leaves
// the popup subscriptions in place. The tweens must be killed before the pose is restored, or they
// would go on writing over the restored values.
void TutorialHandBehaviour::Dispose()
{
    SetText("", TextPosition::Top);
    for (const auto& [slot, ref] : _texts)
        if (TutorialTextBehaviour* label = ref.Get()) label->Dispose();
    _pointTween.Kill();
    _tapSequence.Kill();
    _moveTween.Kill();
    // Tweens without a handle of their own are found through the object they act on.
    engine::Tweens::KillTweensOf(&GetTransform());
    for (engine::Object* o :
         {static_cast<engine::Object*>(_pivot.Get()), static_cast<engine::Object*>(_handImage.Get()),
          static_cast<engine::Object*>(_center.Get())})
        if (o) engine::Tweens::KillTweensOf(o);
    // The instant form starts no new fades, so nothing is left running after the kills above.
    Hide(true);
    if (engine::Transform* pivot = _pivot.Get()) {
        pivot->SetLocalScale(_initialScale);
        pivot->SetLocalRotation(_initialPivotLocalRotation);
    }
    if (engine::Transform* center = _center.Get())
        center->SetLocalPositionAndRotation(_initialLocalPosition, _initialCenterLocalRotation);
    if (engine::Transform* content = _rotationPivot.Get()) content->SetLocalRotation(_initialContentRotation);
    if (engine::Image* icon = _tapIcon.Get()) icon->color = engine::Color(1, 1, 1, 0);
    GetTransform().SetRotation(_initialRotation);
    // Both flags are cleared, or the next LateUpdate could move the hand back to its old target.
    _followWorldPoint = false;
    _followUiPoint = false;
    // The pending reset is dropped because the default order is restored right here.
    _sortOrderChangeDelayTween.Kill();
    ChangeSortOrder(_sortOrderDefault);
}

} // namespace Talvex::Tutorial
