// The upgrade elements over a real board and coin counter: labels, "MAX", the buttons' usability, what a purchase
// grants and the refresh that follows every coin change; and the popup that holds them.
#include "UpgradeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/merge/AssemblyNode.h"
#include "game/merge/BulletLibrary.h"
#include "game/merge/GridController.h"
#include "game/merge/PlaceableItem.h"
#include "game/merge/PlaceableNode.h"
#include "game/merge/UpgradePopup.h"
#include "game/merge/upgrades/AddBulletUpgradeElement.h"
#include "game/merge/upgrades/AttackRangeUpgradeElement.h"
#include "game/merge/upgrades/AttackSpeedUpgradeElement.h"
#include "game/merge/upgrades/SlotUpgradeElement.h"
#include "game/merge/upgrades/UpgradeElementBuilders.h"
#include "game/merge/upgrades/YearUpgradeElement.h"
#include "game/navigation/PopupParams.h"
#include "game/persistence/StatKeys.h"
#include "game/screens/CurrencyElement.h"

using namespace Talvex::Merge;
using namespace upgrades_test;
using Keys = Talvex::Persistence::StatKeys;

namespace {

// Extends the stat store fixture with prefabs for the board's objects, a board builder and one
// shared UI parent. Tests put values into the store first and then call Start, because Start loads
// them; the board and the elements are built after that.
class ElementFixture : public UpgradeFixture
{
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        eng.GetSystem<engine::PhysicsWorld>();
        // The bullet prefab stays empty because the tests look at whether a slot is occupied, not
        // at the object in it. The item prefab carries the PlaceableItem, and its name is what
        // Board hands to Configure.
        eng.Prefabs().Register("TestBullet", [](engine::GameObject&) {});
        eng.Prefabs().Register("TestItem", [](engine::GameObject& root) { root.AddComponent<PlaceableItem>(); });
    }

    // The starting record fills nodes 0, 1 and 2. With no assembly slots those are the first extra slots, so a
    // board of three extra slots is full and one of four has one free.
    GridController& Board(int assemblySlots, int extraSlots)
    {
        engine::Scene& scene = eng.GetScene();
        // The scope holds back waking until the function returns, so the controller has its slots
        // and item prefab from Configure before it wakes.
        engine::Scene::BuildScope scope(scene);
        scene.CreateGameObject("Bullets").AddComponent<BulletLibrary>().SetBullets({"TestBullet", "TestBullet"});
        engine::GameObject& root = scene.CreateGameObject("Board");
        std::vector<AssemblyNode*> assembly;
        std::vector<PlaceableNode*> extra;
        for (int i = 0; i < assemblySlots; ++i) {
            engine::GameObject& o = scene.CreateGameObject("Assembly" + std::to_string(i), &root.GetTransform());
            // Assembly slots start switched off; how many are in use follows the slot level. With
            // the small tables that is 3 at level 1 and 4 at level 2, as the slot purchase test
            // checks.
            o.SetActive(false);
            assembly.push_back(&o.AddComponent<AssemblyNode>());
        }
        for (int j = 0; j < extraSlots; ++j) {
            engine::GameObject& o = scene.CreateGameObject("Extra" + std::to_string(j), &root.GetTransform());
            extra.push_back(&o.AddComponent<PlaceableNode>());
            // The fixture keeps its own list so that tests can count or empty extra slots
            // directly. A second Board call in one test would append to the list, not replace it.
            extraNodes.push_back(extra.back());
        }
        auto& board = root.AddComponent<GridController>();
        board.Configure(assembly, extra, {}, "TestItem");
        return board;
    }

    // Created on the first call and reused afterwards, so the elements, the counter and the popup
    // of one test share a parent.
    engine::GameObject& Ui()
    {
        if (!ui) ui = &eng.GetScene().CreateGameObject("Ui");
        return *ui;
    }
    Talvex::Screens::CurrencyElement& Counter() { return Talvex::Screens::BuildCurrencyElement(Ui(), {0.5f, 0.95f}); }
    // These three helpers read the label text and the button state from the built components, so a
    // test fails when the model is right but the element was not refreshed.
    static std::string Price(const BaseUpgradeElement& e) { return e.UpgradePriceText()->text; }
    static std::string Level(const BaseUpgradeElement& e) { return e.UpgradeLevelText()->text; }
    static bool Usable(const BaseUpgradeElement& e) { return e.UpgradeButton()->interactable; }
    int EmptyExtraSlots() const
    {
        int n = 0;
        for (PlaceableNode* node : extraNodes)
            n += node->IsFull() ? 0 : 1;
        return n;
    }

    engine::GameObject* ui = nullptr;
    std::vector<PlaceableNode*> extraNodes;
};

// One upgrade kind at the end of its table. The maxLevel must equal the number of rows that
// SmallTables gives the kind, or the price would not read "MAX".
struct MaxedCase
{
    // Becomes the suffix of the test name, so it may hold letters and digits but no spaces.
    const char* name;
    std::string_view key;
    int maxLevel;
    // A plain function pointer to a base reference lets builders that return different element
    // classes sit in one table.
    BaseUpgradeElement& (*build)(engine::GameObject&);
};

// Turns a typed builder into the signature of MaxedCase::build. The builder is a template
// argument, so each instantiation is an ordinary function without captures; E must derive from
// BaseUpgradeElement for the return to convert.
template <class E, E& (*Build)(engine::GameObject&, UpgradeElementPlacement)>
BaseUpgradeElement& Make(engine::GameObject& parent)
{
    return Build(parent, {});
}
// Make accepts a builder with exactly these parameter and return types, and this wrapper provides
// that form for the Year element.
YearUpgradeElement& MakeYear(engine::GameObject& parent, UpgradeElementPlacement placement)
{
    return BuildYearElement(parent, placement);
}

// GoogleTest finds this through the argument's namespace and prints the name instead of the bytes
// of the struct.
void PrintTo(const MaxedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MaxedElement : public ElementFixture, public ::testing::WithParamInterface<MaxedCase>
{};

TEST_P(MaxedElement, ShowsMaxAndADisabledButtonWhateverTheCoins)
{
    // Far above the highest price in the small tables, 300, so a disabled button cannot come from
    // a lack of coins.
    store.SetInt(Keys::CurrencyAmount, 100000);
    store.SetInt(GetParam().key, GetParam().maxLevel);
    Start();
    Board(3, 4);
    BaseUpgradeElement& element = GetParam().build(Ui());
    // 0.2 seconds are 12 frames of 1/60 second, which gives the element time to pass its enable
    // delay and refresh.
    Seconds(0.2);

    EXPECT_EQ(Price(element), "MAX");
    EXPECT_FALSE(Usable(element));
    EXPECT_EQ(Level(element), "Level " + std::to_string(GetParam().maxLevel));
}

// The levels match the row counts in SmallTables: 3, 2, 10 and 3. AddBullet is left out because
// its price continues past the end of its table.
INSTANTIATE_TEST_SUITE_P(Kinds, MaxedElement,
                         ::testing::Values(MaxedCase{"AttackSpeed", Keys::AttackSpeedLevel, 3,
                                                     Make<AttackSpeedUpgradeElement, BuildAttackSpeedElement>},
                                           MaxedCase{"AttackRange", Keys::AttackRangeLevel, 2,
                                                     Make<AttackRangeUpgradeElement, BuildAttackRangeElement>},
                                           MaxedCase{"Year", Keys::YearLevel, 10, Make<YearUpgradeElement, MakeYear>},
                                           MaxedCase{"Slot", Keys::SlotLevel, 3,
                                                     Make<SlotUpgradeElement, BuildSlotElement>}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The price belongs to the row at level minus one: level 2 reads the second AttackSpeed row, 20,
// which 25 coins cover.
TEST_F(ElementFixture, ElementShowsLevelAndPriceOnceEnabled)
{
    store.SetInt(Keys::CurrencyAmount, 25);
    store.SetInt(Keys::AttackSpeedLevel, 2);
    Start();
    auto& element = BuildAttackSpeedElement(Ui(), {});
    Seconds(0.2);
    EXPECT_EQ(Level(element), "Level 2");
    EXPECT_EQ(Price(element), "20");
    EXPECT_TRUE(Usable(element));
}

// A stored 0 is treated as level 1 for the label, the price and the purchase alike. Buying takes
// 10 of the 25 coins and leads to level 2, not to level 1, and the next price is 20.
TEST_F(ElementFixture, ADamagedLevelBelowOneShowsAndSellsLevelOne)
{
    store.SetInt(Keys::CurrencyAmount, 25);
    store.SetInt(Keys::AttackSpeedLevel, 0);
    Start();
    auto& element = BuildAttackSpeedElement(Ui(), {});
    Seconds(0.2);
    EXPECT_EQ(Level(element), "Level 1");
    EXPECT_EQ(Price(element), "10");
    element.OnUpgradeButtonClicked();
    EXPECT_EQ(Player().CurrencyAmount(), 15);
    EXPECT_EQ(Level(element), "Level 2");
    EXPECT_EQ(Price(element), "20");
}

// The AddBullet table has ten rows, so level 13 has none and the price of 108 is computed. The
// button needs both enough coins and a free extra slot; four slots with three filled leave one.
TEST_F(ElementFixture, AddBulletPastItsTableShowsTheFormulaPriceNeverMax)
{
    store.SetInt(Keys::CurrencyAmount, 1000);
    store.SetInt(Keys::AddBulletLevel, 13);
    Start();
    Board(0, 4);
    auto& element = BuildAddBulletElement(Ui(), {});
    Seconds(0.2);
    EXPECT_EQ(Price(element), "108");
    EXPECT_TRUE(Usable(element));
}

TEST_F(ElementFixture, AddBulletFollowsTheBoardsFreeSpace)
{
    store.SetInt(Keys::CurrencyAmount, 1000);
    Start();
    Board(0, 3);
    auto& element = BuildAddBulletElement(Ui(), {});
    Seconds(0.2);
    // Stops the test if the board is not full, since the next check would then say nothing about
    // free space.
    ASSERT_EQ(EmptyExtraSlots(), 0);
    EXPECT_FALSE(Usable(element)) << "enough coins but no empty extra slot";

    // No coins change here, so the button can become usable only if the element also reacts to the
    // board.
    extraNodes[1]->DestroyNodeItem();
    Seconds(0.1);
    EXPECT_TRUE(Usable(element)) << "a freed slot enables the button through the board's change";
}

TEST_F(ElementFixture, AddBulletPurchasePutsABulletOnTheBoard)
{
    // Exactly the price at level 1, which shows that a balance equal to the price is enough and
    // ends at 0.
    store.SetInt(Keys::CurrencyAmount, 10);
    Start();
    Board(0, 4);
    auto& element = BuildAddBulletElement(Ui(), {});
    int bought = 0;
    // Kept in a local for the whole test and declared after the counter its handler writes to, so
    // it is destroyed before that counter.
    auto sub = AddBulletUpgradeElement::BulletBought.Subscribe([&] { ++bought; });
    Seconds(0.2);
    ASSERT_EQ(EmptyExtraSlots(), 1);

    element.OnUpgradeButtonClicked();
    Seconds(0.1);

    EXPECT_EQ(EmptyExtraSlots(), 0);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Player().CurrencyAmount(), 0);
    EXPECT_EQ(Player().AddBulletLevel(), 2);
    // Two conditions fail now: no coins are left and the last free extra slot is taken.
    EXPECT_FALSE(Usable(element));
}

TEST_F(ElementFixture, SlotPurchaseUnlocksTheNextAssemblySlot)
{
    store.SetInt(Keys::CurrencyAmount, 100);
    Start();
    // Five assembly slots match the highest amount in the Slot table, 5, so the unlocked fourth
    // slot really exists on the board.
    GridController& board = Board(5, 2);
    auto& element = BuildSlotElement(Ui(), {});
    Seconds(0.2);
    ASSERT_EQ(board.AssemblySlotAmount(), 3);

    // No frame runs between this click and the checks, so the slot count, the stored level and the
    // label must all change within the call.
    element.OnUpgradeButtonClicked();

    EXPECT_EQ(board.AssemblySlotAmount(), 4);
    EXPECT_EQ(Player().SlotLevel(), 2);
    EXPECT_EQ(Level(element), "Level 2");
}

TEST_F(ElementFixture, RefusedPurchaseGrantsNoBulletAndNoSlot)
{
    // Below both first prices, 10 for a bullet and 100 for a slot, so each purchase has to be
    // refused by its own check of the coins.
    store.SetInt(Keys::CurrencyAmount, 5);
    Start();
    GridController& board = Board(5, 4);
    auto& bullet = BuildAddBulletElement(Ui(), {{0.5f, 0.3f}});
    auto& slot = BuildSlotElement(Ui(), {{0.5f, 0.6f}});
    int bought = 0;
    auto sub = AddBulletUpgradeElement::BulletBought.Subscribe([&] { ++bought; });
    Seconds(0.2);
    // Taken before the clicks and compared afterwards, so the test does not depend on how many
    // slots the starting record fills.
    const int emptyBefore = EmptyExtraSlots();

    // The clicks arrive although the buttons are disabled, as a click taken just before the coins went down would.
    bullet.OnUpgradeButtonClicked();
    slot.OnUpgradeButtonClicked();
    Seconds(0.1);

    EXPECT_EQ(EmptyExtraSlots(), emptyBefore);
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(board.AssemblySlotAmount(), 3);
    EXPECT_EQ(Player().CurrencyAmount(), 5);
}

// With 20 coins both 10 and 15 are affordable. Buying the range upgrade leaves 5, which must
// disable the speed button although that element was not clicked, and without a frame in between.
TEST_F(ElementFixture, ACoinChangeRefreshesEveryEnabledElement)
{
    store.SetInt(Keys::CurrencyAmount, 20);
    Start();
    Counter();
    auto& speed = BuildAttackSpeedElement(Ui(), {{0.5f, 0.3f}});
    auto& range = BuildAttackRangeElement(Ui(), {{0.5f, 0.6f}});
    Seconds(0.2);
    ASSERT_TRUE(Usable(speed));
    ASSERT_TRUE(Usable(range));

    range.OnUpgradeButtonClicked();

    EXPECT_EQ(Player().CurrencyAmount(), 5);
    EXPECT_FALSE(Usable(speed)) << "10 no longer affordable with 5 coins";
    EXPECT_EQ(Price(range), "MAX") << "the second level is the last of its table";

    // A disabled element no longer listens; it catches up when enabled again.
    speed.GetGameObject().SetActive(false);
    Player().SetCurrencyAmount(500);
    // Still shows the state from 5 coins: the change to 500 happened while the element was
    // switched off.
    EXPECT_FALSE(Usable(speed));
    speed.GetGameObject().SetActive(true);
    Seconds(0.2);
    EXPECT_TRUE(Usable(speed));
}

// A stored Year level and the number of filled circles expected for it: the remainder of the level
// divided by 8. Level 9 gives 1 and level 16 gives 0.
struct SegmentCase
{
    int level;
    int filled;
};

void PrintTo(const SegmentCase& c, std::ostream* os)
{
    *os << "level " << c.level;
}

class YearSegments : public ElementFixture, public ::testing::WithParamInterface<SegmentCase>
{};

TEST_P(YearSegments, FillTheLevelsWithinTheWeaponModel)
{
    UpgradeConfig config = SmallTables();
    // The small Year table ends at level 10. Twenty rows keep the tested levels up to 16 inside
    // the table, so reaching the end plays no part.
    config.upgradeDictionary.Set(UpgradeType::Year, Rows(std::vector<float>(20, 5.0f)));
    store.SetInt(Keys::YearLevel, GetParam().level);
    Start(config);
    auto& element = BuildYearElement(Ui(), {});
    Seconds(0.2);

    ASSERT_EQ(element.SegmentedCircles().size(), 8u);
    EXPECT_EQ(element.LevelsPerSegmentCount(), 8);
    int filled = 0;
    for (const UpgradeCircle& circle : element.SegmentedCircles()) {
        const bool isFilled = circle.filledCircle->GetGameObject().ActiveSelf();
        EXPECT_NE(isFilled, circle.emptyCircle->GetGameObject().ActiveSelf()) << "exactly one face shows";
        // Filled circles come first.
        if (isFilled) {
            // The n-th filled circle found must be the n-th in the list. If circles 0 and 2 were
            // filled, the second match would compare circle 2 with circle 1 and fail. The
            // comparison uses addresses, so SegmentedCircles has to refer to the same storage on
            // each call.
            EXPECT_EQ(&circle, &element.SegmentedCircles()[std::size_t(filled++)]);
        }
    }
    EXPECT_EQ(filled, GetParam().filled);
}

// A damaged stored level of 0 shows as level 1.
INSTANTIATE_TEST_SUITE_P(Levels, YearSegments,
                         ::testing::Values(SegmentCase{1, 1}, SegmentCase{7, 7}, SegmentCase{8, 0}, SegmentCase{9, 1},
                                           SegmentCase{16, 0}, SegmentCase{0, 1}));

// Twelve coins cover the speed upgrade at 10 but not a slot at 100, and range level 2 is the last
// of its table, so one opening shows an affordable, a finished and a too expensive element.
TEST_F(ElementFixture, PopupHoldsTheFiveElementsAndRefreshesThemWhenOpened)
{
    store.SetInt(Keys::CurrencyAmount, 12);
    store.SetInt(Keys::AttackRangeLevel, 2);
    Start();
    Board(3, 4);
    engine::GameObject& root = eng.GetScene().CreateGameObject("UpgradePopup", &Ui().GetTransform());
    UpgradePopup& popup = BuildUpgradePopup(root);
    // Switched off after building, so that it is OpenPopup that brings the elements up to date.
    root.SetActive(false);
    Frames(1);

    // The size is asserted because the code below indexes up to element 4.
    ASSERT_EQ(popup.UpgradeElements().size(), 5u);
    const std::vector<UpgradeType> order{UpgradeType::AttackSpeed, UpgradeType::AttackRange, UpgradeType::Year,
                                         UpgradeType::AddBullet, UpgradeType::Slot};
    const std::vector<std::string> names{"AttackSpeed", "AttackRange", "Year", "AddBullet", "Slot"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(popup.UpgradeElements()[i]->TargetUpgradeType(), order[i]);
        EXPECT_EQ(popup.UpgradeElements()[i]->UpgradeButton()->GetGameObject().Name(), names[i]);
    }
    ASSERT_TRUE(popup.CloseButton);
    EXPECT_EQ(popup.CloseButton->GetGameObject().Name(), "Close");

    // No frame runs after this call, so the labels checked below must have been refreshed inside
    // it.
    EXPECT_TRUE(popup.OpenPopup(std::make_shared<ZephonNavigation::PopupParams>("UpgradePopup")));

    // Refreshed at once, not only after the enable delay.
    EXPECT_EQ(Price(*popup.UpgradeElements()[0]), "10");
    EXPECT_TRUE(Usable(*popup.UpgradeElements()[0]));
    EXPECT_EQ(Price(*popup.UpgradeElements()[1]), "MAX");
    EXPECT_EQ(Level(*popup.UpgradeElements()[1]), "Level 2");
    EXPECT_FALSE(Usable(*popup.UpgradeElements()[4])) << "a slot costs 100";
}

// The popup is not opened first and no frame runs: the event must be raised within
// CloseButtonClicked itself, exactly once.
TEST_F(ElementFixture, ClosingThroughTheCloseButtonRaisesPopupClosed)
{
    Start();
    engine::GameObject& root = eng.GetScene().CreateGameObject("UpgradePopup", &Ui().GetTransform());
    UpgradePopup& popup = BuildUpgradePopup(root);
    int closed = 0;
    auto sub = UpgradePopup::PopupClosed.Subscribe([&] { ++closed; });
    popup.CloseButtonClicked();
    EXPECT_EQ(closed, 1);
}

} // namespace
