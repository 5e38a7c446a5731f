// The level label on a column element: shows the element's level as decimal text when it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Talvex::Shooting {

class QueueElementBase;

class ManualQueueElementView : public engine::Behaviour
{
public:
    void Configure(QueueElementBase* queueElement, engine::Text* levelText);

protected:
    void Start() override;

private:
    engine::Ref<QueueElementBase> _queueElement;
    engine::Ref<engine::Text> _levelText;
};

} // namespace Talvex::Shooting
