// The game heard through the mixer: the real scene headless, a scripted second of play, and the mixer's output
// pulled into a buffer after every frame as a sound card would. A sound played in a frame starts at that frame's
// first sample, so each sound must be found, sample for sample, where it was played.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/StandardSystems.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/debug/DebugActions.h"
#include "game/flow/GameController.h"
#include "game/merge/DragNode.h"
#include "game/merge/MergeAnimator.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/shooting/PlayerDamagingProjectile.h"
#include "game/shooting/ShotTally.h"
#include "game/signals/PlayerEvents.h"
#include "game/utilities/SoundController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace {

constexpr int FramesPerSecond = 60;
constexpr int SamplesPerFrame = engine::Mixer::SampleRate / FramesPerSecond;

class GameSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::EventLog::CaptureInMemory(true);
        engine::AudioDevice::SetCurrent(&mixer);
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        std::string error;
        ASSERT_TRUE(data.Load(MR_SOURCE_DATA_DIR, error)) << error;
        // The merge phase at level 2 with the merge tutorial done, two level-1 bullets on the extra slots, coins to
        // buy a bullet.
        store.SetInt("PlayerLevel", 2);
        store.SetInt("CurrencyAmount", 200);
        store.SetString("TutorialSaveData", R"({"Sequences":[{"Id":3,"IsCompleted":true,"ActiveStepIndex":0}]})");
        store.SetString("NodeSaveData", R"({"ItemLevelsInSlots":{"8":1,"9":1}})");
        Talvex::Content::GameScene::Build(engine, data);
    }
    void TearDown() override { engine.Shutdown(); }

    // Runs frames until `seconds` of play, calling `script(frame)` before each frame and pulling that frame's samples
    // (left channel) after it.
    void Play(double seconds, const std::function<void(int)>& script)
    {
        std::vector<std::int16_t> block(SamplesPerFrame * engine::Mixer::Channels);
        for (int frame = 0; frame < int(seconds * FramesPerSecond + 0.5); ++frame) {
            currentFrame = frame;
            script(frame);
            engine.Frame(1.0 / FramesPerSecond);
            mixer.Render(block.data(), SamplesPerFrame);
            for (int i = 0; i < SamplesPerFrame; ++i)
                heard.push_back(block[std::size_t(i) * engine::Mixer::Channels]);
        }
    }
    static Talvex::Utilities::SoundController& Sound() { return *Talvex::Utilities::SoundController::instance(); }
    static int Start(int frame) { return frame * SamplesPerFrame; }
    // The loudest sample in [from, to).
    int Peak(int from, int to) const
    {
        int peak = 0;
        for (int i = from; i < to && i < int(heard.size()); ++i)
            peak = std::max(peak, std::abs(int(heard[std::size_t(i)])));
        return peak;
    }
    // True when the named clips, started together at full volume and pitch 1 and mixed through the master level, are
    // alone what was heard from sample `start` on (within one step of rounding), for `count` samples or the longest.
    bool HeardAt(std::initializer_list<const char*> names, int start, int count = -1) const
    {
        std::vector<float> sum;
        for (const char* name : names) {
            const engine::AudioClipPtr clip = engine::SoundBank::Current().Find(name);
            if (!clip) return false;
            if (sum.size() < clip->Samples().size()) sum.resize(clip->Samples().size(), 0.0f);
            for (std::size_t i = 0; i < clip->Samples().size(); ++i)
                sum[i] += clip->Samples()[i];
        }
        const float gain = engine::Mixer::DefaultMasterLevel;
        const std::size_t n = count < 0 ? sum.size() : std::min(sum.size(), std::size_t(count));
        for (std::size_t i = 0; i < n; ++i) {
            const long expected = std::lrint(std::clamp(gain * sum[i], -1.0f, 1.0f) * 32767.0f);
            if (start + i >= heard.size() || std::abs(expected - long(heard[start + i])) > 1) return false;
        }
        return true;
    }
    int Length(const char* name) const { return int(engine::SoundBank::Current().Find(name)->Samples().size()); }

    engine::Mixer mixer; // the buffer device's mixer; outlives the engine it is installed in
    engine::PreferenceStore store;
    engine::Engine engine;
    engine::StandardSystems systems{engine};
    Talvex::Content::GameData data;
    std::vector<std::int16_t> heard;
    int currentFrame = 0;
};

TEST_F(GameSoundTest, AScriptedSecondHasTheShotAndTheMergeWhereTheyHappenAndTheToggleSilencesIt)
{
    using Talvex::Game::GameController;
    int mergedAt = -1;
    engine::Subscription merged =
        Talvex::Merge::MergeAnimator::MergeComplete.Subscribe([&] { mergedAt = currentFrame; });
    // The level is loaded at 0.3 s. Shots come from the run; here the shot clip is played through the sound controller
    // as the run's column does. The sound is switched off half-way through the merge sound and back on after it.
    Play(1.0, [&](int frame) {
        if (frame == 6) Sound().Play("Shot");
        if (frame == 20) {
            EXPECT_TRUE(Talvex::Merge::DragNode(8, 9));
        }
        if (mergedAt < 0) return;
        if (frame == mergedAt + 6) GameController::instance()->SwitchSound(false);
        if (frame == mergedAt + 7) Sound().Play("Shot");
        if (frame == mergedAt + 8) GameController::instance()->SwitchSound(true);
        if (frame == mergedAt + 9) Sound().Play("Shot");
        if (frame == mergedAt + 14) Sound().Play("Shot", 1.0f, Talvex::Utilities::SoundController::PitchForLevel(13));
    });
    ASSERT_EQ(heard.size(), std::size_t(engine::Mixer::SampleRate));
    ASSERT_GT(mergedAt, 20);
    ASSERT_LT(Start(mergedAt + 14) + Length("Shot"), int(heard.size())) << "the script fits in the second";

    EXPECT_EQ(Peak(0, Start(6)), 0) << "nothing sounds before the first shot";
    EXPECT_TRUE(HeardAt({"Shot"}, Start(6)));
    EXPECT_GT(Peak(Start(6), Start(6) + Length("Shot")), 3000);

    // The merge sound starts on the frame the merge completed, after the drag and the item's move.
    const std::string& log = engine::EventLog::Captured();
    EXPECT_NE(log.find(R"("type":"merge","from":8,"to":9,"level":2)"), std::string::npos) << log;
    EXPECT_EQ(Peak(Start(6) + Length("Shot"), Start(mergedAt)), 0) << "silence between the shot and the merge";
    EXPECT_TRUE(HeardAt({"Merge"}, Start(mergedAt), Start(6)));
    EXPECT_GT(Peak(Start(mergedAt), Start(mergedAt + 6)), 3000);

    // Switched off: what plays stops at once and what is played is dropped; switched on, the next shot sounds.
    ASSERT_GT(Length("Merge"), Start(6)) << "the switch falls inside the merge sound";
    EXPECT_EQ(Peak(Start(mergedAt + 6), Start(mergedAt + 9)), 0);
    EXPECT_TRUE(HeardAt({"Shot"}, Start(mergedAt + 9)));
    // A level-13 shot is an octave up: the same sound in half the time.
    const int octaveUp = Start(mergedAt + 14);
    EXPECT_GT(Peak(octaveUp, octaveUp + Length("Shot") / 4), 3000);
    EXPECT_EQ(Peak(octaveUp + Length("Shot") / 2 + 2, int(heard.size())), 0);
    EXPECT_TRUE(Talvex::Persistence::PlayerData::Instance().SoundEnabled());
}

// A purchase through the real button: the button's tick and the coin clink start together on the click's frame.
TEST_F(GameSoundTest, ABoughtBulletTicksAndClinks)
{
    Play(1.0, [](int frame) {
        if (frame == 24) {
            EXPECT_TRUE(Talvex::Debug::DebugActions::ClickButton("AddBullet"));
        }
    });
    const std::string& log = engine::EventLog::Captured();
    ASSERT_NE(log.find(R"("type":"purchase","upgrade":"AddBullet")"), std::string::npos) << log;
    // The click lands a frame or two after it is queued (press, then release); the sounds start at
    // the start of that frame's samples.
    int first = 0;
    while (first < int(heard.size()) && heard[std::size_t(first)] == 0)
        ++first;
    const int frame = first / SamplesPerFrame;
    EXPECT_GE(frame, 24);
    EXPECT_LE(frame, 27);
    EXPECT_TRUE(HeardAt({"Button", "Purchase"}, Start(frame)));
    EXPECT_FALSE(HeardAt({"Purchase"}, Start(frame))) << "the tick is part of it";
}

// What the run announces plays its sound on that frame: a counted shot (its bullet level 1 keeps pitch 1), a gate
// passed for the better or the worse, a bullet on the wall.
TEST_F(GameSoundTest, TheRunsAnnouncementsPlayTheirSounds)
{
    struct Case
    {
        const char* sound;
        void (*announce)();
    };
    const Case cases[] = {
        {"Shot", [] { Talvex::Shooting::ShotTally::Count(1); }},
        {"GateGood", [] { Talvex::Signals::PlayerEvents::PlayerReceivedStatChange.Invoke(true, "+10 Fire Rate"); }},
        {"GateBad", [] { Talvex::Signals::PlayerEvents::PlayerReceivedStatChange.Invoke(false, "-20 Range"); }},
        {"BlockHit",
         [] {
             Talvex::Shooting::PlayerDamagingProjectile::CollidedWithBlock.Invoke({0, 0, 0}, 1.0f);
         }},
    };
    // One announcement a second after the level has loaded, so each sound has ended before the next starts.
    Play(0.5 + double(std::size(cases)), [&](int frame) {
        const int at = frame - 24;
        if (at >= 0 && at % FramesPerSecond == 0 && at / FramesPerSecond < int(std::size(cases)))
            cases[at / FramesPerSecond].announce();
    });
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(HeardAt({cases[i].sound}, Start(24 + FramesPerSecond * int(i)))) << cases[i].sound;
}

} // namespace
