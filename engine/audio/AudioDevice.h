// Where audio sources send what they play. The null device keeps no state (headless runs); a real device mixes the
// playing voices on its audio callback. One device per engine, reached through AudioDevice::Current(); the device
// installed must outlive the engine it is installed in (a new engine starts on the null device).
#pragma once

namespace engine {

class AudioSource;

class AudioDevice
{
public:
    virtual ~AudioDevice() = default;
    virtual void OnPlay(AudioSource& source) {}
    virtual void OnStop(AudioSource& source) {}
    virtual const char* Name() const { return "null"; }

    static AudioDevice& Current();
    // Installs a device (not owned) in the current engine; null restores the null device.
    static void SetCurrent(AudioDevice* device);
};

} // namespace engine
