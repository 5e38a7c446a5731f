// The high-score marker across runs: failed runs keep the farthest distance past the first block, a win clears it.
#include "ScreensTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/persistence/StatKeys.h"
#include "game/screens/HighScoreController.h"
#include "game/signals/PlayerEvents.h"
#include "game/signals/RunOutcomeEvents.h"

using Talvex::Screens::HighScoreController;
using namespace screens_test;

namespace {

// Plays whole runs against a high-score controller and checks the distance it measures and what
// ends up in the stored stats. Level() builds a track under one root object, RunTo() places the
// player and lets frames pass, and EndLevel() destroys the root, after which the tests read the
// stored score. Calling Level() again within a test acts as the next run, because the store and
// the two events belong to the fixture and outlive each level. Measuring starts only once the
// end-game event has fired.
class HighScoreFixture : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        Initialize();
    }

    // A level with the player at the start of the track and the first block at z = 100.
    HighScoreController& Level()
    {
        engine::Scene& scene = eng.GetScene();
        level = &scene.CreateGameObject("Level");
        player = &scene.CreateGameObject("Player", &level->GetTransform()).GetTransform();
        block = &scene.CreateGameObject("FirstBlock", &level->GetTransform()).GetTransform();
        block->SetPosition({0, 0, 100});
        HighScoreController& controller =
            Talvex::Screens::BuildHighScoreController(*level, player, block, &endGameStarted, &success);
        // A frame passes before the controller is handed out, so events and moves reach a level
        // that is already running.
        Frames(1);
        return controller;
    }
    engine::Transform& Marker() const { return *level->GetTransform().Find("HighScoreIndicator"); }
    void RunTo(float z)
    {
        player->SetPosition({0, 0, z});
        Frames(3);
    }
    void EndLevel()
    {
        eng.GetScene().Destroy(*level);
        // The stored score is read only after this frame, when the level has been torn down.
        Frames(1);
    }

    engine::Event<> endGameStarted;
    engine::Event<> success;
    engine::GameObject* level = nullptr;
    engine::Transform* player = nullptr;
    engine::Transform* block = nullptr;
};

TEST_F(HighScoreFixture, FailedRunsKeepTheFarthestDistanceAndAWinClearsIt)
{
    Level();
    EXPECT_FALSE(Marker().GetGameObject().ActiveSelf()) << "no score yet";
    endGameStarted.Invoke();
    RunTo(130);
    EndLevel();
    // The score is the distance past the first block: 130 - 100 = 30.
    EXPECT_FLOAT_EQ(Player().HighScore(), 30.0f);

    Level();
    ASSERT_TRUE(Marker().GetGameObject().ActiveSelf());
    // The new level puts its marker at the block plus the stored score, 100 + 30 = 130, with fixed
    // x and y.
    EXPECT_EQ(Marker().Position(),
              (engine::Vector3{HighScoreController::IndicatorX, HighScoreController::IndicatorY, 130}));
    endGameStarted.Invoke();
    // This run reaches only 120 - 100 = 20, so the stored 30 must survive it.
    RunTo(120);
    EndLevel();
    EXPECT_FLOAT_EQ(Player().HighScore(), 30.0f);

    Level();
    endGameStarted.Invoke();
    RunTo(150);
    success.Invoke();
    // The win clears the score at once, while the level still exists. The check after EndLevel()
    // then proves that teardown does not write this run's 50 back.
    EXPECT_FLOAT_EQ(Player().HighScore(), 0.0f);
    EndLevel();
    EXPECT_FLOAT_EQ(Player().HighScore(), 0.0f) << "a won level does not store its distance";
}

TEST_F(HighScoreFixture, OnlyTheEndGameStretchCountsAndTheMarkerFollowsThePlayer)
{
    HighScoreController& controller = Level();
    RunTo(140);
    EXPECT_FLOAT_EQ(controller.HighScore(), 0.0f) << "before the end-game trigger nothing is measured";

    // With no stored score the marker starts hidden, so it is switched on by hand to let its
    // position be checked.
    Marker().GetGameObject().SetActive(true);
    endGameStarted.Invoke();
    RunTo(112);
    EXPECT_FLOAT_EQ(controller.HighScore(), 12.0f);
    EXPECT_EQ(Marker().Position().z, 112.0f);
    RunTo(105);
    EXPECT_FLOAT_EQ(controller.HighScore(), 12.0f) << "falling back keeps the best";

    // A second trigger (a level with two) does not start a second measurement.
    endGameStarted.Invoke();
    // The best goes from 12 to 125 - 100 = 25, still counted from the block and not from where the
    // second trigger came.
    RunTo(125);
    EXPECT_FLOAT_EQ(controller.HighScore(), 25.0f);
}

TEST_F(HighScoreFixture, DisablingTheComponentStopsMeasuringAndSaves)
{
    HighScoreController& controller = Level();
    endGameStarted.Invoke();
    RunTo(110);
    // Disabling must save 110 - 100 = 10 by itself, with the level still alive. The later move to
    // 160 would give 60 if measuring went on.
    controller.SetEnabled(false);
    EXPECT_FLOAT_EQ(Player().HighScore(), 10.0f);
    RunTo(160);
    EXPECT_FLOAT_EQ(controller.HighScore(), 10.0f);
}

// Built without events or a runner, the marker hears the run's class-wide events and follows the runner that reports
// itself initialised.
TEST_F(HighScoreFixture, ByDefaultHearsTheRunSignalsAndFollowsTheInitialisedRunner)
{
    engine::Scene& scene = eng.GetScene();
    level = &scene.CreateGameObject("Level");
    engine::Transform& runner = scene.CreateGameObject("Runner", &level->GetTransform()).GetTransform();
    block = &scene.CreateGameObject("FirstBlock", &level->GetTransform()).GetTransform();
    block->SetPosition({0, 0, 100});
    HighScoreController& controller = Talvex::Screens::BuildHighScoreController(*level, nullptr, block);
    Frames(1);
    // The controller was built with a null player, so it has nothing to measure until this signal
    // hands it the runner.
    Talvex::Signals::PlayerEvents::PlayerInitialized.Invoke(runner);
    Talvex::Signals::RunOutcomeEvents::EndGameStarted.Invoke();
    runner.SetPosition({0, 0, 118});
    Frames(3);
    EXPECT_FLOAT_EQ(controller.HighScore(), 18.0f);
    Talvex::Signals::RunOutcomeEvents::Success.Invoke();
    // With the flag off, destroying the level cannot store the 18 measured above.
    EXPECT_FALSE(controller.WillSaveHighscoreAtEnd());
    EndLevel();
    EXPECT_FLOAT_EQ(Player().HighScore(), 0.0f);
}

} // namespace
