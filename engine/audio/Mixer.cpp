/*
 * Mixes up to MaxVoices clips into 16-bit stereo. OnPlay copies a source's clip and settings into
 * a slot, and Render reads the slots under the same mutex, so a later change to the source is not
 * heard until it plays again. A slot becomes free when OnStop clears it or when MixBlock reaches
 * the end of a clip that does not loop.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer() = default;

void Mixer::OnPlay(AudioSource& source)
{
    const AudioClipPtr& clip = source.Clip();
    if (!clip || clip->Samples().empty()) return; // a clip without samples sounds as silence
    std::lock_guard lock(_mutex);
    // The source's own voice restarts; else a free slot; else the voice furthest through its clip is cut.
    Voice* slot = nullptr;
    for (Voice& voice : _voices)
        if (voice.active && voice.sourceId == source.InstanceId()) slot = &voice;
    for (Voice& voice : _voices)
        if (!slot && !voice.active) slot = &voice;
    if (!slot) {
        slot = &_voices[0];
        // Compares the fraction played, not the position: 30000 of 48000 samples (0.63) is cut
        // before 40000 of 96000 (0.42). Empty clips were turned away above, so no size here is 0.
        for (Voice& voice : _voices)
            if (voice.position / double(voice.clip->Samples().size()) >
                slot->position / double(slot->clip->Samples().size()))
                slot = &voice;
    }
    slot->clip = clip; // the previous clip, if any, is released here on the game thread
    slot->sourceId = source.InstanceId();
    slot->position = 0.0;
    slot->step = source.Pitch();
    slot->volume = source.Volume();
    slot->loop = source.Loop();
    slot->active = true;
}

void Mixer::OnStop(AudioSource& source)
{
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices)
        if (voice.active && voice.sourceId == source.InstanceId()) voice.active = false;
}

void Mixer::SetMasterLevel(float level)
{
    std::lock_guard lock(_mutex);
    _masterLevel = std::clamp(level, 0.0f, 1.0f);
}

float Mixer::MasterLevel() const
{
    std::lock_guard lock(_mutex);
    return _masterLevel;
}

int Mixer::ActiveVoiceCount() const
{
    std::lock_guard lock(_mutex);
    return int(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::Render(std::int16_t* out, int frames)
{
    while (frames > 0) {
        // 1200 frames are mixed as 512, 512 and 176. MixBlock must not get more than BlockFrames,
        // the size of its buffer, and releasing the lock between blocks lets the game thread in.
        const int n = std::min(frames, BlockFrames);
        {
            std::lock_guard lock(_mutex);
            MixBlock(out, n);
        }
        out += n * Channels;
        frames -= n;
    }
}

void Mixer::MixBlock(std::int16_t* out, int frames)
{
    std::fill(_block.begin(), _block.begin() + frames, 0.0f);
    for (Voice& voice : _voices) {
        if (!voice.active) continue;
        const std::vector<float>& samples = voice.clip->Samples();
        const double length = double(samples.size());
        const float gain = voice.volume * _masterLevel;
        for (int i = 0; i < frames; ++i) {
            if (voice.position >= length) {
                if (!voice.loop) {
                    voice.active = false;
                    break;
                }
                // Subtracting the length instead of setting 0 keeps the overshoot, so a loop does
                // not drift: 48000.5 in a clip of 48000 continues at 0.5.
                voice.position -= length;
            }
            // Linear interpolation between neighbours: pitch steps land between samples.
            const std::size_t index = std::size_t(voice.position);
            const float frac = float(voice.position - double(index));
            const float a = samples[index];
            // The last sample blends towards the first one when looping, which avoids a step at
            // the seam, and towards silence otherwise.
            const float b = index + 1 < samples.size() ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
            _block[std::size_t(i)] += gain * (a + (b - a) * frac);
            voice.position += double(voice.step);
        }
    }
    for (int i = 0; i < frames; ++i) {
        // Clamped before the conversion, because a sum such as 1.5 would not fit in 16 bits; it
        // becomes 32767.
        const float value = std::clamp(_block[std::size_t(i)], -1.0f, 1.0f);
        const auto sample = std::int16_t(std::lrint(value * 32767.0f));
        out[i * Channels] = sample;
        out[i * Channels + 1] = sample;
    }
}

} // namespace engine
