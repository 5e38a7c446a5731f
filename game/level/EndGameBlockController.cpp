/*
 * Builds the wall's blocks once in Awake and routes bullet hits to them. Health comes from the
 * list for the saved podium level, and a map keyed by world position owns the block objects. While
 * enabled, the wall listens for bullet hits, finds the block at the reported position and passes
 * the power on; when the level is disposed it stops the endless coin tweens.
 */
#include "game/level/EndGameBlockController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelView.h"
#include "game/persistence/PlayerData.h"
#include "game/shooting/PlayerDamagingProjectile.h"
#include "game/signals/LevelEvents.h"
#include "game/utilities/SoundController.h"

namespace Talvex::Level {

namespace {
// The scene arrays may be shorter than the block list; a block past their end gets null and goes
// without that part.
template <class T> T* At(const std::vector<engine::Ref<T>>& list, std::size_t i)
{
    return i < list.size() ? list[i].Get() : nullptr;
}
} // namespace

void EndGameBlockController::Awake()
{
    _currentLevelHealthList = _environmentHealthLists.GetCurrentList(Persistence::PlayerData::Instance().PodiumLevel());
    if (_currentLevelHealthList.size() < _endGameBlocks.size())
        engine::Log::Warning("EndGameBlockController: " + std::to_string(_endGameBlocks.size()) + " blocks but " +
                             std::to_string(_currentLevelHealthList.size()) + " health values; the rest get 0");
    for (std::size_t i = 0; i < _endGameBlocks.size(); ++i) {
        engine::GameObject* block = _endGameBlocks[i].Get();
        if (!block) continue;
        const int health = i < _currentLevelHealthList.size() ? _currentLevelHealthList[i] : 0;
        // The position is read here once, so a block moved later would no longer be found. If two
        // blocks share a position, the first keeps the entry and the second gets no behaviour.
        _blockPositionsDict.try_emplace(block->GetTransform().Position(), *block, health, At(_healthTexts, i),
                                        _takeHitVFX, At(_models, i), At(coinModels, i));
    }
}

void EndGameBlockController::OnEnable()
{
    _disposing = Signals::LevelEvents::Disposing.Subscribe([this] { StopCoinAnimations(); });
    _bulletHitBlock = Shooting::PlayerDamagingProjectile::CollidedWithBlock.Subscribe(
        [this](engine::Vector3 position, float power) { ParticleBulletController_OnBulletHitBlock(position, power); });
}

void EndGameBlockController::OnDisable()
{
    _disposing.Reset();
    _bulletHitBlock.Reset();
}

EndGameBlockBehaviour* EndGameBlockController::BlockAt(engine::Vector3 position)
{
    // Compares exact floats with no tolerance: a hit at x 1.001 misses a block at x 1.
    const auto it = _blockPositionsDict.find(position);
    return it == _blockPositionsDict.end() ? nullptr : &it->second;
}

void EndGameBlockController::ParticleBulletController_OnBulletHitBlock(engine::Vector3 blockPosition,
                                                                       float incomingPower)
{
    EndGameBlockBehaviour* block = BlockAt(blockPosition);
    if (!block) return; // another wall's block, or a stray tag
    block->TakeDamage(incomingPower);
    if (_hitAudio)
        if (auto* sound = Utilities::SoundController::instance()) sound->PlayAudio(_hitAudio, 1.0f, false);
}

void EndGameBlockController::StopCoinAnimations()
{
    for (auto& [position, block] : _blockPositionsDict)
        block.StopCoinAnimation();
}

} // namespace Talvex::Level
