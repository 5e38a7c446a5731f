// The sound card: an SDL audio device that pulls the mixer's output on SDL's audio thread (48 kHz int16 stereo, one
// mixer block per callback). When no real device opens it falls back to SDL's dummy driver, which consumes the
// output at the real rate without sound. Headless runs never open one and keep the null device.
#pragma once

#include "engine/audio/Mixer.h"

#include <memory>
#include <string>

namespace engine {

class SdlAudioDevice final
{
public:
    // Null with a one-line reason when neither a device nor the dummy driver opens.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // What audio sources play on; install it with AudioDevice::SetCurrent in an engine this device outlives.
    Mixer& GetMixer() { return _mixer; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& DriverName() const { return _driver; }

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);

    Mixer _mixer;
    std::string _driver;
    unsigned _deviceId = 0;
};

} // namespace engine
