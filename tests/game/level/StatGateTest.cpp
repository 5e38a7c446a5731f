// Stat gates, their rows, links and locks: the numbers hits produce against the bound, the one-shot pass, the lock
// that keeps its gate shut until shot down, and the pieces the lock view drops as its bar falls.
#include "LevelTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/damage/IDamageable.h"
#include "game/level/BaseGateLockController.h"
#include "game/level/GateLockView.h"
#include "game/level/GateWithDamageChangeAmount.h"
#include "game/level/GateWithSetChangeAmount.h"
#include "game/level/MultiGateController.h"

#include <vector>

namespace {

using namespace Talvex::Level;
using Talvex::Runner::StatType;

// Keeps each hit in order of arrival, so comparing the whole vector checks both the amounts and
// the number of hits.
struct Target : IDamageable
{
    void TakeDamage(float damage) override { taken.push_back(damage); }
    bool CanTakeDamage() override { return true; }
    void SetCanTakeDamage(bool) override {}
    std::vector<float> taken;
};

class StatGates : public leveltest::LevelTest
{
protected:
    // Builds a trigger gate of the given kind at depth z. Gates at nearly the same z count as one
    // row and close together, so tests place gates that must not affect each other well apart in
    // z.
    template <class G> G& Gate(float z, float initial, float maxEffect, float x = 0.0f)
    {
        // The scope stays open until the return, so the fields written after AddComponent still
        // belong to the build.
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& o = Object("Gate", {x, 0.0f, z});
        o.SetTag(BaseGateBehavior::Tag);
        o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        G& gate = o.AddComponent<G>();
        gate._gateSO.effectingStatType = StatType::FireRate;
        gate._initialChangeAmount = initial;
        gate._maxEffect = maxEffect;
        return gate;
    }
    // Puts the pieces and the lock object side by side under one root at the gate's position. The
    // lock object is switched off when the lock dies. The pieces are not its children and so stay
    // active to fall, while the health bar is its child and goes with it.
    BaseGateLockController& Lock(BaseGateBehavior& gate, float health, int blockers)
    {
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& root = Object("GateLock", gate.GetTransform().Position());
        std::vector<engine::Ref<engine::Rigidbody>> pieces;
        for (int i = 0; i < blockers; ++i) {
            engine::GameObject& piece = GetScene().CreateGameObject("Blocker", &root.GetTransform());
            auto& body = piece.AddComponent<engine::Rigidbody>();
            // A kinematic piece without gravity hangs in place until it is released. The tests
            // read a cleared kinematic flag as the sign that a piece has dropped.
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            pieces.emplace_back(body);
        }
        engine::GameObject& lockObject = GetScene().CreateGameObject("Lock", &root.GetTransform());
        engine::GameObject& bar = GetScene().CreateGameObject("HealthBar", &lockObject.GetTransform());
        auto& lock = lockObject.AddComponent<GateLockWithDamageChangeAmount>();
        lock._targetGate = &gate;
        lock._maxHealth = health;
        auto& view = lockObject.AddComponent<GateLockView>();
        // The list keeps the order of creation, and that order decides which pieces fall first.
        view._blockers = pieces;
        view._healthBar = &bar;
        return lock;
    }
    // Records the shown number after each hit, so a test sees every step towards the bound and not
    // only where it ends.
    static std::vector<float> Hits(BaseGateBehavior& gate, const std::vector<float>& damages)
    {
        std::vector<float> shown;
        for (float d : damages) {
            gate.TakeDamage(d);
            shown.push_back(gate.EffectAmount());
        }
        return shown;
    }
};

TEST_F(StatGates, HitsMoveTheNumberToItsBoundAndStop)
{
    // Each hit adds its damage: 5 becomes 13, then 21, then 29 is cut to the bound of 25. The
    // third hit still reports its full 8 although only 4 of it counted, and the fourth reports
    // nothing.
    auto& raising = Gate<GateWithDamageChangeAmount>(10.0f, 5.0f, 25.0f);
    auto& lowering = Gate<GateWithSetChangeAmount>(20.0f, 0.0f, -10.0f);
    // With a step of -2 the damage of 50 has no influence: five hits reach -10, and the sixth
    // neither moves the number nor reports one.
    lowering._changeAmountPerHit = -2.0f;
    // The step keeps its default here, which the expected 1, 2, 3 show to be 1 per hit.
    auto& stepping = Gate<GateWithSetChangeAmount>(30.0f, 0.0f, 3.0f);
    std::vector<float> raisingHits, loweringHits;
    auto a = raising.TookDamage.Subscribe([&](float d) { raisingHits.push_back(d); });
    auto b = lowering.TookDamage.Subscribe([&](float d) { loweringHits.push_back(d); });
    Frames(1);

    EXPECT_EQ(Hits(raising, {8, 8, 8, 8}), (std::vector<float>{13, 21, 25, 25}));
    EXPECT_EQ(raisingHits, (std::vector<float>{8, 8, 8})) << "the hit past the bound is ignored";
    EXPECT_EQ(Hits(lowering, {50, 50, 50, 50, 50, 50}), (std::vector<float>{-2, -4, -6, -8, -10, -10}));
    EXPECT_EQ(loweringHits, (std::vector<float>{-2, -2, -2, -2, -2})) << "numbers carry the step, not the damage";
    EXPECT_EQ(Hits(stepping, {7, 7, 7, 7}), (std::vector<float>{1, 2, 3, 3}));
    EXPECT_EQ(lowering.Quality(), GateQuality::Bad);
    EXPECT_EQ(raising.Quality(), GateQuality::Good);
    EXPECT_EQ(raising.EffectingStatType(), StatType::FireRate);
}

TEST_F(StatGates, PassingOneGateClosesItsRowOnceAndLinkedGates)
{
    auto& passed = Gate<GateWithDamageChangeAmount>(10.0f, 3.0f, 25.0f, -2.0f);
    // A gap of 0.4 in z still belongs to the row of the passed gate, while the 0.5 of the next
    // gate does not. The distance in x plays no part: this gate is 4 away in x, the next one only
    // 2.
    auto& sameRow = Gate<GateWithDamageChangeAmount>(10.4f, 3.0f, 25.0f, 2.0f);
    auto& nextRow = Gate<GateWithDamageChangeAmount>(10.5f, 3.0f, 25.0f);
    auto& linked = Gate<GateWithDamageChangeAmount>(40.0f, 3.0f, 25.0f);
    {
        engine::Scene::BuildScope scope(GetScene());
        // The link works across any row distance tested here: its second gate lies 30 behind the
        // first and still closes with it.
        Object("Link").AddComponent<MultiGateController>()._connectedGates = {&passed, &linked};
    }
    Frames(1);

    ASSERT_TRUE(passed.TryTriggerWithGate());
    EXPECT_EQ(passed.GetEffectAmount(), 3.0f);
    EXPECT_FALSE(passed.TryTriggerWithGate()) << "a second entry does nothing";
    EXPECT_FALSE(sameRow.TryTriggerWithGate());
    EXPECT_FALSE(sameRow.CanTakeDamage());
    EXPECT_FALSE(linked.TryTriggerWithGate());
    EXPECT_TRUE(nextRow.CanTakeDamage());
    // This pass comes last because the gate is only 0.1 from sameRow and would close it too, which
    // would hide whether the first pass had done so.
    EXPECT_TRUE(nextRow.TryTriggerWithGate());
}

TEST_F(StatGates, ALockKeepsItsGateShutUntilShotDownEvenAfterTheRowClosed)
{
    auto& gate = Gate<GateWithDamageChangeAmount>(10.0f, 0.0f, 25.0f);
    // Shares its z with the locked gate, so passing it closes the row while the lock is still up.
    auto& neighbour = Gate<GateWithDamageChangeAmount>(10.0f, 0.0f, 25.0f, 3.0f);
    auto& lock = Lock(gate, 10.0f, 0);
    Frames(1);

    EXPECT_TRUE(gate.IsGateLocked());
    EXPECT_FALSE(gate.GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(gate.TryTriggerWithGate());
    // A locked gate also ignores hits, so its number must stay at the initial 0.
    gate.TakeDamage(5.0f);
    EXPECT_EQ(gate.EffectAmount(), 0.0f);

    ASSERT_TRUE(neighbour.TryTriggerWithGate());
    // The first hit leaves 4 of the 10 health, and the second takes more than is left and kills
    // the lock.
    lock.TakeDamage(6.0f);
    lock.TakeDamage(6.0f);
    EXPECT_TRUE(lock.IsDead());
    EXPECT_FALSE(lock.GetGameObject().ActiveSelf());
    EXPECT_FALSE(gate.IsGateLocked());
    EXPECT_TRUE(gate.GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(gate.TryTriggerWithGate()) << "the lock's death opens its gate again";
}

TEST_F(StatGates, LockPiecesFallAsTheBarDropsAndTheKillingHitShowsNoNumber)
{
    auto& gate = Gate<GateWithDamageChangeAmount>(10.0f, 0.0f, 25.0f);
    auto& lock = Lock(gate, 10.0f, 4);
    auto* view = lock.GetComponent<GateLockView>();
    std::vector<float> shown;
    auto s = lock.TookDamage.Subscribe([&](float d) { shown.push_back(d); });
    Frames(1);
    EXPECT_FALSE(view->IsHealthBarShown());

    // Half the health is gone, so two of the four pieces are due. One drops at once and the other
    // waits for a later frame.
    lock.TakeDamage(5.0f);
    EXPECT_TRUE(view->IsHealthBarShown());
    EXPECT_FLOAT_EQ(view->HealthBarValue(), 0.5f);
    EXPECT_EQ(view->BlockerAnimator()->BlockersDropped(), 1) << "one piece per frame";
    Frames(2);
    EXPECT_EQ(view->BlockerAnimator()->BlockersDropped(), 2);

    // This hit uses up the last 5 health. The lock dies without raising TookDamage, so the list of
    // shown numbers keeps its single entry.
    lock.TakeDamage(5.0f);
    EXPECT_EQ(shown, (std::vector<float>{5.0f}));
    EXPECT_EQ(view->BlockerAnimator()->BlockersDropped(), 3) << "death drops one more";
    EXPECT_FALSE(view->IsHealthBarShown());
    // The last-dropped pieces come from the end of the list and are thrown by physics.
    auto& pieces = view->_blockers;
    EXPECT_FALSE(pieces[3]->IsKinematic());
    EXPECT_FALSE(pieces[1]->IsKinematic());
    // Three of the four pieces have dropped, from index 3 down to 1, which leaves only the first
    // one held.
    EXPECT_TRUE(pieces[0]->IsKinematic());
}

TEST_F(StatGates, RunningIntoALockCostsThePlayerItsCollideDamageOnce)
{
    auto& gate = Gate<GateWithDamageChangeAmount>(10.0f, 0.0f, 25.0f);
    auto& lock = Lock(gate, 10.0f, 0);
    Frames(1);
    Target player;
    // The collide damage differs from the lock's health of 10, so a mix-up of the two values would
    // show.
    EXPECT_EQ(lock.GetDamage(), 20.0f);
    lock.OnTriggerWithPlayer(player);
    EXPECT_TRUE(lock.GetIsTriggered());
    EXPECT_EQ(player.taken, (std::vector<float>{20.0f}));
}

} // namespace
