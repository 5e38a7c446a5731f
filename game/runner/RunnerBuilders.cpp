/*
 * Assembles the runner and its supporting scene objects in code and copies the configuration into
 * their components. FillRunner holds the runner's whole makeup, so a runner made from the template
 * and one placed by BuildRunner come out alike. The tuning holder and the experience controller
 * each get an object of their own, and the experience bar is built under a given panel.
 */
#include "game/runner/RunnerBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ModelView.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "game/runner/ExperienceUI.h"
#include "game/runner/LevelExperienceController.h"
#include "game/runner/MovementDebugController.h"
#include "game/runner/PlayerMovementController.h"

#include <algorithm>

namespace Talvex::Runner {

namespace {

// A list of any other length gives the fallback. ValidateRunnerConfig demands three numbers for
// Body.Center, so the fallback matters for a config that did not go through it.
engine::Vector3 ToVector(const std::vector<float>& v, engine::Vector3 fallback)
{
    return v.size() == 3 ? engine::Vector3{v[0], v[1], v[2]} : fallback;
}

} // namespace

void FillRunner(engine::GameObject& root, const RunnerConfig& config)
{
    root.SetTag(PlayerTag);
    const BodyConfig& b = config.Body;
    auto& body = root.AddComponent<engine::CharacterController>();
    body.SetRadius(b.Radius);
    body.SetHeight(b.Height);
    body.SetCenter(ToVector(b.Center, {0.0f, 1.0f, 0.0f}));
    body.SetStepOffset(b.StepOffset);
    body.SetSlopeLimit(b.SlopeLimit);
    body.SetSkinWidth(b.SkinWidth);

    const MovementConfig& m = config.Movement;
    auto& movement = root.AddComponent<PlayerMovementController>();
    // These have to be in place before the controller's Start, which copies the base speed into
    // the current one.
    movement._baseMovementSpeed = m.BaseMovementSpeed;
    // This speed and the smoothing time below last only when the scene has no tuning holder;
    // otherwise UpdateControlValues replaces them with the SwerveTuning values.
    movement._horizontalMoveSpeed = m.HorizontalMoveSpeed;
    movement._horizontalSmoothingTime = m.HorizontalSmoothingTime;
    movement._forwardSmoothingTime = m.ForwardSmoothingTime;
    movement._gravityPower = m.GravityPower;
    movement._xLimit = m.XLimit;

    // The visible parts sit on a child, so they move with the root that carries the body.
    engine::GameObject& model = root.GetScene().CreateGameObject("Model", &root.GetTransform());
    model.AddComponent<engine::ModelView>().model = config.Model;
}

void RegisterRunnerTemplates(engine::PrefabRegistry& prefabs, const RunnerConfig& config)
{
    // The lambda holds its own copy of config, because it can run long after the caller's object
    // is gone.
    prefabs.Register(RunnerTemplate, [config](engine::GameObject& root) {
        root.SetName(RunnerTemplate);
        FillRunner(root, config);
    });
}

engine::GameObject& BuildRunner(engine::Scene& scene, const RunnerConfig& config, engine::Transform* parent,
                                engine::Vector3 position)
{
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& root = scene.CreateGameObject(RunnerTemplate, parent);
    // The position is local, so it counts from parent when there is one.
    root.GetTransform().SetLocalPosition(position);
    FillRunner(root, config);
    return root;
}

MovementDebugController& BuildMovementTuning(engine::Scene& scene, const RunnerConfig& config)
{
    engine::Scene::BuildScope scope(scene);
    auto& tuning = scene.CreateGameObject("MovementDebugController").AddComponent<MovementDebugController>();
    // Plain assignment raises no change event. A runner that has already started would keep its
    // earlier values until a setter announces a change.
    tuning.HorizontalMoveSpeed = config.SwerveTuning.HorizontalMoveSpeed;
    tuning.HorizontalSmoothingTime = config.SwerveTuning.HorizontalSmoothingTime;
    tuning.MaxSwerveAmount = config.SwerveTuning.MaxSwerveAmount;
    return tuning;
}

LevelExperienceController& BuildLevelExperienceController(engine::Scene& scene, const RunnerConfig& config)
{
    engine::Scene::BuildScope scope(scene);
    auto& controller = scene.CreateGameObject("LevelExperienceController").AddComponent<LevelExperienceController>();
    controller._levels = config.Experience.Levels;
    return controller;
}

ExperienceUI& BuildExperienceUI(engine::Transform& parent, const RunnerConfig& config)
{
    const ExperienceBarConfig& bar = config.ExperienceBar;
    engine::Scene& scene = parent.GetGameObject().GetScene();
    engine::Scene::BuildScope scope(scene);

    engine::GameObject& root = scene.CreateGameObject("ExperienceUI", &parent);
    const engine::Vector2 anchor =
        bar.Anchor.size() == 2 ? engine::Vector2{bar.Anchor[0], bar.Anchor[1]} : engine::Vector2{0.5f, 0.86f};
    // Leaves room for an icon at either end: a bar of 300 by 24 with icons of 60 takes 420 by 60.
    engine::PlaceAt(root, anchor, {bar.Width + 2.0f * bar.IconSize, std::max(bar.Height, bar.IconSize)});

    engine::GameObject& visuals = engine::CreateChild(root, "Visuals");
    engine::Stretch(visuals);

    const engine::Vector2 centre{0.5f, 0.5f};
    engine::Image& background = engine::CreateImage(visuals, "Background", centre, {bar.Width, bar.Height});
    background.color = engine::ColorFromHex(bar.BackgroundColor);
    engine::Image& filler = engine::CreateImage(background.GetGameObject(), "Filler", centre, engine::Vector2::Zero());
    // The filler was created with zero size because stretching makes it cover the background.
    engine::Stretch(filler.GetGameObject());
    filler.color = engine::ColorFromHex(bar.FillColor);
    filler.type = engine::Image::Type::Filled;
    filler.fillMethod = engine::Image::FillMethod::Horizontal;
    // The bar starts empty, and progress is shown by the fill amount rather than by resizing the
    // rect.
    filler.SetFillAmount(0.0f);
    // Puts each icon flush against an end of the bar. With a width of 300 and icons of 60 the
    // offset is 180, so the icon's inner edge lies at 150, half the bar's width.
    const float iconOffset = (bar.Width + bar.IconSize) * 0.5f;
    engine::Image& current =
        engine::CreateImage(visuals, "CurrentWeapon", centre, {bar.IconSize, bar.IconSize}, {-iconOffset, 0.0f});
    engine::Image& next =
        engine::CreateImage(visuals, "NextWeapon", centre, {bar.IconSize, bar.IconSize}, {iconOffset, 0.0f});

    // The component sits on the root, outside the Visuals object it refers to, so hiding Visuals
    // does not touch the object that carries it.
    auto& ui = root.AddComponent<ExperienceUI>();
    ui._visuals = &visuals;
    ui._experienceFiller = &filler;
    ui._currentWeaponImage = &current;
    ui._nextWeaponImage = &next;
    return ui;
}

} // namespace Talvex::Runner
