// The trigger over the belt in front of a section gate: every collectable riding into it is turned into bullet stat
// for the gate, shrinks away and is switched off (back to its pool's free copies).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Talvex::Level {

class ISectionGateCollectable;
class SectionGate;

class SectionGateStatAdder : public engine::Behaviour
{
public:
    static constexpr float ShrinkScale = 0.01f;
    static constexpr float ShrinkSeconds = 0.5f;

    // Scene data.
    engine::Ref<SectionGate> _sectionGate;

    // Deposits the collectable's effect amount and logs it; the object then shrinks and is switched off.
    void CollectItem(const ISectionGateCollectable& collectable, engine::GameObject& collectableObject);

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Talvex::Level
