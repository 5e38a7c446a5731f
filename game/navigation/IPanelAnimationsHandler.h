// Implemented by a panel view whose own animations must finish before a popup or overlay may appear over it.
#pragma once

#include "engine/core/Event.h"

namespace ZephonNavigation {

class IPanelAnimationsHandler
{
public:
    virtual ~IPanelAnimationsHandler() = default;
    // Raised when the panel's animations are over (isSkipped: they were cut short).
    virtual engine::Event<bool>& AllAnimationsFinished() = 0;
    virtual bool IsAnimationsFinished() const = 0;
};

} // namespace ZephonNavigation
