/*
 * Turns a bush's damage and death events into a health bar, leaf bursts and a hidden model. The
 * bush is looked up once in Awake, and the subscriptions last only while the view is enabled, so
 * switching it off and on does not handle an event twice.
 */
#include "game/wildlife/BushView.h"

#include "engine/core/Transform.h"
#include "game/shooting/VFXSpawner.h"
#include "game/wildlife/BushController.h"

namespace Talvex::Wildlife {

void BushView::Awake()
{
    _bushController = GetComponent<BushController>();
    if (_floatingTextSpawnPos) SetVfxSpawnPos(_floatingTextSpawnPos.Get());
    SetHealthBarActive(false);
}

void BushView::OnEnable()
{
    BushController* bush = _bushController.Get();
    if (!bush) return;
    _tookDamage = bush->TookDamage.Subscribe([this](float damage) { OnTookDamage(damage); });
    _died = bush->Died.Subscribe([this] { OnDied(); });
}

void BushView::OnDisable()
{
    _tookDamage.Reset();
    _died.Reset();
}

void BushView::UpdateVisuals()
{
    const BushController* bush = _bushController.Get();
    engine::Slider* bar = _healthBar.Get();
    if (bush && bar) bar->SetValueWithoutNotify(bush->GetHealthPercentage());
}

void BushView::OnTookDamage(float damageToPresent)
{
    SetHealthBarActive(true);
    DamageableViewBase::OnTookDamage(damageToPresent);
    SpawnLeaves(LeafExplosionTag);
}

void BushView::OnDied()
{
    // BushController reports a fatal hit before it calls Die, so this hides the bar which that hit
    // has just shown.
    SetHealthBarActive(false);
    if (engine::GameObject* model = _bushModel.Get()) model->SetActive(false);
    SpawnLeaves(LeafExplosionBigTag);
}

void BushView::SetHealthBarActive(bool isActive)
{
    if (engine::Slider* bar = _healthBar.Get()) bar->GetGameObject().SetActive(isActive);
}

void BushView::SpawnLeaves(const char* tag)
{
    // Without a configured spawn point the leaves burst at the view's own transform.
    const engine::Transform* at = _leafVFXSpawnPos ? _leafVFXSpawnPos.Get() : &GetTransform();
    Shooting::VFXSpawner::SpawnVFX(tag, *at, engine::Quaternion::Identity(), LeafExplosionSeconds);
}

} // namespace Talvex::Wildlife
