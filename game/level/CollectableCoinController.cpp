/*
 * Turns the runner's touch into currency, a log entry and an effect, then switches the coin off.
 * The level's completion switches it off too, but pays nothing.
 */
#include "game/level/CollectableCoinController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/EventLog.h"
#include "game/persistence/PlayerData.h"
#include "game/shooting/VFXSpawner.h"
#include "game/signals/LevelEvents.h"

namespace Talvex::Level {

void CollectableCoinController::OnEnable()
{
    _levelCompleted = Signals::LevelEvents::Completed.Subscribe([this](bool) { GetGameObject().SetActive(false); });
}

void CollectableCoinController::OnDisable()
{
    _levelCompleted.Reset();
}

void CollectableCoinController::OnTriggerEnter(engine::Collider& other)
{
    if (other.CompareTag("Player")) Collect();
}

void CollectableCoinController::Collect()
{
    Persistence::PlayerData::Instance().EarnCurrency(CoinValue);
    engine::EventLog::Write("coins_earned", {{"amount", CoinValue}, {"reason", "coin_pickup"}});
    // Without a spawn point the effect appears at the coin itself.
    const engine::Transform& at = _vfxSpawnPosition ? *_vfxSpawnPosition.Get() : GetTransform();
    Shooting::VFXSpawner::SpawnVFX(CollectFxTag, at, engine::Quaternion::Identity(), _collectVFXDuration);
    // Comes last: the steps above still read the coin's transform, and disabling it drops the
    // level subscription.
    GetGameObject().SetActive(false);
}

} // namespace Talvex::Level
