// Shared fixture of the wildlife tests: an engine with routines, tweens and physics, the event log captured, the
// shipped wildlife data with its templates registered, and the scene's pool holding the collectables and leaf bursts.
// Frames are 1/64 s, so whole seconds of game time are exact.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/render/ModelView.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/damage/IDamageNumber.h"
#include "game/shooting/ObjectPool.h"
#include "game/wildlife/WildlifeBuilders.h"
#include "game/wildlife/WildlifeConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wildlifetest {

// The damage-number template's part: remembers every number shown through it.
class DamageNumberProbe final : public engine::Behaviour, public Talvex::Level::IDamageNumber
{
public:
    // Static, so a test can read the numbers without finding the spawned object. It outlives a
    // single test, which is why the fixture clears it on construction.
    static inline std::vector<float> shown;
    void ShowDamage(float damage) override { shown.push_back(damage); }
};

// Construction prepares the engine, config and templates. A test that needs pooled objects calls
// Pool() first, then advances time with Frames() or Seconds() and inspects the result through
// ActiveCopies(), Log() or DamageNumberProbe::shown.
class WildlifeTest : public ::testing::Test
{
protected:
    static constexpr double FrameTime = 1.0 / 64.0;
    static constexpr const char* DamageNumber = "DamageNumberProbe";
    static constexpr const char* Warning = "WarningText";

    WildlifeTest()
    {
        // The returned systems are not used; the calls are there to have them in the engine before
        // any object or frame needs them.
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        eng.GetSystem<engine::PhysicsWorld>();
        engine::EventLog::CaptureInMemory(true);
        DamageNumberProbe::shown.clear();
        std::string error;
        // ASSERT macros can't be used in a constructor, so the outcome is stored and SetUp()
        // checks it.
        loaded =
            Talvex::Wildlife::LoadWildlifeConfig(std::string(MR_SOURCE_DATA_DIR) + "/wildlife.json", config, error);
        loadError = error;
        // Replaced before the config goes to RegisterWildlifeTemplates(), so the names it sees are
        // those of the test templates registered below.
        config.Ui.DamageNumberTemplate = DamageNumber;
        config.Ui.WarningTemplate = Warning;
        engine::PrefabRegistry& prefabs = eng.Prefabs();
        Talvex::Wildlife::RegisterWildlifeTemplates(prefabs, config);
        // An empty template is enough, since a burst only has to exist as an object that can be
        // active or inactive.
        prefabs.Register("Leaves", [](engine::GameObject&) {});
        prefabs.Register(DamageNumber, [](engine::GameObject& root) { root.AddComponent<DamageNumberProbe>(); });
        prefabs.Register(Warning, [](engine::GameObject& root) {
            root.AddComponent<engine::Text>();
            root.AddComponent<engine::ModelView>();
        });
    }
    // Runs before the members are destroyed, so config is still alive while the engine shuts down.
    ~WildlifeTest() override { eng.Shutdown(); }
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a config that
    // failed to load.
    void SetUp() override { ASSERT_TRUE(loaded) << loadError; }

    engine::Scene& GetScene() { return eng.GetScene(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(FrameTime);
    }
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 32 frames, and 0.1 s is 6.4 frames and
    // gives 6.
    void Seconds(double s) { Frames(int(s / FrameTime + 0.5)); }

    // The argument sizes only the "Collectable" ring; the other three get one copy each.
    Talvex::Shooting::ObjectPool& Pool(int collectables = 2)
    {
        engine::GameObject& object = GetScene().CreateGameObject("ObjectPool");
        pool = &object.AddComponent<Talvex::Shooting::ObjectPool>();
        pool->pools = {{"Collectable", Talvex::Wildlife::CollectableTemplate, collectables},
                       {"VIPCollectable", Talvex::Wildlife::VipCollectableTemplate, 1},
                       {"LeafExplosion", "Leaves", 1},
                       {"LeafExplosionBig", "Leaves", 1}};
        // The ring list is filled in before this frame runs, so the pool has it from its first
        // update on.
        Frames(1);
        return *pool;
    }
    // Needs an earlier call to Pool(), because the pointer is null until then. A copy under an
    // inactive parent is not counted.
    int ActiveCopies(const std::string& tag) const
    {
        int n = 0;
        for (engine::GameObject* copy : pool->RingOf(tag))
            if (copy->ActiveInHierarchy()) ++n;
        return n;
    }
    static std::string Log() { return engine::EventLog::Captured(); }

    engine::Engine eng;
    Talvex::Wildlife::WildlifeConfig config;
    Talvex::Shooting::ObjectPool* pool = nullptr;
    bool loaded = false;
    std::string loadError;
};

} // namespace wildlifetest
