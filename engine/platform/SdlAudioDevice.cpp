#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdint>

namespace engine {

namespace {

SDL_AudioDeviceID OpenDevice(SDL_AudioCallback callback, void* self)
{
    SDL_AudioSpec want{};
    want.freq = Mixer::SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = Mixer::Channels;
    want.samples = Mixer::BlockFrames;
    want.callback = callback;
    want.userdata = self;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the mixer always renders its own format.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error)
{
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioDeviceID id = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        id = OpenDevice(&SdlAudioDevice::Callback, device.get());
        if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (id == 0) {
        // No sound card (or none we may use): the dummy driver keeps the same timing, silently. The hint overrides
        // an SDL_AUDIODRIVER naming a driver that just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("audio: cannot start the dummy driver: ") + SDL_GetError();
            return nullptr;
        }
        id = OpenDevice(&SdlAudioDevice::Callback, device.get());
        if (id == 0) {
            error = std::string("audio: cannot open a device: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    device->_deviceId = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->_driver = driver ? driver : "?";
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (_deviceId == 0) return;
    SDL_CloseAudioDevice(_deviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes)
{
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / int(sizeof(std::int16_t) * Mixer::Channels);
    device->_mixer.Render(reinterpret_cast<std::int16_t*>(stream), frames);
}

} // namespace engine
