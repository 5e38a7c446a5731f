// Plays short clips on a growing set of audio players on its own object, with a global on/off switch. Players are
// never removed: the set grows to the largest number of sounds that played at once. A clip named without samples
// plays as the sound bank's clip of that name; switching off silences what plays at once.
#pragma once

#include "engine/audio/AudioSource.h"
#include "game/utilities/Singleton.h"

#include <string_view>
#include <vector>

namespace Talvex::Utilities {

class SoundController : public ZephonUtils::Singleton<SoundController>
{
public:
    // Dropped (not queued) while sound is off.
    void PlayAudio(const engine::AudioClipPtr& audio, float volume, bool loop = false, float pitch = 1.0f);
    // The sound bank's clip of that name; a name the bank lacks plays nothing.
    void Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
    void SetIsOn(bool isOn);
    // The pitch of a sound that rises with a level (the shot with its bullet level): a semitone per level above 1.
    static float PitchForLevel(int level);
    bool IsOn() const { return _isOn; }
    std::size_t AudioSourceCount() const { return _audioSources.size(); }
    engine::AudioSource* AudioSourceAt(std::size_t index) const { return _audioSources.at(index).Get(); }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::AudioSource>> _audioSources;
    bool _isOn = true;
};

} // namespace Talvex::Utilities
