// The merge phase's screen: the start button and the upgrade elements. Shown at a level start (hidden on level 1;
// the start button only once the merge tutorial is done), hidden when a run starts. Starting needs a bullet in the
// assembly, else a floating text says so. Level 1 presses start by itself a frame and a second after the level
// started (unless the level is disposed first), and shows the whole panel when that finds the assembly empty.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/merge/FloatingText.h"
#include "game/persistence/TutorialSequenceData.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace Talvex::Merge {

class MergePanel : public engine::Behaviour
{
public:
    static constexpr const char* NoBulletText = "No bullet in assembly";
    static constexpr float SequenceSubscribeDelay = 0.25f;
    static constexpr float AutoStartDelay = 1.0f;
    // Without a configured position the text shows at the board's child of this name.
    static constexpr const char* DamageNumberPositionName = "DamageNumberPosition";

    using SequenceHandler = std::function<void(Persistence::TutorialSequenceType)>;
    // Subscribes a handler to the tutorial controller's SequenceCompleted. Set by the scene builder when the scene has
    // a tutorial system; left empty, nothing will ever complete the merge sequence, so the panel goes on as if it were
    // completed (the start button shows from level 2 on whatever the record says).
    std::function<engine::Subscription(SequenceHandler)> subscribeSequenceCompleted;

    // Set by the builder before the panel wakes. The start button is one of the elements.
    void Configure(engine::Transform* damageNumberPosition, std::vector<engine::GameObject*> elements,
                   engine::Button* startButton, const FloatingText::Style& floatingText);

    void OnStartButtonClicked();
    void OnLevelStarted();
    void ActivateElements();
    void DeactivateElements();
    void OnMergeSequenceCompleted(Persistence::TutorialSequenceType completedSequence);

    engine::Button* StartButton() const;
    const std::vector<engine::Ref<engine::GameObject>>& Elements() const { return _elements; }

private:
    void Awake() override;
    void OnDestroy() override;

    engine::Routine WaitAndSubscribeToMergeSequence();
    engine::Routine ClickStartButtonWithDelay();
    // The start button's work; false when the assembly holds no bullet (the floating text shows then).
    bool TryStartRun();
    void ShowNoBulletText();
    void SetAllElementsActive(bool active);
    bool IsStartButton(const engine::GameObject& object) const;

    engine::Ref<engine::Transform> _damageNumberPosition;
    std::vector<engine::Ref<engine::GameObject>> _elements;
    engine::Ref<engine::Button> _startButton;
    FloatingText::Style _floatingText;
    engine::RoutineHandle _autoStart;
    engine::Subscription _startClicked;
    engine::Subscription _levelStarted;
    engine::Subscription _levelDisposing;
    engine::Subscription _sequenceCompleted;
};

} // namespace Talvex::Merge
