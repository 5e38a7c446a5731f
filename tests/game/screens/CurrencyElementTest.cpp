// The coin counter: the counting text, the change announcement and the shake of a refused purchase.
#include "ScreensTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/persistence/StatKeys.h"
#include "game/screens/CurrencyElement.h"

#include <cmath>
#include <string>

using Talvex::Screens::CurrencyElement;
using namespace screens_test;

namespace {

class CurrencyFixture : public ScreensFixture
{
protected:
    // The coins go into the store before `Initialize`, so the player's data starts from them and
    // the counter shows them without a change being announced. The frame at the end lets the new
    // element run once before a test reads it.
    CurrencyElement& Build(int storedCoins)
    {
        store.SetInt(Talvex::Persistence::StatKeys::CurrencyAmount, storedCoins);
        Initialize();
        engine::GameObject& ui = eng.GetScene().CreateGameObject("Ui");
        CurrencyElement& element = Talvex::Screens::BuildCurrencyElement(ui, {0.5f, 0.5f});
        Frames(1);
        return element;
    }
    // Expects a child named "Amount" with a `Text` on it. Neither lookup is checked, so renaming
    // that child in the builder breaks the tests here.
    static std::string Text(const CurrencyElement& element)
    {
        return element.GetGameObject()
            .GetTransform()
            .Find("Amount")
            ->GetGameObject()
            .GetComponent<engine::Text>()
            ->text;
    }
    static engine::Transform& Icon(const CurrencyElement& element)
    {
        return *element.GetGameObject().GetTransform().Find("CoinIcon");
    }
};

TEST_F(CurrencyFixture, StartsWithTheStoredAmountInCompactForm)
{
    CurrencyElement& element = Build(12345);
    // The text drops digits, 12345 becoming 12.3K, while `CurrentCoin` keeps the exact amount.
    EXPECT_EQ(Text(element), "12.3K");
    EXPECT_EQ(element.CurrentCoin(), 12345);
}

TEST_F(CurrencyFixture, CountsToTheNewAmountOverASecondAndAnnouncesTheChangeAtOnce)
{
    CurrencyElement& element = Build(100);
    int changes = 0;
    auto sub = CurrencyElement::CurrencyChanged.Subscribe([&] { ++changes; });

    Player().EarnCurrency(100);
    EXPECT_EQ(changes, 1);

    Seconds(0.5);
    // Halfway through the count the text must lie strictly between the two amounts. Both are below
    // a thousand and shown as plain digits, which `stoi` can read.
    const int shown = std::stoi(Text(element));
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 200);
    EXPECT_EQ(element.CurrentCoin(), 100) << "the represented amount moves only when the counter ends";

    // Brings the total to 1.1 s, just past the one-second count.
    Seconds(0.6);
    EXPECT_EQ(Text(element), "200");
    EXPECT_EQ(element.CurrentCoin(), 200);
}

TEST_F(CurrencyFixture, TwoChangesWithinASecondEndAtTheFinalAmount)
{
    CurrencyElement& element = Build(100);
    Player().SetCurrencyAmount(300);
    Seconds(0.5);
    // Arrives while the first count is still on its way to 300. The new count must replace it, or
    // the older one could finish with its own amount; 1.2 s leaves time for either to end.
    Player().SetCurrencyAmount(150);
    Seconds(1.2);
    EXPECT_EQ(Text(element), "150");
    EXPECT_EQ(element.CurrentCoin(), 150);
}

TEST_F(CurrencyFixture, RefusedPurchaseShakesTheIconAndLeavesItUpright)
{
    CurrencyElement& element = Build(0);
    Talvex::Game::GameController::InsufficientFundOccured.Invoke();
    Frames(3);
    const float z = Icon(element).LocalEulerAngles().z;
    // Angles are read from 0 to 360, so a slight turn the other way shows up near 360. Both ends
    // are excluded to accept a turn in either direction.
    EXPECT_TRUE(z > 0.01f && z < 359.99f) << "turned during the shake, z = " << z;

    // A second refusal mid-shake restarts it rather than stacking.
    Talvex::Game::GameController::InsufficientFundOccured.Invoke();
    Seconds(0.5);
    const engine::Quaternion r = Icon(element).LocalRotation();
    // A quaternion and its negative are the same rotation, so an upright icon may have a w of 1 or
    // -1.
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f);
}

TEST_F(CurrencyFixture, DestroyedCounterStopsListening)
{
    CurrencyElement& element = Build(10);
    int changes = 0;
    auto sub = CurrencyElement::CurrencyChanged.Subscribe([&] { ++changes; });
    eng.GetScene().Destroy(element.GetGameObject());
    Frames(1);

    Player().EarnCurrency(5);
    Talvex::Game::GameController::InsufficientFundOccured.Invoke();
    // Longer than a full count, so anything the destroyed counter had left running would have time
    // to act.
    Seconds(1.2);
    EXPECT_EQ(changes, 0);
}

} // namespace
