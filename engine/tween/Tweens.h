// Entry points that create tweens on the current engine's TweenManager. Every tween starts on the manager's next
// pass (this frame's if created before it), reads its start value then, and is killed quietly once its target is
// gone. Transform tweens take the transform as their target. Other modules add overloads (UI fades) in this namespace.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShapes.h"
#include "engine/tween/TweenValue.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
Tween CreateTween(std::unique_ptr<TweenValue> value, float duration, ObjectHandle target = {});
}

// The transform a tween runs on, given by reference, pointer or Ref. A null or dead one gives a handle that is
// inactive from the start (every call on it does nothing).
class TransformTarget
{
public:
    TransformTarget(Transform& transform) : _ref(transform) {}
    TransformTarget(Transform* transform) : _ref(transform) {}
    TransformTarget(Ref<Transform> transform) : _ref(transform) {}
    Transform* Get() const { return _ref.Get(); }

private:
    Ref<Transform> _ref;
};

namespace Tweens {

// Any property through a getter and a setter: float, int (rounded half to even), Vector2, Vector3, Vector4,
// Quaternion, Color. T is taken from `end`.
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
         float duration)
{
    return detail::CreateTween(detail::MakeValue(std::move(getter), std::move(setter), end), duration);
}

// World position, and one axis of it (the other axes follow whatever else moves them).
Tween Move(TransformTarget transform, Vector3 end, float duration);
Tween MoveX(TransformTarget transform, float end, float duration);
Tween MoveY(TransformTarget transform, float end, float duration);
Tween MoveZ(TransformTarget transform, float end, float duration);
Tween LocalMove(TransformTarget transform, Vector3 end, float duration);
Tween LocalMoveX(TransformTarget transform, float end, float duration);
Tween LocalMoveY(TransformTarget transform, float end, float duration);
Tween LocalMoveZ(TransformTarget transform, float end, float duration);
// Local scale.
Tween Scale(TransformTarget transform, Vector3 end, float duration);
Tween Scale(TransformTarget transform, float end, float duration);
// To Euler angles (degrees), each axis the short way round; relative tweens turn by the given angles instead.
Tween Rotate(TransformTarget transform, Vector3 endEuler, float duration);
Tween LocalRotate(TransformTarget transform, Vector3 endEuler, float duration);
Tween RotateQuaternion(TransformTarget transform, Quaternion end, float duration);
Tween LocalRotateQuaternion(TransformTarget transform, Quaternion end, float duration);

// The alpha of a colour property; the other channels are left as the property holds them.
Tween Fade(Ref<Object> target, std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
           float duration);

// Calls back with each value; nothing else is animated.
Tween Counter(int from, int to, float duration, std::function<void(int)> onValue);
Tween VirtualFloat(float from, float to, float duration, std::function<void(float)> onValue);
// Runs action once `delay` seconds have passed, on real time unless told otherwise.
Tween DelayedCall(float delay, TweenCallback action, TweenTime time = TweenTime::Unscaled);

// Springs out by `direction` and back, vibrato segments per second; see TweenShapes::Punch.
Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction, float duration,
            int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(TransformTarget transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(TransformTarget transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// punch in Euler degrees.
Tween PunchRotation(TransformTarget transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// Random jolts that return to the start; see TweenShapes::Shake. Segments are linear.
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, float strength,
            ShakeOptions options = {});
Tween ShakePosition(TransformTarget transform, float duration, float strength = 1.0f, ShakeOptions options = {});
// strength in degrees.
Tween ShakeRotation(TransformTarget transform, float duration, float strength = 90.0f, ShakeOptions options = {});

// numJumps hops of `height` on the way to `end` (world position): x and z move linearly, y rises and falls with
// OutQuad while drifting to end.y. A sequence with ease OutQuad.
engine::Sequence Jump(TransformTarget transform, Vector3 end, float height, int numJumps, float duration);

// Along straight segments through points (world positions) at constant speed; the current position is prepended
// unless it is the first point. The ease applies to the fraction of the length travelled. resolution only matters
// for curved paths and is accepted for them; straight segments are exact.
Tween Path(TransformTarget transform, std::vector<Vector3> points, float duration, int resolution = 10);

engine::Sequence Sequence();

// By target: tweens whose target is `target`, including those inside sequences (a nested tween is killed on its
// own; its sequence runs on). With KillMode::Complete they jump to their end first. Return how many were affected.
int KillTweensOf(Ref<Object> target, KillMode mode = KillMode::Stop);
int CompleteTweensOf(Ref<Object> target);
bool IsTweening(Ref<Object> target, TweenFilter filter = TweenFilter::Alive);
int KillById(int id, KillMode mode = KillMode::Stop);
int KillById(std::string_view id, KillMode mode = KillMode::Stop);
int KillAll(KillMode mode = KillMode::Stop);
// Live tweens and sequences, not counting the ones inside sequences.
std::size_t ActiveCount();

} // namespace Tweens

} // namespace engine
