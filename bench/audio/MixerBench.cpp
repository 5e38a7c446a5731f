// What the audio callback costs: one mixer block (512 frames, 10.7 ms of sound at 48 kHz) with a number of voices
// playing the shipped sounds at varied pitches, looped so that every voice sounds through the whole run. The budget
// is the block's own length; the callback shares a core with the game, so a small fraction of it is the goal.
// Also the start-up cost of synthesising every shipped sound.
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

engine::SoundRecipes ShippedRecipes()
{
    engine::SoundRecipes recipes;
    std::string error;
    if (!engine::Synth::Load(std::string(MR_SOURCE_DATA_DIR) + "/sounds.json", recipes, error))
        throw std::runtime_error(error);
    return recipes;
}

void MixBlock(benchmark::State& state)
{
    const int voices = int(state.range(0));
    engine::Mixer mixer;
    engine::Engine engine;
    engine::AudioDevice::SetCurrent(&mixer);
    engine::SoundBank& bank = engine::SoundBank::Current();
    bank.AddRecipes(ShippedRecipes());
    const std::vector<std::string> names = bank.Names();
    for (int i = 0; i < voices; ++i) {
        auto& source = engine.GetScene().CreateGameObject("voice").AddComponent<engine::AudioSource>();
        source.SetClip(bank.Find(names[std::size_t(i) % names.size()]));
        source.SetPitch(0.8f + 0.05f * float(i % 9));
        source.SetVolume(0.5f);
        source.SetLoop(true);
        source.Play();
    }
    std::vector<std::int16_t> block(engine::Mixer::BlockFrames * engine::Mixer::Channels);
    for (auto _ : state) {
        mixer.Render(block.data(), engine::Mixer::BlockFrames);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = mixer.ActiveVoiceCount();
    state.counters["block_ms"] = 1000.0 * engine::Mixer::BlockFrames / engine::Mixer::SampleRate;
}
BENCHMARK(MixBlock)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void SynthesiseShippedSounds(benchmark::State& state)
{
    const engine::SoundRecipes recipes = ShippedRecipes();
    for (auto _ : state) {
        engine::Engine engine;
        engine::SoundBank::Current().AddRecipes(recipes);
        benchmark::DoNotOptimize(engine::SoundBank::Current().Find("Shot"));
    }
    state.counters["sounds"] = double(recipes.Sounds.size());
}
BENCHMARK(SynthesiseShippedSounds)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
