/*
 * Runs four tutorial steps of one shape: subscribe to the awaited event, start a hand gesture
 * through TutorialController, and set its prompt. The two board steps go through Begin, which runs
 * at once when the board is ready and otherwise on its Initialized event. Completing and
 * cancelling both drop the subscriptions and stop the gesture, but Cancel does so through Dispose
 * and without calling Complete. The subscriptions capture the step itself, so they must be dropped
 * before it goes away.
 */
#include "game/tutorial/TutorialSteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/merge/BulletLibrary.h"
#include "game/merge/GridController.h"
#include "game/merge/MergeAnimator.h"
#include "game/merge/PlaceableItem.h"
#include "game/merge/PlaceableNode.h"
#include "game/merge/upgrades/AddBulletUpgradeElement.h"
#include "game/persistence/PlayerData.h"
#include "game/signals/PointerEvents.h"
#include "game/signals/RunOutcomeEvents.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialUtils.h"

#include <map>

namespace Talvex::Tutorial {

namespace {

// Gives the 2D point the hand gestures use, dropping z. A null transform gives a default vector,
// so SwerveStep can pass unset points unchecked. A UI element has its chain refreshed before
// Position is read, so the order matters.
engine::Vector2 ScreenOf(const engine::Transform* t)
{
    if (!t) return {};
    if (const auto* rect = t->GetGameObject().GetComponent<engine::RectTransform>()) rect->RefreshChain();
    const engine::Vector3 p = t->Position();
    return {p.x, p.y};
}

// The board decides both board steps; before it has read its saved items it knows nothing yet.
bool BoardReady()
{
    // No board counts as not ready, so a step started before the board exists waits for
    // Initialized instead of completing.
    const Merge::GridController* board = Merge::GridController::Instance();
    return board && board->IsInitialized();
}

} // namespace

// ---- AddBulletStep ----

void AddBulletStep::Configure(Merge::AddBulletUpgradeElement* element, engine::GameObject* addBulletFocus)
{
    _element = element;
    engine::Button* button = element ? element->UpgradeButton() : nullptr;
    // The hand taps the upgrade button if the element has one, else the element itself. A null
    // element leaves this null too, and Begin then completes the step.
    _addBulletButton = button ? &button->GetTransform() : (element ? &element->GetTransform() : nullptr);
    _addBulletFocus = addBulletFocus;
}

void AddBulletStep::OnStart()
{
    // Subscribed before the board is checked, so a purchase made while still waiting for the board
    // also completes the step.
    _bulletBought = Merge::AddBulletUpgradeElement::BulletBought.Subscribe([this] { Complete(); });
    if (BoardReady()) {
        Begin();
        return;
    }
    _boardReady = Merge::GridController::Initialized.Subscribe([this] {
        _boardReady.Reset();
        Begin();
    });
}

void AddBulletStep::Begin()
{
    Merge::AddBulletUpgradeElement* element = _element.Get();
    engine::Transform* button = _addBulletButton.Get();
    // Without the coins or a free extra slot the only button the focus leaves touchable could not be pressed.
    if (!element || !button || !element->CanInteract()) {
        Complete();
        return;
    }
    if (engine::GameObject* focus = _addBulletFocus.Get()) focus->SetActive(true);
    auto tutorial = TutorialController::PlayUiTapTutorial(*button);
    _tutorial = tutorial;
    TutorialUtils::SetHandText(tutorial, Prompt, TextPosition::Top);
    TutorialUtils::SetFocus(tutorial, engine::RectTransform::Ensure(button->GetGameObject()), FocusAlpha);
}

void AddBulletStep::OnComplete()
{
    Unsubscribe();
    if (engine::GameObject* focus = _addBulletFocus.Get()) focus->SetActive(false);
    StopTutorial();
}

void AddBulletStep::Unsubscribe()
{
    _bulletBought.Reset();
    _boardReady.Reset();
}

void AddBulletStep::Cancel()
{
    if (engine::GameObject* focus = _addBulletFocus.Get()) focus->SetActive(false);
    StopTutorial();
    Dispose();
}

void AddBulletStep::Dispose()
{
    TutorialStep::Dispose();
    Unsubscribe();
}

// ---- MergeBulletsStep ----

std::vector<engine::Transform*> MergeBulletsStep::MergeablePair()
{
    const Merge::GridController* board = Merge::GridController::Instance();
    if (!board) return {};
    const Merge::BulletLibrary* library = Merge::BulletLibrary::Instance();
    const std::int32_t highest = library ? library->MaxLevel() : 0;
    // Bullets are picked up from the extra slots only: a pair needs one there, and the drag starts from it.
    const std::int32_t assembly = board->AssemblySlotCount();
    // Node ids run through the assembly slots first and the extra slots after them: with 3
    // assembly and 5 extra slots, ids 0 to 2 are assembly and 3 to 7 extra.
    const std::int32_t count = assembly + board->ExtraSlotCount();
    std::map<std::int32_t, engine::Transform*> firstOnExtra;
    std::map<std::int32_t, engine::Transform*> firstOnAssembly;
    for (std::int32_t id = assembly; id < count; ++id) {
        Merge::PlaceableItem* item = nullptr;
        const Merge::PlaceableNode* node = board->GetNodeByID(id);
        if (!node || !node->TryGetPlaceableItem(item) || !item) continue;
        const std::int32_t level = item->PartLevel();
        // With a highest level of 10, a level 9 item passes and a level 10 item is skipped, as is
        // one of level 0 or less. Without a library the upper check is off.
        if (level <= 0 || (highest > 0 && level >= highest)) continue;
        // Two extra-slot items of one level end the search at once, before the assembly slots or
        // the board's own choice are looked at. With levels 2, 3, 2 on ids 3, 4, 5 the result is
        // ids 3 and 5, the earlier one being where the drag starts.
        if (auto it = firstOnExtra.find(level); it != firstOnExtra.end()) return {it->second, &item->GetTransform()};
        firstOnExtra[level] = &item->GetTransform();
    }
    std::vector<engine::Transform*> pair;
    for (std::int32_t id = 0; id < assembly && pair.empty(); ++id) {
        Merge::PlaceableItem* item = nullptr;
        const Merge::PlaceableNode* node = board->GetNodeByID(id);
        if (!node || !node->TryGetPlaceableItem(item) || !item) continue;
        // No level check is needed here, since the map holds only levels that passed it. With
        // levels 2 and 3 on the extra slots and 5 and 3 on assembly slots 0 and 1, the pair is the
        // extra level 3 item and the one on slot 1.
        if (auto it = firstOnExtra.find(item->PartLevel()); it != firstOnExtra.end())
            pair = {it->second, &item->GetTransform()};
    }
    if (pair.empty()) return {};
    // The board's own choice for the tutorial when it has one that can be dragged.
    const std::array<engine::Transform*, 2> slots = board->GetAssemblySlotsForTutorial();
    if (slots[0] && slots[1]) {
        // Compared by transform, so the board's first slot must be the very item recorded above
        // for its level; otherwise the pair found here stands.
        for (const auto& [level, onExtra] : firstOnExtra)
            if (onExtra == slots[0]) return {slots[0], slots[1]};
    }
    return pair;
}

void MergeBulletsStep::OnStart()
{
    // Any finished merge completes the step, not just one of the shown pair.
    _mergeComplete = Merge::MergeAnimator::MergeComplete.Subscribe([this] { Complete(); });
    if (BoardReady()) {
        Begin();
        return;
    }
    _boardReady = Merge::GridController::Initialized.Subscribe([this] {
        _boardReady.Reset();
        Begin();
    });
}

void MergeBulletsStep::Begin()
{
    const std::vector<engine::Transform*> pair = MergeablePair();
    if (pair.empty()) {
        Complete();
        return;
    }
    auto tutorial = TutorialController::PlayWorldDragTutorial(pair);
    _tutorial = tutorial;
    TutorialUtils::SetHandText(tutorial, Prompt, TextPosition::Top);
}

void MergeBulletsStep::OnComplete()
{
    Unsubscribe();
    StopTutorial();
}

void MergeBulletsStep::Unsubscribe()
{
    _mergeComplete.Reset();
    _boardReady.Reset();
}

void MergeBulletsStep::Cancel()
{
    StopTutorial();
    Dispose();
}

void MergeBulletsStep::Dispose()
{
    TutorialStep::Dispose();
    Unsubscribe();
}

// ---- MoveWithJoystickStep ----

void MoveWithJoystickStep::Configure(std::vector<engine::Transform*> handPathTransforms)
{
    _handPathTransforms.assign(handPathTransforms.begin(), handPathTransforms.end());
}

void MoveWithJoystickStep::OnStart()
{
    // Positions are read once, here; points moved later do not move the path. References that are
    // gone are left out, which shortens the path.
    for (const auto& ref : _handPathTransforms)
        if (ref) _handPath.push_back(ScreenOf(ref.Get()));
    _dragBegin = Signals::PointerEvents::DragBegin.Subscribe([this](engine::Vector3) { Complete(); });
    auto tutorial = TutorialController::PlayUiDragTutorial(_handPath);
    _tutorial = tutorial;
    TutorialUtils::SetHandText(tutorial, Prompt, TextPosition::Top);
}

void MoveWithJoystickStep::OnComplete()
{
    _dragBegin.Reset();
    StopTutorial();
}

void MoveWithJoystickStep::Cancel()
{
    StopTutorial();
    Dispose();
}

void MoveWithJoystickStep::Dispose()
{
    TutorialStep::Dispose();
    _dragBegin.Reset();
}

// ---- SwerveStep ----

void SwerveStep::Configure(engine::Transform* leftPoint, engine::Transform* rightPoint, engine::GameObject* arrow)
{
    _leftPointTransform = leftPoint;
    _rightPointTransform = rightPoint;
    _arrow = arrow;
}

void SwerveStep::OnStart()
{
    _leftPointPosition = ScreenOf(_leftPointTransform.Get());
    _rightPointPosition = ScreenOf(_rightPointTransform.Get());
    // At level 1 the step runs; at level 2 it completes here, before it has subscribed to anything
    // or shown the arrow.
    if (Persistence::PlayerData::Instance().PlayerLevel() >= 2) {
        Complete();
        return;
    }
    _dragBegin = Signals::PointerEvents::DragBegin.Subscribe([this](engine::Vector3) { Complete(); });
    // The start of the end game also completes the step, so a player who has not dragged does not
    // carry the prompt into it.
    _endGameStarted = Signals::RunOutcomeEvents::EndGameStarted.Subscribe([this] { Complete(); });
    if (engine::GameObject* arrow = _arrow.Get()) arrow->SetActive(true);
    auto tutorial = TutorialController::PlaySwerveTutorial(_leftPointPosition, _rightPointPosition);
    _tutorial = tutorial;
    TutorialUtils::SetHandText(tutorial, Prompt, TextPosition::Top);
}

void SwerveStep::OnComplete()
{
    Unsubscribe();
    StopTutorial();
}

void SwerveStep::Unsubscribe()
{
    _dragBegin.Reset();
    _endGameStarted.Reset();
}

void SwerveStep::Cancel()
{
    StopTutorial();
    Dispose();
}

void SwerveStep::Dispose()
{
    TutorialStep::Dispose();
    Unsubscribe();
    // The arrow is hidden on disposal and not in OnComplete; Cancel gets here through Dispose.
    if (engine::GameObject* arrow = _arrow.Get()) arrow->SetActive(false);
}

} // namespace Talvex::Tutorial
