// Writes the flow's public events into the event log: panel changes, popups opening and closing, and saves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace Talvex::Content {

class GameEventLog final : public engine::Behaviour
{
private:
    void Awake() override;
    void Start() override;

    std::string _lastPanel;
    engine::Subscription _saved;
    engine::Subscription _panelOpened;
    engine::Subscription _popupOpened;
    engine::Subscription _popupClosed;
};

} // namespace Talvex::Content
