/*
 * Shows and hides the merge panel's elements as a level goes on, and starts the run. Awake
 * subscribes to the button and the level signals, so Configure has to run before it. A level start
 * sets the elements' visibility and, below level 2, starts a delayed press of the start button;
 * the button and that routine both end in TryStartRun. Apart from this, a late subscription to the
 * tutorial reveals the start button once the merge sequence is completed.
 */
#include "game/merge/MergePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/flow/InLevelController.h"
#include "game/merge/GridController.h"
#include "game/persistence/PlayerData.h"
#include "game/signals/LevelEvents.h"

namespace Talvex::Merge {

using Persistence::PlayerData;
using Persistence::TutorialSequenceType;

namespace {

bool IsMergeTutorialCompleted()
{
    return PlayerData::Instance().TutorialSaveData().IsSequenceCompleted(TutorialSequenceType::MergeBulletsSequence);
}

} // namespace

// The objects are held as Refs, which can come back empty; that is why later uses test Get()
// first.
void MergePanel::Configure(engine::Transform* damageNumberPosition, std::vector<engine::GameObject*> elements,
                           engine::Button* startButton, const FloatingText::Style& floatingText)
{
    _damageNumberPosition = damageNumberPosition;
    _elements.assign(elements.begin(), elements.end());
    _startButton = startButton;
    _floatingText = floatingText;
}

engine::Button* MergePanel::StartButton() const
{
    return _startButton.Get();
}

void MergePanel::Awake()
{
    // A panel without a start button still follows the level signals.
    if (engine::Button* start = _startButton.Get())
        _startClicked = start->onClick.Subscribe([this] { OnStartButtonClicked(); });
    _levelStarted = Signals::LevelEvents::Started.Subscribe([this] { OnLevelStarted(); });
    // The automatic start belongs to the level that started it: a level changed before it fires must not start the
    // next level's run.
    _levelDisposing = Signals::LevelEvents::Disposing.Subscribe([this] { StopCoroutine(_autoStart); });
    StartCoroutine(WaitAndSubscribeToMergeSequence());
}

// The handlers capture this, so none of them may stay subscribed after the panel is gone.
void MergePanel::OnDestroy()
{
    _startClicked.Reset();
    _levelStarted.Reset();
    _levelDisposing.Reset();
    _sequenceCompleted.Reset();
}

engine::Routine MergePanel::WaitAndSubscribeToMergeSequence()
{
    co_await engine::WaitForSeconds{SequenceSubscribeDelay};
    // Both conditions are read after the delay, so a tutorial completed or a hook set in the
    // meantime still counts.
    if (IsMergeTutorialCompleted() || !subscribeSequenceCompleted) co_return;
    _sequenceCompleted =
        subscribeSequenceCompleted([this](TutorialSequenceType completed) { OnMergeSequenceCompleted(completed); });
}

void MergePanel::OnMergeSequenceCompleted(TutorialSequenceType completedSequence)
{
    if (completedSequence != TutorialSequenceType::MergeBulletsSequence) return;
    // One completion is enough. Dropping the subscription keeps a repeated one from showing the
    // button again in the middle of a run.
    _sequenceCompleted.Reset();
    if (engine::Button* start = _startButton.Get()) {
        start->GetGameObject().SetActive(true);
        engine::EventLog::Write("start_button_shown", {{"level", PlayerData::Instance().PlayerLevel()}});
    }
}

void MergePanel::OnLevelStarted()
{
    ActivateElements();
    engine::AnalyticsService::Current().MainMenuLoaded();
    if (PlayerData::Instance().PlayerLevel() < 2) {
        // A level start that comes while the timer is running replaces it, so two timers never
        // press start one after the other.
        StopCoroutine(_autoStart);
        _autoStart = StartCoroutine(ClickStartButtonWithDelay());
    }
}

bool MergePanel::IsStartButton(const engine::GameObject& object) const
{
    const engine::Button* start = _startButton.Get();
    return start && &start->GetGameObject() == &object;
}

// Level 1 hides everything. From level 2 on all elements show, except that the start button stays
// hidden while a merge sequence is still to come: OnMergeSequenceCompleted brings it in later.
void MergePanel::ActivateElements()
{
    const bool firstLevel = PlayerData::Instance().PlayerLevel() < 2;
    // Without a tutorial system in the scene there is no merge sequence to wait for.
    const bool tutorialDone = !firstLevel && (IsMergeTutorialCompleted() || !subscribeSequenceCompleted);
    for (const auto& ref : _elements) {
        engine::GameObject* element = ref.Get();
        if (!element) continue;
        if (firstLevel)
            element->SetActive(false);
        else
            element->SetActive(tutorialDone || !IsStartButton(*element));
    }
}

void MergePanel::DeactivateElements()
{
    SetAllElementsActive(false);
}

void MergePanel::SetAllElementsActive(bool active)
{
    for (const auto& ref : _elements)
        if (engine::GameObject* element = ref.Get()) element->SetActive(active);
}

engine::Routine MergePanel::ClickStartButtonWithDelay()
{
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForSeconds{AutoStartDelay};
    // With the panel hidden and nothing to start with, level 1 would wait for ever: the panel shows itself, start
    // button included, so the player can fill the assembly and start by hand.
    if (!TryStartRun()) SetAllElementsActive(true);
}

void MergePanel::OnStartButtonClicked()
{
    TryStartRun();
}

// The analytics call precedes the bullet check, so an attempt with an empty assembly is reported
// too. A missing grid counts as an empty assembly.
bool MergePanel::TryStartRun()
{
    engine::AnalyticsService::Current().GameplayStarted();
    const GridController* grid = GridController::Instance();
    if (!grid || !grid->GetAssemblyHasBullet()) {
        ShowNoBulletText();
        return false;
    }
    DeactivateElements();
    if (auto* run = Game::InLevelController::instance()) run->StartGame();
    return true;
}

// Picks the text's place in steps: the configured transform, else the board's named child, else
// the middle of the screen, which is (540, 960) on a 1080 by 1920 display. The middle also serves
// when there is no main camera.
void MergePanel::ShowNoBulletText()
{
    engine::Vector2 screen{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Transform* at = _damageNumberPosition.Get();
    if (!at)
        if (const GridController* grid = GridController::Instance())
            at = grid->GetTransform().Find(DamageNumberPositionName);
    if (at && camera) {
        const engine::Vector3 projected = camera->WorldToScreenPoint(at->Position());
        // A depth of zero or less means the point is not in front of the camera, where its
        // projected x and y would mislead; the text then stays in the middle.
        if (projected.z > 0.0f) screen = {projected.x, projected.y};
    }
    FloatingText::Show(GetTransform(), NoBulletText, screen, _floatingText);
}

} // namespace Talvex::Merge
