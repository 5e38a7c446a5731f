// The runner's column of shooter elements: built from the board's assembled levels when the run starts, laid out
// under its anchor, rotated after every shot (the element that fired goes to the back) and grown by section gates.
// Elements come from and go back to the object pool under "QueueBulletLevel_" + level. Every column animation runs
// with the attack-speed factor; the animations are the elements' own motions, so a shot allocates nothing here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/shooting/QueueElementBase.h"

#include <string>
#include <vector>

namespace Talvex::Shooting {

class IAttackingElement;

class QueueControllerBase : public engine::Behaviour
{
public:
    static constexpr float WeaponLevelMultiplier = 0.055f;
    static constexpr float AttackSpeedFromSlotMultiplier = 0.05f;
    // Longest column the controller preallocates for; a longer one still works.
    static constexpr std::size_t ReservedElementCount = 64;

    static std::string ElementTagOfLevel(int level);

    // Scene data: the column's anchor; elements are placed in its local space.
    void SetParentTransform(engine::Transform* parentTransform) { _parentTransform = parentTransform; }
    engine::Transform* GetParentTransform() const { return _parentTransform.Get(); }

    // A copy of "QueueBulletLevel_" + level under the anchor at local zero, at scale 1 with its model shown; its level
    // stays the template's.
    QueueElementBase* SpawnElementOfLevel(int level);
    // A level-1 copy with its level set to 1.
    QueueElementBase* SpawnElementOfCurrentLevel();
    // The run's column: one hidden element per level, in order, then laid out. Replaces no existing column.
    void SpawnElementsWithLevels(const std::vector<int>& levels);
    // Reads the board's assembled levels and builds the column from them.
    void SpawnInitialElementSet();
    void InitializeQueue();

    // Moves the element at index 0 to the back and returns it; null for an empty column.
    QueueElementBase* GetFirstElement();
    void PushQueueForward();
    void HandleLastElementInQueue(bool isLastElementActive);
    void MoveAllElementsUp(float timeScale);
    void MoveAllElementsDown(float timeScale);

    float GetXOffsetsUntilIndex(int index) const;
    float GetYOffsetsUntilIndex(int index) const;
    engine::Vector3 GetSlotPosition(int index) const;

    void ReplaceElementAtIndex(QueueElementBase* newElement, int indexToReplace);
    void ReplaceElementInsideQueue(QueueElementBase* newElement, QueueElementBase* elementToReplace);
    void ReplaceElements(QueueElementBase* newElement, QueueElementBase* elementToReplace, int indexToReplace);
    bool TryGetIndexOfElement(const QueueElementBase* element, int& targetIndex) const;
    // The lowest level; the first of equals; null for an empty column.
    QueueElementBase* GetWeakestElement() const;

    void SetElementCount(int elementCount);
    void IncreaseElementCount(int increaseAmount);
    // A section gate's grant: the column grows by the count and the new elements are of the level.
    void SpawnNewElementsOfLevel(int elementCountToSpawn, int level);

    void SetAttackSpeed(float attackSpeed) { _attackSpeed = attackSpeed; }
    void SetAttackRange(float range);
    // The factor every column animation runs with: fire rate x weapon multiplier x slot bonus.
    float GetAttackSpeed() const;
    float GetRawAttackSpeed() const { return _attackSpeed; }
    float GetAttackRange() const { return _attackRange; }
    // 1 + 0.055 x (weapon level - 1); weapon level 1 without a level controller in the scene.
    float GetWeaponMultiplier() const;
    static float WeaponMultiplierOfLevel(int weaponLevel);
    // 1 + 0.05 x max(elements - 3, 0).
    float GetAttackSpeedBonusFromSlots() const;
    int GetWeaponModelLevel() const;

    IAttackingElement* GetAttackingElement(QueueElementBase* queueElement) const;
    void ReturnElementToPool(QueueElementBase* element);

    std::size_t ElementCount() const { return _elementQueue.size(); }
    QueueElementBase* ElementAt(std::size_t index) const { return _elementQueue[index].Get(); }
    int GetElementCountToShow() const { return _elementCountToShow; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    virtual void OnQueueUpdated() {}
    // A new element joined the column (run start, growth or replacement).
    virtual void OnElementAdded(QueueElementBase& element) { static_cast<void>(element); }

    std::vector<engine::Ref<QueueElementBase>> _elementQueue;
    engine::Ref<engine::Transform> _parentTransform;
    int _elementCount = 1;
    int _elementCountToShow = 3;
    float _attackSpeed = 1.0f;
    float _attackRange = 5.0f;

private:
    // The anchor, or the controller's own object when the scene gave none.
    engine::Transform& ColumnParent();
    void ScheduleQueueUpdated(float seconds, bool isRealTime);
    void OnGameStarted();

    engine::Subscription _gameStarted;
    // The slot moves of the last push run; the lift follows once all have arrived.
    bool _isPushingForward = false;
    float _pushTimeScale = 1.0f;
    bool _isQueueUpdatePending = false;
    bool _isQueueUpdateOnRealTime = false;
    float _queueUpdateDelay = 0.0f;
};

} // namespace Talvex::Shooting
