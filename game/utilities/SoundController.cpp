#include "game/utilities/SoundController.h"

namespace Talvex::Utilities {

void SoundController::Awake()
{
    Singleton::Awake();
    // The controller's own object carries the first player; one is added when the scene data forgot it.
    auto* own = GetComponent<engine::AudioSource>();
    if (!own) own = &GetGameObject().AddComponent<engine::AudioSource>();
    _audioSources.emplace_back(own);
}

void SoundController::PlayAudio(const engine::AudioClipPtr& audio, float volume, bool loop)
{
    if (!_isOn) return;
    engine::AudioSource* player = nullptr;
    for (const auto& ref : _audioSources) {
        engine::AudioSource* candidate = ref.Get();
        if (candidate && !candidate->IsPlaying()) {
            player = candidate;
            break;
        }
    }
    if (!player) {
        player = &GetGameObject().AddComponent<engine::AudioSource>();
        _audioSources.emplace_back(player);
    }
    player->SetLoop(loop);
    player->SetClip(audio);
    player->SetVolume(volume);
    player->Play();
}

} // namespace Talvex::Utilities
