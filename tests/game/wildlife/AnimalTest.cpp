// Animals: the weight spread, the states of the per-frame decision (stand, patrol, flee, escape, gone), hits and
// deaths with their drops and presentation, proximity scaring and the bushes that hide animals.
#include "WildlifeTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelView.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/utilities/SoundController.h"
#include "game/wildlife/AnimalScareController.h"
#include "game/wildlife/AnimalView.h"
#include "game/wildlife/BaseAnimalController.h"
#include "game/wildlife/BushController.h"
#include "game/wildlife/BushView.h"
#include "game/wildlife/CollectableController.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Talvex::Wildlife;
using engine::Vector3;

// Pool() runs before any test body because the drop helpers below read the rings through pool.
// Animals are parented to level, which gives the derived fixtures a common root for players and
// bushes as well.
class Animals : public wildlifetest::WildlifeTest
{
protected:
    void SetUp() override
    {
        WildlifeTest::SetUp();
        Pool();
        level = &GetScene().CreateGameObject("Level");
    }
    // Builds from config as it stands at the call, so a test that changes a kind does so first.
    // The borders default to -4 and 4, which the border tests rely on. The reference is good until
    // the frame that carries out the object's destruction.
    BaseAnimalController& Animal(const char* kind, Vector3 at, float left = -4.0f, float right = 4.0f)
    {
        return BuildAnimal(GetScene(), config, {kind, {at.x, at.y, at.z}, left, right}, &level->GetTransform());
    }
    // Returns a reference into config, so edits reach the animals built afterwards. An unknown
    // name throws, which fails the test instead of letting it run on unchanged settings.
    AnimalKindConfig& Kind(const char* name)
    {
        for (AnimalKindConfig& k : config.Animals)
            if (k.Name == name) return k;
        throw std::runtime_error(std::string("no kind ") + name);
    }
    // The first match wins, and the checks go from the final stages back to the idle ones. Several
    // flags can hold at once, so an animal that was scared and then killed reads as dead. Moving
    // the scared check up would hide the later stages.
    static std::string State(const BaseAnimalController& a)
    {
        if (!a.GetGameObject().ActiveInHierarchy()) return "gone";
        if (a.IsDead()) return "dead";
        if (a.HasEscaped()) return "escaped";
        if (a.IsEscaping()) return "escaping";
        if (a.IsScared()) return "scared";
        return a._isPatrolling ? "patrolling" : "standing";
    }
    // Counts by each copy's own active flag, so an inactive parent makes no difference. It serves
    // for any pool tag, including the leaf effects of the bushes.
    int ActiveDrops(const char* tag)
    {
        int n = 0;
        for (engine::GameObject* copy : pool->RingOf(tag))
            n += copy->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Gives the first active copy in ring order, or null when none is on, so callers assert before
    // using it. With several active copies it would not tell them apart.
    CollectableController* ActiveDrop(const char* tag)
    {
        for (engine::GameObject* copy : pool->RingOf(tag))
            if (copy->ActiveSelf()) return copy->GetComponent<CollectableController>();
        return nullptr;
    }
    // What the sound controller plays now, as clip@volume.
    static std::multiset<std::string> PlayingSounds()
    {
        // A multiset, because the same clip at the same volume can play on several sources at
        // once: two hits in one frame have to show as two entries. The loop is skipped when no
        // sound controller is available.
        std::multiset<std::string> out;
        Talvex::Utilities::SoundController* sound = Talvex::Utilities::SoundController::instance();
        for (std::size_t i = 0; sound && i < sound->AudioSourceCount(); ++i) {
            engine::AudioSource* source = sound->AudioSourceAt(i);
            if (source && source->IsPlaying() && source->Clip())
                out.insert(source->Clip()->Name() + "@" + engine::NumberText::ToString(source->Volume()));
        }
        return out;
    }
    int Warnings()
    {
        // A warning carries its message twice, once in a Text and once as a model label, so one
        // visible warning counts as 2. The search covers the whole scene, so warnings left by an
        // earlier animal are counted too.
        int n = 0;
        for (engine::Text* t : GetScene().FindObjectsOfType<engine::Text>())
            n += t->text == AnimalView::SingleHitMessage ? 1 : 0;
        for (engine::ModelView* m : GetScene().FindObjectsOfType<engine::ModelView>())
            n += m->model.label == AnimalView::SingleHitMessage ? 1 : 0;
        return n;
    }

    engine::GameObject* level = nullptr;
};

TEST_F(Animals, WeightIsSpreadByTenPercentAndRoundedOnCreation)
{
    struct Case
    {
        float configured;
        float low, high;
    };
    // Ten percent either way, then rounding: 100 gives 90 to 110, while 12.4 gives 11.16 to 13.64
    // and so whole numbers from 11 to 14. Zero has no spread and stays 0.
    for (const Case& c : {Case{100.0f, 90.0f, 110.0f}, Case{12.4f, 11.0f, 14.0f}, Case{0.0f, 0.0f, 0.0f}}) {
        Kind("Standing").Weight = c.configured;
        std::set<float> seen;
        for (std::uint32_t seed = 1; seed <= 24; ++seed) {
            // Seeding before the animal is built makes the draw repeatable, so a failing seed
            // fails again on the next run.
            engine::Random::InitState(seed);
            BaseAnimalController& a = Animal("Standing", {0, 0, 10});
            Frames(1);
            const float w = a.GetWeight();
            EXPECT_EQ(w, std::round(w)) << "a whole number from " << c.configured;
            EXPECT_GE(w, c.low);
            EXPECT_LE(w, c.high);
            seen.insert(w);
            GetScene().Destroy(a.GetGameObject());
        }
        // Checked for the weight of 100 alone, where 21 whole values are possible. The range
        // around 12.4 holds just four and zero holds one, so more than five distinct results could
        // never appear there.
        if (c.configured >= 100.0f) {
            EXPECT_GT(seen.size(), 5u) << "the spread is drawn per animal";
        }
    }
}

// The per-frame decision over time: what state an animal is in after a trigger and some seconds.
TEST_F(Animals, StatesFollowTheTriggersAndTheEscapeCountdown)
{
    enum class Trigger
    {
        None,
        Scare,
        Hit
    };
    struct Case
    {
        const char* kind;
        Trigger trigger;
        double seconds;
        const char* state;
    };
    // The cases at 4.9 s and 5.05 s bracket the end of a five-second run, after which a scared
    // animal turns to escaping. Fourteen seconds leave time for the breakout and for the object to
    // be switched off. Both triggers must lead to the same end.
    const Case cases[] = {
        {"Standing", Trigger::None, 3.0, "standing"},  {"Patrolling", Trigger::None, 3.0, "patrolling"},
        {"Standing", Trigger::Hit, 1.0, "scared"},     {"Patrolling", Trigger::Hit, 1.0, "scared"},
        {"Patrolling", Trigger::Scare, 4.9, "scared"}, {"Standing", Trigger::Scare, 5.05, "escaping"},
        {"Standing", Trigger::Scare, 14.0, "gone"},    {"Patrolling", Trigger::Hit, 14.0, "gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " after " + std::to_string(c.seconds) + " s");
        BaseAnimalController& a = Animal(c.kind, {0.0f, 0.0f, 20.0f});
        Frames(1);
        int scared = 0, escaped = 0;
        engine::Subscription s1 = a.Scared.Subscribe([&](BaseAnimalController&) { ++scared; });
        engine::Subscription s2 = a.Escaped.Subscribe([&] { ++escaped; });
        // Taken after the first frame and before the trigger, so the comparisons below measure
        // just the movement that follows the trigger.
        const float z = a.GetTransform().Position().z;
        if (c.trigger == Trigger::Scare) {
            a.ScareAnimal();
            a.ScareAnimal(); // at most once per animal
        }
        // Not lethal: 30 from a health of 100 leaves 70, so the hit acts purely as another way to
        // scare the animal.
        if (c.trigger == Trigger::Hit) a.TakeDamage(30.0f);
        Seconds(c.seconds);
        if (c.trigger == Trigger::None) {
            EXPECT_EQ(State(a), c.state);
            EXPECT_EQ(scared, 0);
            EXPECT_EQ(a.GetTransform().Position().z, z) << "an unscared animal keeps its place along the track";
            GetScene().Destroy(a.GetGameObject());
            continue;
        }
        EXPECT_EQ(State(a), c.state);
        EXPECT_EQ(scared, 1);
        EXPECT_GT(a.GetTransform().Position().z, z) << "a scared animal runs ahead";
        if (std::string(c.state) == "gone") {
            EXPECT_EQ(escaped, 1);
            EXPECT_FALSE(a.CanTakeDamage());
            EXPECT_FALSE(a.GetComponent<engine::Collider>()->Enabled()) << "no more hits once escaped";
            EXPECT_TRUE(a.GetComponent<engine::Animator>()->GetBool("isEscaping"));
        }
        GetScene().Destroy(a.GetGameObject());
    }
}

TEST_F(Animals, PatrolTurnsBeyondEachBorder)
{
    // The borders are uneven on purpose of the check: an animal that turned at the same distance
    // on both sides would break one of the two limits or turn too early.
    BaseAnimalController& a = Animal("Patrolling", {0.0f, 0.0f, 20.0f}, -2.0f, 3.0f);
    Frames(1);
    EXPECT_TRUE(a.GetComponent<engine::Animator>()->GetBool("isPatrolling"));
    bool wentRight = false, wentLeft = false;
    // The animal turns once it is beyond a border, so it may overshoot by up to one frame of
    // movement. The small extra term absorbs float rounding.
    const float step = a._patrolSpeed * float(FrameTime) + 1e-4f;
    for (int i = 0; i < 64 * 12; ++i) {
        Frames(1);
        const float x = a.GetTransform().Position().x;
        EXPECT_GE(x, -2.0f - step);
        EXPECT_LE(x, 3.0f + step);
        (a.IsMovingRight() ? wentRight : wentLeft) = true;
    }
    // Needed beside the range checks, which an animal that never moved would pass as well.
    EXPECT_TRUE(wentRight && wentLeft);
}

TEST_F(Animals, AScaredAnimalOnALaneBorderSteersBackTowardTheMiddle)
{
    struct Case
    {
        float x;
        bool towardRight;
    };
    // The direction is drawn at random, so twelve seeds are tried on each side. Zero is accepted
    // because running straight ahead does not lead out of the lane; what must not occur is a step
    // further outward.
    for (const Case& c : {Case{-4.0f, true}, Case{4.0f, false}}) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            engine::Random::InitState(seed);
            BaseAnimalController& a = Animal("Standing", {c.x, 0.0f, 20.0f});
            Frames(1);
            EXPECT_FALSE(a.GetIsInBounds()) << "on the border counts as out";
            a.ScareAnimal();
            Frames(1);
            if (c.towardRight)
                EXPECT_GE(a.DirectionMultiplier(), 0.0f) << "seed " << seed;
            else
                EXPECT_LE(a.DirectionMultiplier(), 0.0f) << "seed " << seed;
            GetScene().Destroy(a.GetGameObject());
        }
    }
}

TEST_F(Animals, WithoutZigZagsAScaredAnimalRunsStraightForward)
{
    Kind("Standing").ZigZags = false;
    BaseAnimalController& a = Animal("Standing", {1.5f, 0.0f, 20.0f});
    Frames(1);
    a.ScareAnimal();
    // The speed is a base plus an amount that varies by animal, so the test reads both instead of
    // assuming a number. The distance expected below depends on this value staying the same during
    // the run.
    const float speed = a._runAwaySpeed + a.RunAwaySpeedEffector();
    EXPECT_GE(speed, 3.0f);
    EXPECT_LE(speed, 5.0f);
    // Two seconds end well before the five-second run does, so no sideways breakout has begun and
    // x must be unchanged. At a speed of 4, z would go from 20 to 28.
    Seconds(2.0);
    EXPECT_FLOAT_EQ(a.GetTransform().Position().x, 1.5f);
    EXPECT_NEAR(a.GetTransform().Position().z, 20.0f + 2.0f * speed, 1e-3f);
}

TEST_F(Animals, EscapingAnimalsBreakOutToTheNearerSide)
{
    for (float x : {-1.0f, 1.0f}) {
        // With no run before the escape, the breakout starts straight away and three seconds are
        // enough to finish it. Zigzags are off so that the animal is still on its starting side
        // when the side is chosen.
        Kind("Standing").RunAwayBeforeEscapeTime = 0.0f;
        Kind("Standing").ZigZags = false;
        BaseAnimalController& a = Animal("Standing", {x, 0.0f, 20.0f});
        Frames(1);
        a.ScareAnimal();
        Seconds(3.0);
        EXPECT_TRUE(a.HasEscaped());
        // The lane ends at 4, so 4.5 means the animal is clearly outside and not just touching the
        // border.
        EXPECT_GT(std::abs(a.GetTransform().Position().x), 4.5f);
        EXPECT_EQ(a.GetTransform().Position().x > 0.0f, x > 0.0f) << "out past the border on its own side";
        GetScene().Destroy(a.GetGameObject());
    }
}

// Killing blows: the first hit from full health, or a later one.
TEST_F(Animals, HitsAndDeathsDropTheRightCollectableAndShowTheRightThings)
{
    struct Case
    {
        std::vector<float> hits;
        bool vip;
        int damageNumbers;
        std::multiset<std::string> sounds; // clip@volume
    };
    const std::string hit = "AnimalHit@0.85", scared = "AnimalScared@1", death = "AnimalDeath@1";
    // Health starts at 100. A first hit of 100 or 1000 kills from full health and counts as a
    // single hit. With 40 and 70, health falls to 60 and the second hit kills. With 10, 10, 90 and
    // 50, it falls to 90, then 80, the third kills and the fourth is ignored, which leaves three
    // damage numbers and three hit sounds but one scare and one death sound.
    for (const Case& c :
         {Case{{100.0f}, true, 0, {"AnimalSingleHit@0.8"}}, Case{{1000.0f}, true, 0, {"AnimalSingleHit@0.8"}},
          Case{{40.0f, 70.0f}, false, 2, {scared, hit, death, hit}},
          Case{{10.0f, 10.0f, 90.0f, 50.0f}, false, 3, {scared, hit, hit, death, hit}}}) {
        SCOPED_TRACE(std::to_string(c.hits.size()) + " hits");
        // The probe's list is static, so without clearing it the numbers of the previous case
        // would be added to this one.
        wildlifetest::DamageNumberProbe::shown.clear();
        engine::EventLog::CaptureInMemory(false);
        engine::EventLog::CaptureInMemory(true);
        BaseAnimalController& a = Animal("Standing", {0.0f, 0.0f, 20.0f});
        Frames(1);
        int tookDamage = 0, died = 0, singleHit = 0;
        engine::Subscription s1 = a.TookDamage.Subscribe([&](float) { ++tookDamage; });
        engine::Subscription s2 = a.Died.Subscribe([&] { ++died; });
        engine::Subscription s3 = a.SingleHitDied.Subscribe([&] { ++singleHit; });
        // All hits land with no frame between them, so every clip they start is still playing when
        // the sounds are compared on the next statement.
        for (float h : c.hits)
            a.TakeDamage(h);
        EXPECT_EQ(PlayingSounds(), c.sounds);
        EXPECT_TRUE(a.IsDead());
        EXPECT_EQ(died, 1);
        EXPECT_EQ(singleHit, c.vip ? 1 : 0);
        EXPECT_EQ(tookDamage, c.damageNumbers) << "hits after death are ignored; a single hit raises none";
        EXPECT_EQ(int(wildlifetest::DamageNumberProbe::shown.size()), c.damageNumbers);
        EXPECT_EQ(Warnings(), c.vip ? 2 : 0) << "the warning's text and its model's label";
        EXPECT_FALSE(a.GetComponent<engine::Collider>()->Enabled());
        EXPECT_FALSE(a.GetComponent<AnimalView>()->_visuals->ActiveSelf());
        EXPECT_EQ(a.GetComponent<engine::Animator>()->TriggerCount("isDead"), c.vip ? 2 : 1)
            << "a single hit raises both Died and SingleHitDied";
        EXPECT_NE(Log().find("\"type\":\"killed\""), std::string::npos);

        // The two waits bracket the drop: nothing may be active 0.9 s after the killing blow, and
        // at 1.1 s the collectable must be there.
        Seconds(0.9);
        EXPECT_EQ(ActiveDrops("Collectable") + ActiveDrops("VIPCollectable"), 0) << "the drop comes a second later";
        Seconds(0.2);
        CollectableController* drop = ActiveDrop(c.vip ? "VIPCollectable" : "Collectable");
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(ActiveDrops(c.vip ? "Collectable" : "VIPCollectable"), 0);
        EXPECT_FLOAT_EQ(drop->GetWeight(), a.GetWeight());
        EXPECT_EQ(drop->IsVip(), c.vip);
        Seconds(0.5);
        EXPECT_NEAR(a.GetTransform().LocalScale().x, 0.0f, 1e-4f) << "the animal shrinks away";

        // Copies left on would be counted by ActiveDrops in the next case, and a leftover warning
        // by Warnings(), so both are cleared here. The last frame carries out the destructions
        // before another animal is built.
        for (engine::GameObject* copy : pool->RingOf("Collectable"))
            copy->SetActive(false);
        for (engine::GameObject* copy : pool->RingOf("VIPCollectable"))
            copy->SetActive(false);
        for (engine::Text* t : GetScene().FindObjectsOfType<engine::Text>())
            if (t->text == AnimalView::SingleHitMessage) GetScene().Destroy(t->GetGameObject());
        GetScene().Destroy(a.GetGameObject());
        Frames(1);
    }
}

TEST_F(Animals, TheViewShowsHealthWeightAndTheScaredBadge)
{
    BaseAnimalController& a = Animal("Standing", {0.0f, 0.0f, 20.0f});
    Frames(1);
    auto& view = *a.GetComponent<AnimalView>();
    EXPECT_EQ(view._weightText->text, engine::NumberText::ToString(a.GetWeight()) + " lbs");
    EXPECT_FLOAT_EQ(view._healthBar->FillAmount(), 1.0f);
    EXPECT_FALSE(view._scaredUI->ActiveSelf());

    a.TakeDamage(25.0f);
    EXPECT_FLOAT_EQ(view._healthBar->FillAmount(), 0.75f);
    EXPECT_TRUE(view._scaredUI->ActiveSelf()) << "the first hit scares it";
    EXPECT_TRUE(a.GetComponent<engine::Animator>()->GetBool("isRunningAway"));
    // The badge starts to hide at 1.5 s and is gone when its shrink is done. The checks therefore
    // fall at 1.0 s, before the hiding begins, and at 2.1 s, after the shrink.
    Seconds(1.0);
    EXPECT_TRUE(view._scaredUI->ActiveSelf());
    Seconds(1.1);
    EXPECT_FALSE(view._scaredUI->ActiveSelf()) << "hidden 1.5 s after the scare, once its shrink ends";
}

TEST_F(Animals, WithoutAnAnimatorOrClipsAnAnimalStillFleesDiesAndDrops)
{
    config.Sounds = {};
    BaseAnimalController& a = Animal("Patrolling", {0.0f, 0.0f, 20.0f});
    // Both the view's pointer and the component itself are removed, and before the first frame, so
    // the animal never runs with an animator.
    a.GetComponent<AnimalView>()->_animalAnimator = nullptr;
    GetScene().Destroy(*a.GetComponent<engine::Animator>());
    Frames(1);
    a.TakeDamage(10.0f);
    EXPECT_TRUE(a.IsScared());
    EXPECT_TRUE(PlayingSounds().empty()) << "no clips, silence";
    Seconds(2.0);
    // Far more than the health left, but the earlier hit took 10, so this is no kill from full
    // health. The drop expected below is therefore the ordinary collectable and not the VIP one.
    a.TakeDamage(1000.0f);
    EXPECT_TRUE(a.IsDead());
    Seconds(1.1);
    EXPECT_EQ(ActiveDrops("Collectable"), 1);
}

class Scaring : public Animals
{
protected:
    AnimalScareController& Controller(std::vector<engine::Ref<BaseAnimalController>> animals)
    {
        // Starts at the origin, so an animal's z is its distance when it stands at x 0. Each call
        // replaces player, so a test that calls this repeatedly destroys the previous one itself.
        player = &GetScene().CreateGameObject("Player", &level->GetTransform());
        return BuildAnimalScareController(GetScene(), &level->GetTransform(), animals, &player->GetTransform());
    }
    engine::GameObject* player = nullptr;
};

TEST_F(Scaring, TheFirstWatchedAnimalIsScaredWithinItsScareDistance)
{
    struct Case
    {
        const char* kind;
        float distance;
        bool scared;
    };
    // Standing is Near (10 units), Patrolling is Far (15 units).
    for (const Case& c : {Case{"Standing", 9.9f, true}, Case{"Standing", 10.1f, false}, Case{"Patrolling", 14.9f, true},
                          Case{"Patrolling", 15.1f, false}}) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.distance));
        Kind("Patrolling").IsPatrolling = false; // keep the distance fixed
        BaseAnimalController& a = Animal(c.kind, {0.0f, 0.0f, c.distance});
        AnimalScareController& controller = Controller({&a});
        // A controller destroys its object once nothing is left to watch, which happens in the
        // cases where the animal is scared. The Ref turns empty then, so the cleanup below can
        // tell whether there is still something to destroy.
        engine::Ref<engine::GameObject> controllerObject(controller.GetGameObject());
        Frames(1);
        EXPECT_EQ(a.IsScared(), c.scared);
        EXPECT_EQ(controller.WatchedCount(), c.scared ? 0u : 1u);
        GetScene().Destroy(a.GetGameObject());
        if (controllerObject) GetScene().Destroy(*controllerObject);
        GetScene().Destroy(*player);
        Frames(1);
    }
}

TEST_F(Scaring, AnimalsLeaveTheWatchListWhenScaredOtherwiseOrPassedAndAnEmptyListEndsTheController)
{
    // Handed over farthest first although the player meets them nearest first, so the outcome must
    // not depend on the order of the list.
    BaseAnimalController& far = Animal("Standing", {0.0f, 0.0f, 60.0f});
    BaseAnimalController& hit = Animal("Standing", {0.0f, 0.0f, 40.0f});
    BaseAnimalController& passed = Animal("Standing", {5.0f, 0.0f, 30.0f});
    AnimalScareController& controller = Controller({&far, &hit, &passed});
    Frames(1);
    EXPECT_EQ(controller.WatchedCount(), 3u);

    hit.TakeDamage(10.0f); // scared by a hit: dropped through its Scared event
    // No frame has run since the hit, so the animal leaves the list during TakeDamage itself and
    // not at the controller's next update.
    EXPECT_EQ(controller.WatchedCount(), 2u);

    // From here the passed animal is about 5.1 units away, inside the scare distance of 10. Being
    // behind the player is what spares it, so the check for passed animals has to take effect
    // before the distance check.
    player->GetTransform().SetPosition({0.0f, 0.0f, 31.0f}); // past the first animal, 29 units short of the next
    Frames(1);
    EXPECT_EQ(controller.WatchedCount(), 1u);
    EXPECT_FALSE(passed.IsScared()) << "passed, never scared";

    // Now 8 units short of the animal at 60, which is inside its scare distance. Scaring it
    // empties the list.
    player->GetTransform().SetPosition({0.0f, 0.0f, 52.0f});
    Frames(1);
    EXPECT_TRUE(far.IsScared());
    EXPECT_EQ(controller.WatchedCount(), 0u);
    engine::Ref<engine::GameObject> object(controller.GetGameObject());
    Frames(2);
    EXPECT_FALSE(object) << "a controller with nothing left to watch destroys its object";
}

class Bushes : public Scaring
{
protected:
    BushController& Bush(Vector3 at, const char* hidden)
    {
        return BuildBush(GetScene(), config, {{at.x, at.y, at.z}, hidden ? hidden : "", -4.0f, 4.0f, 0},
                         &level->GetTransform());
    }
};

TEST_F(Bushes, HitsShakeTheBushAndItsDeathReleasesTheHiddenAnimalAlreadyScared)
{
    BushController& bush = Bush({1.0f, 0.0f, 30.0f}, "Small");
    // The hidden animal is built together with its bush, so it can be handed to the scare
    // controller before the first frame. It stays on the watch list while hidden and is skipped,
    // not dropped.
    BaseAnimalController* animal = bush._animalToHide.Get();
    ASSERT_NE(animal, nullptr);
    AnimalScareController& controller = Controller({animal});
    player->GetTransform().SetPosition({1.0f, 0.0f, 28.0f}); // well within the scare distance
    Frames(2);
    EXPECT_FALSE(animal->GetGameObject().ActiveSelf());
    EXPECT_TRUE(animal->GetIsHidingInBush());
    EXPECT_FALSE(animal->IsScared()) << "a hidden animal is never scared by proximity";
    EXPECT_EQ(controller.WatchedCount(), 1u);

    int died = 0;
    engine::Subscription s = bush.Died.Subscribe([&] { ++died; });
    auto& view = *bush.GetComponent<BushView>();
    EXPECT_FALSE(view._healthBar->GetGameObject().ActiveSelf()) << "no bar before the first hit";
    // Damage is given as a share of the configured health, so the expected percentages hold
    // whatever that setting is. A quarter leaves 0.75.
    const float base = float(config.Bush.BaseHealth);
    bush.TakeDamage(base * 0.25f);
    EXPECT_FLOAT_EQ(bush.GetHealthPercentage(), 0.75f);
    EXPECT_TRUE(view._healthBar->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(view._healthBar->Value(), 0.75f);
    EXPECT_EQ(ActiveDrops("LeafExplosion"), 1);
    Frames(4);
    EXPECT_NE(bush.GetTransform().LocalEulerAngles(), bush.baseRotation) << "shaking";
    Seconds(0.5);
    EXPECT_EQ(ActiveDrops("LeafExplosion"), 0) << "the burst is off after 0.5 s";
    // The shake must bring the bush back to its base rotation. A remainder would add up over
    // repeated hits.
    const Vector3 rest = bush.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(rest.x, bush.baseRotation.x, 1e-3f);
    EXPECT_NEAR(rest.z, bush.baseRotation.z, 1e-3f);

    // Three quarters of the health remain, so a full base amount kills. The second call must not
    // raise Died again or start another burst.
    bush.TakeDamage(base); // lethal
    bush.TakeDamage(base); // ignored
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(bush.GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(view._bushModel->ActiveSelf());
    EXPECT_FALSE(view._healthBar->GetGameObject().ActiveSelf());
    EXPECT_EQ(ActiveDrops("LeafExplosionBig"), 1);
    EXPECT_TRUE(animal->GetGameObject().ActiveSelf());
    EXPECT_FALSE(animal->GetIsHidingInBush());
    EXPECT_TRUE(animal->IsScared()) << "out of the bush it flees at once";
    EXPECT_EQ(controller.WatchedCount(), 0u);
    Frames(1);
    // Full health shows that the animal was scared by its release and not by damage passed on from
    // the bush. A single frame is enough for it to have moved ahead.
    EXPECT_FLOAT_EQ(animal->GetHealthPercentage(), 1.0f);
    EXPECT_GT(animal->GetTransform().Position().z, 30.0f);
}

} // namespace
