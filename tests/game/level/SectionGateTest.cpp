// Section gates: the two levelled stats (hits fill the slot stat, the belt's collectables the bullet stat), the
// deposit that makes the gate passable, and the stat adder that turns a collectable into bullet stat.
#include "LevelTestSupport.h"

#include "game/level/ISectionGateCollectable.h"
#include "game/level/SectionGate.h"
#include "game/level/SectionGateStatAdder.h"

namespace {

using namespace Talvex::Level;

// Stands in for a collectable with a settable weight. A VIP is worth twice its weight, so at the
// default weight of 40 a plain item yields 40 and a VIP 80.
class FakeCollectable : public engine::Behaviour, public ISectionGateCollectable
{
public:
    float GetWeight() const override { return weight; }
    bool IsVip() const override { return vip; }
    float GetEffectAmount() const override { return weight * (vip ? 2.0f : 1.0f); }
    float weight = 40.0f;
    bool vip = false;
};

class SectionGates : public leveltest::LevelTest
{
protected:
    SectionGate& Gate() { return Object("SectionGate").AddComponent<SectionGate>(); }
};

TEST_F(SectionGates, HitsLevelTheSlotStatAndExcessCarriesOver)
{
    SectionGate& gate = Gate();
    int levelUps = 0;
    auto s = gate.StatLevelUp.Subscribe([&] { ++levelUps; });
    EXPECT_EQ(gate.GetSlotStatEffect(), 0.0f) << "level 1 grants no slots";
    // Level 1 costs 2 points of damage and level 2 costs 4: two hits of 1 reach level 2, the next
    // three leave the bar one short, and the fourth reaches level 3.
    gate.TakeDamage(1.0f);
    gate.TakeDamage(1.0f);
    EXPECT_EQ(gate.GetSlotLevel(), 2);
    for (int i = 0; i < 3; ++i)
        gate.TakeDamage(1.0f);
    EXPECT_EQ(gate.GetSlotLevel(), 2);
    gate.TakeDamage(1.0f);
    EXPECT_EQ(gate.GetSlotLevel(), 3);
    EXPECT_EQ(gate.GetSlotStatEffect(), 2.0f);
    EXPECT_EQ(levelUps, 2);

    // One hit may climb several levels. From level 3 the costs are 6, 8, 10, 12 and 14, together
    // 50, which leaves 1000 - 50 = 950 in the bar at the last level.
    gate.TakeDamage(1000.0f);
    EXPECT_EQ(gate.GetSlotLevel(), 8);
    EXPECT_EQ(gate.GetSlotStatEffect(), 8.0f) << "the last level grants 8, not 7";
    EXPECT_FLOAT_EQ(gate.GetStoredSlotStat(), 1000.0f - (6 + 8 + 10 + 12 + 14));
}

TEST_F(SectionGates, OneLargeDepositClimbsSeveralBulletLevels)
{
    SectionGate& gate = Gate();
    int levelUps = 0, stored = 0, enabled = 0;
    auto a = gate.StatLevelUp.Subscribe([&] { ++levelUps; });
    auto b = gate.SlotStatStored.Subscribe([&] { ++stored; });
    auto c = gate.Enabled.Subscribe([&] { ++enabled; });
    // The first two levels take 600 of the 700, so 100 stays in the bar of level 3. The 10
    // deposited below makes that 110 of the 600 this level needs.
    gate.StoreBulletStat(700.0f);
    EXPECT_EQ(gate.GetBulletLevel(), 3);
    EXPECT_FLOAT_EQ(gate.GetStoredBulletStat(), 100.0f);
    EXPECT_EQ(gate.GetBulletStatEffect(), 3.0f);
    EXPECT_EQ(levelUps, 3) << "twice while levelling, once at the end of the deposit";
    EXPECT_EQ(stored, 1);
    gate.StoreBulletStat(10.0f);
    // Read after two deposits: the gate announces once that it has become passable, not once per
    // deposit.
    EXPECT_EQ(enabled, 1);
    EXPECT_FLOAT_EQ(gate.GetPercentOfBulletStat(), 110.0f / 600.0f);

    gate.StoreBulletStat(1.0e9f);
    EXPECT_EQ(gate.GetBulletLevel(), 11) << "the final level is never left";
}

TEST_F(SectionGates, PassableOnlyAfterADepositAndOnlyOnce)
{
    SectionGate& gate = Gate();
    // Twenty hits of 5 make 100 damage, of which 56 (2 + 4 and so on up to 14) pays for every slot
    // level. Even then the gate must stay shut until a deposit arrives.
    for (int i = 0; i < 20; ++i)
        gate.TakeDamage(5.0f);
    EXPECT_FALSE(gate.GetCanInteract()) << "no collectable reached it";
    gate.StoreBulletStat(1.0f);
    ASSERT_TRUE(gate.GetCanInteract());
    gate.PlayerInteracted();
    EXPECT_FALSE(gate.GetCanInteract());
    // The slot stat is at its last level here, so no level cost is taken off and a hit of 1 must
    // raise the bar by exactly 1.
    const float before = gate.GetStoredSlotStat();
    gate.TakeDamage(1.0f);
    EXPECT_FLOAT_EQ(gate.GetStoredSlotStat(), before + 1.0f) << "hits after the pass still fill the bar";
    EXPECT_FALSE(gate.GetCanInteract());
}

TEST_F(SectionGates, TheStatAdderDepositsTheCollectablesWorthAndSwitchesItOff)
{
    SectionGate& gate = Gate();
    auto& adder = Object("StatAdder").AddComponent<SectionGateStatAdder>();
    adder._sectionGate = &gate;
    auto& vip = Object("VIPCollectable").AddComponent<FakeCollectable>();
    vip.vip = true;
    auto& normal = Object("Collectable").AddComponent<FakeCollectable>();

    adder.CollectItem(vip, vip.GetGameObject());
    adder.CollectItem(normal, normal.GetGameObject());
    // 80 from the VIP plus 40 from the plain item does not complete the first bullet level, so the
    // bar still holds the plain sum.
    EXPECT_FLOAT_EQ(gate.GetStoredBulletStat(), 120.0f);
    EXPECT_TRUE(gate.GetCanInteract());
    EXPECT_NE(Log().find("\"collectable_deposited\""), std::string::npos);
    EXPECT_NE(Log().find("\"vip\":true"), std::string::npos);

    // The items shrink before they are switched off, which takes some frames. The final scale
    // stays readable on the inactive object.
    Frames(40);
    EXPECT_FALSE(vip.GetGameObject().ActiveSelf());
    EXPECT_FALSE(normal.GetGameObject().ActiveSelf());
    EXPECT_NEAR(normal.GetTransform().LocalScale().x, SectionGateStatAdder::ShrinkScale, 1e-5f);
}

} // namespace
