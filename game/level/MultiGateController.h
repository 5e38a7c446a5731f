// Links gates that do not share a row: passing any one of them closes them all.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <vector>

namespace Talvex::Level {

class BaseGateBehavior;

class MultiGateController : public engine::Behaviour
{
public:
    // Scene data.
    std::vector<engine::Ref<BaseGateBehavior>> _connectedGates;

    void OnGateTriggered();

private:
    void Start() override;
    void OnDisable() override;

    std::vector<engine::Subscription> _gateTriggered;
};

} // namespace Talvex::Level
