// The base of the column's elements: a bullet level, the pool tags of the element and of its projectile, a model
// that is hidden and shown without removing the element, and the element's own column motions (advanced in its
// Update, on game time). Motions stop when the element is deactivated, as a returned pool copy must.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/shooting/ElementMotion.h"
#include "game/shooting/IAttackingElement.h"
#include "game/shooting/IQueueElement.h"

#include <string>

namespace Talvex::Shooting {

class QueueElementBase : public engine::Behaviour, public IQueueElement, public IAttackingElement
{
public:
    // Template data: the pool tag must be the one the element is taken with ("QueueBulletLevel_" + level).
    void Configure(std::string poolTag, std::string bulletTag, int level, engine::Transform* model,
                   Runner::Offsets offsets);

    void SetLevel(int level) override { _level = level; }
    int GetLevel() const override { return _level; }
    const std::string& GetElementTag() const override { return _poolTag; }
    void SetModelActive(bool isActive) override;
    // Whether the model shows, its parents included; false without a model.
    bool GetIsModelActive() const override;
    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    Runner::Offsets GetOffsets() const override { return _offsets; }
    float GetDamage() const override { return static_cast<float>(_level); }
    void SetRange(float range) override { _range = range; }
    float GetRange() const override { return _range; }
    const std::string& GetBulletTag() const override { return _bulletTag; }
    engine::Transform* GetModel() const { return _model.Get(); }

    // Column motions, in seconds of game time (speed factors already applied by the caller).
    void MoveLocalTo(engine::Vector3 end, float duration, engine::Ease ease = engine::Ease::Linear);
    // The column's lift: local y to `y` after `delay`. A settle that has begun takes the axis over.
    void LiftLocalY(float y, float duration, float delay);
    void SettleLocalY(float y, float duration, float delay);
    void ScaleTo(float scale, float duration);
    bool IsMoving() const { return _move.IsRunning(); }
    bool IsScaling() const { return _scale.IsRunning(); }
    void StopMotions();

protected:
    void Update() override;
    void OnDisable() override { StopMotions(); }

    std::string _poolTag;
    std::string _bulletTag;
    int _level = 0;
    engine::Ref<engine::Transform> _model;
    Runner::Offsets _offsets;
    float _range = 0.0f;

private:
    ElementMotion<engine::Vector3> _move;
    ElementMotion<float> _lift;
    ElementMotion<float> _settle;
    ElementMotion<float> _scale;
};

// The element the runner's weapon fires a copy of: the base behaviour alone.
class ManualShootingQueueElement : public QueueElementBase
{};

} // namespace Talvex::Shooting
