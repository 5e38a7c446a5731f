/*
 * Checks two singleton bases and the pooled sound player against an engine built inside each test.
 * One base creates its object when instance() is called and logs an error for a duplicate. The
 * other hands out an instance already placed in the scene and drops a duplicate silently. The
 * engine has to exist before an instance is requested, because instances do not outlive it.
 * Destruction and the end of playback are checked after frames stepped by hand.
 */
#include "game/utilities/Singleton.h"
#include "game/utilities/SoundController.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZephonUtils;

namespace {

class Counter : public Singleton<Counter>
{
public:
    int ownSteps = 0;

protected:
    void Awake() override
    {
        // The base call comes first because a duplicate must not get past it: the second test
        // expects ownSteps to stay 0 there. Code placed before it would run for duplicates too.
        Singleton::Awake();
        ++ownSteps;
    }
};

class Tutorial : public SingletonBehaviour<Tutorial>
{
public:
    // Static, so the count survives from one engine to the next; a test has to set it to 0 before
    // it creates an instance.
    static inline int awakes = 0;

protected:
    void OnAwake() override { ++awakes; }
};

TEST(Singleton, InstanceIsCreatedOnDemandNamedAfterItsType)
{
    engine::Engine engine;
    Counter* c = Counter::instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name(), "Counter");
    EXPECT_EQ(Counter::instance(), c);
    EXPECT_EQ(c->ownSteps, 1);
}

TEST(Singleton, SecondInstanceDestroysItselfWithAnErrorAndSkipsItsOwnSteps)
{
    std::vector<std::string> errors;
    // Declared after the vector it fills and before the engine, so lines logged while the engine
    // is torn down still reach a live vector.
    engine::ScopedLogSink sink([&](engine::LogChannel, std::string_view line) { errors.emplace_back(line); });
    engine::Engine engine;
    Counter* first = Counter::instance();
    engine::GameObject& other = engine.GetScene().CreateGameObject("Second");
    Counter& second = other.AddComponent<Counter>();
    EXPECT_EQ(second.ownSteps, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Instance of"), std::string::npos);
    EXPECT_NE(errors[0].find("already exists, removing Second"), std::string::npos);
    engine::Ref<engine::GameObject> ref(other);
    engine.Frame(0.02);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Counter::instance(), first);
}

TEST(Singleton, AfterQuitBeganInstanceNoLongerCreates)
{
    engine::Engine engine;
    engine::Ref<Counter> first(Counter::instance());
    // Quit comes before the destruction. While the first instance lives, instance() could simply
    // return it, so it has to be gone to show that no replacement is made.
    engine.RequestQuit();
    engine.Frame(0.02);
    engine.GetScene().Destroy(first->GetGameObject());
    engine.Frame(0.02);
    EXPECT_EQ(Counter::instance(), nullptr);
}

TEST(Singleton, StatePerEngine)
{
    {
        engine::Engine a;
        Counter::instance();
    }
    engine::Engine b;
    // Looks through the scene before calling instance(), which would itself create a Counter and
    // hide one left over from the first engine.
    EXPECT_EQ(b.GetScene().FindObjectOfType<Counter>(), nullptr);
    EXPECT_NE(Counter::instance(), nullptr);
}

TEST(SingletonBehaviour, FirstInstanceGetsOnAwakeOnceAndASecondDestroysItselfQuietly)
{
    std::vector<std::string> lines;
    engine::ScopedLogSink sink([&](engine::LogChannel, std::string_view line) { lines.emplace_back(line); });
    engine::Engine engine;
    Tutorial::awakes = 0;
    EXPECT_EQ(Tutorial::Instance(), nullptr);
    Tutorial& first = engine.GetScene().CreateGameObject("T1").AddComponent<Tutorial>();
    engine::GameObject& second = engine.GetScene().CreateGameObject("T2");
    second.AddComponent<Tutorial>();
    engine.Frame(0.02);
    EXPECT_EQ(Tutorial::Instance(), &first);
    EXPECT_EQ(Tutorial::awakes, 1);
    EXPECT_EQ(engine.GetScene().Find("T2"), nullptr);
    EXPECT_TRUE(lines.empty());
}

using Talvex::Utilities::SoundController;

TEST(SoundController, PlayersGrowToTheLargestOverlapAndAreReused)
{
    engine::Engine engine;
    SoundController* sound = SoundController::instance();
    auto clip = std::make_shared<engine::AudioClip>("hit", 0.5f);
    EXPECT_EQ(sound->AudioSourceCount(), 1u);
    for (int i = 0; i < 3; ++i)
        sound->PlayAudio(clip, 1.0f);
    EXPECT_EQ(sound->AudioSourceCount(), 3u);
    // Forty frames at 60 per second are about 0.67 s, longer than the 0.5 s clip, so all three
    // sources are free for reuse.
    for (int i = 0; i < 40; ++i)
        engine.Frame(1.0 / 60.0);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(sound->AudioSourceAt(i)->IsPlaying());
    sound->PlayAudio(clip, 0.8f);
    EXPECT_EQ(sound->AudioSourceCount(), 3u);
    EXPECT_TRUE(sound->AudioSourceAt(0)->IsPlaying());
    EXPECT_FLOAT_EQ(sound->AudioSourceAt(0)->Volume(), 0.8f);
}

TEST(SoundController, SoundsWhileOffAreDroppedNotQueued)
{
    engine::Engine engine;
    SoundController* sound = SoundController::instance();
    auto clip = std::make_shared<engine::AudioClip>("hit", 0.5f);
    sound->SetIsOn(false);
    sound->PlayAudio(clip, 1.0f);
    sound->SetIsOn(true);
    engine.Frame(0.02);
    EXPECT_FALSE(sound->AudioSourceAt(0)->IsPlaying());
}

} // namespace
