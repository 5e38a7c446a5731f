// The coin counter: counts over 1 s to the stored coin amount whenever it changes, announces every change to the
// rest of the interface (CurrencyChanged) and shakes its coin icon when a purchase is refused. The stat registry must
// be initialised before it starts: it listens to the stored "CurrencyAmount" stat from then until it is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/signals/CurrencyEvents.h"

#include <cstdint>

namespace engine {
class Text;
class Transform;
class GameObject;
struct Vector2;
} // namespace engine

namespace Talvex::Screens {

class CurrencyElement : public engine::Behaviour
{
public:
    // Raised after each change of the stored coin amount; the upgrade elements refresh on it. Defined in the signals
    // leaf, so that they hear it without including the screens.
    static inline engine::Event<>& CurrencyChanged = Signals::CurrencyEvents::CurrencyChanged;

    // Scene data, set before the element starts.
    void SetViews(engine::Text* currencyText, engine::Transform* coinContainer);

    // The amount the text settles on; lags the stored amount while a counter runs.
    std::int32_t CurrentCoin() const { return _currentCoin; }

    void OnCoinChanged();
    // A 1 s counter from the represented amount to the stored one; it starts from the represented amount even when
    // an earlier counter is still running, and the last one to finish leaves the final text.
    void UpdateCoin();
    void SetCurrentCoin();
    void ShakeElement();

private:
    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::Text> _currencyText;
    engine::Ref<engine::Transform> _coinContainer;
    std::int32_t _currentCoin = 0;
    engine::Subscription _coinChanged;
    engine::Subscription _insufficientFunds;
};

// A coin icon and an amount text at anchor (x, y) of parent, in reference pixels; the element sits on a new child
// "CurrencyElement".
CurrencyElement& BuildCurrencyElement(engine::GameObject& parent, engine::Vector2 anchor);

} // namespace Talvex::Screens
