// The gesture tutorials: small looping demonstrations the shared hand plays until stopped (tap, release, point, drag
// along a path, swerve). All timing is real time. A tutorial is played once and stopped once; Stop runs the stop
// callbacks once, disposes the hand back to its initial pose and raises Stopped. The loops are chains of the hand's
// tweens, owned by the hand, and reach the tutorial only through a weak pointer, so a stopped or dropped tutorial
// never runs again.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Talvex::Tutorial {

class TutorialHandBehaviour;
class TutorialTextBehaviour;

class ITutorial
{
public:
    virtual ~ITutorial() = default;
    engine::Event<> Stopped;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

class TutorialBase : public ITutorial, public std::enable_shared_from_this<TutorialBase>
{
public:
    using Action = std::function<void()>;

    // Taken from TutorialResources when made; may be replaced before Play.
    engine::Ref<TutorialHandBehaviour> hand;
    std::vector<Action> onStop;
    std::vector<Action> onPlay;

    TutorialBase();
    TutorialTextBehaviour* text() const;
    bool IsPlaying() const { return _isPlaying; }

    void Play() override;
    void Stop() override;

protected:
    virtual void OnPlay() = 0;
    virtual void OnStop() = 0;
    // A guard for tween callbacks: null once the tutorial is gone.
    std::weak_ptr<TutorialBase> Weak() { return weak_from_this(); }
    // The routine's real-time wait between cycles.
    float _tapDelay = 0.4f;
    bool _animationActive = false;
    engine::Tween _wait;

private:
    bool _isPlaying = false;
};

class TapTutorial : public TutorialBase
{
public:
    std::vector<Action> onTap;
    std::vector<Action> onPointerDown;
    std::vector<Action> onPointerUp;

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    void Cycle();
};

class UiTapTutorial final : public TapTutorial
{};
class WorldTapTutorial final : public TapTutorial
{};

class ReleaseInputTutorial : public TutorialBase
{
protected:
    void OnPlay() override;
    void OnStop() override;

private:
    void Cycle();
};
class UiReleaseInputTutorial final : public ReleaseInputTutorial
{};

class PointToTargetTutorial : public TutorialBase
{
protected:
    void OnPlay() override;
    void OnStop() override;

private:
    void Cycle();
};
class PointToUiTargetTutorial final : public PointToTargetTutorial
{};
class PointToWorldTargetTutorial final : public PointToTargetTutorial
{};

// Along screen points of the hand canvas, 200 px/s, passes back to back.
class UiDragTutorial final : public TutorialBase
{
public:
    static constexpr float Speed = 200.0f;
    explicit UiDragTutorial(std::vector<engine::Vector2> uiPath) : _uiPath(std::move(uiPath)) {}
    const std::vector<engine::Vector2>& UiPath() const { return _uiPath; }

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    void Pass();
    std::vector<engine::Vector2> _uiPath;
};

// Along world points seen through the main camera, 300 px/s; made from transforms, each pass projects them again.
class WorldDragTutorial final : public TutorialBase
{
public:
    static constexpr float Speed = 300.0f;
    explicit WorldDragTutorial(std::vector<engine::Vector3> worldPath);
    explicit WorldDragTutorial(std::vector<engine::Transform*> worldPath);
    const std::vector<engine::Ref<engine::Transform>>& WorldPointPath() const { return _worldPointPath; }
    const std::vector<engine::Vector2>& UiPositionPath() const { return _uiPositionPath; }

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    void Project();
    void Pass();
    std::vector<engine::Vector2> _uiPositionPath;
    std::vector<engine::Vector3> _worldPositions;
    std::vector<engine::Ref<engine::Transform>> _worldPointPath;
    bool _fromTransforms = false;
};

// Press, then back and forth between two screen points at 200 px/s for ever.
class SwerveTutorial final : public TutorialBase
{
public:
    static constexpr float Speed = 200.0f;
    SwerveTutorial(engine::Vector2 left, engine::Vector2 right);
    engine::Vector2 LeftPoint() const { return _leftPoint; }
    engine::Vector2 RightPoint() const { return _rightPoint; }
    engine::Vector2 Center() const { return _center; }

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    engine::Vector2 _leftPoint;
    engine::Vector2 _rightPoint;
    engine::Vector2 _center;
};

} // namespace Talvex::Tutorial
