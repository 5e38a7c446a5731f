// The mixer: the audio device that audio sources play on. Play and Stop arrive on the game thread; Render runs on the
// audio thread (or a test's loop) and mixes every voice into interleaved int16 stereo at 48 kHz, in blocks of
// BlockFrames, without heap allocation: voices live in a fixed array, and a finished voice keeps its clip until the
// game thread reuses the slot, so no clip is ever freed on the audio thread.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace engine {

class Mixer final : public AudioDevice
{
public:
    static constexpr int SampleRate = AudioClip::SampleRate;
    static constexpr int Channels = 2;
    static constexpr int BlockFrames = 512;
    static constexpr int MaxVoices = 32;
    // A few full-level sounds at once stay below clipping; a louder sum is clamped, never wrapped.
    static constexpr float DefaultMasterLevel = 0.5f;

    Mixer();

    void OnPlay(AudioSource& source) override;
    void OnStop(AudioSource& source) override;
    const char* Name() const override { return "mixer"; }

    void SetMasterLevel(float level);
    float MasterLevel() const;
    // Voices that still sound (a test's and a status line's view).
    int ActiveVoiceCount() const;

    // Fills frames × Channels samples. Any frame count; mixed BlockFrames at a time, the lock held per block only.
    void Render(std::int16_t* out, int frames);

private:
    struct Voice
    {
        AudioClipPtr clip;
        std::uint64_t sourceId = 0;
        double position = 0.0;
        float step = 1.0f;
        float volume = 1.0f;
        bool loop = false;
        bool active = false;
    };

    void MixBlock(std::int16_t* out, int frames);

    mutable std::mutex _mutex;
    std::array<Voice, MaxVoices> _voices;
    std::array<float, BlockFrames> _block{};
    float _masterLevel = DefaultMasterLevel;
};

} // namespace engine
