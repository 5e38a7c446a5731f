// The merge table in its own small scene (the touch catcher, the table with its cells, camera and spawn buttons):
// drops of every kind through the real pointer path, merges by kind and level up to the top of a chain, the level
// label, the spawner with a full table, and the input held off while a merge plays. Nothing reaches the store.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelView.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/runtime/UiPointerBridge.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/merge/table/MergeController.h"
#include "game/merge/table/MergeTableBuilders.h"
#include "game/merge/table/MergeTableGrid.h"
#include "game/merge/table/MergeTableGridsController.h"
#include "game/merge/table/MergeTableItemBase.h"
#include "game/merge/table/MergeTableItemSpawner.h"
#include "game/merge/table/MergeTableItemUI.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/runner/InputController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

using namespace Talvex::MergeTable;

// Kind and level of an item.
using Item = std::pair<int, int>;
// Cell index -> item.
using Table = std::map<int, Item>;

// Exercises the merge table on a real engine, with pointer samples fed into the input system one
// frame at a time. A typical test fills cells with Put, moves an item with Drag and compares
// Contents with an expected map, in which a missing cell means an empty one. Items come from the
// table's own spawners, so cells can only be filled in spawning order. SetUp and TearDown are also
// called from inside a test to get a clean table per case, so the pair has to stay repeatable.
class MergeTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng = std::make_unique<engine::Engine>();
        eng->GetSystem<engine::InputSystem>();
        eng->GetSystem<engine::EventSystem>();
        eng->GetSystem<engine::PhysicsWorld>();
        eng->GetSystem<engine::RoutineRunner>();
        eng->GetSystem<engine::TweenManager>();
        bridge = std::make_unique<engine::UiPointerBridge>(*eng);
        engine::EventLog::CaptureInMemory(true);
        VelStats::PlayerStats::SetPreferenceStore(*eng, &store);
        // The templates are registered before the table is built and before any spawner makes an
        // item from them.
        RegisterMergeTableTemplates(eng->Prefabs(), config);
        {
            engine::Scene::BuildScope scope(eng->GetScene());
            Talvex::Runner::InputController::CreateCatcher(eng->GetScene());
            BuildMergeTable(eng->GetScene(), config);
        }
        // One frame lets the new components start before a test asks for the controller or a
        // spawner.
        Frames(1);
    }
    void TearDown() override
    {
        // The bridge was constructed on a reference to the engine, so it is released after the
        // shutdown but before the engine itself.
        eng->Shutdown();
        bridge.reset();
        eng.reset();
        engine::EventLog::CaptureInMemory(false);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng->Frame(1.0 / 60.0);
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so 0.3 seconds gives 18 frames even
    // if the product falls a hair below 18.
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }

    MergeTableGrid& Cell(int index) { return *MergeTableGridsController::Instance()->_mergeTableGrids[index]; }
    int CellCount() { return int(MergeTableGridsController::Instance()->_mergeTableGrids.size()); }
    // Takes a position in config.kinds, not an item id: the kind with id 1 is at index 0. The
    // index must exist in the list.
    MergeTableItemSpawner& Spawner(int kindIndex)
    {
        engine::GameObject* button =
            eng->GetScene().Find(MergeTableSpawnButtonName(config.kinds[std::size_t(kindIndex)].itemID));
        return *button->GetComponent<MergeTableItemSpawner>();
    }
    // An item of the kind (its index in the config) and level, spawned into the cell (which must be the first empty).
    MergeTableItemBase& Put(int cell, Item item)
    {
        // Any id other than the first kind's is taken for the second kind, so only A and B make
        // sense here.
        const int kindIndex = item.first == config.kinds[0].itemID ? 0 : 1;
        // SpawnItem returns null on a full table, so an empty cell is a precondition of Put.
        MergeTableItemBase* spawned = Spawner(kindIndex).SpawnItem();
        EXPECT_EQ(spawned->GetConnectedGrid(), &Cell(cell));
        // A spawned item is level 1, so level 3 takes two steps along the chain. The level asked
        // for must not exceed the kind's top level, where the chain ends.
        for (int level = 1; level < item.second; ++level)
            spawned->_mergeTableItemSO = spawned->_mergeTableItemSO->nextLevelMergeTableItemSO;
        // The item reports the kind and level it took at its last Initialize, so swapping the data
        // object alone would leave it at level 1.
        spawned->Initialize();
        Frames(1);
        return *spawned;
    }
    Table Contents()
    {
        Table out;
        // Empty cells get no entry, so comparing two tables also checks that nothing lies where
        // nothing should.
        for (int i = 0; i < CellCount(); ++i)
            if (MergeTableItemBase* item = Cell(i).Item()) out[i] = {item->GetTableItemID(), item->GetTableItemLevel()};
        return out;
    }
    engine::Vector2 ScreenOf(int cell)
    {
        // Aims at the cell rather than its item, so it works for empty cells too.
        const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(Cell(cell).GetTransform().Position());
        return {p.x, p.y};
    }
    void Pointer(engine::PointerPhase phase, engine::Vector2 at)
    {
        engine::PointerSample sample;
        sample.phase = phase;
        sample.position = at;
        eng->GetSystem<engine::InputSystem>().QueuePointer(sample);
        // One frame per sample means the press, each move and the release are handled separately,
        // in order.
        Frames(1);
    }
    // A finger drag from the cell to a screen point, a sample a frame, then the merge's time to play.
    void Drag(int from, engine::Vector2 to)
    {
        const engine::Vector2 start = ScreenOf(from);
        Pointer(engine::PointerPhase::Down, start);
        // This small move is enough to begin the drag; the dragging test below checks that the
        // item is held right after it.
        Pointer(engine::PointerPhase::Move, start + engine::Vector2{12, 12});
        // Covers the way in quarters: from x 100 to 300 the samples are at 150, 200, 250 and 300,
        // the last exactly on the target.
        for (int i = 1; i <= 4; ++i)
            Pointer(engine::PointerPhase::Move, start + (to - start) * (float(i) / 4.0f));
        Pointer(engine::PointerPhase::Up, to);
        // 60 frames outlast the slide and the pop of a merge, after which input is on again.
        Seconds(1.0);
    }
    // Every item lies at its cell's anchor and knows its cell.
    void ExpectItemsSettled()
    {
        for (int i = 0; i < CellCount(); ++i) {
            MergeTableItemBase* item = Cell(i).Item();
            if (!item) continue;
            EXPECT_EQ(item->GetConnectedGrid(), &Cell(i)) << i;
            // Measured against the cell's item anchor, not the cell's own position.
            const engine::Vector3 d =
                item->GetTransform().Position() - Cell(i)._connectedItemTransformTarget->Position();
            EXPECT_LT(d.Magnitude(), 1e-3f) << "cell " << i;
            // Scale is compared exactly, so the pop after a merge has to end on one and not merely
            // near it.
            EXPECT_EQ(item->GetTransform().LocalScale(), engine::Vector3::One()) << i;
        }
    }

    MergeTableConfig config;
    // Declared before the engine and so destroyed after it, since the engine is given its address.
    // It also outlives the TearDown and SetUp calls made within a test.
    engine::PreferenceStore store;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::UiPointerBridge> bridge;
};

constexpr int A = 1; // kind 1, levels 1 to 4
constexpr int B = 2; // kind 2, levels 1 to 3

struct DropCase
{
    const char* what;
    // Cells must run from 0 without gaps, because each spawn takes the first empty cell. The map's
    // ordering makes Put fill them in that sequence.
    Table before;
    int from;
    std::optional<int> to; // none: dropped off the table
    Table after;
};

// In the first case two level 1 items of kind 1 lie in cells 0 and 1; dragging 0 onto 1 leaves a
// single level 2 item in cell 1. A refused drop must restore the table exactly, and the top
// levels, 4 and 3, have no next level to merge into.
TEST_F(MergeTableTest, DropsMergeByKindAndLevel)
{
    const std::vector<DropCase> cases = {
        {"same kind and level merge into the next level", {{0, {A, 1}}, {1, {A, 1}}}, 0, 1, {{1, {A, 2}}}},
        {"a merge the other way keeps the target's cell", {{0, {B, 2}}, {1, {B, 2}}}, 1, 0, {{0, {B, 3}}}},
        {"same kind, other level: back to its cell", {{0, {A, 1}}, {1, {A, 2}}}, 0, 1, {{0, {A, 1}}, {1, {A, 2}}}},
        {"other kind, same level: back to its cell", {{0, {A, 2}}, {1, {B, 2}}}, 0, 1, {{0, {A, 2}}, {1, {B, 2}}}},
        {"two of the top level do not merge", {{0, {A, 4}}, {1, {A, 4}}}, 0, 1, {{0, {A, 4}}, {1, {A, 4}}}},
        {"the other kind's top level does not merge either",
         {{0, {B, 3}}, {1, {B, 3}}},
         1,
         0,
         {{0, {B, 3}}, {1, {B, 3}}}},
        {"just below the top merges into the top", {{0, {A, 3}}, {1, {A, 3}}}, 0, 1, {{1, {A, 4}}}},
        {"dropped on its own cell: back to its anchor", {{0, {A, 1}}, {1, {A, 1}}}, 0, 0, {{0, {A, 1}}, {1, {A, 1}}}},
        {"onto an empty cell: moved there", {{0, {A, 1}}, {1, {B, 1}}}, 0, 8, {{8, {A, 1}}, {1, {B, 1}}}},
        {"off the table: back to its cell", {{0, {A, 1}}, {1, {A, 1}}}, 0, std::nullopt, {{0, {A, 1}}, {1, {A, 1}}}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp, so each case discards that table first. The last
        // case's table is cleaned up by the framework's own TearDown.
        TearDown();
        SetUp();
        for (const auto& [cell, item] : c.before)
            Put(cell, item);
        // Stops here if the starting position is wrong, since the drop's result would then mean
        // nothing.
        ASSERT_EQ(Contents(), c.before);
        Drag(c.from, c.to ? ScreenOf(*c.to) : engine::Vector2{4, 4});
        EXPECT_EQ(Contents(), c.after);
        // Whatever the outcome of the drop, the controller must have let go of the item.
        EXPECT_EQ(MergeTableGridsController::Instance()->GetComponent<MergeController>()->DraggingItem(), nullptr);
        ExpectItemsSettled();
        // The label of every item shows its level.
        for (const auto& [cell, item] : c.after) {
            // The level label is the item's first child, so the order of children in the item
            // template matters here.
            const auto* label = Cell(cell)
                                    .Item()
                                    ->GetGameObject()
                                    .GetTransform()
                                    .GetChild(0)
                                    .GetGameObject()
                                    .GetComponent<engine::ModelView>();
            EXPECT_EQ(label->model.label, "Lv." + std::to_string(item.second)) << cell;
        }
    }
}

TEST_F(MergeTableTest, TheDraggedItemFloatsAboveTheFinger)
{
    MergeTableItemBase& item = Put(0, {A, 1});
    const engine::Vector2 start = ScreenOf(0);
    Pointer(engine::PointerPhase::Down, start);
    Pointer(engine::PointerPhase::Move, start + engine::Vector2{12, 12});
    MergeController& controller = *MergeTableGridsController::Instance()->GetComponent<MergeController>();
    ASSERT_EQ(controller.DraggingItem(), &item);
    Pointer(engine::PointerPhase::Move, ScreenOf(4));
    // An extra frame for the held item to follow the last pointer position.
    Frames(1);
    const engine::Vector3 over = Cell(4).GetTransform().Position();
    // The height is checked tightly, one unit above the dragged point, while x and z only have to
    // come within 0.2 of the cell.
    EXPECT_NEAR(item.GetTransform().Position().y, controller.DraggedPos().y + 1.0f, 1e-4f);
    EXPECT_NEAR(item.GetTransform().Position().x, over.x, 0.2f);
    EXPECT_NEAR(item.GetTransform().Position().z, over.z, 0.2f);
    Pointer(engine::PointerPhase::Up, ScreenOf(4));
    // Checked right after the release frame: the empty cell owns the item at once, without any
    // further wait.
    EXPECT_EQ(Cell(4).Item(), &item);
}

TEST_F(MergeTableTest, InputIsOffWhileAMergePlays)
{
    Put(0, {A, 1});
    Put(1, {A, 1});
    auto* input = eng->GetScene().FindObjectOfType<Talvex::Runner::InputController>();
    ASSERT_NE(input, nullptr);
    // The gesture is spelled out because Drag ends with a full second of waiting, which would skip
    // the states examined here.
    const engine::Vector2 start = ScreenOf(0);
    Pointer(engine::PointerPhase::Down, start);
    Pointer(engine::PointerPhase::Move, start + engine::Vector2{12, 12});
    Pointer(engine::PointerPhase::Move, ScreenOf(1));
    Pointer(engine::PointerPhase::Up, ScreenOf(1));
    EXPECT_FALSE(input->isActive);
    Seconds(0.1);
    EXPECT_FALSE(input->isActive);
    EXPECT_EQ(Contents(), (Table{{0, {A, 1}}, {1, {A, 1}}})); // the merge happens when the slide ends
    // With the 0.1 seconds before it this makes about 0.4 since the release: the slide is over and
    // the items have merged, but the pop still holds input off.
    Seconds(0.3);
    EXPECT_EQ(Contents(), (Table{{1, {A, 2}}}));
    EXPECT_FALSE(input->isActive); // the pop runs on
    // About 0.8 seconds after the release the whole merge has played and input must be back.
    Seconds(0.4);
    EXPECT_TRUE(input->isActive);
}

TEST_F(MergeTableTest, SpawningFillsTheCellsInOrderAndAFullTableTakesNoMore)
{
    engine::Button& button = *Spawner(0).GetGameObject().GetComponent<engine::Button>();
    EXPECT_TRUE(Spawner(0).IsInitialized());
    for (int i = 0; i < CellCount(); ++i) {
        // Invokes the click handler directly; the pointer path is not the subject here.
        button.onClick.Invoke();
        Frames(1);
        ASSERT_NE(Cell(i).Item(), nullptr) << i;
        EXPECT_EQ(Cell(i).Item()->GetTableItemLevel(), 1);
    }
    const Table full = Contents();
    EXPECT_EQ(int(full.size()), CellCount());
    // The other kind's spawner is refused as well, since the kinds share the same cells.
    EXPECT_EQ(Spawner(1).SpawnItem(), nullptr);
    button.onClick.Invoke();
    Frames(1);
    EXPECT_EQ(Contents(), full);
    // Counts the item objects in the scene, so a refused spawn that still left an unplaced item
    // behind would show.
    EXPECT_EQ(eng->GetScene().FindObjectsOfType<MergeTableItemBase>().size(), full.size());
    ExpectItemsSettled();
    // A merge frees a cell, which the next spawn takes.
    Drag(0, ScreenOf(1));
    EXPECT_EQ(Cell(0).Item(), nullptr);
    button.onClick.Invoke();
    Frames(1);
    ASSERT_NE(Cell(0).Item(), nullptr);
    // The new item went into the freed cell 0 and left the merged level 2 item in cell 1 alone.
    EXPECT_EQ(Contents().at(1), (Item{A, 2}));
}

TEST_F(MergeTableTest, ASpawnerWithoutAButtonAndALabelWithoutATarget)
{
    engine::GameObject* spawnerObject = nullptr;
    engine::GameObject* labelObject = nullptr;
    {
        engine::Scene::BuildScope scope(eng->GetScene());
        spawnerObject = &eng->GetScene().CreateGameObject("LooseSpawner");
        // Given a valid template, so the missing button is the only reason it stays uninitialised.
        spawnerObject->AddComponent<MergeTableItemSpawner>()._itemTemplate = MergeTableItemTemplate(A);
        labelObject = &eng->GetScene().CreateGameObject("LooseLabel");
        labelObject->AddComponent<MergeTableItemUI>();
    }
    Frames(1);
    EXPECT_FALSE(spawnerObject->GetComponent<MergeTableItemSpawner>()->IsInitialized());
    // A label with nothing to follow switches its own object off.
    EXPECT_FALSE(labelObject->ActiveSelf());
}

TEST_F(MergeTableTest, AnItemReadsKindAndLevelOneBeforeItIsInitialised)
{
    engine::Scene::BuildScope scope(eng->GetScene());
    engine::GameObject& object = eng->GetScene().CreateGameObject("Item");
    auto& item = object.AddComponent<MergeTableItemBase>();
    // MakeChain returns the first level of a three-level chain of kind 7, so its successor is
    // level 2. Both numbers differ from the default of 1, which makes the effect of Initialize
    // visible.
    item._mergeTableItemSO = MergeTableItemSO::MakeChain(7, 3)->nextLevelMergeTableItemSO;
    EXPECT_EQ(item.GetTableItemID(), 1);
    EXPECT_EQ(item.GetTableItemLevel(), 1);
    item.Initialize();
    EXPECT_EQ(item.GetTableItemID(), 7);
    EXPECT_EQ(item.GetTableItemLevel(), 2);
}

TEST_F(MergeTableTest, NothingIsSaved)
{
    Put(0, {A, 1});
    Put(1, {A, 1});
    // Merges into cell 1; the next drag carries the level 2 result to cell 5, so both a merge and
    // a plain move are covered.
    Drag(0, ScreenOf(1));
    Drag(1, ScreenOf(5));
    EXPECT_EQ(Contents(), (Table{{5, {A, 2}}}));
    // SetUp hands this store to the stats, so a write through them would leave a key here. The
    // stats themselves must not even have been initialised.
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(VelStats::PlayerStats::IsInitialized());
}

} // namespace
