// The collectable's weight label ("12lbs"), hidden once the collectable leaves for the belt and shown again whenever
// the pooled copy is switched on for a new drop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Talvex::Wildlife {

class CollectableController;

class CollectableView : public engine::Behaviour
{
public:
    // Scene data.
    engine::Ref<engine::GameObject> _visuals;
    engine::Ref<CollectableController> _targetCollectable;
    engine::Ref<engine::Text> _weightText;

    void SetVisualsActive(bool isActive);
    void RefreshText();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnCollected();

    engine::Subscription _weightChanged;
    engine::Subscription _collected;
};

} // namespace Talvex::Wildlife
