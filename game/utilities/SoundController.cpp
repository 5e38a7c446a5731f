/*
 * Serves each sound with the first idle player in its list and adds another only when none is
 * idle. Play looks a clip up by name and hands it to PlayAudio, which sets loop, clip, volume and
 * pitch afresh each time because a reused player still holds those of its last sound.
 */
#include "game/utilities/SoundController.h"

#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>

namespace Talvex::Utilities {

void SoundController::Awake()
{
    // Throws when another instance is already live, so a duplicate gets no player here.
    Singleton::Awake();
    // The controller's own object carries the first player; one is added when the scene data forgot it.
    auto* own = GetComponent<engine::AudioSource>();
    if (!own) own = &GetGameObject().AddComponent<engine::AudioSource>();
    _audioSources.emplace_back(own);
}

void SoundController::SetIsOn(bool isOn)
{
    _isOn = isOn;
    if (isOn) return;
    for (const auto& ref : _audioSources)
        if (engine::AudioSource* player = ref.Get()) player->Stop();
}

float SoundController::PitchForLevel(int level)
{
    // Level 13 gives 12 steps and a pitch of 2.0; level 0 counts as level 1 and gives 1.0. Levels
    // above 25 stay at 24 steps, which is 4.0 before the MaxPitch cap.
    const int steps = std::clamp(level, 1, 25) - 1;
    return std::min(std::pow(2.0f, float(steps) / 12.0f), engine::AudioSource::MaxPitch);
}

void SoundController::Play(std::string_view name, float volume, float pitch)
{
    if (!_isOn) return;
    const engine::SoundBank* bank = engine::SoundBank::Find();
    if (engine::AudioClipPtr clip = bank ? bank->Find(name) : nullptr) PlayAudio(clip, volume, false, pitch);
}

void SoundController::PlayAudio(const engine::AudioClipPtr& audio, float volume, bool loop, float pitch)
{
    if (!_isOn || !audio) return;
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
    const engine::SoundBank* bank = engine::SoundBank::Find();
    player->SetClip(bank ? bank->Resolve(audio) : audio);
    player->SetVolume(volume);
    player->SetPitch(pitch);
    player->Play();
}

} // namespace Talvex::Utilities
