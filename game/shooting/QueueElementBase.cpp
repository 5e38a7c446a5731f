/*
 * Runs an element's slot move, lift, settle and scale as separate motions that Update applies to
 * one local transform. The column starts them and passes the durations and delays. Three of them
 * can write the local y, so their precedence matters: a new slot move cancels the lift and settle,
 * and a settle that has begun cancels the lift.
 */
#include "game/shooting/QueueElementBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Talvex::Shooting {

using engine::Vector3;

void QueueElementBase::Configure(std::string poolTag, std::string bulletTag, int level, engine::Transform* model,
                                 Runner::Offsets offsets)
{
    _poolTag = std::move(poolTag);
    _bulletTag = std::move(bulletTag);
    _level = level;
    _model = model;
    _offsets = offsets;
}

void QueueElementBase::SetModelActive(bool isActive)
{
    if (engine::Transform* model = _model.Get()) model->GetGameObject().SetActive(isActive);
}

bool QueueElementBase::GetIsModelActive() const
{
    const engine::Transform* model = _model.Get();
    return model && model->GetGameObject().ActiveInHierarchy();
}

void QueueElementBase::MoveLocalTo(Vector3 end, float duration, engine::Ease ease)
{
    // A new slot move replaces the column's lift of the previous shot.
    _lift.Stop();
    _settle.Stop();
    _move.Start(end, duration, 0.0f, ease);
}

void QueueElementBase::LiftLocalY(float y, float duration, float delay)
{
    _lift.Start(y, duration, delay);
}

void QueueElementBase::SettleLocalY(float y, float duration, float delay)
{
    _settle.Start(y, duration, delay);
}

void QueueElementBase::ScaleTo(float scale, float duration)
{
    _scale.Start(scale, duration);
}

void QueueElementBase::StopMotions()
{
    _move.Stop();
    _lift.Stop();
    _settle.Stop();
    _scale.Stop();
}

void QueueElementBase::Update()
{
    // An idle element leaves its transform alone, so a position or scale set from outside holds.
    if (!_move.IsRunning() && !_lift.IsRunning() && !_settle.IsRunning() && !_scale.IsRunning()) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = Component::GetTransform();
    if (_move.IsRunning() || _lift.IsRunning() || _settle.IsRunning()) {
        // The motions share one copy of the position, which is written back once after all of them
        // have advanced.
        Vector3 p = t.LocalPosition();
        _move.Advance(dt, p);
        const bool isSettled = _settle.Advance(dt, p.y);
        // The lift is advanced after the settle and would overwrite its y within the same frame if
        // it kept running.
        if (isSettled || _settle.HasBegun()) _lift.Stop();
        _lift.Advance(dt, p.y);
        t.SetLocalPosition(p);
    }
    if (_scale.IsRunning()) {
        // Scaling is uniform: x is read and written to all three axes.
        float s = t.LocalScale().x;
        _scale.Advance(dt, s);
        t.SetLocalScale(Vector3{s, s, s});
    }
}

} // namespace Talvex::Shooting
