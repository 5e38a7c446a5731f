// The animal's presentation: health bar and weight label ("12 lbs") on a world-space UI that keeps a fixed
// orientation, the scared badge, the animator's flags, and the "Single Hit!" warning. Follows its animal's events
// while enabled.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/damage/DamageableViewBase.h"

#include <string>

namespace engine {
class Transform;
}

namespace Talvex::Wildlife {

class BaseAnimalController;

class AnimalView : public Level::DamageableViewBase
{
public:
    static constexpr const char* SingleHitMessage = "Single Hit!";
    static constexpr float ScaredBadgeSeconds = 1.5f;
    static constexpr float BadgeAnimSeconds = 0.5f;
    static constexpr float BadgeSmallScale = 0.1f;

    // Scene data.
    engine::Ref<BaseAnimalController> _targetAnimal;
    engine::Ref<engine::Transform> _animalUI;
    engine::Ref<engine::Transform> _singleHitVFXSpawnPos;
    engine::Ref<engine::GameObject> _visuals;
    engine::Ref<engine::GameObject> _scaredUI;
    engine::Ref<engine::Animator> _animalAnimator;
    engine::Ref<engine::Image> _healthBar;
    engine::Ref<engine::Text> _weightText;
    // A floating-text template; the texts and model labels of the spawned copy show the message.
    std::string _warningVFX;
    engine::Color _singleHitTextColor{1.0f, 0.85f, 0.1f, 1.0f};
    // Configured, not used by any behaviour.
    engine::Color _expTextColor = engine::Color::White();

    void UpdateVisuals() override;
    void ShowScaredUI();
    void HideScaredUI();

protected:
    void Start() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnScared();
    void OnPatrol();
    void OnEscaped();
    void OnDied();
    void OnSingleHitDied();
    void SetBool(const char* name, bool value);
    engine::Routine HideScaredUIAfterDelay();

    engine::Vector3 _scaredUIOriginalScale = engine::Vector3::One();
    engine::Subscription _scared;
    engine::Subscription _patrol;
    engine::Subscription _escaped;
    engine::Subscription _healthChanged;
    engine::Subscription _died;
    engine::Subscription _singleHitDied;
    engine::Subscription _tookDamage;
};

} // namespace Talvex::Wildlife
