// The SDL audio device on the dummy driver: a driver that cannot start falls back to the dummy one, and the device's
// thread pulls the mixer until what plays has played.
#include "engine/platform/SdlAudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

TEST(SdlAudioDevice, ADriverThatCannotStartFallsBackToTheDummyDriverWhichPullsTheMixer)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    std::unique_ptr<engine::SdlAudioDevice> device = engine::SdlAudioDevice::Open(error);
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(device->DriverName(), "dummy");

    engine::Engine engine;
    engine::AudioDevice::SetCurrent(&device->GetMixer());
    auto& source = engine.GetScene().CreateGameObject("voice").AddComponent<engine::AudioSource>();
    source.SetClip(std::make_shared<const engine::AudioClip>("tone", std::vector<float>(2400, 0.25f)));
    source.Play();
    EXPECT_EQ(device->GetMixer().ActiveVoiceCount(), 1);
    // The dummy driver consumes at the real rate: 50 ms of sound is gone well before this generous bound.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (device->GetMixer().ActiveVoiceCount() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(device->GetMixer().ActiveVoiceCount(), 0) << "the device's thread mixed the voice to its end";
}

} // namespace
