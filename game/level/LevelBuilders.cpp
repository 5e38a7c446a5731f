/*
 * Assembles level pieces in code: gates with their locks, enemies, hazards, the end-game wall, the
 * finish line, coins and speed belts. The setup structs and plain arguments carry what differs per
 * piece, while LevelObjectsConfig carries the shared looks and tuning. The public Build functions
 * open a BuildScope on the parent's scene, create child objects, add behaviours and then fill in
 * their fields and references. The small helpers at the top do the repeated work of children,
 * models, triggers and bars. Coins share FillCoin between direct placement and the registered
 * template, so both come out alike.
 */
#include "game/level/LevelBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ModelView.h"
#include "game/level/BaseGateLockController.h"
#include "game/level/CollectableAnimator.h"
#include "game/level/CollectableCoinController.h"
#include "game/level/EndGameBlockController.h"
#include "game/level/EndGameTrigger.h"
#include "game/level/EnemyObstacleBehavior.h"
#include "game/level/EnemyObstacleView.h"
#include "game/level/EnemyPatrolController.h"
#include "game/level/FinishLineTrigger.h"
#include "game/level/GateLockView.h"
#include "game/level/GateView.h"
#include "game/level/GateWithDamageChangeAmount.h"
#include "game/level/GateWithSetChangeAmount.h"
#include "game/level/ISectionGateCollectable.h"
#include "game/level/MultiGateController.h"
#include "game/level/ObstacleBehaviour.h"
#include "game/level/PodiumView.h"
#include "game/level/SectionGate.h"
#include "game/level/SectionGateStatAdder.h"
#include "game/level/SectionGateView.h"
#include "game/level/ShootingEnemyObstacle.h"
#include "game/level/SpeedChanger.h"

namespace Talvex::Level {

namespace {

engine::Vector3 ToVector(const std::vector<float>& v, engine::Vector3 fallback)
{
    // Any length other than three, an empty list included, gives the fallback, so a look can leave
    // a vector out.
    return v.size() == 3 ? engine::Vector3{v[0], v[1], v[2]} : fallback;
}

engine::Color ToColor(const std::string& hex)
{
    // White is set first so that the colour has a defined value before the text is read.
    engine::Color c = engine::Color::White();
    engine::Color::FromHex(hex.c_str(), c);
    return c;
}

engine::GameObject& Child(engine::Transform& parent, std::string name, engine::Vector3 localPosition)
{
    // The object goes into the parent's own scene, and the position is relative to the parent, so
    // moving a piece's root carries its children along.
    engine::GameObject& o = parent.GetGameObject().GetScene().CreateGameObject(std::move(name), &parent);
    o.GetTransform().SetLocalPosition(localPosition);
    return o;
}

engine::ModelView& Model(engine::GameObject& o, const engine::ModelDescription& model)
{
    auto& view = o.AddComponent<engine::ModelView>();
    view.model = model;
    return view;
}

// A model child, so the label or colour of one part of an object can change on its own.
engine::ModelView& ModelChild(engine::Transform& parent, std::string name, const engine::ModelDescription& model,
                              engine::Vector3 localPosition = {})
{
    return Model(Child(parent, std::move(name), localPosition), model);
}

engine::BoxCollider& Trigger(engine::GameObject& o, const ObjectLook& look)
{
    auto& box = o.AddComponent<engine::BoxCollider>();
    // With nothing configured the trigger is a unit box centred one unit up, from y 0.5 to 1.5.
    box.SetCenter(ToVector(look.TriggerCenter, {0.0f, 1.0f, 0.0f}));
    box.SetSize(ToVector(look.TriggerSize, engine::Vector3::One()));
    box.SetIsTrigger(true);
    return box;
}

// A bar: a back plate and a fill child scaled along x from its left edge.
engine::Transform& Bar(engine::Transform& parent, std::string name, engine::Vector3 localPosition, engine::Color fill)
{
    // The boxes are one unit wide and centred at x 0.5, so they span 0 to 1 from the bar's origin.
    // Scaling the fill to 0.25 therefore shows 0 to 0.25 with the left edge in place.
    engine::GameObject& bar = Child(parent, std::move(name), localPosition);
    engine::ModelDescription back;
    back.parts.push_back({engine::PrimitiveShape::Box, {0.5f, 0.0f, 0.0f}, {}, {1.0f, 0.2f, 0.05f}, {0, 0, 0, 0.5f}});
    Model(bar, back);
    engine::ModelDescription front;
    // Set slightly forward in z so that the fill does not coincide with the back plate.
    front.parts.push_back({engine::PrimitiveShape::Box, {0.5f, 0.0f, -0.03f}, {}, {1.0f, 0.2f, 0.05f}, fill});
    engine::GameObject& fillObject = Child(bar.GetTransform(), "Fill", {});
    Model(fillObject, front);
    // A new bar is empty. A caller that needs a full one sets the scale itself, as BuildGateLock
    // does.
    fillObject.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    // The fill is returned because that is what gets scaled; the whole bar is its parent.
    return fillObject.GetTransform();
}

// Builds a root holding two kinds of children: the loose pieces, and one object with the lock's
// trigger, controller, view and health bar. It opens no BuildScope of its own and runs inside that
// of BuildStatGate.
void BuildGateLock(engine::Transform& parent, BaseGateBehavior& gate, GateView& gateView, const GateLockSetup& setup,
                   const LevelObjectsConfig& config)
{
    const GateLockLook& look = config.GateLock;
    engine::GameObject& root = Child(parent, "GateLock", {0.0f, 0.0f, look.OffsetZ});
    // The pieces stand beside the lock's own object: switching the dead lock off must not take them along.
    std::vector<engine::Ref<engine::Rigidbody>> pieces;
    // Centres the row on the root: 4 pieces at spacing 0.5 start at -0.75 and end at 0.75. With a
    // count of 0 the loop is skipped and the list stays empty.
    const float first = -0.5f * look.BlockerSpacing * static_cast<float>(setup.Blockers - 1);
    for (int i = 0; i < setup.Blockers; ++i) {
        engine::GameObject& piece =
            Child(root.GetTransform(), "Blocker", {first + look.BlockerSpacing * static_cast<float>(i), 0.0f, 0.0f});
        Model(piece, look.Blocker);
        auto& body = piece.AddComponent<engine::Rigidbody>();
        body.SetMass(look.BlockerMass);
        // The piece is held in place until GateBlockerAnimator turns gravity on and kinematic off.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        // The list runs from low x to high x and the animator takes pieces from its end, so the
        // one with the highest x falls first.
        pieces.emplace_back(body);
    }
    engine::GameObject& lockObject = Child(root.GetTransform(), "Lock", {});
    Model(lockObject, look.Lock.Model);
    Trigger(lockObject, look.Lock);
    BaseGateLockController* lock = nullptr;
    if (setup.Change == GateChange::Set)
        lock = &lockObject.AddComponent<GateLockWithSetChangeAmount>();
    else
        lock = &lockObject.AddComponent<GateLockWithDamageChangeAmount>();
    // The lock points at its gate directly, which is why the gate has to exist before the lock is
    // built.
    lock->_targetGate = &gate;
    lock->_maxHealth = setup.Health;
    lock->_collideDamage = setup.CollideDamage;
    lock->SetKind("GateLock");

    // The view must be on the same object as the lock controller, because its Awake looks there
    // for it.
    auto& view = lockObject.AddComponent<GateLockView>();
    view._gateView = &gateView;
    view._blockers = std::move(pieces);
    engine::Transform& fill = Bar(lockObject.GetTransform(), "HealthBar", {-0.5f, 3.2f, 0.0f}, ToColor("E04040FF"));
    // The parent of the fill is the bar object with the back plate, so hiding it hides both.
    view._healthBar = &fill.Parent()->GetGameObject();
    view._healthBarFill = &fill;
    // GateLockView starts at a bar value of 1 and writes the scale only when the value changes, so
    // the fill has to start full to match.
    fill.SetLocalScale(engine::Vector3::One());
}

} // namespace

// Splits the gate over two levels. The root carries the view and the labels; its "Gate" child
// carries the trigger, the behaviour, the frame model and the middle panel.
BaseGateBehavior& BuildStatGate(engine::Transform& parent, engine::Vector3 position, const StatGateSetup& setup,
                                const LevelObjectsConfig& config)
{
    // Opened before the first object is made. Fields are filled in after AddComponent, yet
    // GateView subscribes through _gateController in OnEnable, so the wiring has to be complete
    // before such callbacks run.
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    const StatGateLook& look = config.StatGate;
    engine::GameObject& root = Child(parent, "StatGate", position);

    // The gate's own object holds the trigger, so the view's pass hides the gate and keeps the number's root.
    engine::GameObject& gateObject = Child(root.GetTransform(), "Gate", {});
    gateObject.SetTag(BaseGateBehavior::Tag);
    Trigger(gateObject, look.Gate);
    BaseGateBehavior* gate = nullptr;
    // The same test picks the view further down. The two choices must agree, because
    // GateViewWithSetChange can show a step only for a GateWithSetChangeAmount.
    if (setup.Change == GateChange::Set) {
        auto& setGate = gateObject.AddComponent<GateWithSetChangeAmount>();
        setGate._changeAmountPerHit = setup.ChangePerHit;
        gate = &setGate;
    } else {
        gate = &gateObject.AddComponent<GateWithDamageChangeAmount>();
    }
    gate->_gateSO.effectingStatType = setup.Stat;
    gate->_initialChangeAmount = setup.InitialAmount;
    gate->_maxEffect = setup.MaxEffect;
    gate->SetKind("StatGate");

    engine::ModelView& frame = Model(gateObject, look.Gate.Model);
    engine::ModelView& middle = ModelChild(gateObject.GetTransform(), "Middle", look.Middle);
    // The model is empty: the object exists for its label, which GateView fills with the amount.
    engine::ModelView& number =
        ModelChild(root.GetTransform(), "Number", {}, ToVector(look.LabelPosition, {0.0f, 2.6f, 0.0f}));

    GateView* view = nullptr;
    if (setup.Change == GateChange::Set) {
        auto& setView = root.AddComponent<GateViewWithSetChange>();
        setView._changePerHitText =
            &ModelChild(root.GetTransform(), "ChangePerHit", {},
                        ToVector(look.LabelPosition, {0.0f, 2.6f, 0.0f}) + engine::Vector3{0.0f, -0.6f, 0.0f});
        view = &setView;
    } else {
        view = &root.AddComponent<GateView>();
    }
    view->_gateController = gate;
    // The number's transform doubles as the place for the hit effect and the floating damage
    // numbers, so moving the label moves both.
    view->_gateHitVFXPos = &number.GetTransform();
    view->_effectCoefText = &number;
    view->_gateColorMeshRenderer = &middle;
    view->_frameChangesColor = look.FrameChangesColor;
    // The frame is the gate object's own model, so it disappears with the gate when the player
    // passes.
    view->_gateFrameRenderers = {&frame};
    view->_gateColors = {ToColor(look.GoodColor), ToColor(look.BadColor), ToColor(look.InactiveColor)};
    view->_gateFrameMaterials = {ToColor(look.FrameGoodColor), ToColor(look.FrameBadColor)};
    view->SetTakeHitVFX(config.DamageNumberTemplate);
    view->SetVfxSpawnPos(&number.GetTransform());

    // The lock comes last because it needs the finished gate and view. It hangs from the root, not
    // from the gate object, so switching the gate off leaves the lock's pieces alone.
    if (setup.Lock) BuildGateLock(root.GetTransform(), *gate, *view, *setup.Lock, config);
    return *gate;
}

// Ties existing gates together under one controller, in the order given. The gates stay where they
// are in the scene and are only referenced; an empty list gives a link with no gates.
MultiGateController& BuildGateLink(engine::Transform& parent, const std::vector<BaseGateBehavior*>& gates)
{
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    auto& link = Child(parent, "GateLink", {}).AddComponent<MultiGateController>();
    for (BaseGateBehavior* gate : gates)
        link._connectedGates.emplace_back(gate);
    return link;
}

// Builds two separate objects under the parent: the section gate at z and its stat adder at
// adderZ. Both depths are relative to the parent, so moving the gate later does not move the
// adder.
SectionGate& BuildSectionGate(engine::Transform& parent, float z, float adderZ, const LevelObjectsConfig& config)
{
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    const SectionGateLook& look = config.SectionGate;
    engine::GameObject& root = Child(parent, "SectionGate", {0.0f, 0.0f, z});
    root.SetTag(SectionGate::Tag);
    Trigger(root, look.Gate);
    Model(root, look.Gate.Model);
    auto& gate = root.AddComponent<SectionGate>();
    gate.SetKind("SectionGate");

    auto& view = root.AddComponent<SectionGateView>();
    engine::Transform& t = root.GetTransform();
    view._gateMiddle = &ModelChild(t, "Middle", look.Middle);
    view._activeMaterial = ToColor(look.ActiveColor);
    view._inactiveMaterial = ToColor(look.InactiveColor);
    // The text objects start with empty models and only provide labels. Those at x -2 belong to
    // the current step and those at x 2 to the next, with the bar of the same height between them.
    view._currentSlotEffectText = &ModelChild(t, "CurrentSlotEffect", {}, {-2.0f, 3.4f, 0.0f});
    view._nextSlotEffectText = &ModelChild(t, "NextSlotEffect", {}, {2.0f, 3.4f, 0.0f});
    view._slotEffectMidText = &ModelChild(t, "SlotEffectMid", {}, {0.0f, 1.6f, 0.0f});
    view._currentBulletEffectText = &ModelChild(t, "CurrentBulletEffect", {}, {-2.0f, 2.8f, 0.0f});
    view._nextBulletEffectText = &ModelChild(t, "NextBulletEffect", {}, {2.0f, 2.8f, 0.0f});
    // Both bars start empty. One unit wide, they reach from x -1.5 to -0.5.
    view._slotPB = &Bar(t, "SlotBar", {-1.5f, 3.4f, 0.0f}, ToColor(look.ActiveColor));
    view._bulletPB = &Bar(t, "BulletBar", {-1.5f, 2.8f, 0.0f}, ToColor("FFC21AFF"));
    view._bulletIcon = &Child(t, "BulletIcon", {0.0f, 2.2f, 0.0f}).GetTransform();
    view._damageTextTemplate = config.DamageNumberTemplate;
    // Needs _slotEffectMidText to be assigned already, since it is dereferenced here.
    view._middleElements = {&view._slotEffectMidText->GetGameObject()};

    engine::GameObject& adderObject = Child(parent, "SectionGateStatAdder", {look.AdderX, 0.0f, adderZ});
    auto& box = adderObject.AddComponent<engine::BoxCollider>();
    // The centre is fixed at y 1, which makes the default height of 2 reach from 0 to 2. A
    // different height in the look grows both up and down from there.
    box.SetCenter({0.0f, 1.0f, 0.0f});
    box.SetSize(ToVector(look.AdderSize, {1.5f, 2.0f, 1.0f}));
    box.SetIsTrigger(true);
    // The adder reaches its gate only through this reference, as the two objects share nothing but
    // a parent.
    adderObject.AddComponent<SectionGateStatAdder>()._sectionGate = &gate;
    return gate;
}

EnemyObstacleBehavior& BuildEnemy(engine::Transform& parent, engine::Vector3 position, const EnemySetup& setup,
                                  const LevelObjectsConfig& config)
{
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    const EnemyTuning& tuning = config.Enemy;
    engine::GameObject& root = Child(parent, "Enemy", position);
    Trigger(root, tuning.Look);
    // The model is a child of its own so that the patrol's turn rotates only the looks. The
    // trigger, the health label and the muzzle stay unrotated but still move with the walking
    // root.
    engine::GameObject& model = Child(root.GetTransform(), "Model", {});
    Model(model, tuning.Look.Model);

    EnemyObstacleBehavior* enemy = nullptr;
    // Only the shooting kind has its own class. A patrolling enemy is the plain behaviour with a
    // patrol controller added below.
    if (setup.Kind == EnemyKind::Shooting) {
        auto& shooter = root.AddComponent<ShootingEnemyObstacle>();
        engine::GameObject& muzzle =
            Child(root.GetTransform(), "BulletSpawn", ToVector(tuning.MuzzlePosition, {0.0f, 1.2f, -0.6f}));
        shooter.bulletSpawnTransform = &muzzle.GetTransform();
        shooter._shootingRange = setup.ShootingRange;
        shooter._cooldown = setup.Cooldown;
        enemy = &shooter;
    } else {
        enemy = &root.AddComponent<EnemyObstacleBehavior>();
    }
    enemy->_baseHealth = setup.Health;
    enemy->_damage = setup.Damage;
    enemy->SetKind("Enemy");

    if (setup.Kind == EnemyKind::Patrolling) {
        // Nothing here sets _isReversedPatroling, so a built enemy walks to the negative end
        // first. The range is measured from world x 0, so the x of its position only decides where
        // the first walk begins.
        auto& patrol = root.AddComponent<EnemyPatrolController>();
        patrol._modelTransform = &model.GetTransform();
        // The walk ends at +-(limit - offset); the limit is set so that it ends at +-PatrolRange.
        patrol._patrolLimitOnSides = {setup.PatrolRange + tuning.PatrolTransformOffset,
                                      setup.PatrolRange + tuning.PatrolTransformOffset};
        patrol._patrolDuration = setup.PatrolDuration;
        patrol._rotation = tuning.PatrolRotation;
        patrol._rotationDuration = tuning.PatrolRotationDuration;
        patrol._transformOffset = tuning.PatrolTransformOffset;
    }
    auto& view = root.AddComponent<EnemyObstacleView>();
    // Assigned before SetVfxSpawnPos below, which reads it to place damage numbers at the health
    // label.
    view._healthText = &ModelChild(root.GetTransform(), "Health", {}, {0.0f, 2.6f, 0.0f});
    view.SetTakeHitVFX(config.DamageNumberTemplate);
    view.SetVfxSpawnPos(&view._healthText->GetTransform());
    return *enemy;
}

// Trigger, model and behaviour share one object here, because no part has to move or change
// separately. Damage is the only value that differs between hazards.
ObstacleBehaviour& BuildHazard(engine::Transform& parent, engine::Vector3 position, float damage,
                               const LevelObjectsConfig& config)
{
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    engine::GameObject& root = Child(parent, "Obstacle", position);
    Trigger(root, config.Hazard);
    Model(root, config.Hazard.Model);
    auto& hazard = root.AddComponent<ObstacleBehaviour>();
    hazard._damage = damage;
    return hazard;
}

// Lays out one row per base health value and one block per column. EnvironmentHealthLists yields
// three values per row, so the health list matches the blocks one to one only with three columns:
// 2 base values and 3 columns make 6 blocks and 6 values.
EndGameBlockController& BuildEndGameWall(engine::Transform& parent, const WallSetup& setup,
                                         const LevelObjectsConfig& config)
{
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    const PickupLook& look = config.Pickups;
    engine::GameObject& root = Child(parent, "EndGameBlocks", {0.0f, 0.0f, setup.Z});
    auto& wall = root.AddComponent<EndGameBlockController>();
    wall._environmentHealthLists.baseEnvironmentHealthList = setup.BaseHealth;
    wall._takeHitVFX = config.DamageNumberTemplate;
    for (std::size_t row = 0; row < setup.BaseHealth.size(); ++row) {
        for (float x : setup.Columns) {
            engine::GameObject& block =
                Child(root.GetTransform(), "Block", {x, 0.0f, setup.RowSpacing * static_cast<float>(row)});
            block.SetTag(EndGameBlockController::BlockTag);
            Trigger(block, look.Block);
            engine::GameObject& model = Child(block.GetTransform(), "Model", {});
            Model(model, look.Block.Model);
            engine::ModelView& coin = ModelChild(block.GetTransform(), "Coin", look.BlockCoin,
                                                 ToVector(look.BlockCoinPosition, {0.0f, 2.4f, 0.0f}));
            engine::ModelView& health = ModelChild(block.GetTransform(), "Health", {}, {0.0f, 1.2f, -0.6f});
            // These four lists are parallel: index i means the same block in each. They must grow
            // together and in this row-by-row order, which is also the order of the health values.
            wall._endGameBlocks.emplace_back(block);
            wall._healthTexts.emplace_back(health);
            wall._models.emplace_back(model.GetTransform());
            wall.coinModels.emplace_back(coin.GetTransform());
        }
    }
    return wall;
}

// Builds the line and its podium as separate children of the parent, so podiumPosition is relative
// to the parent and not to the line.
FinishLineTrigger& BuildFinishLine(engine::Transform& parent, float z, engine::Vector3 podiumPosition,
                                   const LevelObjectsConfig& config)
{
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    const FinishLook& look = config.Finish;
    engine::GameObject& line = Child(parent, "FinishLine", {0.0f, 0.0f, z});
    Trigger(line, look.FinishLine);
    Model(line, look.FinishLine.Model);
    auto& finish = line.AddComponent<FinishLineTrigger>();

    engine::GameObject& podiumObject = Child(parent, "Podium", podiumPosition);
    Model(podiumObject, look.Podium);
    engine::GameObject& turning = Child(podiumObject.GetTransform(), "Turning", {0.0f, look.PodiumWeaponHeight, 0.0f});
    auto& podium = podiumObject.AddComponent<PodiumView>();
    // One child is both the part that turns and the parent of the weapon model, so the weapon
    // turns along while the podium's own model stays still.
    podium._model = &turning.GetTransform();
    podium._weaponModelParent = &turning.GetTransform();
    podium._weaponScaleMultiplier = look.PodiumWeaponScale;
    // The finish line pushes its weapon level to the podium through this reference.
    finish._podiumView = &podium;
    return finish;
}

EndGameTrigger& BuildEndGameTrigger(engine::Transform& parent, float z, const LevelObjectsConfig& config)
{
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    engine::GameObject& o = Child(parent, "EndGameTrigger", {0.0f, 0.0f, z});
    auto& box = o.AddComponent<engine::BoxCollider>();
    const engine::Vector3 size = ToVector(config.Finish.EndGameTriggerSize, {10.0f, 4.0f, 1.0f});
    // Half the height lifts the box so that it stands on y 0: a height of 4 gives centre 2 and a
    // span from 0 to 4.
    box.SetCenter({0.0f, 0.5f * size.y, 0.0f});
    box.SetSize(size);
    box.SetIsTrigger(true);
    return o.AddComponent<EndGameTrigger>();
}

// Fills an object that already exists, which lets BuildCoin and the prefab template share it. The
// root gets the trigger and the coin behaviour; the child model gets the spin, so the trigger does
// not rotate.
void FillCoin(engine::GameObject& root, const LevelObjectsConfig& config)
{
    const PickupLook& look = config.Pickups;
    Trigger(root, look.Coin);
    engine::GameObject& model = Child(root.GetTransform(), "Model", {});
    Model(model, look.Coin.Model);
    auto& spin = model.AddComponent<CollectableAnimator>();
    spin.isAnimated = true;
    spin.isRotating = true;
    spin.rotationAngle = {0.0f, 1.0f, 0.0f};
    spin.rotationSpeed = look.CoinSpinSpeed;
    auto& coin = root.AddComponent<CollectableCoinController>();
    coin._vfxSpawnPosition = &model.GetTransform();
    coin._collectVFXDuration = look.CollectVfxDuration;
}

CollectableCoinController& BuildCoin(engine::Transform& parent, engine::Vector3 position,
                                     const LevelObjectsConfig& config)
{
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    engine::GameObject& root = Child(parent, CoinTemplate, position);
    FillCoin(root, config);
    // Relies on FillCoin putting the controller on the root itself and not on the model child.
    return *root.GetComponent<CollectableCoinController>();
}

void RegisterLevelTemplates(engine::PrefabRegistry& prefabs, const LevelObjectsConfig& config)
{
    // The config is captured by copy because the registry keeps the function and can run it after
    // the caller's config has gone.
    prefabs.Register(CoinTemplate, [config](engine::GameObject& root) {
        root.SetName(CoinTemplate);
        FillCoin(root, config);
    });
}

SpeedChanger& BuildSpeedBelt(engine::Transform& parent, engine::Vector3 position, float width, float length,
                             float speedToAdd, const LevelObjectsConfig& config)
{
    engine::Scene::BuildScope scope(parent.GetGameObject().GetScene());
    engine::GameObject& root = Child(parent, "SpeedBelt", position);
    auto& box = root.AddComponent<engine::BoxCollider>();
    // The belt begins at its position and extends towards positive z: length 10 puts the centre at
    // 5 and the span from 0 to 10.
    box.SetCenter({0.0f, 0.5f, 0.5f * length});
    box.SetSize({width, 1.0f, length});
    box.SetIsTrigger(true);
    engine::GameObject& model = Child(root.GetTransform(), "Model", {0.0f, 0.0f, 0.5f * length});
    Model(model, config.Pickups.SpeedBelt);
    // The same width and length stretch the model, so it covers the trigger only if it is one unit
    // wide and long and centred on its origin.
    model.GetTransform().SetLocalScale({width, 1.0f, length});
    auto& belt = root.AddComponent<SpeedChanger>();
    belt._speedToAdd = speedToAdd;
    belt._conveyorBeltSpeed = config.Pickups.SpeedBeltScrollSpeed;
    // Read after Model has added the view to this child; the belt behaviour keeps it as its
    // renderer.
    belt._conveyorBeltMeshRenderer = model.GetComponent<engine::ModelView>();
    return belt;
}

} // namespace Talvex::Level
