/*
 * Holds an ordered list of pooled elements and derives slot positions, fire rate and column
 * animation from it. The list is filled when the game-started signal arrives, with the levels the
 * merge board reports. Around a shot, GetFirstElement has to rotate the list before
 * PushQueueForward runs, because slots follow the current order. The push starts the slot moves
 * and sets two flags that Update polls: one starts the lift and settle once the moves have ended,
 * the other counts down to OnQueueUpdated. Disabling clears both flags and hands the elements back
 * to the pool.
 */
#include "game/shooting/QueueControllerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/EventLog.h"
#include "game/merge/GridController.h"
#include "game/runner/LevelExperienceController.h"
#include "game/shooting/ObjectPool.h"
#include "game/signals/RunEvents.h"
#include "game/utilities/Singleton.h"

#include <algorithm>

namespace Talvex::Shooting {

using engine::Vector3;

namespace {

// Column animation durations at factor 1.
constexpr float SlotMoveDuration = 0.25f;
// Divided by the attack-speed factor before use: at factor 2 the reveal takes 0.15 seconds.
constexpr float LastSlotRevealDuration = 0.3f;
constexpr float LiftDuration = 0.225f;
constexpr float LastSlotRevealScale = 0.1f;

} // namespace

// Builds the key a copy is taken with. The return uses the tag stored in the element, so both must
// agree for the copy to be found again.
std::string QueueControllerBase::ElementTagOfLevel(int level)
{
    return "QueueBulletLevel_" + std::to_string(level);
}

engine::Transform& QueueControllerBase::ColumnParent()
{
    engine::Transform* parent = _parentTransform.Get();
    return parent ? *parent : GetTransform();
}

void QueueControllerBase::Awake()
{
    _elementQueue.reserve(ReservedElementCount);
}

// The callback captures this, so the subscription is kept in a member that OnDisable resets.
void QueueControllerBase::Start()
{
    _gameStarted = Signals::RunEvents::GameStarted.Subscribe([this] { OnGameStarted(); });
}

void QueueControllerBase::OnGameStarted()
{
    // Dropped first so that a repeated signal cannot append a second set: SpawnElementsWithLevels
    // adds to whatever the list already holds.
    _gameStarted.Reset();
    SpawnInitialElementSet();
}

void QueueControllerBase::OnDisable()
{
    _gameStarted.Reset();
    // Clearing both flags keeps a later Update from lifting, or reporting on, a column that has
    // been emptied.
    _isPushingForward = false;
    _isQueueUpdatePending = false;
    if (!ObjectPool::Instance()) return;
    for (const auto& ref : _elementQueue) {
        if (QueueElementBase* element = ref.Get()) {
            // A reveal may have been cut short anywhere between scale 0.1 and 1.
            element->GetTransform().SetLocalScale(Vector3::One());
            ReturnElementToPool(element);
        }
    }
    _elementQueue.clear();
}

QueueElementBase* QueueControllerBase::SpawnElementOfLevel(int level)
{
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) {
        engine::Log::Error("QueueController: no object pool to take an element of level " + std::to_string(level) +
                           " from");
        return nullptr;
    }
    const std::string tag = ElementTagOfLevel(level);
    engine::GameObject* copy = pool->SpawnFromPool(tag, ColumnParent(), Activation::Active);
    QueueElementBase* element = copy ? copy->GetComponent<QueueElementBase>() : nullptr;
    // One test covers both failures: the pool gave no copy, or the copy carries no queue element.
    // Callers get null and must check for it.
    if (!element) {
        engine::Log::Error("QueueController: the pool has no queue element under '" + tag + "'");
        return nullptr;
    }
    // A reused copy may come back shrunk or with its model hidden from its last run.
    element->GetTransform().SetLocalScale(Vector3::One());
    element->SetModelActive(true);
    return element;
}

QueueElementBase* QueueControllerBase::SpawnElementOfCurrentLevel()
{
    QueueElementBase* element = SpawnElementOfLevel(1);
    if (element) element->SetLevel(1);
    return element;
}

// Both counts take the requested number even when a spawn fails and is skipped, so the list can be
// shorter than the counts. Code that indexes the shown elements therefore clamps to the list size.
void QueueControllerBase::SpawnElementsWithLevels(const std::vector<int>& levels)
{
    _elementCount = static_cast<int>(levels.size());
    _elementCountToShow = _elementCount;
    for (const int level : levels) {
        QueueElementBase* element = SpawnElementOfLevel(level);
        if (!element) continue;
        // Stays hidden until InitializeQueue has placed it; otherwise it would show at the anchor.
        element->SetModelActive(false);
        _elementQueue.emplace_back(element);
        element->SetRange(_attackRange);
        OnElementAdded(*element);
    }
    InitializeQueue();
}

// Without a board the column stays as it is, and a later start signal does not retry, because
// OnGameStarted has already dropped its subscription.
void QueueControllerBase::SpawnInitialElementSet()
{
    Merge::GridController* grid = Merge::GridController::instance();
    if (!grid) {
        engine::Log::Error("QueueController: no merge board to read the assembled levels from");
        return;
    }
    const std::vector<std::int32_t> assembled = grid->GetLevelsOfAssembliedItems();
    SpawnElementsWithLevels(std::vector<int>(assembled.begin(), assembled.end()));
}

// Derives everything from the index, so it can be repeated on the same list. Elements beyond the
// shown count are hidden and keep their old position until a push brings them into the shown part.
void QueueControllerBase::InitializeQueue()
{
    for (std::size_t i = 0; i < _elementQueue.size(); ++i) {
        QueueElementBase* element = _elementQueue[i].Get();
        if (!element) continue;
        if (static_cast<int>(i) < _elementCountToShow) {
            element->SetModelActive(true);
            element->GetTransform().SetLocalPosition(GetSlotPosition(static_cast<int>(i)));
        } else {
            element->SetModelActive(false);
        }
        element->GetTransform().SetLocalScale(Vector3::One());
    }
}

// Rotates the list by one: A, B, C becomes B, C, A and A is returned. No transform changes here,
// so the elements stand in their old places until PushQueueForward moves them. An empty reference
// at the front also gives null.
QueueElementBase* QueueControllerBase::GetFirstElement()
{
    if (_elementQueue.empty()) return nullptr;
    std::rotate(_elementQueue.begin(), _elementQueue.begin() + 1, _elementQueue.end());
    return _elementQueue.back().Get();
}

// Sends each shown element to the slot of its present index. Elements beyond the shown count are
// not moved.
void QueueControllerBase::PushQueueForward()
{
    const int shown = std::min(_elementCountToShow, static_cast<int>(_elementQueue.size()));
    if (shown <= 0) return;
    // Durations are divided by this, so the factor must be above zero.
    const float s = GetAttackSpeed();
    const QueueElementBase* last = _elementQueue[static_cast<std::size_t>(shown - 1)].Get();
    // The last shown slot can hold an element that is still hidden: with 5 elements and 3 shown, a
    // rotation brings the one at index 3 to index 2.
    const bool isLastElementActive = last && last->GetIsModelActive();
    for (int i = 0; i < shown; ++i)
        if (QueueElementBase* element = _elementQueue[static_cast<std::size_t>(i)].Get())
            element->MoveLocalTo(GetSlotPosition(i), SlotMoveDuration / s);
    _isPushingForward = true;
    // Kept for the lift, which starts later in Update and so runs at the pace of this push even if
    // the fire rate changes meanwhile.
    _pushTimeScale = s;
    HandleLastElementInQueue(isLastElementActive);
}

// Ends a push in one of two ways. A hidden last element is placed, shown small and grown to full
// size, with the update counted in game time; otherwise only a wait of the same length runs,
// counted in unscaled time.
void QueueControllerBase::HandleLastElementInQueue(bool isLastElementActive)
{
    const float s = GetAttackSpeed();
    const int shown = std::min(_elementCountToShow, static_cast<int>(_elementQueue.size()));
    // More than one shown element is needed because the neighbour is read at shown - 2.
    if (!isLastElementActive && shown > 1 && _elementQueue.size() > 1) {
        QueueElementBase* last = _elementQueue[static_cast<std::size_t>(shown - 1)].Get();
        const QueueElementBase* before = _elementQueue[static_cast<std::size_t>(shown - 2)].Get();
        if (last) {
            Vector3 slot = GetSlotPosition(shown - 1);
            // Slot positions have z 0, so the depth is taken from the neighbour, which may not be
            // at 0.
            if (before) slot.z = before->GetTransform().LocalPosition().z;
            engine::Transform& t = last->GetTransform();
            t.SetLocalPosition(slot);
            t.SetLocalScale(Vector3{LastSlotRevealScale, LastSlotRevealScale, LastSlotRevealScale});
            // Shown only after it is placed and shrunk, so it does not appear at its old place or
            // at full size.
            last->SetModelActive(true);
            last->ScaleTo(1.0f, LastSlotRevealDuration / s);
            ScheduleQueueUpdated(LastSlotRevealDuration / s, false);
            return;
        }
    }
    ScheduleQueueUpdated(LastSlotRevealDuration / s, true);
}

// Raises the elements to local y 0 one after another. With 4 elements at time scale 1 the gap is
// 0.225 / 4 = 0.05625 seconds, so the last one starts after about 0.17 seconds.
void QueueControllerBase::MoveAllElementsUp(float timeScale)
{
    if (_elementQueue.empty()) return;
    const float duration = LiftDuration / timeScale;
    const float gap = duration / static_cast<float>(_elementQueue.size());
    for (std::size_t i = 0; i < _elementQueue.size(); ++i)
        if (QueueElementBase* element = _elementQueue[i].Get())
            element->LiftLocalY(0.0f, duration, gap * static_cast<float>(i));
}

// Brings each element back to the y that GetSlotPosition gives for its index, staggered from front
// to back with the same gap as the lift.
void QueueControllerBase::MoveAllElementsDown(float timeScale)
{
    if (_elementQueue.empty()) return;
    const float duration = LiftDuration / timeScale;
    const float gap = duration / static_cast<float>(_elementQueue.size());
    for (std::size_t i = 0; i < _elementQueue.size(); ++i)
        if (QueueElementBase* element = _elementQueue[i].Get())
            element->SettleLocalY(-GetYOffsetsUntilIndex(static_cast<int>(i)), duration,
                                  LiftDuration + gap * static_cast<float>(i));
}

// Holds a single pending update. A new call overwrites the wait, so pushes that follow each other
// faster than the delay lead to one OnQueueUpdated, after the last of them.
void QueueControllerBase::ScheduleQueueUpdated(float seconds, bool isRealTime)
{
    _isQueueUpdatePending = true;
    _isQueueUpdateOnRealTime = isRealTime;
    _queueUpdateDelay = seconds;
}

void QueueControllerBase::Update()
{
    if (_isPushingForward) {
        const int shown = std::min(_elementCountToShow, static_cast<int>(_elementQueue.size()));
        bool isArrived = true;
        for (int i = 0; i < shown && isArrived; ++i) {
            const QueueElementBase* element = _elementQueue[static_cast<std::size_t>(i)].Get();
            // A missing element counts as arrived, so it cannot hold back the lift.
            isArrived = !element || !element->IsMoving();
        }
        if (isArrived) {
            // Cleared here so that the lift and settle start once per push, not on each following
            // frame.
            _isPushingForward = false;
            MoveAllElementsUp(_pushTimeScale);
            MoveAllElementsDown(_pushTimeScale);
        }
    }
    if (_isQueueUpdatePending) {
        _queueUpdateDelay -= _isQueueUpdateOnRealTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        if (_queueUpdateDelay <= 0.0f) {
            // Cleared before the hook runs, so an override that pushes the column again keeps its
            // newly scheduled wait.
            _isQueueUpdatePending = false;
            OnQueueUpdated();
        }
    }
}

// Adds the side offsets of elements 1 through index, including the element's own but not the front
// one's. With side offsets 1, 2, 3, index 2 gives 5 and index 0 gives 0. An index past the end
// stops at the last element.
float QueueControllerBase::GetXOffsetsUntilIndex(int index) const
{
    float sum = 0.0f;
    const int last = std::min(index, static_cast<int>(_elementQueue.size()) - 1);
    for (int i = 1; i <= last; ++i)
        if (const QueueElementBase* element = _elementQueue[static_cast<std::size_t>(i)].Get())
            sum += element->GetOffsets().sideOffset;
    return sum;
}

// Adds the down offsets of the elements before the index, without the element's own. With down
// offsets 1, 2, 3, index 2 gives 3.
float QueueControllerBase::GetYOffsetsUntilIndex(int index) const
{
    float sum = 0.0f;
    const int end = std::min(index, static_cast<int>(_elementQueue.size()));
    for (int i = 0; i < end; ++i)
        if (const QueueElementBase* element = _elementQueue[static_cast<std::size_t>(i)].Get())
            sum += element->GetOffsets().downOffset;
    return sum;
}

// Offsets belong to the elements, not to the slots, so a slot's position changes when elements
// with different offsets are rotated or replaced. Positive offsets lead towards negative x and y.
Vector3 QueueControllerBase::GetSlotPosition(int index) const
{
    return Vector3{-GetXOffsetsUntilIndex(index), -GetYOffsetsUntilIndex(index), 0.0f};
}

void QueueControllerBase::ReplaceElementAtIndex(QueueElementBase* newElement, int indexToReplace)
{
    // A rejected newElement is neither listed nor returned to the pool; it stays with the caller.
    if (!newElement || indexToReplace < 0 || indexToReplace >= static_cast<int>(_elementQueue.size())) {
        engine::Log::Warning("QueueController: no element to replace at index " + std::to_string(indexToReplace));
        return;
    }
    QueueElementBase* old = _elementQueue[static_cast<std::size_t>(indexToReplace)].Get();
    // Written before the slot is computed, because a slot's x includes the side offset of the
    // element that occupies it.
    _elementQueue[static_cast<std::size_t>(indexToReplace)] = newElement;
    // An element replaced by itself must not go to the pool while the list still holds it.
    if (old && old != newElement) ReturnElementToPool(old);
    newElement->GetTransform().SetParent(&ColumnParent(), false);
    newElement->GetTransform().SetLocalPosition(GetSlotPosition(indexToReplace));
    newElement->SetModelActive(true);
    newElement->SetRange(_attackRange);
    OnElementAdded(*newElement);
}

void QueueControllerBase::ReplaceElementInsideQueue(QueueElementBase* newElement, QueueElementBase* elementToReplace)
{
    int index = 0;
    if (TryGetIndexOfElement(elementToReplace, index)) ReplaceElementAtIndex(newElement, index);
}

// Acts only if the element still sits at the expected index, so an index remembered from before a
// rotation changes nothing.
void QueueControllerBase::ReplaceElements(QueueElementBase* newElement, QueueElementBase* elementToReplace,
                                          int indexToReplace)
{
    int index = 0;
    if (TryGetIndexOfElement(elementToReplace, index) && index == indexToReplace)
        ReplaceElementAtIndex(newElement, indexToReplace);
}

bool QueueControllerBase::TryGetIndexOfElement(const QueueElementBase* element, int& targetIndex) const
{
    for (std::size_t i = 0; i < _elementQueue.size(); ++i) {
        // The null test keeps a null argument from matching an empty reference in the list.
        if (element && _elementQueue[i] == element) {
            targetIndex = static_cast<int>(i);
            return true;
        }
    }
    targetIndex = -1;
    return false;
}

QueueElementBase* QueueControllerBase::GetWeakestElement() const
{
    QueueElementBase* weakest = nullptr;
    for (const auto& ref : _elementQueue) {
        QueueElementBase* element = ref.Get();
        if (element && (!weakest || element->GetLevel() < weakest->GetLevel())) weakest = element;
    }
    return weakest;
}

// Grows the list with level-1 elements: from 3 to 5 the loop runs for 3 and 4 and adds two. A
// lower count reduces the stored counts but removes no element from the list.
void QueueControllerBase::SetElementCount(int elementCount)
{
    const int oldCount = _elementCount;
    _elementCount = elementCount;
    _elementCountToShow = elementCount;
    for (int i = oldCount; i < elementCount; ++i) {
        QueueElementBase* element = SpawnElementOfCurrentLevel();
        if (!element) continue;
        _elementQueue.emplace_back(element);
        // Needs the element in the list already, since the slot's x counts its own side offset.
        element->GetTransform().SetLocalPosition(GetSlotPosition(static_cast<int>(_elementQueue.size()) - 1));
        element->SetRange(_attackRange);
        OnElementAdded(*element);
    }
}

void QueueControllerBase::IncreaseElementCount(int increaseAmount)
{
    SetElementCount(_elementCount + increaseAmount);
    // Level 1 is fixed here because SetElementCount grows the column with level-1 elements.
    engine::EventLog::Write("elements_added", {{"count", increaseAmount}, {"level", 1}});
}

// Grows the column with level-1 elements first, then replaces them at the end of the list. Going
// from 4 elements to 6, the replaced indices are 4 and 5. If a copy of the wanted level cannot be
// spawned, the level-1 element keeps its place. OnElementAdded runs for the level-1 element and
// again for its replacement.
void QueueControllerBase::SpawnNewElementsOfLevel(int elementCountToSpawn, int level)
{
    if (elementCountToSpawn <= 0) return;
    SetElementCount(_elementCount + elementCountToSpawn);
    for (int k = 0; k < elementCountToSpawn; ++k) {
        QueueElementBase* element = SpawnElementOfLevel(level);
        const int index = static_cast<int>(_elementQueue.size()) - elementCountToSpawn + k;
        if (element && index >= 0) ReplaceElementAtIndex(element, index);
    }
    engine::EventLog::Write("elements_added", {{"count", elementCountToSpawn}, {"level", level}});
}

void QueueControllerBase::SetAttackRange(float range)
{
    // Stored as well as passed on, so elements that join later get the same range.
    _attackRange = range;
    for (const auto& ref : _elementQueue)
        if (IAttackingElement* attacking = GetAttackingElement(ref.Get())) attacking->SetRange(range);
}

// With fire rate 2, weapon level 3 and 5 elements this is 2 x 1.11 x 1.10 = 2.442.
float QueueControllerBase::GetAttackSpeed() const
{
    return _attackSpeed * GetWeaponMultiplier() * GetAttackSpeedBonusFromSlots();
}

float QueueControllerBase::WeaponMultiplierOfLevel(int weaponLevel)
{
    return 1.0f + WeaponLevelMultiplier * static_cast<float>(weaponLevel - 1);
}

float QueueControllerBase::GetWeaponMultiplier() const
{
    return WeaponMultiplierOfLevel(GetWeaponModelLevel());
}

int QueueControllerBase::GetWeaponModelLevel() const
{
    const Runner::LevelExperienceController* experience =
        ZephonUtils::SceneInstance<Runner::LevelExperienceController>::Find();
    return experience ? experience->GetLevel() : 1;
}

float QueueControllerBase::GetAttackSpeedBonusFromSlots() const
{
    // Hidden elements count too. Without the lower bound a column of one would be slowed to a
    // factor of 0.9.
    const int extra = std::max(static_cast<int>(_elementQueue.size()) - 3, 0);
    return 1.0f + AttackSpeedFromSlotMultiplier * static_cast<float>(extra);
}

IAttackingElement* QueueControllerBase::GetAttackingElement(QueueElementBase* queueElement) const
{
    // A null element stays null through the conversion, which SetAttackRange relies on to skip
    // empty references.
    return queueElement;
}

// Leaves the list alone, so the caller has to clear or overwrite the entry that refers to the
// element.
void QueueControllerBase::ReturnElementToPool(QueueElementBase* element)
{
    if (!element) return;
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject& object = element->GetGameObject();
    // Done even without a pool, so the element is taken out of play and its motions stop either
    // way.
    object.SetActive(false);
    if (!pool) return;
    object.GetTransform().SetParent(&pool->GetTransform());
    pool->ReturnToPool(element->GetElementTag(), object);
}

} // namespace Talvex::Shooting
