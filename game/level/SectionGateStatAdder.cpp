/*
 * Passes a collectable's effect amount to the gate at the moment of contact, then lets the object
 * shrink and switches it off when the tween ends.
 */
#include "game/level/SectionGateStatAdder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/EventLog.h"
#include "engine/tween/Tweens.h"
#include "game/level/ISectionGateCollectable.h"
#include "game/level/SectionGate.h"

namespace Talvex::Level {

void SectionGateStatAdder::OnTriggerEnter(engine::Collider& other)
{
    // The tag test spares other colliders the component lookup.
    if (!other.CompareTag(ISectionGateCollectable::Tag)) return;
    engine::GameObject& object = other.GetGameObject();
    if (const auto* collectable = object.GetComponent<ISectionGateCollectable>()) CollectItem(*collectable, object);
}

void SectionGateStatAdder::CollectItem(const ISectionGateCollectable& collectable,
                                       engine::GameObject& collectableObject)
{
    // Without a gate the amount is dropped, but the collectable is still logged and removed.
    if (SectionGate* gate = _sectionGate.Get()) gate->StoreBulletStat(collectable.GetEffectAmount());
    engine::EventLog::Write("collectable_deposited",
                            {{"weight", collectable.GetWeight()}, {"vip", collectable.IsVip()}});
    // The callback runs half a second later, when the object may be gone, so it holds a Ref and
    // tests it instead of keeping the reference.
    engine::Ref<engine::GameObject> object(collectableObject);
    engine::Tweens::Scale(collectableObject.GetTransform(), ShrinkScale, ShrinkSeconds).OnComplete([object] {
        if (engine::GameObject* o = object.Get()) o->SetActive(false);
    });
}

} // namespace Talvex::Level
