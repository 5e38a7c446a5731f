#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
AudioDevice g_nullDevice;
AudioDevice* g_device = &g_nullDevice;
} // namespace

AudioDevice& AudioDevice::Current()
{
    return *g_device;
}

void AudioDevice::SetCurrent(AudioDevice* device)
{
    g_device = device ? device : &g_nullDevice;
}

void AudioSource::SetVolume(float volume)
{
    _volume = Mathf::Clamp01(volume);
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
    return PlaybackTime() < double(_clip->Length());
}

} // namespace engine
