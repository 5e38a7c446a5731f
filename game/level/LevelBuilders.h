// Builders of the run's track objects from their scene data (LevelObjectsConfig) and the level template's numbers:
// stat gates (with their locks and links), section gates with their belt adders, enemies and hazards, the end-game
// wall, the finish line with its podium, the end-game trigger, coins and speed belts. Every builder places its object
// under parent at a local position, configures it inside one build scope and returns its main component.
#pragma once

#include "engine/core/Math.h"
#include "game/level/LevelObjectsConfig.h"
#include "game/runner/StatType.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class PrefabRegistry;
class Transform;
} // namespace engine

namespace Talvex::Level {

class BaseGateBehavior;
class CollectableCoinController;
class EndGameBlockController;
class EndGameTrigger;
class EnemyObstacleBehavior;
class FinishLineTrigger;
class MultiGateController;
class ObstacleBehaviour;
class SectionGate;
class SpeedChanger;

inline constexpr const char* CoinTemplate = "Coin";

// How hits move a stat gate's number: by the bullet's damage, or by a fixed step.
enum class GateChange
{
    Damage,
    Set,
};

struct GateLockSetup
{
    float Health = 1.0f;
    int Blockers = 4;
    float CollideDamage = 20.0f;
    // Each hit removes the bullet's damage (Damage) or one point (Set).
    GateChange Change = GateChange::Damage;
};

// A stat gate: the number shown before any hit, its bound (a ceiling when hits raise it, a floor when a negative
// step lowers it) and, for Set gates, the step per hit.
struct StatGateSetup
{
    Runner::StatType Stat = Runner::StatType::FireRate;
    GateChange Change = GateChange::Damage;
    float InitialAmount = 0.0f;
    float MaxEffect = 25.0f;
    float ChangePerHit = 1.0f;
    std::optional<GateLockSetup> Lock;
};

enum class EnemyKind
{
    Standing,
    Patrolling,
    Shooting,
};

struct EnemySetup
{
    EnemyKind Kind = EnemyKind::Standing;
    int Health = 1;
    float Damage = 20.0f;
    // Patrolling: between world x -PatrolRange and +PatrolRange, one way in PatrolDuration seconds.
    float PatrolRange = 3.0f;
    float PatrolDuration = 3.0f;
    // Shooting.
    float ShootingRange = 5.0f;
    float Cooldown = 2.0f;
};

// Rows of blocks from Z (local), RowSpacing apart, one block per Columns entry (local x); BaseHealth holds one value
// per row, scaled by the podium level. Rows of three blocks match the health table's three blocks per value.
struct WallSetup
{
    float Z = 0.0f;
    float RowSpacing = 3.0f;
    std::vector<float> Columns{-3.0f, 0.0f, 3.0f};
    std::vector<int> BaseHealth;
};

// Stat gate: trigger tagged "Gate" on the gate's own object, a view with number, middle and frame. A locked gate
// gets its lock in front, with the pieces beside it (they fall when the lock's object is switched off).
BaseGateBehavior& BuildStatGate(engine::Transform& parent, engine::Vector3 position, const StatGateSetup& setup,
                                const LevelObjectsConfig& config);
// Passing any of these gates closes them all.
MultiGateController& BuildGateLink(engine::Transform& parent, const std::vector<BaseGateBehavior*>& gates);
// Section gate across the track at local z, with its stat adder on the belt at adderZ.
SectionGate& BuildSectionGate(engine::Transform& parent, float z, float adderZ, const LevelObjectsConfig& config);
EnemyObstacleBehavior& BuildEnemy(engine::Transform& parent, engine::Vector3 position, const EnemySetup& setup,
                                  const LevelObjectsConfig& config);
ObstacleBehaviour& BuildHazard(engine::Transform& parent, engine::Vector3 position, float damage,
                               const LevelObjectsConfig& config);
// The wall's blocks are triggers tagged "EndGameBlock", each on the object the controller lists.
EndGameBlockController& BuildEndGameWall(engine::Transform& parent, const WallSetup& setup,
                                         const LevelObjectsConfig& config);
FinishLineTrigger& BuildFinishLine(engine::Transform& parent, float z, engine::Vector3 podiumPosition,
                                   const LevelObjectsConfig& config);
EndGameTrigger& BuildEndGameTrigger(engine::Transform& parent, float z, const LevelObjectsConfig& config);
// A coin on the track; the same object as the pooled "Coin" template.
CollectableCoinController& BuildCoin(engine::Transform& parent, engine::Vector3 position,
                                     const LevelObjectsConfig& config);
// A belt whose near edge is at position, width across and length along the track.
SpeedChanger& BuildSpeedBelt(engine::Transform& parent, engine::Vector3 position, float width, float length,
                             float speedToAdd, const LevelObjectsConfig& config);

// Makes root a coin: trigger, spin, collection.
void FillCoin(engine::GameObject& root, const LevelObjectsConfig& config);
// Registers CoinTemplate (the end-game blocks' pool makes its copies from it).
void RegisterLevelTemplates(engine::PrefabRegistry& prefabs, const LevelObjectsConfig& config);

} // namespace Talvex::Level
