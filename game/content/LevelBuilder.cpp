/*
 * Turns a level template into game objects under one root. BuildLevel runs the board, floor,
 * player, track and wildlife steps in turn; the last three record what later code needs in a
 * shared RunLayout. The player step must precede the wildlife step, which takes the runner from
 * that layout. Small helpers translate the template's strings and optional parts into the setup
 * structures that the builders expect.
 */
#include "game/content/LevelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ModelView.h"
#include "game/content/GameData.h"
#include "game/content/RunLayout.h"
#include "game/flow/LevelBehaviour.h"
#include "game/level/BaseGateBehavior.h"
#include "game/level/LevelBuilders.h"
#include "game/level/SectionGate.h"
#include "game/merge/GridController.h"
#include "game/merge/MergeBuilders.h"
#include "game/player/PlayerBuilders.h"
#include "game/player/PlayerController.h"
#include "game/runner/RunnerBuilders.h"
#include "game/shooting/ManualAttackController.h"
#include "game/shooting/ManualQueueController.h"
#include "game/tutorial/TutorialStepController.h"
#include "game/wildlife/BaseAnimalController.h"
#include "game/wildlife/BushController.h"
#include "game/wildlife/WildlifeBuilders.h"

#include <algorithm>
#include <map>

namespace Talvex::Content {

namespace {

using engine::GameObject;
using engine::Vector3;

// Converts a config list to a vector: {1, 2, 3} becomes (1, 2, 3), while a list of any other
// length, including an empty one, gives the default vector.
Vector3 V3(const std::vector<float>& v)
{
    return v.size() == 3 ? Vector3{v[0], v[1], v[2]} : Vector3{};
}

// Creates an object under the parent, in the parent's scene. The position is local, so the anchor,
// the bullet spawn and the animation end move along with the runner.
GameObject& Child(GameObject& parent, const char* name, Vector3 localPosition)
{
    GameObject& o = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(localPosition);
    return o;
}

void BuildFloor(GameObject& root, const LevelTemplate& level, const FloorConfig& floor)
{
    // The floor reaches BackLength behind z 0 and ends at TrackLength. With a track of 100 and a
    // back length of 20, the length is 120 and the centre lies at 100 - 60 = 40, so it spans -20
    // to 100. At height 1 and centre y -0.5 its top is at y 0, where the track's objects stand.
    const float length = level.TrackLength + floor.BackLength;
    GameObject& ground = Child(root, "Floor", {0.0f, -0.5f, level.TrackLength - length * 0.5f});
    ground.AddComponent<engine::BoxCollider>().SetSize({floor.Width, 1.0f, length});
    engine::ModelPart slab;
    // Same size as the collider, so what is seen and what is stood on agree. Change both together.
    slab.scale = {floor.Width, 1.0f, length};
    engine::Color::FromHex(floor.Color.c_str(), slab.color);
    ground.AddComponent<engine::ModelView>().model.parts.push_back(slab);
}

// The runner with its column, weapon and player controller, and the level camera that follows it.
GameObject& BuildPlayer(GameObject& root, const LevelTemplate& level, const GameData& data, RunLayout& layout)
{
    engine::Scene& scene = root.GetScene();
    const ColumnConfig& column = data.RunConfig().Column;
    GameObject& runner =
        Runner::BuildRunner(scene, data.RunnerConfig(), &root.GetTransform(), {level.Runner.X, 0.0f, level.Runner.Z});
    GameObject& anchor = Child(runner, "ColumnAnchor", V3(column.AnchorPosition));
    // The queue is set up before the weapon, because the weapon and the player controller both
    // take a pointer to it. All three share the runner object.
    auto& queue = runner.AddComponent<Shooting::ManualQueueController>();
    queue.SetParentTransform(&anchor.GetTransform());
    GameObject& end = Child(runner, "AnimationEnd", V3(column.AnimationEndPosition));
    GameObject& spawn = Child(runner, "BulletSpawn", V3(column.BulletSpawnPosition));
    auto& weapon = runner.AddComponent<Shooting::ManualAttackController>();
    weapon.SetQueueController(&queue);
    // Starting value handed to ParseEase, which may replace it with the curve named in the config.
    engine::Ease ease = engine::Ease::OutQuad;
    ParseEase(column.Ease, ease);
    weapon.Configure(&end.GetTransform(), &spawn.GetTransform(), &runner.GetTransform(), nullptr, ease);
    layout.player = &Runner::FillPlayer(runner, data.PlayerConfig(), &queue, {&weapon});
    // With a tutorial system in the scene the first run waits for the swerve sequence.
    if (Tutorial::TutorialStepController::Instance()) {
        // Assigned only when a tutorial exists; otherwise the callback stays as the player builder
        // left it. It passes on just the sequence's id, so the player controller needs no tutorial
        // type.
        layout.player->subscribeSequenceCompleted = [](Runner::PlayerController::SequenceHandler handler) {
            return Tutorial::TutorialStepController::SequenceCompleted.Subscribe(
                [handler = std::move(handler)](Tutorial::TutorialSequence& sequence) { handler(sequence.Id()); });
        };
    }
    Runner::BuildRunnerCameras(root, runner.GetTransform(), data.PlayerConfig());
    // BuildWildlife reads this pointer for the scare controller and skips that controller when it
    // is null.
    layout.runner = &runner;
    return runner;
}

Wildlife::AnimalPlacement Placement(const AnimalTemplate& a, float x, float z)
{
    return Wildlife::AnimalPlacement{a.Kind, {x, 0.0f, z}, a.LeftBorderX, a.RightBorderX};
}

// Runs after the animal is built, so the level's own health and weight replace whatever the
// builder set from the shared wildlife config.
void Configure(Wildlife::BaseAnimalController& animal, const AnimalTemplate& a)
{
    animal._maxHealth = a.Health;
    animal._weight = a.Weight;
}

void BuildWildlife(GameObject& root, const LevelTemplate& level, const GameData& data, RunLayout& layout)
{
    engine::Scene& scene = root.GetScene();
    const Wildlife::WildlifeConfig& config = data.WildlifeConfig();
    engine::Transform* parent = &root.GetTransform();
    for (const AnimalTemplate& a : level.Animals) {
        Wildlife::BaseAnimalController& animal = Wildlife::BuildAnimal(scene, config, Placement(a, a.X, a.Z), parent);
        Configure(animal, a);
        layout.animals.emplace_back(animal);
    }
    for (const BushTemplate& b : level.Bushes) {
        Wildlife::BushPlacement placement;
        placement.Position = {b.X, 0.0f, b.Z};
        placement.BaseHealth = b.Health;
        // Without a hidden animal, the kind and the borders keep the placement's defaults.
        if (b.HiddenAnimal) {
            placement.HiddenAnimal = b.HiddenAnimal->Kind;
            placement.LeftBorderX = b.HiddenAnimal->LeftBorderX;
            placement.RightBorderX = b.HiddenAnimal->RightBorderX;
        }
        Wildlife::BushController& bush = Wildlife::BuildBush(scene, config, placement, parent);
        bush._baseHealth = b.Health;
        // Both tests are needed: the bush must really hold an animal, and the template must
        // describe it, since its values are read next. The hidden animal joins the same list as
        // the visible ones.
        if (Wildlife::BaseAnimalController* hidden = bush._animalToHide.Get(); hidden && b.HiddenAnimal) {
            Configure(*hidden, *b.HiddenAnimal);
            layout.animals.emplace_back(*hidden);
        }
        layout.bushes.emplace_back(bush);
    }
    // Hidden animals were appended after all visible ones, so the list is brought into order of
    // local z: 30, 50 and then 40 become 30, 40, 50. The stable sort keeps the building order for
    // equal z, which makes the result repeatable.
    std::stable_sort(layout.animals.begin(), layout.animals.end(), [](const auto& a, const auto& b) {
        return a->GetTransform().LocalPosition().z < b->GetTransform().LocalPosition().z;
    });
    Wildlife::BuildConveyorBelt(scene, config, parent, level.Belt.StartZ, level.Belt.Length);
    // The scare controller gets the finished, sorted list, so it comes last. With no animals or no
    // runner there is nothing for it to work with.
    if (!layout.animals.empty() && layout.runner)
        Wildlife::BuildAnimalScareController(scene, parent, layout.animals, &layout.runner->GetTransform());
}

// Falls back to FireRate for a name not listed. In a template that passed ValidateLevelTemplate,
// only "FireRate" itself gets that far.
Runner::StatType StatOf(const std::string& name)
{
    if (name == "Range") return Runner::StatType::Range;
    if (name == "Coin") return Runner::StatType::Coin;
    if (name == "Year") return Runner::StatType::Year;
    return Runner::StatType::FireRate;
}

// Quality is not carried over: validation has already tied it to the sign of InitialAmount, which
// is copied. The lock takes its change kind from the gate, so setup.Change must be set before the
// lock is filled.
Level::StatGateSetup GateSetup(const GateTemplate& g)
{
    Level::StatGateSetup setup;
    setup.Stat = StatOf(g.Stat);
    setup.Change = g.Change == "Set" ? Level::GateChange::Set : Level::GateChange::Damage;
    setup.InitialAmount = g.InitialAmount;
    setup.MaxEffect = g.MaxEffect;
    setup.ChangePerHit = g.ChangePerHit;
    if (g.Lock) {
        Level::GateLockSetup lock;
        lock.Health = float(g.Lock->Health);
        lock.Blockers = g.Lock->Blockers;
        lock.CollideDamage = g.Lock->CollideDamage;
        lock.Change = setup.Change;
        setup.Lock = lock;
    }
    return setup;
}

Level::EnemySetup EnemySetupOf(const EnemyTemplate& e)
{
    Level::EnemySetup setup;
    // A name other than the first two means Standing. The patrol and shooting values below are
    // copied for any kind, although validation checks them only for the kind that uses them.
    setup.Kind = e.Kind == "Patrolling" ? Level::EnemyKind::Patrolling
                 : e.Kind == "Shooting" ? Level::EnemyKind::Shooting
                                        : Level::EnemyKind::Standing;
    setup.Health = e.Health;
    setup.Damage = e.Damage;
    setup.PatrolRange = e.PatrolRange;
    setup.PatrolDuration = e.PatrolDuration;
    setup.ShootingRange = e.ShootingRange;
    setup.Cooldown = e.Cooldown;
    return setup;
}

// Gates, section gates, enemies and hazards, coins, speed belts and the end of the track.
void BuildTrack(GameObject& root, const LevelTemplate& level, const GameData& data, RunLayout& layout)
{
    const Level::LevelObjectsConfig& objects = data.LevelObjectsConfig();
    engine::Transform& parent = root.GetTransform();
    // Collects gates by link name across all rows. Links are built only after the rows, because
    // partners stand in different rows: two gates named "a" in rows 0 and 2 become one link of
    // two. The map also gives a fixed building order by name.
    std::map<std::string, std::vector<Level::BaseGateBehavior*>> links;
    for (const GateRowTemplate& row : level.GateRows)
        for (const GateTemplate& g : row.Gates) {
            Level::BaseGateBehavior& gate = Level::BuildStatGate(parent, {g.X, 0.0f, row.Z}, GateSetup(g), objects);
            layout.gates.emplace_back(gate);
            if (!g.Link.empty()) links[g.Link].push_back(&gate);
        }
    for (const auto& [name, gates] : links)
        Level::BuildGateLink(parent, gates);
    // Kept in template order, which validation requires to be rising in z, so the layout lists
    // them in the order the runner meets them.
    for (const SectionGateTemplate& s : level.SectionGates)
        layout.sectionGates.emplace_back(Level::BuildSectionGate(parent, s.Z, s.AdderZ, objects));
    for (const EnemyTemplate& e : level.Enemies)
        Level::BuildEnemy(parent, {e.X, 0.0f, e.Z}, EnemySetupOf(e), objects);
    for (const HazardTemplate& h : level.Hazards)
        Level::BuildHazard(parent, {h.X, 0.0f, h.Z}, h.Damage, objects);
    for (const CoinTemplate& c : level.Coins)
        Level::BuildCoin(parent, {c.X, 0.0f, c.Z}, objects);
    for (const SpeedBeltTemplate& b : level.SpeedBelts)
        Level::BuildSpeedBelt(parent, {b.X, 0.0f, b.Z}, b.Width, b.Length, b.SpeedToAdd, objects);
    Level::BuildEndGameTrigger(parent, level.EndGameTrigger.Z, objects);
    // Columns are the x positions within a row and Health has an entry for each row, so 3 columns
    // with 4 health values describe a wall of 12 blocks.
    Level::WallSetup wall;
    wall.Z = level.Wall.Z;
    wall.RowSpacing = level.Wall.RowSpacing;
    wall.Columns = level.Wall.Columns;
    wall.BaseHealth = level.Wall.Health;
    Level::BuildEndGameWall(parent, wall, objects);
    Level::BuildFinishLine(parent, level.FinishLine.Z, {level.Podium.X, 0.0f, level.Podium.Z}, objects);
}

} // namespace

RunLayout& BuildLevel(GameObject& root, const LevelTemplate& level, const GameData& data)
{
    engine::Scene::BuildScope scope(root.GetScene());
    root.SetName("Level_" + level.Name);
    root.AddComponent<Game::LevelBehaviour>();
    auto& layout = root.AddComponent<RunLayout>();
    // Stores the address only, so the template must outlive the level object.
    layout.levelTemplate = &level;
    Merge::GridController& board = Merge::BuildMergeBoard(root, data.MergeConfig());
    // Local to the level root, so the board stays in place relative to the track wherever the root
    // is put.
    board.GetTransform().SetLocalPosition({level.Board.X, 0.0f, level.Board.Z});
    BuildFloor(root, level, data.RunConfig().Floor);
    BuildPlayer(root, level, data, layout);
    BuildTrack(root, level, data, layout);
    BuildWildlife(root, level, data, layout);
    return layout;
}

} // namespace Talvex::Content
