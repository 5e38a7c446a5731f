// The column whose elements fire by themselves, one after the other: the first element attacks, shrinks away when
// its cycle completes, and the column moves up; when the column has settled the next element attacks, as long as
// the attack mode is on. Elements must be AutoShootingQueueElements.
#pragma once

#include "engine/core/Event.h"
#include "game/shooting/QueueControllerBase.h"

#include <vector>

namespace Talvex::Shooting {

class AutoShootingQueueElement;

class AutomaticQueueController : public QueueControllerBase
{
public:
    static constexpr float ShrinkScale = 0.2f;
    static constexpr float ShrinkDuration = 0.4f;

    void AttackWithFirstElement();
    void ContinueAnimation(AutoShootingQueueElement& finishedElement);
    void SetIsAttackModeActive(bool isActive) { _isAttackModeActive = isActive; }
    bool GetIsAttackModeActive() const { return _isAttackModeActive; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnQueueUpdated() override;
    void OnElementAdded(QueueElementBase& element) override;

private:
    bool _isAttackModeActive = false;
    // The element whose cycle the column waits for, and the one shrinking away before the column moves.
    engine::Ref<AutoShootingQueueElement> _attackingElement;
    engine::Ref<AutoShootingQueueElement> _shrinkingElement;
    // One standing subscription per element that ever joined the column (no subscription per shot).
    std::vector<engine::Subscription> _cycleSubscriptions;
    std::vector<engine::ObjectHandle> _subscribedElements;
};

} // namespace Talvex::Shooting
