/*
 * Turns damage and deposits into levels of two separate stats and tells listeners about each
 * change. Both inputs add to a stored amount, and LevelUp runs only once that amount reaches the
 * current requirement. The two stats share one StatLevelUp event without arguments, so a listener
 * has to read the gate again to learn what changed. Deposits also enable the gate, and
 * PlayerInteracted ends its passable state.
 */
#include "game/level/SectionGate.h"

#include <limits>

namespace Talvex::Level {

namespace {
constexpr float FinalLevel = std::numeric_limits<float>::max();
}

// The table must hold level 1, since at() throws without it. It is read through the member because
// the argument has already been moved from.
void SectionGateStatType::Initialize(EffectTable table)
{
    EffectValues = std::move(table);
    Level = 1;
    RequiredStatToNextLevel = EffectValues.at(1).RequiredStat;
    StoredStat = 0.0f;
}

// One call can gain several levels: 7 stored at slot level 1 pays 2, then 4, and ends at level 3
// with 1 left, returning 2.
int SectionGateStatType::CalculateStatLevel()
{
    int gained = 0;
    while (StoredStat >= RequiredStatToNextLevel) {
        const auto current = EffectValues.find(Level);
        if (current == EffectValues.end() || StoredStat < current->second.RequiredStat) break;
        const auto next = EffectValues.find(Level + 1);
        if (next == EffectValues.end()) break; // the table's last level is never left
        StoredStat -= current->second.RequiredStat;
        ++Level;
        RequiredStatToNextLevel = next->second.RequiredStat;
        ++gained;
    }
    return gained;
}

float SectionGateStatType::GetEffectAmount() const
{
    const auto it = EffectValues.find(Level);
    return it == EffectValues.end() ? 0.0f : it->second.EffectAmount;
}

// The share can pass 1 after ChangeStoredSlotStat or ChangeStoredBulletStat, which add stat
// without climbing.
float SectionGateStatType::GetPercent() const
{
    return RequiredStatToNextLevel > 0.0f ? StoredStat / RequiredStatToNextLevel : 0.0f;
}

const EffectTable& SectionGate::SlotEffectValues()
{
    static const EffectTable table{
        {1, {0.0f, 2.0f}},  {2, {1.0f, 4.0f}},  {3, {2.0f, 6.0f}},  {4, {3.0f, 8.0f}},
        {5, {4.0f, 10.0f}}, {6, {5.0f, 12.0f}}, {7, {6.0f, 14.0f}}, {8, {8.0f, FinalLevel}},
    };
    return table;
}

const EffectTable& SectionGate::BulletEffectValues()
{
    static const EffectTable table{
        {1, {1.0f, 200.0f}},  {2, {2.0f, 400.0f}},    {3, {3.0f, 600.0f}},       {4, {4.0f, 900.0f}},
        {5, {5.0f, 1200.0f}}, {6, {6.0f, 1500.0f}},   {7, {7.0f, 2000.0f}},      {8, {8.0f, 2500.0f}},
        {9, {9.0f, 3000.0f}}, {10, {10.0f, 4000.0f}}, {11, {11.0f, FinalLevel}},
    };
    return table;
}

SectionGate::SectionGate()
{
    _slotStat.Initialize(SlotEffectValues());
    _bulletStat.Initialize(BulletEffectValues());
}

// All levels are climbed before the first event, so a gain of two raises it twice and both calls
// see the final level.
void SectionGate::LevelUp(SectionGateStatType& stat)
{
    const int gained = stat.CalculateStatLevel();
    for (int i = 0; i < gained; ++i)
        StatLevelUp.Invoke();
}

void SectionGate::TakeDamage(float damage)
{
    _slotStat.StoredStat += damage;
    if (_slotStat.StoredStat >= _slotStat.RequiredStatToNextLevel) LevelUp(_slotStat);
    OnTookDamage(damage);
}

void SectionGate::StoreBulletStat(float amount)
{
    // Listeners of Enabled run before the amount is added and still read the old stat.
    if (!_isEnabled) Enable();
    _bulletStat.StoredStat += amount;
    if (_bulletStat.StoredStat >= _bulletStat.RequiredStatToNextLevel) LevelUp(_bulletStat);
    StatLevelUp.Invoke();
    // Raised after the climb, so a bar drawn from it shows the carried-over rest.
    SlotStatStored.Invoke();
}

void SectionGate::RecieveCollisionPoint(engine::Vector3 pos, float damageAmount)
{
    CollisionPointRecieved.Invoke(pos, damageAmount);
}

void SectionGate::PlayerInteracted()
{
    // Set before the event, so listeners already get false from GetCanInteract.
    _interactedWithPlayer = true;
    CollidedWithPlayer.Invoke();
}

void SectionGate::Enable()
{
    _isEnabled = true;
    Enabled.Invoke();
}

} // namespace Talvex::Level
