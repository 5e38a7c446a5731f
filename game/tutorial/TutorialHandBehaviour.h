// The one tutorial hand: a pointer on its own canvas that gesture tutorials place, press, release, point and move,
// with its prompt labels around it. Every animation runs on unscaled time and is owned by the hand's transforms, so
// Dispose (a gesture tutorial's stop) kills them all and returns every part to the pose recorded when it woke. While
// enabled it draws above popups as they open and returns to its own order 0.5 s after the last one closed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/tutorial/TutorialTextBehaviour.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class Camera;
class Canvas;
class Image;
class Transform;
} // namespace engine

namespace Talvex::Tutorial {

class TutorialHandBehaviour : public engine::Behaviour
{
public:
    using Action = std::function<void()>;

    static constexpr int SortOrderTutorial = 15;
    static constexpr float SortOrderResetDelay = 0.5f;

    struct Parts
    {
        engine::Transform* pivot = nullptr;
        engine::Transform* rotationPivot = nullptr;
        engine::Transform* center = nullptr;
        engine::Image* tapIcon = nullptr;
        engine::Image* handImage = nullptr;
        engine::Transform* pointerDownTarget = nullptr;
        engine::Transform* pointTarget = nullptr;
        std::map<TextPosition, TutorialTextBehaviour*> texts;
        engine::Canvas* canvas = nullptr;
        // Null: the main camera.
        engine::Camera* camera = nullptr;
    };
    // Set by the builder before the hand wakes.
    void Configure(const Parts& parts);

    engine::Transform* RotationPivot() const { return _rotationPivot.Get(); }

    // Screen pixels (the hand canvas's world space).
    void SetUiPosition(engine::Vector2 point);
    void SetWorldPosition(engine::Vector3 point);
    engine::Vector2 UiPosition() const;
    void FollowToWorldPoint(engine::Vector3 position);
    void FollowToWorldPoint(const engine::Transform& transform);
    void FollowToUiPoint(engine::Transform& element);
    void ToggleFollowing(bool on) { _followingEnabled = on; }

    void Show(bool instant, Action onShown = {});
    void Hide(bool instant, Action onHide = {});
    // Shown: the hand image is visible (alpha above zero) on an active object.
    bool IsShown() const;

    void DoPointerDown(Action onComplete, Action onStartClick = {});
    void DoPointerUp(Action onComplete);
    void DoTap(Action onComplete);
    void DoRelease(Action onComplete);
    void DoPoint(Action onComplete);
    // Along screen points at a constant speed (pixels per second), linear; onComplete at the end.
    void MoveAlong(const std::vector<engine::Vector2>& path, float speed, Action onComplete);
    // Back and forth between two screen points at a constant speed, starting with a move to the first, for ever.
    void Swerve(engine::Vector2 first, engine::Vector2 second, float speed);
    void StopMove();

    void SetText(const std::string& text, TextPosition position);
    // The prompt currently shown, empty when none.
    std::string ShownText() const;
    void PlayScaleAnimation(float speed);
    void ChangeSortOrder(int order);
    int SortOrder() const;
    void Dispose();

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

    void RegisterPopupEvents();
    void SetTapIconAlpha(float alpha, float duration);
    void ResetSortOrderLater();

    engine::Ref<engine::Transform> _pivot;
    engine::Ref<engine::Transform> _rotationPivot;
    engine::Ref<engine::Transform> _center;
    engine::Ref<engine::Image> _tapIcon;
    engine::Ref<engine::Image> _handImage;
    engine::Ref<engine::Transform> _pointerDownTarget;
    engine::Ref<engine::Transform> _pointTarget;
    std::map<TextPosition, engine::Ref<TutorialTextBehaviour>> _texts;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Camera> _camera;

    engine::Sequence _tapSequence;
    engine::Tween _pointTween;
    engine::Tween _moveTween;
    engine::Tween _sortOrderChangeDelayTween;

    bool _followingEnabled = false;
    bool _followWorldPoint = false;
    bool _followUiPoint = false;
    engine::Vector3 _followingWorldPosition;
    engine::Ref<engine::Transform> _followingUiPoint;

    engine::Vector3 _initialScale{1, 1, 1};
    engine::Vector3 _initialLocalPosition;
    engine::Quaternion _initialCenterLocalRotation = engine::Quaternion::Identity();
    engine::Quaternion _initialPivotLocalRotation = engine::Quaternion::Identity();
    engine::Quaternion _initialRotation = engine::Quaternion::Identity();
    engine::Quaternion _initialContentRotation = engine::Quaternion::Identity();
    int _sortOrderDefault = 0;
    bool _isRegisteredEvents = false;
    engine::Subscription _popupOpening;
    engine::Subscription _popupClosed;
};

} // namespace Talvex::Tutorial
