/*
 * Assembles complete game objects in code, each with its child objects, components and the
 * pointers between them, from WildlifeConfig and the placement records. Small helpers make the
 * shared parts (model child, trigger box, world-space canvas, label, clip), and the Fill functions
 * put them on a root that somebody else created. That split lets the collectable templates and
 * BuildAnimal use the same pattern: one function makes or receives the root, another fills it. A
 * builder creates the children first, then the controller, then the view, because the later ones
 * are handed pointers to the earlier ones. BuildBush goes through BuildAnimal for its hidden
 * animal, so that animal is put together like one placed directly.
 */
#include "game/wildlife/WildlifeBuilders.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ModelView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/wildlife/AnimalScareController.h"
#include "game/wildlife/AnimalView.h"
#include "game/wildlife/BaseAnimalController.h"
#include "game/wildlife/BushController.h"
#include "game/wildlife/BushView.h"
#include "game/wildlife/CollectableController.h"
#include "game/wildlife/CollectableView.h"
#include "game/wildlife/ConveyerBeltView.h"
#include "game/wildlife/ConveyorBeltController.h"

#include <algorithm>
#include <memory>

namespace Talvex::Wildlife {

namespace {

// World-space labels are laid out in canvas units and shrunk to world units by this scale.
constexpr float CanvasScale = 0.01f;
// In canvas units: at CanvasScale, 160 by 22 becomes 1.6 by 0.22 world units.
constexpr engine::Vector2 BarSize{160.0f, 22.0f};
constexpr engine::Vector2 Centre{0.5f, 0.5f};
const std::string ScaredBadgeText = "!";

// Config vectors are plain float lists, so the length is checked here: {1, 1, 1.4} converts, while
// a list of two or four numbers gives the whole fallback, not a partly filled vector. Positions
// use the zero default; sizes pass a non-zero fallback so that a collider keeps some volume.
engine::Vector3 ToVector(const std::vector<float>& v, engine::Vector3 fallback = {})
{
    return v.size() == 3 ? engine::Vector3{v[0], v[1], v[2]} : fallback;
}

// Puts the visible model on a child of its own, so that it can be moved, scaled or switched off
// apart from the root, which carries the collider and the controller.
engine::GameObject& Model(engine::GameObject& parent, const char* name, const engine::ModelDescription& model)
{
    engine::GameObject& object = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    object.AddComponent<engine::ModelView>().model = model;
    return object;
}

// A trigger box standing on the object's origin.
void TriggerBox(engine::GameObject& root, engine::Vector3 size)
{
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    // Raised by half the height so that the bottom face lies at y = 0: a height of 1.6 puts the
    // centre at 0.8 and the box spans 0 to 1.6.
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    box.SetIsTrigger(true);
}

// A world-space canvas of the given size in canvas units, height world units above the parent.
engine::GameObject& WorldCanvas(engine::GameObject& parent, const char* name, float height, engine::Vector2 size)
{
    engine::GameObject& canvas = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    canvas.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    engine::RectTransform::Ensure(canvas).SetSizeDelta(size);
    canvas.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    // The size stays in canvas units and only the scale shrinks it: a canvas 200 by 80 covers 2 by
    // 0.8 world units. The children inherit the scale, so their sizes, offsets and font sizes are
    // canvas units too.
    canvas.GetTransform().SetLocalScale(engine::Vector3::One() * CanvasScale);
    return canvas;
}

// The text box is 200 by 40 canvas units whatever the text, and position is given in the same
// units. The returned reference is what the views keep in order to change the text later.
engine::Text& Label(engine::GameObject& parent, const char* name, const std::string& shown, engine::Vector2 position,
                    int fontSize, const engine::Color& color)
{
    engine::Text& text = engine::CreateLabel(parent, name, shown, Centre, {200.0f, 40.0f}, fontSize, position);
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    return text;
}

// A clip of the configured name; none (silence) for an empty name.
engine::AudioClipPtr Clip(const WildlifeSoundsConfig& sounds, const std::string& name)
{
    // Each call makes a new clip object, even for a name used before; all of them get the one
    // configured length.
    return name.empty() ? nullptr : std::make_shared<const engine::AudioClip>(name, sounds.ClipLength);
}

// Fills a root that already stands at its place. The kind supplies everything except the lane
// borders, which come from the placement, so two animals of one kind can patrol lanes of different
// width.
void FillAnimal(engine::GameObject& root, const WildlifeConfig& config, const AnimalKindConfig& kind, float leftBorderX,
                float rightBorderX)
{
    const WildlifeUiConfig& ui = config.Ui;
    const engine::Vector3 size = ToVector(kind.Size, engine::Vector3::One());
    root.SetTag(BaseAnimalController::Tag);
    TriggerBox(root, size);

    engine::GameObject& model = Model(root, "Model", kind.Model);
    engine::GameObject& target = engine::CreateChild(root, "ShootingTarget");
    // Half the body height, the same point as the centre of the trigger box: for a height of 1 the
    // target sits at 0.5.
    target.GetTransform().SetLocalPosition({0.0f, size.y * 0.5f, 0.0f});
    auto& animator = root.AddComponent<engine::Animator>();

    engine::GameObject& canvas = WorldCanvas(root, "AnimalUI", kind.UiHeight, {200.0f, 80.0f});
    engine::Image& back = engine::CreateImage(canvas, "HealthBack", Centre, BarSize);
    back.color = engine::ColorFromHex(ui.HealthBarBackColor);
    // The zero size is only a start value; Stretch then fits the fill to the bar's back, whose
    // child it is.
    engine::Image& fill = engine::CreateImage(back.GetGameObject(), "HealthFill", Centre, engine::Vector2::Zero());
    engine::Stretch(fill.GetGameObject());
    fill.color = engine::ColorFromHex(ui.HealthBarColor);
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    // Left empty because the weight is not final yet: the spread around kind.Weight is drawn when
    // the animal is first switched on.
    engine::Text& weight = Label(canvas, "Weight", {}, {0.0f, 30.0f}, 28, engine::ColorFromHex(ui.TextColor));
    engine::Text& badge =
        Label(canvas, "ScaredBadge", ScaredBadgeText, {0.0f, 70.0f}, 48, engine::ColorFromHex(ui.ScaredBadgeColor));
    // Starts switched off, and the view gets the badge's object as _scaredUI so that it can be
    // switched as a whole.
    badge.GetGameObject().SetActive(false);

    const WildlifeSoundsConfig& sounds = config.Sounds;
    auto& animal = root.AddComponent<BaseAnimalController>();
    animal.SetKind("Animal");
    animal.SetHitAudio(Clip(sounds, sounds.AnimalHit));
    animal.SetDeathSound(Clip(sounds, sounds.AnimalDeath));
    animal._scaredSound = Clip(sounds, sounds.AnimalScared);
    animal._singleHitSound = Clip(sounds, sounds.AnimalSingleHit);
    // These point at children of root, so they stay valid only as long as those children exist.
    animal._modelTransform = &model.GetTransform();
    animal._shootingTargetPos = &target.GetTransform();
    animal._maxHealth = kind.MaxHealth;
    animal._runAwayBeforeEscapeTime = kind.RunAwayBeforeEscapeTime;
    animal._weight = kind.Weight;
    animal._isPatrolling = kind.IsPatrolling;
    animal._patrolSpeed = kind.PatrolSpeed;
    animal._runAwaySpeed = kind.RunAwaySpeed;
    animal._leftBorderX = leftBorderX;
    animal._rightBorderX = rightBorderX;
    animal._zigZags = kind.ZigZags;
    // Only 1 means Far; any other number falls to Near. Checked data holds nothing but 0 or 1.
    animal._scareDistance = kind.ScareDistance == 1 ? ScareDistance::Far : ScareDistance::Near;

    auto& view = root.AddComponent<AnimalView>();
    view._targetAnimal = &animal;
    view._animalUI = &canvas.GetTransform();
    // The canvas serves three purposes in this view: it is the animal's UI, the spawn point for
    // single-hit effects and, further down, the one for the other hit effects.
    view._singleHitVFXSpawnPos = &canvas.GetTransform();
    view._visuals = &model;
    view._scaredUI = &badge.GetGameObject();
    view._animalAnimator = &animator;
    view._healthBar = &fill;
    view._weightText = &weight;
    view._warningVFX = ui.WarningTemplate;
    view._singleHitTextColor = engine::ColorFromHex(ui.SingleHitTextColor);
    view._expTextColor = engine::ColorFromHex(ui.ExpTextColor);
    view.SetTakeHitVFX(ui.DamageNumberTemplate);
    view.SetVfxSpawnPos(&canvas.GetTransform());
}

// Needs at least one kind in config, since the fallback takes the first; ValidateWildlifeConfig
// refuses an empty list. The result refers into config.Animals and must not outlive it.
const AnimalKindConfig& KindOf(const WildlifeConfig& config, const std::string& name)
{
    if (const AnimalKindConfig* kind = config.FindAnimal(name)) return *kind;
    // Levels are checked against the kinds when loaded; a level built from unchecked data still gets an animal.
    engine::Log::Error("WildlifeBuilders: no animal kind '" + name + "'; using '" + config.Animals.front().Name + "'");
    return config.Animals.front();
}

} // namespace

// The VIP variant differs only in its model and the _isVip flag; size, body and label are shared,
// so a change here reaches both templates.
void FillCollectable(engine::GameObject& root, const WildlifeConfig& config, bool isVip)
{
    const CollectableConfig& c = config.Collectable;
    root.SetTag(CollectableController::Tag);
    const engine::Vector3 size = ToVector(c.Size, engine::Vector3::One() * 0.5f);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    // Unlike TriggerBox, this leaves the box's centre alone instead of lifting it by half the
    // height.
    box.SetIsTrigger(true);
    // Moved by tweens; the body lets the belt's triggers see it.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);

    Model(root, "Model", isVip ? c.VipModel : c.Model);
    engine::GameObject& canvas = WorldCanvas(root, "Label", c.LabelHeight, {200.0f, 40.0f});
    engine::Text& weight =
        Label(canvas, "Weight", {}, engine::Vector2::Zero(), 28, engine::ColorFromHex(config.Ui.TextColor));

    auto& collectable = root.AddComponent<CollectableController>();
    collectable._isVip = isVip;
    auto& view = root.AddComponent<CollectableView>();
    // Here _visuals is the label's canvas, whereas AnimalView gets the model under that name.
    view._visuals = &canvas;
    view._targetCollectable = &collectable;
    view._weightText = &weight;
}

void RegisterWildlifeTemplates(engine::PrefabRegistry& prefabs, const WildlifeConfig& config)
{
    // The lambda captures config by value, so the template can be filled after the caller's config
    // is gone. In return, later changes to that config do not reach templates already registered.
    prefabs.Register(CollectableTemplate, [config](engine::GameObject& root) {
        root.SetName(CollectableTemplate);
        FillCollectable(root, config, false);
    });
    prefabs.Register(VipCollectableTemplate, [config](engine::GameObject& root) {
        root.SetName(VipCollectableTemplate);
        FillCollectable(root, config, true);
    });
}

// The object is named after the kind actually found, so after a fallback the name shows the
// substitute and not placement.Kind. FillAnimal adds the controller, which is why the GetComponent
// result is dereferenced without a check.
BaseAnimalController& BuildAnimal(engine::Scene& scene, const WildlifeConfig& config, const AnimalPlacement& placement,
                                  engine::Transform* parent)
{
    engine::Scene::BuildScope scope(scene);
    const AnimalKindConfig& kind = KindOf(config, placement.Kind);
    engine::GameObject& root = scene.CreateGameObject("Animal_" + kind.Name, parent);
    root.GetTransform().SetLocalPosition(ToVector(placement.Position));
    FillAnimal(root, config, kind, placement.LeftBorderX, placement.RightBorderX);
    return *root.GetComponent<BaseAnimalController>();
}

BushController& BuildBush(engine::Scene& scene, const WildlifeConfig& config, const BushPlacement& placement,
                          engine::Transform* parent)
{
    engine::Scene::BuildScope scope(scene);
    const BushConfig& b = config.Bush;
    const WildlifeUiConfig& ui = config.Ui;
    const engine::Vector3 position = ToVector(placement.Position);

    engine::GameObject& root = scene.CreateGameObject("Bush", parent);
    root.GetTransform().SetLocalPosition(position);
    TriggerBox(root, ToVector(b.Size, engine::Vector3::One()));
    engine::GameObject& model = Model(root, "BushModel", b.Model);

    engine::GameObject& canvas = WorldCanvas(root, "BushUI", b.UiHeight, {200.0f, 40.0f});
    engine::Image& back = engine::CreateImage(canvas, "HealthBar", Centre, BarSize);
    back.color = engine::ColorFromHex(ui.HealthBarBackColor);
    engine::Image& fill = engine::CreateImage(back.GetGameObject(), "Fill", Centre, engine::Vector2::Zero());
    engine::Stretch(fill.GetGameObject());
    fill.color = engine::ColorFromHex(ui.HealthBarColor);
    // The slider sits on the bar's back and drives the fill's rectangle, where the animal's bar
    // uses a Filled image instead. It is display only, hence not interactable, and starts full at
    // 1.
    auto& slider = back.GetGameObject().AddComponent<engine::Slider>();
    slider.interactable = false;
    slider.fillRect = &engine::RectTransform::Ensure(fill.GetGameObject());
    slider.SetValueWithoutNotify(1.0f);

    auto& bush = root.AddComponent<BushController>();
    bush.SetKind("Bush");
    bush.SetHitAudio(Clip(config.Sounds, config.Sounds.BushHit));
    bush.SetDeathSound(Clip(config.Sounds, config.Sounds.BushDeath));
    // A placement value of 0 means "use the configured one": with 60 configured, 0 gives 60 and 25
    // gives 25.
    bush._baseHealth = placement.BaseHealth > 0 ? placement.BaseHealth : b.BaseHealth;
    if (!placement.HiddenAnimal.empty()) {
        // Initialised by position, so this depends on the field order of AnimalPlacement: kind,
        // position, left border, right border. Swapping the two float fields there would still
        // compile and turn the lane around.
        AnimalPlacement hidden{placement.HiddenAnimal, placement.Position, placement.LeftBorderX,
                               placement.RightBorderX};
        BaseAnimalController& animal = BuildAnimal(scene, config, hidden, parent);
        // Off from the start (the bush confirms it when it starts), so the animal is created when it comes out.
        animal.SetIsHidingInBush(true);
        animal.GetGameObject().SetActive(false);
        bush._animalToHide = &animal;
    }

    auto& view = root.AddComponent<BushView>();
    view._healthBar = &slider;
    view._leafVFXSpawnPos = &model.GetTransform();
    view._floatingTextSpawnPos = &canvas.GetTransform();
    view._bushModel = &model;
    view.SetTakeHitVFX(ui.DamageNumberTemplate);
    return bush;
}

ConveyorBeltController& BuildConveyorBelt(engine::Scene& scene, const WildlifeConfig& config, engine::Transform* parent,
                                          float startZ, float length)
{
    engine::Scene::BuildScope scope(scene);
    const BeltConfig& b = config.Belt;
    engine::GameObject& root = scene.CreateGameObject("ConveyorBelt", parent);
    // The root stands at the middle of the stretch, because the mesh is scaled about it: startZ 10
    // and length 100 put it at z = 60.
    root.GetTransform().SetLocalPosition({ConveyorBeltController::BeltX, 0.0f, startZ + length * 0.5f});
    auto& belt = root.AddComponent<ConveyorBeltController>();
    belt._topOfBeltPositionY = b.TopOfBeltPositionY;
    belt._moveItemToBeltAnimDuration = b.MoveItemToBeltAnimDuration;
    belt._moveItemToBeltZOffset = b.MoveItemToBeltZOffset;
    // Moves the items; the view's _conveyorBeltSpeed below is a separate setting, so changing one
    // does not change the other.
    belt._itemZSpeed = b.ItemZSpeed;

    engine::GameObject& mesh = Model(root, "Mesh", b.Model);
    // The model is one unit long, so its z scale equals the length in world units. A negative
    // length is cut to 0 and does not mirror the mesh.
    mesh.GetTransform().SetLocalScale({1.0f, 1.0f, std::max(length, 0.0f)});
    auto& view = mesh.AddComponent<ConveyerBeltView>();
    view._conveyorBeltMeshRenderer = mesh.GetComponent<engine::ModelView>();
    view._conveyorBeltSpeed = b.ConveyorBeltSpeed;
    return belt;
}

AnimalScareController& BuildAnimalScareController(engine::Scene& scene, engine::Transform* parent,
                                                  const std::vector<engine::Ref<BaseAnimalController>>& animals,
                                                  engine::Ref<engine::Transform> player)
{
    engine::Scene::BuildScope scope(scene);
    auto& controller = scene.CreateGameObject("AnimalScareController", parent).AddComponent<AnimalScareController>();
    controller._animalsInScene = animals;
    // Empty references must go before the sort, whose comparison dereferences both sides.
    std::erase_if(controller._animalsInScene, [](const engine::Ref<BaseAnimalController>& a) { return !a; });
    // Animals at z 40, 12 and 25 end up as 12, 25, 40; those at equal z keep the caller's order.
    // The sort runs once, on the positions at build time.
    std::stable_sort(controller._animalsInScene.begin(), controller._animalsInScene.end(),
                     [](const engine::Ref<BaseAnimalController>& a, const engine::Ref<BaseAnimalController>& b) {
                         return a->GetTransform().Position().z < b->GetTransform().Position().z;
                     });
    controller._playerTransform = player;
    return controller;
}

} // namespace Talvex::Wildlife
