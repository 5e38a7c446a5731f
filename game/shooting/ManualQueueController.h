// The column of the runner's weapon: each shot takes a fresh pool copy of the first element (the weapon animates and
// fires the copy) while the source element goes to the back hidden and grows back in at the last slot.
#pragma once

#include "game/shooting/QueueControllerBase.h"

namespace engine {
class GameObject;
}

namespace Talvex::Shooting {

class ManualQueueController : public QueueControllerBase
{
public:
    // The copy, active at the first element's world pose; null for an empty column or a missing template.
    QueueElementBase* TakeFirstElement();
    // The copy gets the source's level and range and shows its model.
    void InitializeInstantiatedElement(const QueueElementBase& originalElement, QueueElementBase& instantiatedObject);
};

} // namespace Talvex::Shooting
