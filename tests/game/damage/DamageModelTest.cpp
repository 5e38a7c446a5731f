// The damage model's common reactions: haptic, sound, TookDamage and the "hit" log line on a hit; one death with its
// sound, Died and "killed" line; the view's refresh and damage numbers.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/EventLog.h"
#include "engine/render/ModelView.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/damage/DamageNumber.h"
#include "game/damage/DamageableViewBase.h"
#include "game/damage/IDamageNumber.h"
#include "game/damage/KillableBase.h"
#include "game/utilities/SoundController.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Talvex::Level::DamageableViewBase;
using Talvex::Level::IDamageable;
using Talvex::Level::KillableBase;

// A stand-in with health, as the concrete kinds keep it.
class TestKillable : public KillableBase
{
public:
    // With hits of 1.0 the third one brings this to exactly zero, and the test for death includes
    // zero.
    float health = 3.0f;
    bool haptic = true;
    bool sound = true;

    // Reports the hit before checking for death, so on the killing hit OnTookDamage runs ahead of
    // Die. Nothing here stops a dead target from being hit: Die is called again on each later hit,
    // and KillableBase has to ignore the repeats.
    void TakeDamage(float damage) override
    {
        health -= damage;
        OnTookDamage(damage);
        if (health <= 0.0f) Die();
    }
    void SetHitAudioForTest(engine::AudioClipPtr clip) { SetHitAudio(std::move(clip)); }

protected:
    // Both switches return plain fields, so a test can change them after the component has been
    // made.
    bool _hepticOnHitActive() const override { return haptic; }
    bool _soundOnHitActive() const override { return sound; }
};

class TestView : public DamageableViewBase
{
public:
    int refreshes = 0;
    using DamageableViewBase::OnTookDamage;

protected:
    void UpdateVisuals() override { ++refreshes; }
};

// Being a Behaviour lets the prefab add it as a component; IDamageNumber is the interface through
// which it receives the damage.
class TestNumber : public engine::Behaviour, public Talvex::Level::IDamageNumber
{
public:
    // Keeps each amount, not just the last, so a second call for the same hit would fail the
    // comparison.
    std::vector<float> shown;
    void ShowDamage(float damage) override { shown.push_back(damage); }
};

// Counts matches that do not overlap, since the search resumes behind the last match: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would never move on.
int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class DamageModelTest : public ::testing::Test
{
protected:
    DamageModelTest()
    {
        // The returned systems are not used here; the two calls matter for their effect on the
        // engine before a test begins.
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        // Log() reads this capture, so it has to be on before the first hit. Tests that expect
        // exactly one line also rely on it holding nothing from an earlier test.
        engine::EventLog::CaptureInMemory(true);
    }
    // Runs before the members are destroyed, so the engine shuts down while both clips still
    // exist.
    ~DamageModelTest() override { eng.Shutdown(); }

    engine::Scene& GetScene() { return eng.GetScene(); }
    std::string Log() const { return engine::EventLog::Captured(); }
    // How many of the sound controller's players hold the clip (each play of a long clip takes its own).
    int Plays(const engine::AudioClipPtr& clip)
    {
        auto* sound = Talvex::Utilities::SoundController::instance();
        int n = 0;
        // Holding the clip is not enough to count: the player must also be playing it.
        for (std::size_t i = 0; i < sound->AudioSourceCount(); ++i)
            if (sound->AudioSourceAt(i)->Clip() == clip && sound->AudioSourceAt(i)->IsPlaying()) ++n;
        return n;
    }
    // The name given here is what the "hit" line reports as its target.
    TestKillable& MakeKillable(const std::string& name)
    {
        return GetScene().CreateGameObject(name).AddComponent<TestKillable>();
    }

    engine::Engine eng;
    // The tests that count plays run no frames, so a clip this long is still playing when Plays()
    // looks.
    engine::AudioClipPtr hitClip = std::make_shared<engine::AudioClip>("hit", 5.0f);
    engine::AudioClipPtr deathClip = std::make_shared<engine::AudioClip>("death", 5.0f);
};

// No clip is set although the sound switch is on, so the hit must get by without one. Damage of
// 1.5 leaves 1.5 of the 3.0 health, which keeps death out of this test.
TEST_F(DamageModelTest, HitOnBaseSettingsWithoutSoundsStillBuzzesAndReportsTheFullDamage)
{
    TestKillable& target = MakeKillable("Rock");
    std::vector<float> took;
    auto sub = target.TookDamage.Subscribe([&](float d) { took.push_back(d); });

    static_cast<IDamageable&>(target).TakeDamage(1.5f);

    EXPECT_EQ(took, std::vector<float>{1.5f});
    EXPECT_EQ(Occurrences(Log(), "\"type\":\"haptic\""), 1);
    // The search text fixes the order of the fields as well as their values; whatever follows the
    // damage is left open.
    EXPECT_NE(Log().find("\"type\":\"hit\",\"target\":\"Rock\",\"damage\":1.5"), std::string::npos) << Log();
}

// One row of the table: two switches and whether a clip is set, then the haptic lines and playing
// clips expected from a single hit.
struct HitCase
{
    const char* name;
    bool haptic;
    bool sound;
    bool clipSet;
    int haptics;
    int plays;
};

// GoogleTest finds this through the namespace of HitCase and prints the case name in failures;
// without it the raw bytes would appear.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamageHitTable : public DamageModelTest, public ::testing::WithParamInterface<HitCase>
{};

TEST_P(DamageHitTable, HapticAndSoundFollowTheirSwitchesAndTheClip)
{
    const HitCase& c = GetParam();
    TestKillable& target = MakeKillable("Gate");
    target.haptic = c.haptic;
    target.sound = c.sound;
    if (c.clipSet) target.SetHitAudioForTest(hitClip);
    int raised = 0;
    auto sub = target.TookDamage.Subscribe([&](float) { ++raised; });

    target.TakeDamage(1.0f);

    EXPECT_EQ(Occurrences(Log(), "\"type\":\"haptic\""), c.haptics);
    EXPECT_EQ(Plays(hitClip), c.plays);
    EXPECT_EQ(raised, 1) << "TookDamage is raised whatever the switches say";
}

// The haptic follows its own switch alone, while the sound needs both its switch and a clip:
// NoClip still gives one haptic but no play. The last argument turns each name into part of the
// test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Switches, DamageHitTable,
                         ::testing::Values(HitCase{"AllOn", true, true, true, 1, 1},
                                           HitCase{"NoClip", true, true, false, 1, 0},
                                           HitCase{"SoundOff", true, false, true, 1, 0},
                                           HitCase{"HapticOff", false, true, true, 0, 1},
                                           HitCase{"BothOff", false, false, true, 0, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Calls Die directly with health still at 3, so IsDead must follow from Die and not from the
// health.
TEST_F(DamageModelTest, DyingTwicePlaysTheDeathSoundAndRaisesDiedOnce)
{
    TestKillable& target = MakeKillable("Deer");
    // Differs from the object's name, which shows that the "killed" line takes the kind that was
    // set.
    target.SetKind("Animal");
    target.SetDeathSound(deathClip);
    int died = 0;
    auto sub = target.Died.Subscribe([&] { ++died; });

    target.Die();
    target.Die();

    EXPECT_TRUE(target.IsDead());
    EXPECT_EQ(died, 1);
    EXPECT_EQ(Plays(deathClip), 1);
    EXPECT_EQ(Occurrences(Log(), "\"type\":\"killed\",\"kind\":\"Animal\""), 1) << Log();
}

// Five hits take health through 2, 1, 0, -1 and -2, so Die is called three times and must count
// once. All five hits are still logged. No kind is set here, and the "killed" line then carries
// the object's name.
TEST_F(DamageModelTest, HitsPastDeathDoNotKillAgain)
{
    TestKillable& target = MakeKillable("Block");
    int died = 0;
    auto sub = target.Died.Subscribe([&] { ++died; });

    for (int i = 0; i < 5; ++i)
        target.TakeDamage(1.0f);

    EXPECT_EQ(died, 1);
    EXPECT_EQ(Occurrences(Log(), "\"type\":\"hit\""), 5);
    EXPECT_EQ(Occurrences(Log(), "\"type\":\"killed\",\"kind\":\"Block\""), 1);
}

TEST_F(DamageModelTest, SilencedDeathStillRaisesDied)
{
    TestKillable& target = MakeKillable("Lock");
    // The switch named for hits silences the death sound too.
    target.sound = false;
    target.SetDeathSound(deathClip);
    int died = 0;
    auto sub = target.Died.Subscribe([&] { ++died; });

    target.Die();

    EXPECT_EQ(died, 1);
    EXPECT_EQ(Plays(deathClip), 0);
}

class DamageViewTest : public DamageModelTest
{
protected:
    DamageViewTest()
    {
        // The name must match the one given to SetTakeHitVFX below, as that is how the view gets
        // its number.
        eng.Prefabs().Register("DamageNumber", [](engine::GameObject& root) { root.AddComponent<TestNumber>(); });
        view = &GetScene().CreateGameObject("View").AddComponent<TestView>();
        spawnPos = &GetScene().CreateGameObject("NumberSpot");
        // Three different values, none of them zero, so a number left at the origin or with
        // swapped axes would be noticed.
        spawnPos->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        view->SetTakeHitVFX("DamageNumber");
        view->SetVfxSpawnPos(&spawnPos->GetTransform());
    }
    std::vector<TestNumber*> Numbers() { return GetScene().FindObjectsOfType<TestNumber>(true); }

    TestView* view = nullptr;
    engine::GameObject* spawnPos = nullptr;
};

// The fixture's constructor runs no frame, so the single refresh counted here comes from the first
// one.
TEST_F(DamageViewTest, FirstActivationRefreshesTheVisuals)
{
    eng.Frame(1.0 / 60.0);
    EXPECT_EQ(view->refreshes, 1);
}

// No frame runs in this test: the refresh and the number must both come from within the call
// itself.
TEST_F(DamageViewTest, HitRefreshesAndThrowsTheNumberAtTheSpawnPosition)
{
    view->OnTookDamage(7.0f);

    EXPECT_EQ(view->refreshes, 1);
    const auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->shown, std::vector<float>{7.0f});
    const engine::Vector3 at = numbers[0]->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
}

TEST_F(DamageViewTest, ViewThatThrowsNoNumbersRefreshesAndSpawnsNothing)
{
    view->SetThrowsDamageNumbers(false);

    view->OnTookDamage(7.0f);

    EXPECT_EQ(view->refreshes, 1);
    EXPECT_TRUE(Numbers().empty());
}

class DamageNumberTest : public DamageModelTest
{
protected:
    DamageNumberTest()
    {
        // Uses the real number with a short style, so that a few dozen frames cover its whole
        // life.
        Talvex::Level::DamageNumberStyle style;
        style.Rise = 2.0f;
        style.Duration = 0.5f;
        Talvex::Level::RegisterDamageNumber(eng.Prefabs(), "DamageNumber", style);
        view = &GetScene().CreateGameObject("View").AddComponent<TestView>();
        view->SetTakeHitVFX("DamageNumber");
    }
    Talvex::Level::DamageNumber* Number() { return GetScene().FindObjectOfType<Talvex::Level::DamageNumber>(true); }

    TestView* view = nullptr;
};

TEST_F(DamageNumberTest, ShowsTheDamageRisesAndGoes)
{
    view->OnTookDamage(2.5f);
    Talvex::Level::DamageNumber* number = Number();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Shown(), "2.5");
    EXPECT_EQ(number->GetComponent<engine::ModelView>()->model.label, "2.5");
    // The reference tests false once the object is destroyed, whereas the plain pointer above must
    // not be used after that.
    const engine::Ref<engine::GameObject> object(number->GetGameObject());

    // 15 frames are 0.25 s, half the duration. An even rise would stand at 1.0 by then; the limit
    // of 0.5 leaves room for easing.
    for (int i = 0; i < 15; ++i)
        eng.Frame(1.0 / 60.0);
    ASSERT_TRUE(object);
    EXPECT_GT(object->GetTransform().Position().y, 0.5f);
    // These bring the total to 35 frames, about 0.58 s, which is past the duration of 0.5 s.
    for (int i = 0; i < 20; ++i)
        eng.Frame(1.0 / 60.0);
    EXPECT_FALSE(object) << "the number removes itself when it has risen";
}

// A whole amount is shown without decimals, "3" and not "3.0". Killing the tween long before its
// end must still remove the object, or the number would stay in the scene for good.
TEST_F(DamageNumberTest, KilledAnimationTakesTheNumberWithIt)
{
    view->OnTookDamage(3.0f);
    ASSERT_NE(Number(), nullptr);
    EXPECT_EQ(Number()->Shown(), "3");
    const engine::Ref<engine::GameObject> object(Number()->GetGameObject());

    engine::Tweens::KillAll();
    eng.Frame(1.0 / 60.0);

    EXPECT_FALSE(object);
}

} // namespace
