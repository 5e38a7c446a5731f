// A section gate: two levelled stats, the slot stat filled by the player's bullets and the bullet stat filled by the
// collectables the belt brings to its stat adder. Passing it grants (slot effect) shooter elements of level (bullet
// effect); it is passable once a collectable has reached it, and only once.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/damage/DamageableBase.h"
#include "game/shooting/ICollisionPointReceiver.h"

#include <map>

namespace Talvex::Level {

struct EffectType
{
    float EffectAmount = 0.0f;
    // Stat needed to leave this level for the next.
    float RequiredStat = 0.0f;
};

using EffectTable = std::map<int, EffectType>;

// One levelled stat; levels start at 1 and climb a fixed table whose last level can never be left.
struct SectionGateStatType
{
    float StoredStat = 0.0f;
    int Level = 1;
    float RequiredStatToNextLevel = 0.0f;
    EffectTable EffectValues;

    // Level 1, nothing stored.
    void Initialize(EffectTable table);
    // Climbs while the stored stat covers the current level's requirement, carrying the excess; returns the number
    // of levels gained.
    int CalculateStatLevel();
    float GetEffectAmount() const;
    float GetPercent() const;
};

class SectionGate : public DamageableBase, public Shooting::ICollisionPointReceiver
{
public:
    // The tag of the collider the player meets.
    static constexpr const char* Tag = "SectionGate";

    static const EffectTable& SlotEffectValues();
    static const EffectTable& BulletEffectValues();

    engine::Event<> SlotStatStored;
    engine::Event<> StatLevelUp;
    engine::Event<engine::Vector3, float> CollisionPointRecieved;
    engine::Event<> CollidedWithPlayer;
    engine::Event<> Enabled;

    SectionGate();

    // Bullets fill the slot stat in every state, before the gate is enabled and after it was passed.
    void TakeDamage(float damage) override;
    // From the stat adder: enables the gate on the first deposit.
    void StoreBulletStat(float amount);
    // From projectiles: where the bullet touched the gate.
    void RecieveCollisionPoint(engine::Vector3 pos, float damageAmount) override;
    bool GetCanInteract() const { return !_interactedWithPlayer && _isEnabled; }
    bool IsEnabled() const { return _isEnabled; }
    bool HasInteractedWithPlayer() const { return _interactedWithPlayer; }
    float GetSlotStatEffect() const { return _slotStat.GetEffectAmount(); }
    float GetBulletStatEffect() const { return _bulletStat.GetEffectAmount(); }
    int GetSlotLevel() const { return _slotStat.Level; }
    int GetBulletLevel() const { return _bulletStat.Level; }
    void PlayerInteracted();
    void Enable();
    float GetPercentOfSlotStat() const { return _slotStat.GetPercent(); }
    float GetPercentOfBulletStat() const { return _bulletStat.GetPercent(); }
    float GetStoredSlotStat() const { return _slotStat.StoredStat; }
    float GetStoredBulletStat() const { return _bulletStat.StoredStat; }
    void ChangeStoredSlotStat(float amount) { _slotStat.StoredStat += amount; }
    void ChangeStoredBulletStat(float amount) { _bulletStat.StoredStat += amount; }

private:
    void LevelUp(SectionGateStatType& stat);

    SectionGateStatType _slotStat;
    SectionGateStatType _bulletStat;
    bool _isEnabled = false;
    bool _interactedWithPlayer = false;
};

} // namespace Talvex::Level
