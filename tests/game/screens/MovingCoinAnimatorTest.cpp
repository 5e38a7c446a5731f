// The coin burst: spread, flight to the target, and the first and last arrival callbacks.
#include "ScreensTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/MovingCoinAnimator.h"

#include <cmath>
#include <string>
#include <vector>

using Talvex::Screens::MovingCoinAnimator;
using namespace screens_test;

namespace {

// Fires coin bursts from a start point to a counter and checks where the coins are and when the
// two callbacks run. Build() makes the animator with a chosen number of coins, and the tests set
// the target before Move() wherever coins have to fly. Everything after Move() depends on
// Seconds() advancing the engine, so the waits are chosen to fall between the steps of the burst.
class CoinFixture : public ScreensFixture
{
protected:
    MovingCoinAnimator& Build(int coins)
    {
        engine::Scene& scene = eng.GetScene();
        ui = &scene.CreateGameObject("Ui");
        engine::RectTransform::Ensure(*ui);
        MovingCoinAnimator& animator = Talvex::Screens::BuildMovingCoinAnimator(*ui, coins);
        start = &engine::RectTransform::Ensure(scene.CreateGameObject("Start", &ui->GetTransform()));
        start->GetTransform().SetPosition({100, 200, 0});
        target = &scene.CreateGameObject("Counter", &ui->GetTransform()).GetTransform();
        target->SetPosition({400, 900, 0});
        Frames(1);
        return animator;
    }
    static engine::GameObject& Coin(MovingCoinAnimator& animator, int i)
    {
        // Coins are looked up by name, counting from Coin0, and the result is used unchecked, so i
        // must be below the number built.
        return animator.GetGameObject().GetTransform().Find("Coin" + std::to_string(i))->GetGameObject();
    }

    engine::GameObject* ui = nullptr;
    engine::RectTransform* start = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(CoinFixture, CoinsWaitHiddenUntilABurst)
{
    MovingCoinAnimator& animator = Build(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Coin(animator, i).ActiveSelf());
}

TEST_F(CoinFixture, BurstSpreadsFliesAndReportsFirstAndLastArrival)
{
    MovingCoinAnimator& animator = Build(3);
    animator.SetTargetPosition(*target);
    // The offset is added to the target, so the coins should land at 400 + 10 = 410 and 900 - 20 =
    // 880.
    animator.SetTargetPositionOffset({10, -20, 0});
    animator.SetInitialTransform(start);
    std::vector<std::string> calls;

    animator.Move([&] { calls.push_back("first"); }, [&] { calls.push_back("last"); });

    // Move() puts the animator itself on the start point at once, so a coin's local position is
    // its spread around that point.
    EXPECT_EQ(animator.GetTransform().Position(), (engine::Vector3{100, 200, 0}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Coin(animator, i).ActiveSelf());

    // Coin 0 has spread (0.05 s delay + 0.5 s) and waits 0.2 s before its flight.
    Seconds(0.62);
    const engine::Vector3 spread = Coin(animator, 0).GetTransform().LocalPosition();
    // The spread is in whole units from -150 to 149 on both axes.
    EXPECT_EQ(spread.x, std::round(spread.x));
    EXPECT_EQ(spread.y, std::round(spread.y));
    EXPECT_GE(spread.x, -150.0f);
    EXPECT_LE(spread.x, 149.0f);
    EXPECT_GE(spread.y, -150.0f);
    EXPECT_LE(spread.y, 149.0f);
    EXPECT_EQ(spread.z, 0.0f);
    EXPECT_TRUE(calls.empty());

    // Coin 0 lands at 0.05 + 0.5 + 0.2 + 1 s, the last one 0.1 s later.
    Seconds(1.2);
    // Seconds() cuts to whole frames: 37 + 72 = 109 frames, about 1.82 s. That falls between the
    // first landing at 1.75 s and the last at 1.85 s, so longer or shorter waits would break this
    // check.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_FALSE(Coin(animator, 0).ActiveSelf());
    Seconds(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Coin(animator, i).ActiveSelf());
        const engine::Vector3 p = Coin(animator, i).GetTransform().Position();
        EXPECT_NEAR(p.x, 410.0f, 1e-3f);
        EXPECT_NEAR(p.y, 880.0f, 1e-3f);
    }
    EXPECT_EQ(animator.GetDuration(), 1.0f);
}

TEST_F(CoinFixture, SingleCoinIsBothFirstAndLast)
{
    MovingCoinAnimator& animator = Build(1);
    animator.SetTargetPosition(*target);
    int first = 0, last = 0;
    animator.Move([&] { ++first; }, [&] { ++last; });
    // A single coin lands at 1.75 s, within this wait.
    Seconds(2.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
}

TEST_F(CoinFixture, BurstWithoutCoinsReportsAtOnce)
{
    MovingCoinAnimator& animator = Build(0);
    int first = 0, last = 0;
    animator.Move([&] { ++first; }, [&] { ++last; });
    // No frame has passed, so both callbacks ran inside Move(). No target was set either, and an
    // empty burst does not need one.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
}

TEST_F(CoinFixture, ANewBurstTakesTheCoinsOverWithoutDoubleArrivals)
{
    MovingCoinAnimator& animator = Build(2);
    animator.SetTargetPosition(*target);
    int lastA = 0, lastB = 0;
    animator.Move([] {}, [&] { ++lastA; });
    Seconds(0.3);
    // At 0.3 s the coins are still spreading. The second burst takes them over, and the first
    // burst's last callback is dropped, not delayed.
    animator.Move([] {}, [&] { ++lastB; });
    Seconds(3.0);
    EXPECT_EQ(lastA, 0);
    EXPECT_EQ(lastB, 1);
}

TEST_F(CoinFixture, DestroyedMidFlightIsQuiet)
{
    MovingCoinAnimator& animator = Build(2);
    animator.SetTargetPosition(*target);
    int calls = 0;
    animator.Move([&] { ++calls; }, [&] { ++calls; });
    Seconds(0.7);
    // The root takes the start and target objects with it before the first landing at 1.75 s. The
    // further 2 s cover every arrival that would have been due.
    eng.GetScene().Destroy(*ui);
    Seconds(2.0);
    EXPECT_EQ(calls, 0);
}

} // namespace
