// An audio player on an object ("voice"): clip, volume, loop and play. Playback runs on real time, so a voice is
// playing for its clip's length after Play (forever when looping) until stopped; the device mixes what plays.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Behaviour
{
public:
    const AudioClipPtr& Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds since Play, on real time.
    double PlaybackTime() const;

private:
    void OnDisable() override { Stop(); }

    AudioClipPtr _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playing = false;
    double _startedAt = 0.0;
};

} // namespace engine
