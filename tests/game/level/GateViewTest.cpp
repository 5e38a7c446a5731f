// What the gates show: the signed number, the colours by sign and lock, the pass that hides the gate, and the
// section gate's texts, bars and middle.
#include "LevelTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/ModelView.h"
#include "game/level/BaseGateLockController.h"
#include "game/level/GateView.h"
#include "game/level/GateWithDamageChangeAmount.h"
#include "game/level/SectionGate.h"
#include "game/level/SectionGateView.h"

namespace {

using namespace Talvex::Level;

// Compares the texts and colours the gate views write into their models with the state of the
// gates behind them. The sign rule is a static function and is tested alone. The other tests wire
// gate, view and model parts by hand inside a build scope, run one frame for the first display,
// and then check right after each call. No further frame runs, so a view has to follow its gate
// within the same call.
TEST(GateSign, TheNumberCarriesAPlusOnlyWhenPositive)
{
    struct Case
    {
        float x;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0f, "0"}, Case{-3.0f, "-3"}, Case{1.0f, "+1"}, Case{2.5f, "+2.5"}, Case{-0.5f, "-0.5"}})
        EXPECT_EQ(GateView::HandleSign(c.x), c.text) << c.x;
}

class GateViews : public leveltest::LevelTest
{
protected:
    // The model gets one part up front, because the colour checks read the part at index 0.
    engine::ModelView& Part(engine::GameObject& parent, const char* name)
    {
        engine::GameObject& o = GetScene().CreateGameObject(name, &parent.GetTransform());
        auto& view = o.AddComponent<engine::ModelView>();
        view.model.parts.emplace_back();
        return view;
    }
};

TEST_F(GateViews, ColoursFollowTheSignAndTheLockAndThePassHidesTheGate)
{
    // Kept outside the block, because the scope must close before the first frame while the checks
    // still need the objects.
    GateView* view = nullptr;
    GateWithDamageChangeAmount* gate = nullptr;
    engine::ModelView *label = nullptr, *middle = nullptr;
    BaseGateLockController* lock = nullptr;
    {
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& root = Object("StatGate", {0.0f, 0.0f, 10.0f});
        engine::GameObject& gateObject = GetScene().CreateGameObject("Gate", &root.GetTransform());
        gateObject.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        gate = &gateObject.AddComponent<GateWithDamageChangeAmount>();
        gate->_initialChangeAmount = -4.0f;
        label = &Part(root, "Number");
        middle = &Part(root, "Middle");
        view = &root.AddComponent<GateView>();
        view->_gateController = gate;
        view->_effectCoefText = label;
        view->_gateColorMeshRenderer = middle;
        engine::GameObject& lockObject = Object("Lock", {0.0f, 0.0f, 9.0f});
        auto& l = lockObject.AddComponent<GateLockWithDamageChangeAmount>();
        // The lock is an object of its own, tied to the gate only by this reference. With a health
        // of 1, a single hit opens it.
        l._targetGate = gate;
        l._maxHealth = 1.0f;
        lock = &l;
    }
    Frames(1);
    EXPECT_EQ(label->model.label, "-4");
    EXPECT_TRUE(view->IsShowingLocked());
    // The lock outranks the sign: an amount of -4 would otherwise show the bad colour, as it does
    // once the lock is gone.
    EXPECT_EQ(middle->model.parts[0].color, view->_gateColors.inactiveColor);

    lock->TakeDamage(1.0f);
    EXPECT_EQ(middle->model.parts[0].color, view->_gateColors.badColor);
    // Damage is added to the amount, so -4 goes to 0, shown without a plus, and the next hit of 3
    // makes it +3.
    gate->TakeDamage(4.0f);
    EXPECT_EQ(label->model.label, "0");
    EXPECT_EQ(middle->model.parts[0].color, view->_gateColors.goodColor) << "0 counts as good";
    gate->TakeDamage(3.0f);
    EXPECT_EQ(label->model.label, "+3");

    ASSERT_TRUE(gate->TryTriggerWithGate());
    EXPECT_FALSE(gate->GetGameObject().ActiveSelf());
    // The middle hangs under the root and not under the gate object, so switching the gate off
    // does not cover it; it must be switched off as well.
    EXPECT_FALSE(middle->GetGameObject().ActiveSelf());
}

TEST_F(GateViews, TheSectionGateShowsItsEffectsAndItsMiddleOnlyWhilePassable)
{
    SectionGate* gate = nullptr;
    SectionGateView* view = nullptr;
    engine::ModelView *current = nullptr, *next = nullptr, *mid = nullptr;
    engine::GameObject* element = nullptr;
    {
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& root = Object("SectionGate");
        gate = &root.AddComponent<SectionGate>();
        view = &root.AddComponent<SectionGateView>();
        current = &Part(root, "CurrentSlot");
        next = &Part(root, "NextSlot");
        mid = &Part(root, "Mid");
        element = &GetScene().CreateGameObject("MiddleElement", &root.GetTransform());
        view->_currentSlotEffectText = current;
        view->_nextSlotEffectText = next;
        view->_slotEffectMidText = mid;
        view->_middleElements = {element};
    }
    Frames(1);
    EXPECT_EQ(current->model.label, "+0");
    EXPECT_EQ(next->model.label, "+1");
    EXPECT_EQ(mid->model.label, "Bullet Lv. 1");
    EXPECT_FALSE(element->ActiveSelf());

    gate->TakeDamage(1.0f);
    // One hit fills half of the slot bar, so the second hit below completes a slot and turns +0
    // into +1.
    EXPECT_FLOAT_EQ(view->SlotBarValue(), 0.5f);
    gate->StoreBulletStat(250.0f);
    EXPECT_TRUE(element->ActiveSelf());
    EXPECT_EQ(mid->model.label, "Bullet Lv. 2");
    // The first bullet level takes 200 of the 250, and the remaining 50 count towards the next
    // one, which needs 400.
    EXPECT_FLOAT_EQ(view->BulletBarValue(), 50.0f / 400.0f);
    gate->TakeDamage(1.0f);
    EXPECT_EQ(current->model.label, "+1");

    // The gate is spent once the player has used it, so the middle goes away even though its
    // effects were earned.
    gate->PlayerInteracted();
    EXPECT_FALSE(element->ActiveSelf());
}

} // namespace
