/*
 * Drives the column as a loop spread over frames. AttackWithFirstElement starts the front element,
 * the end of its cycle leads to ContinueAnimation, Update waits for the shrink to finish and
 * pushes the queue forward, and OnQueueUpdated starts the next attack while the mode is on. Two
 * references hold the stage: the element awaited and the one shrinking.
 */
#include "game/shooting/AutomaticQueueController.h"

#include "engine/core/GameObject.h"
#include "game/shooting/AutoShootingQueueElement.h"

#include <algorithm>

namespace Talvex::Shooting {

void AutomaticQueueController::Awake()
{
    QueueControllerBase::Awake();
    _cycleSubscriptions.reserve(ReservedElementCount);
    _subscribedElements.reserve(ReservedElementCount);
}

void AutomaticQueueController::OnElementAdded(QueueElementBase& element)
{
    auto* automatic = dynamic_cast<AutoShootingQueueElement*>(&element);
    if (!automatic) return;
    const engine::ObjectHandle handle = automatic->Handle();
    // An element that joins again keeps its first subscription, so both lists grow with distinct
    // elements, not with joins.
    if (std::find(_subscribedElements.begin(), _subscribedElements.end(), handle) != _subscribedElements.end()) return;
    _subscribedElements.push_back(handle);
    _cycleSubscriptions.push_back(automatic->CompletedAnimationCycle.Subscribe([this](AutoShootingQueueElement& e) {
        // Elements stay subscribed wherever they are, so only the one being waited for may move
        // the column on; after OnDisable there is none and a late event is dropped.
        if (_attackingElement == &e) ContinueAnimation(e);
    }));
}

void AutomaticQueueController::AttackWithFirstElement()
{
    QueueElementBase* first = GetFirstElement();
    auto* element = dynamic_cast<AutoShootingQueueElement*>(first);
    if (!element) return;
    _attackingElement = element;
    element->Attack();
}

void AutomaticQueueController::ContinueAnimation(AutoShootingQueueElement& finishedElement)
{
    // At an attack speed of 2 the shrink below takes 0.4 / 2 = 0.2 s.
    _attackingElement.Reset();
    _shrinkingElement = &finishedElement;
    // The shrink follows the raw fire rate, without the weapon and slot factors.
    finishedElement.ScaleTo(ShrinkScale, ShrinkDuration / _attackSpeed);
}

void AutomaticQueueController::Update()
{
    QueueControllerBase::Update();
    if (AutoShootingQueueElement* shrinking = _shrinkingElement.Get(); shrinking && !shrinking->IsScaling()) {
        // Cleared before the push, so one shrink moves the column once.
        _shrinkingElement.Reset();
        shrinking->SetModelActive(false);
        PushQueueForward();
    }
}

void AutomaticQueueController::OnDisable()
{
    _attackingElement.Reset();
    _shrinkingElement.Reset();
    QueueControllerBase::OnDisable();
}

void AutomaticQueueController::OnQueueUpdated()
{
    if (_isAttackModeActive) AttackWithFirstElement();
}

} // namespace Talvex::Shooting
