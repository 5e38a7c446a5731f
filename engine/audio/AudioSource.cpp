/*
 * Tracks a source's playback against the real-time clock and reports starts and stops to the
 * engine's current device. Nothing clears the playing flag when a clip runs out: IsPlaying works
 * that out from the time since Play, and a later Stop still reaches the device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineLocal.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

namespace {
// The null device keeps no state, so one serves every engine.
AudioDevice g_nullDevice;

struct InstalledDevice
{
    AudioDevice* device = nullptr;
};
} // namespace

AudioDevice& AudioDevice::Current()
{
    const InstalledDevice* installed = EngineLocal<InstalledDevice>::Find();
    return installed && installed->device ? *installed->device : g_nullDevice;
}

void AudioDevice::SetCurrent(AudioDevice* device)
{
    EngineLocal<InstalledDevice>::Get().device = device;
}

void AudioSource::SetVolume(float volume)
{
    _volume = Mathf::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch)
{
    // NaN and infinities fall back to the normal rate, as clamping would not reliably remove a
    // NaN.
    _pitch = std::isfinite(pitch) ? Mathf::Clamp(pitch, MinPitch, MaxPitch) : 1.0f;
}

void AudioSource::Play()
{
    if (!_clip) return;
    _playing = true;
    _startedAt = Time::RealtimeSinceStartup();
    AudioDevice::Current().OnPlay(*this);
}

void AudioSource::Stop()
{
    if (!_playing) return;
    _playing = false;
    AudioDevice::Current().OnStop(*this);
}

double AudioSource::PlaybackTime() const
{
    return _playing ? Time::RealtimeSinceStartup() - _startedAt : 0.0;
}

bool AudioSource::IsPlaying() const
{
    if (!_playing || !_clip) return false;
    if (_loop) return true;
    // A 2 second clip at pitch 2 lasts 1 second: after 0.9 seconds 1.8 is still below 2.
    return PlaybackTime() * double(_pitch) < double(_clip->Length());
}

} // namespace engine
