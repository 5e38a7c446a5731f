// A level as the game builds it from its template, in one process: the objects stand where the template puts them
// and carry its numbers.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/StandardSystems.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/content/RunLayout.h"
#include "game/level/BaseGateBehavior.h"
#include "game/level/SectionGate.h"
#include "game/merge/GridController.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/player/PlayerController.h"
#include "game/wildlife/BaseAnimalController.h"
#include "game/wildlife/BushController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Talvex::Content::LevelTemplate;
using Talvex::Content::RunLayout;

class LevelBuilderTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        engine::EventLog::CaptureInMemory(true);
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        std::string error;
        ASSERT_TRUE(data.Load(MR_SOURCE_DATA_DIR, error)) << error;
    }
    void TearDown() override { engine.Shutdown(); }

    // The game at that player level, its level loaded.
    const RunLayout* Load(int level)
    {
        store.SetInt("PlayerLevel", level);
        Talvex::Content::GameScene::Build(engine, data);
        for (int i = 0; i < 60; ++i)
            engine.Frame(1.0 / 60.0);
        return RunLayout::Current();
    }

    static engine::Vector3 At(const engine::Component& c) { return c.GetTransform().Position(); }

    engine::PreferenceStore store; // outlives the engine that saves into it
    engine::Engine engine;
    engine::StandardSystems systems{engine};
    Talvex::Content::GameData data;
};

TEST_P(LevelBuilderTest, TheLevelHoldsItsTemplatesObjectsWhereItPutsThem)
{
    const int levelNumber = GetParam();
    const RunLayout* layout = Load(levelNumber);
    ASSERT_NE(layout, nullptr);
    const LevelTemplate& level = data.Levels().at("Runner_" + std::to_string(levelNumber));
    ASSERT_EQ(layout->levelTemplate, &level);

    ASSERT_NE(layout->runner.Get(), nullptr);
    EXPECT_FLOAT_EQ(layout->runner->GetTransform().Position().x, level.Runner.X);
    EXPECT_NEAR(layout->runner->GetTransform().Position().z, level.Runner.Z, 1e-3);
    EXPECT_NE(layout->player.Get(), nullptr);
    const auto* board = layout->GetGameObject().GetComponentInChildren<Talvex::Merge::GridController>();
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(At(*board).z, level.Board.Z);

    std::size_t g = 0;
    for (const auto& row : level.GateRows)
        for (const auto& gate : row.Gates) {
            ASSERT_LT(g, layout->gates.size());
            const Talvex::Level::BaseGateBehavior* built = layout->gates[g++].Get();
            ASSERT_NE(built, nullptr);
            EXPECT_FLOAT_EQ(At(*built).x, gate.X);
            EXPECT_FLOAT_EQ(At(*built).z, row.Z);
            EXPECT_FLOAT_EQ(built->EffectAmount(), gate.InitialAmount);
            EXPECT_FLOAT_EQ(built->MaxEffect(), gate.MaxEffect);
            EXPECT_EQ(built->IsGateLocked(), gate.Lock.has_value()) << "gate " << g - 1;
        }
    EXPECT_EQ(g, layout->gates.size());

    ASSERT_EQ(layout->sectionGates.size(), level.SectionGates.size());
    for (std::size_t i = 0; i < level.SectionGates.size(); ++i)
        EXPECT_FLOAT_EQ(At(*layout->sectionGates[i]).z, level.SectionGates[i].Z);

    // Free animals and those hidden in bushes, with the level's health and (within the spread) weight.
    std::vector<const Talvex::Content::AnimalTemplate*> expected;
    for (const auto& a : level.Animals)
        expected.push_back(&a);
    for (const auto& b : level.Bushes)
        if (b.HiddenAnimal) expected.push_back(&*b.HiddenAnimal);
    ASSERT_EQ(layout->animals.size(), expected.size());
    float previousZ = -1e9f;
    for (const auto& animal : layout->animals) {
        ASSERT_NE(animal.Get(), nullptr);
        EXPECT_GE(At(*animal).z, previousZ); // in the order the runner reaches them
        previousZ = At(*animal).z;
    }
    for (std::size_t i = 0; i < level.Animals.size(); ++i) {
        const auto& a = level.Animals[i];
        bool found = false;
        for (const auto& animal : layout->animals)
            // Patrolling animals walk sideways from the start: their z tells them apart.
            if (std::fabs(At(*animal).z - a.Z) < 1e-3f) {
                found = true;
                EXPECT_FLOAT_EQ(animal->_maxHealth, a.Health);
                EXPECT_NEAR(animal->_weight, a.Weight, a.Weight * 0.1f + 1.0f);
            }
        EXPECT_TRUE(found) << "animal " << i;
    }
    ASSERT_EQ(layout->bushes.size(), level.Bushes.size());
    for (std::size_t i = 0; i < level.Bushes.size(); ++i) {
        const auto& bush = *layout->bushes[i];
        EXPECT_EQ(bush._baseHealth, level.Bushes[i].Health);
        ASSERT_EQ(bush._animalToHide.Get() != nullptr, level.Bushes[i].HiddenAnimal.has_value());
        if (bush._animalToHide.Get()) {
            EXPECT_FLOAT_EQ(bush._animalToHide->_maxHealth, level.Bushes[i].HiddenAnimal->Health);
        }
    }
}

// Level 1 (set-change gates, no bushes), 3 (bushes), 6 (locks), 12 (links, second rows), 13 (three sections).
INSTANTIATE_TEST_SUITE_P(Levels, LevelBuilderTest, ::testing::Values(1, 3, 6, 12, 13));

using LinkedGates = LevelBuilderTest;

TEST_F(LinkedGates, PassingALinkedGateClosesItsPartnerInTheNextRowOnly)
{
    const RunLayout* layout = Load(12);
    ASSERT_NE(layout, nullptr);
    const LevelTemplate& level = *layout->levelTemplate;
    // The gates in the template's order: row r, gate i at index 2r + i (two gates a row).
    ASSERT_EQ(level.GateRows[0].Gates[0].Link, level.GateRows[1].Gates[1].Link);
    ASSERT_FALSE(level.GateRows[0].Gates[0].Link.empty());
    Talvex::Level::BaseGateBehavior& linked = *layout->gates[0];
    Talvex::Level::BaseGateBehavior& partner = *layout->gates[3];
    Talvex::Level::BaseGateBehavior& other = *layout->gates[2];
    ASSERT_TRUE(partner.GetCanTriggerWithGate());
    ASSERT_TRUE(other.GetCanTriggerWithGate());
    ASSERT_TRUE(linked.TryTriggerWithGate());
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(partner.GetCanTriggerWithGate());
    EXPECT_TRUE(other.GetCanTriggerWithGate());
}

using SectionFeed = LevelBuilderTest;

// The belt, the adder and the gate must line up: the adder on the belt's line before its gate.
TEST_F(SectionFeed, AKilledAnimalsCollectableRidesTheBeltIntoItsSectionGate)
{
    const RunLayout* layout = Load(1);
    ASSERT_NE(layout, nullptr);
    ASSERT_FALSE(layout->animals.empty());
    ASSERT_EQ(layout->sectionGates.size(), 1u);
    Talvex::Level::SectionGate& gate = *layout->sectionGates[0];
    ASSERT_FALSE(gate.IsEnabled());
    Talvex::Wildlife::BaseAnimalController& animal = *layout->animals[0];
    animal.TakeDamage(animal._maxHealth);
    for (int i = 0; i < 8 * 60 && !gate.IsEnabled(); ++i)
        engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(gate.IsEnabled()); // enabled by the first deposit at its adder
}

} // namespace
