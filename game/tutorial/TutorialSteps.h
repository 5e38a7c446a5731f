// The concrete steps of the game's sequences. Each shows a gesture tutorial with a prompt at the top of the hand and
// completes on one game event; its completion and its disposal drop the awaited events and stop the tutorial. A step
// whose awaited action cannot happen when it starts completes at once, so its sequence never waits for ever: the
// swerve from player level 2 on, the purchase while the add-bullet element cannot be used, the merge while no two
// board items share a level below the highest with one of them on an extra slot (bullets are picked up there only).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/tutorial/TutorialStep.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace Talvex::Merge {
class AddBulletUpgradeElement;
}

namespace Talvex::Tutorial {

class AddBulletStep final : public TutorialStep
{
public:
    static constexpr const char* Prompt = "Buy Bullet";
    static constexpr float FocusAlpha = 0.7f;

    // Scene data: the element whose button the hand taps and the focus lifts, and an object shown while it runs.
    void Configure(Merge::AddBulletUpgradeElement* element, engine::GameObject* addBulletFocus);

    std::string Name() const override { return "AddBulletStep"; }
    void Dispose() override;
    // Also stops the gesture tutorial (and releases its focus): a cancelled step shows nothing.
    void Cancel() override;

private:
    void OnStart() override;
    void OnComplete() override;
    void Begin();
    void Unsubscribe();

    engine::Ref<Merge::AddBulletUpgradeElement> _element;
    engine::Ref<engine::Transform> _addBulletButton;
    engine::Ref<engine::GameObject> _addBulletFocus;
    engine::Subscription _bulletBought;
    engine::Subscription _boardReady;
};

class MergeBulletsStep final : public TutorialStep
{
public:
    static constexpr const char* Prompt = "Merge Bullets to Hit Harder";

    std::string Name() const override { return "MergeBulletsStep"; }
    void Dispose() override;
    void Cancel() override;
    // Two board items of one level below the highest, the first on an extra slot (where the drag picks it up): the
    // board's tutorial slots when they are such a pair, else the first pair in node order. Empty when there is none
    // (or no board).
    static std::vector<engine::Transform*> MergeablePair();

private:
    void OnStart() override;
    void OnComplete() override;
    void Begin();
    void Unsubscribe();

    engine::Subscription _mergeComplete;
    engine::Subscription _boardReady;
};

class MoveWithJoystickStep final : public TutorialStep
{
public:
    static constexpr const char* Prompt = "Drag to Move";

    void Configure(std::vector<engine::Transform*> handPathTransforms);
    std::string Name() const override { return "MoveWithJoystickStep"; }
    void Dispose() override;
    void Cancel() override;

private:
    void OnStart() override;
    void OnComplete() override;

    std::vector<engine::Ref<engine::Transform>> _handPathTransforms;
    std::vector<engine::Vector2> _handPath;
    engine::Subscription _dragBegin;
};

class SwerveStep final : public TutorialStep
{
public:
    static constexpr const char* Prompt = "Swerve to Move";

    // Scene data: the two points the hand swerves between (UI transforms) and an object shown during the step.
    void Configure(engine::Transform* leftPoint, engine::Transform* rightPoint, engine::GameObject* arrow);
    std::string Name() const override { return "SwerveStep"; }
    void Dispose() override;
    void Cancel() override;

private:
    void OnStart() override;
    void OnComplete() override;
    void Unsubscribe();

    engine::Ref<engine::Transform> _leftPointTransform;
    engine::Ref<engine::Transform> _rightPointTransform;
    engine::Ref<engine::GameObject> _arrow;
    engine::Vector2 _leftPointPosition;
    engine::Vector2 _rightPointPosition;
    engine::Subscription _dragBegin;
    engine::Subscription _endGameStarted;
};

} // namespace Talvex::Tutorial
