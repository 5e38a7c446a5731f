// The sound generator: named recipes (data/sounds.json) of layered tones and noise bursts, each with an attack, an
// optional exponential decay, a release and a pitch sweep, rendered to mono float PCM at AudioClip::SampleRate.
// Rendering is deterministic (the noise has a fixed seed per layer) and runs once at start-up, never on the audio
// thread.
#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One voice of a recipe. Frequencies in Hz, times in seconds from the start of the sound. For "noise" the
// frequencies are the cut-off of a one-pole low-pass filter, swept the same way as a tone's pitch.
struct SoundLayer
{
    std::string Wave = "sine"; // sine, triangle, square, saw, noise
    float Start = 0.0f;
    float Duration = 0.1f;
    float From = 440.0f;
    float To = 0.0f; // 0: no sweep (stays at From); the sweep is exponential
    float Attack = 0.005f;
    float Decay = 0.0f; // time constant of an exponential fall after the attack; 0: none
    float Release = 0.02f;
    float Level = 0.5f;

    template <class V> void Fields(V& v)
    {
        v("Wave", Wave);
        v("Start", Start);
        v("Duration", Duration);
        v("From", From);
        v("To", To);
        v("Attack", Attack);
        v("Decay", Decay);
        v("Release", Release);
        v("Level", Level);
    }
};

struct SoundRecipe
{
    std::vector<SoundLayer> Layers;

    template <class V> void Fields(V& v) { v("Layers", Layers); }
};

struct SoundRecipes
{
    std::map<std::string, SoundRecipe> Sounds;

    template <class V> void Fields(V& v) { v("Sounds", Sounds); }
};

class Synth
{
public:
    // The peak a rendered sound is held to; layers that sum above it are scaled down as a whole.
    static constexpr float PeakLevel = 0.9f;
    // A recipe longer than this is refused by the loader (sounds are short effects).
    static constexpr float MaxSeconds = 4.0f;

    static std::vector<float> Render(const SoundRecipe& recipe);
    static AudioClipPtr MakeClip(const std::string& name, const SoundRecipe& recipe);

    // Reads and checks a recipe file; false with one line "FILE: 'field': reason" in error, leaving recipes as they
    // were.
    static bool Load(const std::filesystem::path& file, SoundRecipes& recipes, std::string& error);
    // The same checks on recipes already read; field paths as the JSON reader writes them
    // (Sounds["Shot"].Layers[0].Wave).
    static bool Validate(const SoundRecipes& recipes, std::string& field, std::string& reason);
};

} // namespace engine
