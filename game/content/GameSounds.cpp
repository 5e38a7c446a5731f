/*
 * Plays a named sound for each event it listens to. Awake keeps one subscription per event in a
 * member, and the handlers capture nothing: they look up the sound controller when the event
 * fires, so it need not exist before this component.
 */
#include "game/content/GameSounds.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include "game/merge/MergeAnimator.h"
#include "game/merge/model/UpgradeContainer.h"
#include "game/shooting/PlayerDamagingProjectile.h"
#include "game/shooting/ShotTally.h"
#include "game/signals/PlayerEvents.h"
#include "game/signals/RunEvents.h"
#include "game/utilities/SoundController.h"

namespace Talvex::Content {

namespace {
void PlaySound(const char* name)
{
    // Without a sound controller the request is dropped quietly.
    if (auto* sound = Utilities::SoundController::instance()) sound->Play(name);
}
} // namespace

void GameSounds::Awake()
{
    _merged = Merge::MergeAnimator::MergeComplete.Subscribe([] { PlaySound(Merge); });
    _upgraded = Merge::UpgradeContainer::UpgradedStat.Subscribe([](Merge::UpgradeType) { PlaySound(Purchase); });
    _buttonClicked = engine::Button::AnyClicked().Subscribe([](engine::Button&) { PlaySound(ButtonTick); });
    _gameEnded = Signals::RunEvents::GameEnded.Subscribe([](bool isSuccess) { PlaySound(isSuccess ? Win : Lose); });
    // This event belongs to an engine system, so an engine must be current when Awake runs. The
    // handler bypasses PlaySound because it also passes a pitch worked out from the level.
    _shot = engine::Engine::Current().GetSystem<Shooting::ShotTally>().Shot.Subscribe([](int level) {
        if (auto* sound = Utilities::SoundController::instance())
            sound->Play(Shot, 1.0f, Utilities::SoundController::PitchForLevel(level));
    });
    _gatePassed = Signals::PlayerEvents::PlayerReceivedStatChange.Subscribe(
        [](bool isPositive, const std::string&) { PlaySound(isPositive ? GateGood : GateBad); });
    _blockHit = Shooting::PlayerDamagingProjectile::CollidedWithBlock.Subscribe(
        [](engine::Vector3, float) { PlaySound(BlockHit); });
}

} // namespace Talvex::Content
