// An audio player on an object ("voice"): clip, volume, pitch, loop and play. Playback runs on real time, so a voice
// is playing for its clip's length (over its pitch) after Play, forever when looping, until stopped; the device mixes
// what plays. Volume and pitch are taken when Play is called.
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
    // A playback rate: 2 is an octave up and half as long. Clamped to [MinPitch, MaxPitch].
    static constexpr float MinPitch = 0.25f;
    static constexpr float MaxPitch = 4.0f;
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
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
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playing = false;
    double _startedAt = 0.0;
};

} // namespace engine
