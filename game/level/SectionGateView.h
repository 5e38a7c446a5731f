// The look of a section gate: slot and bullet progress bars with their current and next effects, the bullet icon of
// the granted level, hit effects at the points bullets touched, and the middle shown only while the gate can be
// passed. Bars are objects whose fill child is scaled along x; texts are model labels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ModelView;
class Transform;
} // namespace engine

namespace Talvex::Level {

class SectionGate;

class SectionGateView : public engine::Behaviour
{
public:
    static constexpr const char* HitVfxTag = "GateHitVFX";
    static constexpr float HitVfxSeconds = 1.0f;

    // Scene data, set before the view is enabled.
    engine::Ref<engine::Transform> _slotPB;
    engine::Ref<engine::ModelView> _currentSlotEffectText;
    engine::Ref<engine::ModelView> _nextSlotEffectText;
    engine::Ref<engine::ModelView> _slotEffectMidText;
    engine::Ref<engine::Transform> _bulletPB;
    engine::Ref<engine::Transform> _bulletIcon;
    engine::Ref<engine::ModelView> _currentBulletEffectText;
    engine::Ref<engine::ModelView> _nextBulletEffectText;
    engine::Ref<engine::ModelView> _gateMiddle;
    engine::Color _activeMaterial{0.25f, 0.6f, 1.0f, 1.0f};
    engine::Color _inactiveMaterial{0.5f, 0.5f, 0.5f, 1.0f};
    std::string _damageTextTemplate;
    std::vector<engine::Ref<engine::GameObject>> _middleElements;
    engine::Vector3 _offsetVFX{0.0f, -0.5f, 0.0f};

    void UpdateVisuals();
    void SetMiddleActive(bool isActive);
    bool IsMiddleActive() const { return _isMiddleActive; }
    float SlotBarValue() const { return _slotBarValue; }
    float BulletBarValue() const { return _bulletBarValue; }
    int ShownBulletIconLevel() const { return _iconLevel; }

private:
    void Start() override;
    void OnDestroy() override;
    void UpdateSlotTexts();
    void UpdateBulletTexts();
    void UpdateSlotBar();
    void UpdateBulletBar();
    void UpdateBulletIcon();
    void OnCollisionPoint(engine::Vector3 point, float damage);

    engine::Ref<SectionGate> _sectionGate;
    engine::Ref<engine::GameObject> _iconModel;
    int _iconLevel = 0;
    float _slotBarValue = 0.0f;
    float _bulletBarValue = 0.0f;
    bool _isMiddleActive = false;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace Talvex::Level
