// The bush's presentation: a health bar shown from the first hit, damage numbers, leaf bursts from the pool, and the
// bush model switched off when it dies. The damage numbers are the damage view's (spawned at
// _floatingTextSpawnPos); the leaf bursts appear at _leafVFXSpawnPos.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "game/damage/DamageableViewBase.h"

namespace engine {
class Transform;
}

namespace Talvex::Wildlife {

class BushController;

class BushView : public Level::DamageableViewBase
{
public:
    static constexpr const char* LeafExplosionTag = "LeafExplosion";
    static constexpr const char* LeafExplosionBigTag = "LeafExplosionBig";
    static constexpr float LeafExplosionSeconds = 0.5f;

    // Scene data. The damage-number template is the base view's (SetTakeHitVFX).
    engine::Ref<engine::Slider> _healthBar;
    engine::Ref<engine::Transform> _leafVFXSpawnPos;
    engine::Ref<engine::Transform> _floatingTextSpawnPos;
    engine::Ref<engine::GameObject> _bushModel;

    void UpdateVisuals() override;
    void OnTookDamage(float damageToPresent) override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDied();
    void SetHealthBarActive(bool isActive);
    void SpawnLeaves(const char* tag);

    engine::Ref<BushController> _bushController;
    engine::Subscription _tookDamage;
    engine::Subscription _died;
};

} // namespace Talvex::Wildlife
