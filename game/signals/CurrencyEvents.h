// Raised by the coin counter (screens' CurrencyElement) after each change of the stored coin amount; whatever shows
// a price refreshes on it.
#pragma once

#include "engine/core/Event.h"

namespace Talvex::Signals {

struct CurrencyEvents
{
    CurrencyEvents() = delete;

    static inline engine::Event<> CurrencyChanged;
};

} // namespace Talvex::Signals
