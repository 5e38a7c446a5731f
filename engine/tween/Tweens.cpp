/*
 * Builds tweens for transforms, for values reached through callbacks and for whole sequences, and
 * passes kill, complete and query calls on to the tween manager. Transform factories resolve their
 * target first and return an inactive handle when it is gone; otherwise a value object describing
 * the animation goes through CreateTween to the manager. Punches and shakes take a precomputed
 * shape of offsets and durations instead of a single end value. Jump combines three axis tweens in
 * a sequence and adds a vertical drift through callbacks.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <memory>

namespace engine {

using detail::Vector3Property;
using Kind = Vector3Property::Kind;

// Ownership of value passes to the manager here. Get is used rather than Find, because creating a
// tween needs a manager to hold it.
Tween detail::CreateTween(std::unique_ptr<TweenValue> value, float duration, ObjectHandle target)
{
    return Tween(TweenManager::Get().CreateTweener(std::move(value), duration, target));
}

namespace {

// mask limits which axes the tween drives, so MoveX and MoveY can run on one transform at once.
// The handle comes from the resolved transform, which lets the tween be found and killed by
// target.
Tween OnTransform(TransformTarget target, Kind kind, Vector3 end, float duration, std::uint8_t mask = detail::kAxisAll,
                  detail::EulerPath path = detail::EulerPath::AsGiven)
{
    Transform* t = target.Get();
    if (!t) return {};
    return detail::CreateTween(detail::MakeVector3Value(Vector3Property::Of(*t, kind), end, mask, path), duration,
                               t->Handle());
}

// Puts v on one axis (0 is x, 1 is y, 2 is z). Callers pair it with the matching axis mask, so the
// other components of the result are never used as end values.
Vector3 OnAxis(int axis, float v)
{
    Vector3 out;
    out[axis] = v;
    return out;
}

Tween Offsets(Vector3Property property, TweenShape shape, float duration, ObjectHandle target)
{
    return detail::CreateTween(
        detail::MakeOffsetsValue(std::move(property), std::move(shape.offsets), std::move(shape.durations)), duration,
        target);
}

// The shape is already built when the target is checked here. That costs a punch nothing but work,
// whereas a shake has drawn its random numbers by then, so the shake callers check the target
// themselves first.
Tween OffsetsOn(TransformTarget target, Kind kind, TweenShape shape, float duration, Ease ease)
{
    Transform* t = target.Get();
    if (!t) return {};
    return Offsets(Vector3Property::Of(*t, kind), std::move(shape), duration, t->Handle()).SetEase(ease);
}

Tween Rotation(TransformTarget target, detail::RotationSpace space, Quaternion end, float duration)
{
    Transform* t = target.Get();
    if (!t) return {};
    return detail::CreateTween(detail::MakeRotationValue(Ref<Transform>(*t), space, end), duration, t->Handle());
}

// A property reached only through callbacks. It names no transform, so tweens built on it have no
// target unless one is passed separately.
Vector3Property Functions(std::function<Vector3()> getter, std::function<void(Vector3)> setter)
{
    Vector3Property p;
    p.get = std::move(getter);
    p.set = std::move(setter);
    return p;
}

} // namespace

Tween Tweens::Move(TransformTarget t, Vector3 end, float d)
{
    return OnTransform(t, Kind::Position, end, d);
}
Tween Tweens::MoveX(TransformTarget t, float end, float d)
{
    return OnTransform(t, Kind::Position, OnAxis(0, end), d, detail::kAxisX);
}
Tween Tweens::MoveY(TransformTarget t, float end, float d)
{
    return OnTransform(t, Kind::Position, OnAxis(1, end), d, detail::kAxisY);
}
Tween Tweens::MoveZ(TransformTarget t, float end, float d)
{
    return OnTransform(t, Kind::Position, OnAxis(2, end), d, detail::kAxisZ);
}
Tween Tweens::LocalMove(TransformTarget t, Vector3 end, float d)
{
    return OnTransform(t, Kind::LocalPosition, end, d);
}
Tween Tweens::LocalMoveX(TransformTarget t, float end, float d)
{
    return OnTransform(t, Kind::LocalPosition, OnAxis(0, end), d, detail::kAxisX);
}
Tween Tweens::LocalMoveY(TransformTarget t, float end, float d)
{
    return OnTransform(t, Kind::LocalPosition, OnAxis(1, end), d, detail::kAxisY);
}
Tween Tweens::LocalMoveZ(TransformTarget t, float end, float d)
{
    return OnTransform(t, Kind::LocalPosition, OnAxis(2, end), d, detail::kAxisZ);
}
Tween Tweens::Scale(TransformTarget t, Vector3 end, float d)
{
    return OnTransform(t, Kind::LocalScale, end, d);
}
Tween Tweens::Scale(TransformTarget t, float end, float d)
{
    return Scale(t, Vector3(end, end, end), d);
}
Tween Tweens::Rotate(TransformTarget t, Vector3 endEuler, float d)
{
    // Shortest picks the nearer direction on each axis: from 350 to 10 degrees turns 20 forward,
    // not 340 back.
    return OnTransform(t, Kind::EulerAngles, endEuler, d, detail::kAxisAll, detail::EulerPath::Shortest);
}
Tween Tweens::LocalRotate(TransformTarget t, Vector3 endEuler, float d)
{
    return OnTransform(t, Kind::LocalEulerAngles, endEuler, d, detail::kAxisAll, detail::EulerPath::Shortest);
}
Tween Tweens::RotateQuaternion(TransformTarget t, Quaternion end, float d)
{
    return Rotation(t, detail::RotationSpace::World, end, d);
}
Tween Tweens::LocalRotateQuaternion(TransformTarget t, Quaternion end, float d)
{
    return Rotation(t, detail::RotationSpace::Local, end, d);
}

Tween Tweens::Fade(Ref<Object> target, std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                   float d)
{
    // The getter and setter reveal nothing about the object they touch, so the caller names it,
    // and the tween can then be ended along with it.
    return detail::CreateTween(detail::MakeAlphaValue(std::move(getter), std::move(setter), endAlpha), d,
                               target.Handle());
}

Tween Tweens::Counter(int from, int to, float d, std::function<void(int)> onValue)
{
    // The getter always reports the captured from, so the start does not depend on when the tween
    // begins. No target is attached: KillTweensOf cannot reach this tween, and whatever onValue
    // captures must stay valid until it ends.
    return To<int>([from] { return from; }, std::move(onValue), to, d);
}

Tween Tweens::VirtualFloat(float from, float to, float d, std::function<void(float)> onValue)
{
    return To<float>([from] { return from; }, std::move(onValue), to, d);
}

Tween Tweens::DelayedCall(float delay, TweenCallback action, TweenTime time)
{
    return Sequence().AppendInterval(delay).OnStepComplete(std::move(action)).SetUpdate(time);
}

Tween Tweens::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction, float d,
                    int vibrato, float elasticity)
{
    // d is used twice, first to divide the shape into segments and then as the length of the
    // tween, so both must be the same value. The empty handle means no target.
    return Offsets(Functions(std::move(getter), std::move(setter)),
                   TweenShapes::Punch(direction, d, vibrato, elasticity), d, {});
}
Tween Tweens::PunchPosition(TransformTarget t, Vector3 punch, float d, int vibrato, float elasticity)
{
    return OffsetsOn(t, Kind::LocalPosition, TweenShapes::Punch(punch, d, vibrato, elasticity), d, Ease::OutQuad);
}
Tween Tweens::PunchScale(TransformTarget t, Vector3 punch, float d, int vibrato, float elasticity)
{
    return OffsetsOn(t, Kind::LocalScale, TweenShapes::Punch(punch, d, vibrato, elasticity), d, Ease::OutQuad);
}
Tween Tweens::PunchRotation(TransformTarget t, Vector3 punch, float d, int vibrato, float elasticity)
{
    return OffsetsOn(t, Kind::LocalEulerAngles, TweenShapes::Punch(punch, d, vibrato, elasticity), d, Ease::OutQuad);
}

Tween Tweens::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float d, float strength,
                    ShakeOptions options)
{
    return Offsets(Functions(std::move(getter), std::move(setter)), TweenShapes::Shake(d, strength, options), d, {})
        .SetEase(Ease::Linear);
}
// A dead target draws no random numbers, so it leaves the game's random sequence as it was.
Tween Tweens::ShakePosition(TransformTarget t, float d, float strength, ShakeOptions options)
{
    if (!t.Get()) return {};
    return OffsetsOn(t, Kind::LocalPosition, TweenShapes::Shake(d, strength, options), d, Ease::Linear);
}
Tween Tweens::ShakeRotation(TransformTarget t, float d, float strength, ShakeOptions options)
{
    if (!t.Get()) return {};
    return OffsetsOn(t, Kind::LocalEulerAngles, TweenShapes::Shake(d, strength, options), d, Ease::Linear);
}

// Each hop is two yoyo loops of the y tween, one up and one down. With 2 jumps over 1 second, y
// runs 4 loops of 0.25 seconds and ends together with x and z.
engine::Sequence Tweens::Jump(TransformTarget target, Vector3 end, float height, int numJumps, float d)
{
    Transform* tp = target.Get();
    if (!tp) return {};
    Transform& t = *tp;
    // At least one hop, since the count divides the duration below.
    numJumps = std::max(1, numJumps);
    struct Lift
    {
        float startY = 0.0f;
        float offsetY = 0.0f;
        bool offsetKnown = false;
    };
    // Shared by the two callbacks below, which each hold a copy of the pointer, so the state lives
    // as long as either of them does.
    auto lift = std::make_shared<Lift>();
    const Ref<Transform> ref(t);

    const Tween x = OnTransform(t, Kind::Position, OnAxis(0, end.x), d, detail::kAxisX).SetEase(Ease::Linear);
    const Tween z = OnTransform(t, Kind::Position, OnAxis(2, end.z), d, detail::kAxisZ).SetEase(Ease::Linear);
    const Tween y = OnTransform(t, Kind::Position, OnAxis(1, height), d / float(numJumps * 2), detail::kAxisY)
                        .SetEase(Ease::OutQuad)
                        .SetRelative()
                        .SetLoops(numJumps * 2, LoopType::Yoyo);
    // Join runs z and y alongside x instead of after it. With the transform as its target, the
    // sequence itself is found by the calls that work by target.
    const engine::Sequence s = Sequence().Append(x).Join(z).Join(y).SetTarget(ref).SetEase(Ease::OutQuad);

    // The starting height is read when y starts, not when the jump is created, because the object
    // may move in between.
    y.OnStart([ref, lift] {
        if (Transform* tr = ref.Get()) lift->startY = tr->Position().y;
    });
    // The hops are relative to where y started; on top of them y drifts to end.y over the whole jump.
    y.OnUpdate([ref, lift, y, s, endY = end.y] {
        Transform* tr = ref.Get();
        if (!tr) return;
        // Settled on the first update, because the caller can still make the returned sequence
        // relative after this function ends. Starting at height 1 with end.y 3, the drift is 2;
        // for a relative sequence end.y is already the distance, so it is 3.
        if (!lift->offsetKnown) {
            lift->offsetKnown = true;
            TweenManager* m = TweenManager::Find();
            const detail::TweenCore* seq = m ? m->Lookup(s.Id()) : nullptr;
            lift->offsetY = seq && seq->options.relative ? endY : endY - lift->startY;
        }
        Vector3 p = tr->Position();
        // Adds to the hop height the y tween has written, so that tween must write y afresh before
        // each callback or the drift would pile up. With a drift of 2, halfway through gives an
        // OutQuad value of 0.75 and adds 1.5.
        p.y += lift->offsetY * EaseValue(Ease::OutQuad, y.ElapsedPercentage(), 1.0f);
        tr->SetPosition(p);
    });
    return s;
}

Tween Tweens::Path(TransformTarget target, std::vector<Vector3> points, float d, [[maybe_unused]] int resolution)
{
    Transform* t = target.Get();
    if (!t) return {};
    // The points are moved into the value, and the path drives world position on all axes.
    return detail::CreateTween(detail::MakePathValue(Vector3Property::Of(*t, Kind::Position), std::move(points)), d,
                               t->Handle());
}

// The return type is qualified because inside Tweens the plain name Sequence means this function,
// not the class.
engine::Sequence Tweens::Sequence()
{
    return engine::Sequence(TweenManager::Get().CreateSequence());
}

int Tweens::KillTweensOf(Ref<Object> target, KillMode mode)
{
    // Find may return null, and having no manager counts as having no tweens. The other calls
    // below follow the same rule, so asking or killing does not create anything.
    TweenManager* m = TweenManager::Find();
    return m ? m->KillTweensOf(target.Handle(), mode) : 0;
}

int Tweens::CompleteTweensOf(Ref<Object> target)
{
    TweenManager* m = TweenManager::Find();
    return m ? m->CompleteTweensOf(target.Handle()) : 0;
}

bool Tweens::IsTweening(Ref<Object> target, TweenFilter filter)
{
    TweenManager* m = TweenManager::Find();
    return m && m->IsTweening(target.Handle(), filter);
}

int Tweens::KillById(int id, KillMode mode)
{
    TweenManager* m = TweenManager::Find();
    return m ? m->KillById(id, mode) : 0;
}

int Tweens::KillById(std::string_view id, KillMode mode)
{
    TweenManager* m = TweenManager::Find();
    return m ? m->KillById(id, mode) : 0;
}

int Tweens::KillAll(KillMode mode)
{
    TweenManager* m = TweenManager::Find();
    return m ? m->KillAll(mode) : 0;
}

std::size_t Tweens::ActiveCount()
{
    const TweenManager* m = TweenManager::Find();
    return m ? m->ActiveCount() : 0;
}

} // namespace engine
