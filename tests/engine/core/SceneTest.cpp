// Transforms, hierarchy, templates, destruction and the random generator.
#include "Probe.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// Compares each axis on its own with an absolute tolerance, so a failure names the axis that is
// off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class SceneTest : public ::testing::Test
{
protected:
    // Must stay above scene, because members are initialised in declaration order and the
    // reference is taken from this object. The framework builds a fresh fixture for each test, so
    // no scene content carries over.
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(SceneTest, WorldPoseComposesParentRotationScaleAndPosition)
{
    Transform& parent = scene.CreateGameObject("p").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = scene.CreateGameObject("c", &parent).GetTransform();
    child.SetLocalPosition({0, 0, 1});
    // +z rotated 90 degrees about y is +x; scaled by 2.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    // Undoes the pose in reverse: (12,0,0) less the parent's (10,0,0) is (2,0,0), turned back it
    // is (0,0,2), and divided by the scale it is (0,0,1).
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    // A direction is only rotated, so its length stays 1. The vector on the next line is also
    // divided by the scale, which is why it starts from a length of 2 to reach the same result.
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(parent.InverseTransformVector({2, 0, 0}), {0, 0, 1});
    ExpectNear(child.LossyScale(), {2, 2, 2});
}

TEST_F(SceneTest, SetParentKeepsWorldOrLocalPose)
{
    Transform& parent = scene.CreateGameObject("p").GetTransform();
    parent.SetPosition({5, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 180, 0));
    Transform& a = scene.CreateGameObject("a").GetTransform();
    a.SetPosition({1, 2, 3});
    a.SetParent(&parent, true);
    ExpectNear(a.Position(), {1, 2, 3});
    // The world offset from the parent is (1-5, 2, 3) = (-4, 2, 3). Undoing the half turn about y
    // negates x and z, giving (4, 2, -3).
    ExpectNear(a.LocalPosition(), {4, 2, -3});
    Transform& b = scene.CreateGameObject("b").GetTransform();
    b.SetPosition({1, 2, 3});
    b.SetParent(&parent, false);
    ExpectNear(b.LocalPosition(), {1, 2, 3});
    // With the local pose kept, (1, 2, 3) is turned to (-1, 2, -3) and then moved by the parent's
    // 5 along x.
    ExpectNear(b.Position(), {4, 2, -3});
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &b);
    // Leaving out the second argument keeps the world pose. Had the local pose been kept, b would
    // end up at (1, 2, 3).
    b.SetParent(nullptr);
    ExpectNear(b.Position(), {4, 2, -3});
    EXPECT_EQ(parent.ChildCount(), 1u);
}

TEST_F(SceneTest, ParentingUnderOwnDescendantIsRefused)
{
    std::vector<std::string> errors;
    // The sink writes into errors by reference, so errors is declared first and is destroyed after
    // it.
    ScopedLogSink sink([&](LogChannel, std::string_view l) { errors.emplace_back(l); });
    Transform& a = scene.CreateGameObject("a").GetTransform();
    Transform& b = scene.CreateGameObject("b", &a).GetTransform();
    // b already hangs under a, so accepting this would close a cycle and any walk up the parents
    // would never end. The refusal must leave both links as they were and log exactly one line.
    a.SetParent(&b);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SceneTest, LookAtAndEulerRoundTrip)
{
    Transform& t = scene.CreateGameObject("t").GetTransform();
    t.SetPosition({0, 0, 0});
    t.LookAt(Vector3{0, 0, -5});
    ExpectNear(t.Forward(), {0, 0, -1});
    const Vector3 euler{30, 45, 10};
    t.SetEulerAngles(euler);
    // The angles are turned into a rotation and worked out again from it, which costs precision,
    // hence the wider tolerance.
    ExpectNear(t.EulerAngles(), euler, 1e-3f);
    // z, then x, then y: rotating +y by Euler(90, 0, 0) gives +z.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Up(), {0, 0, 1});
}

TEST_F(SceneTest, ReparentingUnderAnInactiveParentDisables)
{
    probe::Journal().clear();
    GameObject& hidden = scene.CreateGameObject("hidden");
    hidden.SetActive(false);
    GameObject& o = scene.CreateGameObject("o");
    o.AddComponent<probe::Probe>().tag = "P";
    // The object's own flag stays true, and only its state in the hierarchy changes through the
    // inactive parent. The disable callback has to run within this call, as no frame is run before
    // the journal is read.
    o.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_EQ(probe::Journal().back(), "P.OnDisable");
}

TEST_F(SceneTest, InstantiateUnknownOrFailingTemplate)
{
    std::vector<std::string> lines;
    ScopedLogSink sink([&](LogChannel, std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(scene.Instantiate("Nope"), nullptr);
    engine.Prefabs().Register("Bad", [](GameObject& root) {
        root.AddComponent<probe::Probe>().tag = "bad";
        // Throws after a component has been added, so there is a half-built object to discard.
        // Instantiate must swallow the exception, return null and leave no root behind.
        throw std::runtime_error("half built");
    });
    probe::Journal().clear();
    EXPECT_EQ(scene.Instantiate("Bad"), nullptr);
    EXPECT_TRUE(probe::Journal().empty()); // never awoken, so no callbacks
    EXPECT_TRUE(scene.Roots().empty());
    // One line for the unknown name and one for the template that threw.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Scene: no template named 'Nope'");
}

TEST_F(SceneTest, InstantiateAppliesPoseBeforeAwakeAndNamesTheClone)
{
    Vector3 seen;
    engine.Prefabs().Register("Levels/Coin", [&seen](GameObject& root) {
        auto& p = root.AddComponent<probe::Probe>();
        // The template only stores this hook, and it runs later from Awake. The pose is given to
        // Instantiate and not to the template, so seen can match it only if the pose was set
        // before Awake. The captured reference is to a local that outlives the call.
        p.onAwake = [&seen](probe::Probe& self) { seen = self.GetTransform().Position(); };
    });
    GameObject* coin = scene.Instantiate("Levels/Coin", {1, 2, 3}, Quaternion::Identity());
    ASSERT_NE(coin, nullptr);
    // The clone takes the last segment of the template's path, so "Levels/Coin" becomes "Coin"
    // plus the suffix.
    EXPECT_EQ(coin->Name(), "Coin(Clone)");
    ExpectNear(seen, {1, 2, 3});
}

TEST_F(SceneTest, DestroyComponentAndDelayedDestroy)
{
    probe::Journal().clear();
    GameObject& o = scene.CreateGameObject("o");
    auto& p = o.AddComponent<probe::Probe>();
    p.tag = "P";
    // After the frame below, p refers to a destroyed component. The Ref can still be asked,
    // because it reads as null once its target is gone.
    Ref<probe::Probe> ref(p);
    scene.Destroy(p);
    engine.Frame(0.01);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<probe::Probe>(), nullptr);
    // The prefix "P.OnD" fits both teardown callbacks but not "P.OnEnable" or the update notes, so
    // the comparison checks just their order.
    EXPECT_EQ(probe::Filtered({"P.OnD"}), (std::vector<std::string>{"P.OnDisable", "P.OnDestroy"}));

    Ref<GameObject> later(scene.CreateGameObject("later"));
    scene.Destroy(*later, 0.5f);
    // Forty-nine frames of 0.01 make 0.49 seconds, short of the 0.5 delay. The next frame reaches
    // it. The frame run earlier does not count, since the delay starts at the Destroy call.
    for (int i = 0; i < 49; ++i)
        engine.Frame(0.01);
    EXPECT_TRUE(later);
    engine.Frame(0.01);
    EXPECT_FALSE(later);
}

TEST_F(SceneTest, FindByNameAndPathAndByType)
{
    GameObject& root = scene.CreateGameObject("Canvas");
    GameObject& panel = scene.CreateGameObject("Panel", &root.GetTransform());
    panel.AddComponent<probe::Probe>().tag = "x";
    EXPECT_EQ(scene.Find("Panel"), &panel);
    EXPECT_EQ(scene.Find("Canvas/Panel"), &panel);
    EXPECT_EQ(scene.FindObjectOfType<probe::Probe>(), panel.GetComponent<probe::Probe>());
    // Both lookups pass over inactive objects by default. Passing true to the search by type
    // brings them back in.
    panel.SetActive(false);
    EXPECT_EQ(scene.Find("Panel"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<probe::Probe>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<probe::Probe>(true), nullptr);
}

TEST(Ref, ReadsNullAfterFreeEvenWhenTheSlotIsReused)
{
    Engine engine;
    Scene& scene = engine.GetScene();
    Ref<GameObject> old(scene.CreateGameObject("a"));
    scene.DestroyImmediate(*old);
    GameObject& fresh = scene.CreateGameObject("b"); // likely reuses the freed slot
    EXPECT_FALSE(old);
    // If the slot is reused, the handles must still differ, or the old Ref would quietly point at
    // the new object.
    EXPECT_NE(old.Handle(), fresh.Handle());
}

TEST(Random, SameSeedSameSequenceAndRangesHonourTheirEnds)
{
    Engine engine;
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 10));
    // Seeding again must restart the sequence from its first value, whatever has been drawn since.
    Random::InitState(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 10), first[std::size_t(i)]);
    Random::InitState(7);
    bool sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        // The integer range leaves out its upper end, so only 3, 4 and 5 may appear, while the
        // float range below may return either end. With 10000 draws, never seeing 5 would mean the
        // top value is out of reach.
        const int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        sawMax |= v == 5;
    }
    EXPECT_TRUE(sawMax);
    // An empty integer range gives back its bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
}

struct RoundCase
{
    float value;
    int expected;
};

TEST(Mathf, RoundToIntIsHalfToEvenAndClampTestsTheLowerBoundFirst)
{
    // The halves tell the rounding modes apart: rounding half up would turn 2.5 into 3, and
    // rounding away from zero would turn -2.5 into -3.
    for (RoundCase c : {RoundCase{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.49f, 0}, {1.5f, 2}})
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    // The bounds are reversed on purpose. 5 is below the lower bound 10, so 10 is returned at
    // once; testing the upper bound first would give 0.
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    // The factor 2 is held to 1, so the result stops at the end point. A zero vector has no
    // direction to look in, and the rotation falls back to identity.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f).x, 10.0f);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

#if defined(ENGINE_ASSERTS_ENABLED)
TEST(EngineDeathTest, SecondEngineAtOnceIsAProgrammerError)
{
    // The statement runs in a child process, so the abort does not end the test run. Both engines
    // share one block so that the first is still alive when the second is built.
    EXPECT_DEATH(
        {
            Engine a;
            Engine b;
        },
        "only one Engine");
}
#endif

} // namespace

namespace {

TEST(BuildScope, InstantiateInsideAwakeWakesTheNewObjectAtOnceAndNoOneTwice)
{
    probe::Journal().clear();
    Engine engine;
    engine.Prefabs().Register("Child", [](GameObject& root) { root.AddComponent<probe::Probe>().tag = "child"; });
    engine.Prefabs().Register("Parent", [](GameObject& root) {
        auto& p = root.AddComponent<probe::Probe>();
        p.tag = "parent";
        p.onAwake = [](probe::Probe& self) {
            // This runs while the parent's own Instantiate is still waking its components, so the
            // two calls are nested.
            self.GetGameObject().GetScene().Instantiate("Child");
            self.Note("child instantiated");
        };
        root.AddComponent<probe::Probe>().tag = "sibling";
    });
    engine.GetScene().Instantiate("Parent");
    // The child is awake and enabled before the hook's own note, so code in Awake can use what it
    // has just created. The sibling waits until the parent has finished, as each component gets
    // Awake and OnEnable before the next one starts. No callback appears twice.
    EXPECT_EQ(probe::Journal(),
              (std::vector<std::string>{"parent.Awake", "child.Awake", "child.OnEnable", "parent.child instantiated",
                                        "parent.OnEnable", "sibling.Awake", "sibling.OnEnable"}));
}

} // namespace
