// Frame order and lifecycle: each case scripts a small scene and compares the journal of callbacks.
#include "Probe.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using probe::Journal;
using probe::Probe;

namespace {

// The scope closes as the function returns, so Awake and OnEnable are already in the journal,
// under the right tag, when the caller goes on. Without a parent the object becomes a root of the
// scene.
Probe& AddProbe(Scene& scene, const std::string& tag, Transform* parent = nullptr)
{
    // Built inside a scope so the tag is set before Awake runs.
    Scene::BuildScope scope(scene);
    GameObject& o = scene.CreateGameObject(tag, parent);
    Probe& p = o.AddComponent<Probe>();
    p.tag = tag;
    return p;
}

// Notes a tick as soon as it is started and another at each resume. It has no end of its own, so
// it shows exactly when the runner stops resuming it.
Routine Ticker(Probe* p)
{
    for (;;) {
        p->Note("tick");
        co_await NextFrame{};
    }
}

const double kNoFixed = 1.0 / 60.0; // first frame stays below one fixed step
const double kOneFixed = 0.02;      // exactly one fixed step per frame

// One scripted scene. The expected list is compared with the whole journal, so a setup that is not
// about Awake and OnEnable clears the journal as its last step.
struct LifecycleCase
{
    const char* name;
    double frameTime;
    int frames;
    std::function<void(Scene&)> setup;
    std::vector<std::string> expected;
    // Optional: it runs after each frame with that frame's number, counting from 1. The setup has
    // no such check and must be given.
    std::function<void(Scene&, int frame)> betweenFrames = {};
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase>
{};

TEST_P(Lifecycle, CallSequence)
{
    const LifecycleCase& c = GetParam();
    // The journal is shared by all tests in the program, so each one empties it before it builds
    // its engine.
    Journal().clear();
    Engine engine;
    c.setup(engine.GetScene());
    for (int f = 1; f <= c.frames; ++f) {
        // The marker goes in before the frame runs, so anything betweenFrames causes at once is
        // listed under the frame just finished.
        Journal().push_back("-- frame " + std::to_string(f));
        engine.Frame(c.frameTime);
        if (c.betweenFrames) c.betweenFrames(engine.GetScene(), f);
    }
    // Frames of 1/60 s reach a fixed step from the second frame on; those cases are not about fixed steps.
    if (c.frameTime == kNoFixed)
        std::erase_if(Journal(), [](const std::string& e) { return e.ends_with(".FixedUpdate"); });
    EXPECT_EQ(Journal(), c.expected);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, Lifecycle,
    ::testing::Values(LifecycleCase{"AwakeAndEnableInsideInstantiateStartBeforeFirstUpdate",
                                    kOneFixed,
                                    1,
                                    [](Scene& s) {
                                        // Instantiate holds back Awake and OnEnable until this
                                        // builder returns, which is why "built" comes first and
                                        // Awake already sees the tag. Both have run by the time
                                        // Instantiate returns, while Start waits for the first
                                        // frame and precedes even its FixedUpdate.
                                        s.GetEngine().Prefabs().Register("P", [](GameObject& root) {
                                            root.AddComponent<Probe>().tag = "A";
                                            Journal().push_back("built");
                                        });
                                        s.Instantiate("P");
                                        Journal().push_back("instantiated");
                                    },
                                    {"built", "A.Awake", "A.OnEnable", "instantiated", "-- frame 1", "A.Start",
                                     "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
                      LifecycleCase{"ObjectCreatedDuringUpdateStartsNextFrame",
                                    kNoFixed,
                                    2,
                                    [](Scene& s) {
                                        Probe& a = AddProbe(s, "A");
                                        a.onUpdate = [](Probe& self) {
                                            // The frame check limits this to one new object. B
                                            // wakes up on the spot, in the middle of A's Update,
                                            // but gets no LateUpdate in that frame: its Start,
                                            // Update and LateUpdate all begin with frame 2.
                                            if (Time::FrameCount() == 1) AddProbe(self.GetGameObject().GetScene(), "B");
                                        };
                                    },
                                    {"A.Awake", "A.OnEnable", "-- frame 1", "A.Start", "A.Update", "B.Awake",
                                     "B.OnEnable", "A.LateUpdate", "-- frame 2", "B.Start", "A.Update", "B.Update",
                                     "A.LateUpdate", "B.LateUpdate"}},
                      LifecycleCase{"DeactivationStopsRoutinesAndDisablesOnlyWhereChanged",
                                    kNoFixed,
                                    3,
                                    [](Scene& s) {
                                        Probe& p = AddProbe(s, "P");
                                        Probe& hidden = AddProbe(s, "H", &p.GetTransform());
                                        // H is switched off by itself, so switching its parent off
                                        // and on changes nothing for it, and it does not appear in
                                        // the expected list.
                                        hidden.GetGameObject().SetActive(false);
                                        AddProbe(s, "C", &p.GetTransform());
                                        // The first tick is noted right here and removed by the
                                        // clear below, so the single P.tick in the list comes from
                                        // the resume in frame 1.
                                        p.StartCoroutine(Ticker(&p));
                                        Journal().clear();
                                    },
                                    {"-- frame 1", "P.Start", "C.Start", "P.Update", "C.Update", "P.tick",
                                     "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "C.OnDisable", "-- frame 2",
                                     "P.OnEnable", "C.OnEnable", "-- frame 3", "P.Update", "C.Update", "P.LateUpdate",
                                     "C.LateUpdate"},
                                    [](Scene& s, int frame) {
                                        GameObject* p = s.Find("P");
                                        // Deactivating disables P and C at once, parent first, and
                                        // ends the ticker for good: no tick follows when P is
                                        // active again in frame 3.
                                        if (frame == 1) p->SetActive(false);
                                        // H and C are children, so P is the scene's one root.
                                        if (frame == 2) s.Roots()[0]->SetActive(true);
                                    }},
                      LifecycleCase{"DisablingOneBehaviourKeepsItsRoutines",
                                    kNoFixed,
                                    3,
                                    [](Scene& s) {
                                        Probe& p = AddProbe(s, "P");
                                        // This is the counterpart of the case above: the routine
                                        // lives as long as the object is active, and does not
                                        // depend on the behaviour's own enabled flag.
                                        p.StartCoroutine(Ticker(&p));
                                        Journal().clear();
                                    },
                                    {"-- frame 1", "P.Start", "P.Update", "P.tick", "P.LateUpdate", "P.OnDisable",
                                     "-- frame 2", "P.tick", "-- frame 3", "P.tick"},
                                    [](Scene& s, int frame) {
                                        // P gets no more Update or LateUpdate, but its object
                                        // stays active, so the ticks go on in frames 2 and 3.
                                        if (frame == 1) s.Find("P")->GetComponent<Probe>()->SetEnabled(false);
                                    }},
                      LifecycleCase{"StartWaitsUntilFirstEnabled",
                                    kNoFixed,
                                    3,
                                    [](Scene& s) {
                                        Probe& p = AddProbe(s, "P");
                                        // P has already been through Awake and OnEnable when it is
                                        // disabled, so frame 1 passes without Start.
                                        p.SetEnabled(false);
                                    },
                                    {"P.Awake", "P.OnEnable", "P.OnDisable", "-- frame 1", "P.OnEnable", "-- frame 2",
                                     "P.Start", "P.Update", "P.LateUpdate", "-- frame 3", "P.Update", "P.LateUpdate"},
                                    [](Scene& s, int frame) {
                                        // OnEnable runs at once, whereas Start waits for frame 2
                                        // and comes right before the first Update.
                                        if (frame == 1) s.Find("P")->GetComponent<Probe>()->SetEnabled(true);
                                    }},
                      LifecycleCase{"DestroyIsDeferredToTheEndOfTheFrame",
                                    kNoFixed,
                                    2,
                                    [](Scene& s) {
                                        Probe& a = AddProbe(s, "A");
                                        AddProbe(s, "K", &a.GetTransform());
                                        a.onUpdate = [](Probe& self) {
                                            // The request changes nothing for the rest of the
                                            // frame: the child K still gets its Update, and both
                                            // get LateUpdate. At the end of the frame both are
                                            // disabled before either is destroyed, parent first
                                            // each time, and frame 2 is empty.
                                            self.GetGameObject().GetScene().Destroy(self.GetGameObject());
                                            self.Note("destroy requested");
                                        };
                                        Journal().clear();
                                    },
                                    {"-- frame 1", "A.Start", "K.Start", "A.Update", "A.destroy requested", "K.Update",
                                     "A.LateUpdate", "K.LateUpdate", "A.OnDisable", "K.OnDisable", "A.OnDestroy",
                                     "K.OnDestroy", "-- frame 2"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& tested) { return std::string(tested.param.name); });

TEST(Lifecycle, DestroyedObjectReadsNullOnlyAfterTheFrame)
{
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject& o = scene.CreateGameObject("x");
    Ref<GameObject> ref(o);
    scene.Destroy(o);
    // The reference still reads as set although the object is already marked; it turns null when
    // the frame ends.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(o.IsDestroying());
    engine.Frame(kNoFixed);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, AChildOfADestroyedObjectIsOnItsWayOutToo)
{
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root.GetTransform());
    GameObject& grandchild = scene.CreateGameObject("grandchild", &child.GetTransform());
    GameObject& other = scene.CreateGameObject("other");
    EXPECT_FALSE(grandchild.IsDestroyingInHierarchy());
    // Destroying the middle of the chain shows the direction: the state is seen from the children
    // below, but not from the parent above or from an unrelated root.
    scene.Destroy(child);
    EXPECT_FALSE(root.IsDestroyingInHierarchy()) << "a parent stays";
    EXPECT_TRUE(child.IsDestroyingInHierarchy());
    EXPECT_TRUE(grandchild.IsDestroyingInHierarchy());
    EXPECT_FALSE(grandchild.IsDestroying()) << "only the destroyed object itself is flagged";
    EXPECT_FALSE(other.IsDestroyingInHierarchy());
}

// A time scale and the number of fixed steps that one real second of frames must give.
struct FixedCase
{
    float timeScale;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase>
{};

TEST_P(FixedSteps, PerSecondOfFramesAtSixtyHertz)
{
    Journal().clear();
    Engine engine;
    AddProbe(engine.GetScene(), "A");
    Time::SetTimeScale(GetParam().timeScale);
    // Sixty frames make one real second. At scale 1 that is 1 / 0.02 = 50 fixed steps, at 0.5 it
    // is 25, and at 0 there are none.
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0 / 60.0);
    int steps = 0;
    for (const auto& e : Journal())
        steps += e == "A.FixedUpdate";
    EXPECT_EQ(steps, GetParam().expectedSteps);
    EXPECT_NEAR(Time::GameTime(), GetParam().timeScale, 1e-6);
    // Unscaled time ignores the scale, so it reaches one second even in the case where game time
    // stands still.
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FixedSteps,
                         ::testing::Values(FixedCase{1.0f, 50}, FixedCase{0.5f, 25}, FixedCase{0.0f, 0}));

TEST(Time, FrameDeltaIsCappedAndScaleAppliesFromTheNextFrame)
{
    Journal().clear();
    Engine engine;
    AddProbe(engine.GetScene(), "A");
    // A one-second frame counts as a third of a second of game time, while the unscaled delta
    // keeps its full length.
    engine.Frame(1.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
    int steps = 0;
    for (const auto& e : Journal())
        steps += e == "A.FixedUpdate";
    // 0.3333 / 0.02 is 16.67, so 16 whole steps fit into the frame.
    EXPECT_EQ(steps, 16); // 1/3 s of fixed steps of 0.02 s
    // Set between two frames, the scale applies to the next one: 0.1 s at half speed is a delta of
    // 0.05 s.
    Time::SetTimeScale(0.5f);
    engine.Frame(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
}

// Where each kind of wait resumes, relative to the phases of a probe that notes FixedUpdate/Update/LateUpdate.
struct WaitCase
{
    const char* name;
    // Makes the routine for a given probe; the test body creates the probe first and then calls
    // this with it.
    std::function<Routine(Probe*)> routine;
    std::vector<std::string> expected;
};

class WaitResumes : public ::testing::TestWithParam<WaitCase>
{};

// A global, because the condition that reads it captures nothing. The test resets it for each
// case, or a value left from one case would let the next resume too early.
bool g_flag = false;

// Turns a wait description into the matching co_await. The wait is taken by value, so it is stored
// with the coroutine and stays valid after the caller's temporary is gone.
Routine AwaitThenNote(Probe* p, Wait wait)
{
    // Noted while StartCoroutine is still running, which puts it ahead of the first frame marker.
    p->Note("begin");
    switch (wait.kind) {
    case WaitKind::NextFrame:
        co_await NextFrame{};
        break;
    case WaitKind::GameSeconds:
        // The seconds matter to the two timed kinds; the other cases pass 0.
        co_await WaitForSeconds{wait.seconds};
        break;
    case WaitKind::RealSeconds:
        co_await WaitForSecondsRealtime{wait.seconds};
        break;
    case WaitKind::Until:
        co_await WaitUntil{[] { return g_flag; }};
        break;
    case WaitKind::EndOfFrame:
        co_await WaitForEndOfFrame{};
        break;
    case WaitKind::AfterFixedStep:
        co_await WaitForFixedUpdate{};
        break;
    }
    p->Note("resumed");
}

TEST_P(WaitResumes, InItsPhase)
{
    Journal().clear();
    g_flag = false;
    Engine engine;
    Probe& a = AddProbe(engine.GetScene(), "A");
    // The flag goes up inside frame 2's Update, so a condition polled after Update sees it in that
    // same frame.
    a.onUpdate = [](Probe&) {
        if (Time::FrameCount() == 2) g_flag = true;
    };
    a.StartCoroutine(GetParam().routine(&a));
    for (int f = 1; f <= 3; ++f) {
        Journal().push_back("-- frame " + std::to_string(f));
        // Frames of 0.02 s hold exactly one fixed step each, which is what FramesWith builds its
        // list on.
        engine.Frame(0.02);
    }
    std::vector<std::string> got;
    // Awake, OnEnable and Start are the same for every kind of wait, so they are dropped before
    // comparing.
    for (const auto& e : Journal())
        if (e != "A.Awake" && e != "A.OnEnable" && e != "A.Start") got.push_back(e);
    EXPECT_EQ(got, GetParam().expected);
}

std::vector<std::string> FramesWith(int frame, const std::string& after)
{
    // Three frames of FixedUpdate, Update, LateUpdate with "A.resumed" right after the named entry of the frame.
    std::vector<std::string> out{"A.begin"};
    for (int f = 1; f <= 3; ++f) {
        out.push_back("-- frame " + std::to_string(f));
        for (const char* e : {"A.FixedUpdate", "A.Update", "A.LateUpdate"}) {
            out.push_back(e);
            // Frame and entry must both match, and each entry occurs once per frame, so the resume
            // is inserted at a single place.
            if (f == frame && after == e) out.push_back("A.resumed");
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WaitResumes,
    ::testing::Values(WaitCase{"NextFrame",
                               [](Probe* p) {
                                   // The wait began before any frame had run, so the next frame is
                                   // frame 1, right after its Update.
                                   return AwaitThenNote(p, Wait{WaitKind::NextFrame, 0.0f, {}});
                               },
                               FramesWith(1, "A.Update")},
                      WaitCase{"GameSeconds",
                               [](Probe* p) {
                                   // Game time is 0.02 after frame 1 and 0.04 after frame 2, so
                                   // 0.03 s counted from the start is reached in frame 2.
                                   return AwaitThenNote(p, Wait{WaitKind::GameSeconds, 0.03f, {}});
                               },
                               FramesWith(2, "A.Update")},
                      WaitCase{"RealSecondsDeadlineTakenAtFirstPoll",
                               [](Probe* p) {
                                   // The same 0.03 s takes one frame longer here, because the
                                   // deadline is set at the first poll in frame 1: 0.02 + 0.03 =
                                   // 0.05. Frame 2 stands at 0.04 and falls short; frame 3 reaches
                                   // 0.06.
                                   return AwaitThenNote(p, Wait{WaitKind::RealSeconds, 0.03f, {}});
                               },
                               FramesWith(3, "A.Update")},
                      WaitCase{"UntilPolledAfterUpdate",
                               [](Probe* p) {
                                   // The condition is polled after Update, so the flag raised
                                   // during frame 2 does not have to wait for frame 3.
                                   return AwaitThenNote(p, Wait{WaitKind::Until, 0.0f, {}});
                               },
                               FramesWith(2, "A.Update")},
                      WaitCase{"EndOfFrame",
                               [](Probe* p) {
                                   // This wait resumes behind LateUpdate, the last callback of the
                                   // frame, and not behind Update like the four kinds above.
                                   return AwaitThenNote(p, Wait{WaitKind::EndOfFrame, 0.0f, {}});
                               },
                               FramesWith(1, "A.LateUpdate")},
                      WaitCase{"AfterFixedStep",
                               [](Probe* p) {
                                   // This one resumes between the fixed step and Update, so it
                                   // comes earlier in the frame than the others.
                                   return AwaitThenNote(p, Wait{WaitKind::AfterFixedStep, 0.0f, {}});
                               },
                               FramesWith(1, "A.FixedUpdate")}),
    [](const ::testing::TestParamInfo<WaitCase>& tested) { return std::string(tested.param.name); });

TEST(Lifecycle, ExceptionInOneUpdateDoesNotStopTheOthers)
{
    Journal().clear();
    std::vector<std::string> logged;
    ScopedLogSink sink([&](LogChannel ch, std::string_view line) {
        // Other channels are ignored, so an unrelated log line cannot upset the count checked
        // below.
        if (ch == LogChannel::Exception) logged.emplace_back(line);
    });
    Engine engine;
    Probe& a = AddProbe(engine.GetScene(), "A");
    // A was added first and throws in every Update, so B gets its turn only if the exception is
    // caught for each behaviour separately.
    a.onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    AddProbe(engine.GetScene(), "B");
    engine.Frame(kNoFixed);
    engine.Frame(kNoFixed);
    int bUpdates = 0;
    for (const auto& e : Journal())
        bUpdates += e == "B.Update";
    EXPECT_EQ(bUpdates, 2);
    // Two entries for two frames: a behaviour that throws is not switched off but called again in
    // the next frame.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "Exception in Update of 'A': boom");
}

Routine WaitForever(Probe* p)
{
    // A local object of the coroutine, destroyed together with it while it is still suspended at
    // the wait. It writes straight to the journal and does not use p, whose OnDestroy has already
    // run by then.
    struct Guard
    {
        Probe* p;
        ~Guard() { Journal().push_back("guard released"); }
    } guard{p};
    co_await WaitForSeconds{100.0f};
    p->Note("never");
}

TEST(Routines, OwnerDestroyedWhileWaitingEndsTheRoutineAndRunsItsGuards)
{
    Journal().clear();
    Engine engine;
    Probe& a = AddProbe(engine.GetScene(), "A");
    Journal().clear();
    // Put in by hand after the clear, this is the first of the four entries expected below.
    Journal().push_back("A.OnEnable");
    const RoutineHandle h = a.StartCoroutine(WaitForever(&a));
    engine.Frame(kNoFixed);
    EXPECT_TRUE(RoutineRunner::Current().IsRunning(h));
    engine.GetScene().Destroy(a.GetGameObject());
    // The object goes at the end of this frame and takes its routine with it: the handle stops
    // running, and the guard's entry follows OnDestroy.
    engine.Frame(kNoFixed);
    EXPECT_FALSE(RoutineRunner::Current().IsRunning(h));
    EXPECT_EQ(probe::Filtered({"A.On", "guard"}),
              (std::vector<std::string>{"A.OnEnable", "A.OnDisable", "A.OnDestroy", "guard released"}));
    for (int i = 0; i < 10; ++i)
        engine.Frame(20.0);
    EXPECT_EQ(RoutineRunner::Current().RunningCount(), 0u);
}

Routine Child(Probe* p)
{
    p->Note("child 1");
    co_await NextFrame{};
    p->Note("child 2");
}

// Awaits another routine in place of a wait, so the order of the notes shows how control passes
// between the two.
Routine Parent(Probe* p)
{
    p->Note("parent 1");
    // The child runs at once up to its own first wait, and the parent goes on in the same frame in
    // which the child ends.
    co_await Child(p);
    p->Note("parent 2");
}

TEST(Routines, StartRunsToFirstWaitAndAwaitedRoutineRunsInside)
{
    Journal().clear();
    Engine engine;
    Probe& a = AddProbe(engine.GetScene(), "A");
    Journal().clear();
    a.StartCoroutine(Parent(&a));
    // Both first notes are there before any frame has run, so StartCoroutine itself runs the
    // parent and, through it, the child.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.parent 1", "A.child 1"}));
    // A single frame finishes both routines: handing back from child to parent costs no extra
    // frame.
    engine.Frame(kNoFixed);
    EXPECT_EQ(probe::Filtered({"A.parent", "A.child"}),
              (std::vector<std::string>{"A.parent 1", "A.child 1", "A.child 2", "A.parent 2"}));
}

TEST(Routines, StartOnInactiveObjectIsRefused)
{
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogChannel ch, std::string_view line) {
        if (ch == LogChannel::Error) errors.emplace_back(line);
    });
    Engine engine;
    Probe& a = AddProbe(engine.GetScene(), "A");
    a.GetGameObject().SetActive(false);
    // The refusal shows in two ways: the returned handle reads false, and exactly one line goes to
    // the error channel.
    EXPECT_FALSE(a.StartCoroutine(Child(&a)));
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
