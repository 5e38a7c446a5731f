/*
 * Writes an element's level into its label once, in Start, so both references must be configured
 * by then; if either is empty, the text stays as it is.
 */
#include "game/shooting/ManualQueueElementView.h"

#include "engine/ui/Text.h"
#include "game/shooting/QueueElementBase.h"

#include <string>

namespace Talvex::Shooting {

void ManualQueueElementView::Configure(QueueElementBase* queueElement, engine::Text* levelText)
{
    _queueElement = queueElement;
    _levelText = levelText;
}

void ManualQueueElementView::Start()
{
    const QueueElementBase* element = _queueElement.Get();
    engine::Text* text = _levelText.Get();
    if (element && text) text->text = std::to_string(element->GetLevel());
}

} // namespace Talvex::Shooting
