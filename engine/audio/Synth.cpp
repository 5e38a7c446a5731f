/*
 * Turns sound recipes read from JSON into sample buffers. Load parses and validates into a local
 * copy; Render then adds each layer into one shared buffer and scales the sum down if it is too
 * loud. Render checks no ranges itself and counts on values that Validate accepts, such as a start
 * frequency above 0. The same recipe gives the same samples each time, noise included, because the
 * seeds depend only on layer order.
 */
#include "engine/audio/Synth.h"

#include "engine/json/JsonUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

enum class Wave
{
    Sine,
    Triangle,
    Square,
    Saw,
    Noise,
    Unknown
};

Wave WaveOf(const std::string& name)
{
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    return Wave::Unknown;
}

// Softened edges for square and saw: a hard edge at 48 kHz aliases into a harsh buzz.
float Shape(Wave wave, double phase)
{
    // Only the fraction of the phase counts, so x runs from 0 up to but not including 1 over one
    // cycle.
    const double x = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return float(std::sin(2.0 * std::numbers::pi * x));
    case Wave::Triangle:
        // Rises from -1 at x = 0 to 1 at 0.5, then falls back: 0.25 and 0.75 both give 0.
        return float(x < 0.5 ? 4.0 * x - 1.0 : 3.0 - 4.0 * x);
    case Wave::Square:
        // Dividing by tanh(4) brings the peaks back to exactly 1.
        return float(std::tanh(4.0 * std::sin(2.0 * std::numbers::pi * x)) / std::tanh(4.0));
    case Wave::Saw:
        // The 16th power is close to 0 along most of the ramp and 1 at its ends, so the wave bends
        // to 0 where it wraps: x = 0.75 gives about 0.5, while x = 0 gives 0.
        return float((2.0 * x - 1.0) * (1.0 - std::pow(2.0 * x - 1.0, 16.0)));
    case Wave::Noise:
    case Wave::Unknown:
        break;
    }
    return 0.0f;
}

void RenderLayer(const SoundLayer& layer, std::uint32_t seed, std::vector<float>& out)
{
    const Wave wave = WaveOf(layer.Wave);
    const double rate = AudioClip::SampleRate;
    const std::size_t first = std::size_t(std::lround(layer.Start * rate));
    const std::size_t count = std::size_t(std::lround(layer.Duration * rate));
    const double from = layer.From;
    const double to = layer.To > 0.0f ? layer.To : layer.From;
    // The sweep and the decay as per-sample factors: exponential curves without a pow or exp per sample.
    const double sweep = count > 0 ? std::pow(to / from, 1.0 / double(count)) : 1.0;
    // After Decay seconds the level has dropped to 1/e, about 0.37. A Decay of 0 gives the factor
    // 1, which holds the level.
    const double fall = layer.Decay > 0.0f ? std::exp(-1.0 / (double(layer.Decay) * rate)) : 1.0;
    double frequency = from;
    double decay = 1.0;
    double phase = 0.0;
    float lowPassed = 0.0f;
    // The shifts below would stay at 0 forever if they started there; the first layer, with seed
    // 1, starts from 2654435762.
    std::uint32_t noise = seed * 2654435761u + 1u;
    // The second condition cuts a layer off at the end of the buffer, which Render caps at
    // MaxSeconds.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i, frequency *= sweep) {
        const double t = double(i) / rate;
        float value;
        if (wave == Wave::Noise) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const float white = float(noise) / 2147483648.0f - 1.0f;
            // For noise the swept frequency is the cutoff of a one-pole low-pass filter instead of
            // a pitch, so a falling sweep makes the noise duller.
            const float alpha = float(1.0 - std::exp(-2.0 * std::numbers::pi * frequency / rate));
            lowPassed += alpha * (white - lowPassed);
            value = lowPassed;
        } else {
            value = Shape(wave, phase);
            phase += frequency / rate;
            phase -= std::floor(phase);
        }
        double envelope = layer.Attack > 0.0f ? std::min(1.0, t / layer.Attack) : 1.0;
        // The decay starts only once the attack is over, so the ramp can reach full level first.
        if (t > layer.Attack) {
            envelope *= decay;
            decay *= fall;
        }
        const double left = layer.Duration - t;
        // Scales what the decay has left down in a straight line: with a Release of 0.2 seconds,
        // 0.1 seconds before the end the factor is 0.5.
        if (layer.Release > 0.0f && left < layer.Release) envelope *= std::max(0.0, left / layer.Release);
        out[first + i] += float(envelope) * layer.Level * value;
    }
}

} // namespace

std::vector<float> Synth::Render(const SoundRecipe& recipe)
{
    float end = 0.0f;
    // The latest end sets the length, not the sum of the layers: 0 to 0.5 and 0.25 to 0.75 seconds
    // give 0.75 seconds, or 36000 samples.
    for (const SoundLayer& layer : recipe.Layers)
        end = std::max(end, layer.Start + layer.Duration);
    std::vector<float> samples(std::size_t(std::lround(std::min(end, MaxSeconds) * AudioClip::SampleRate)), 0.0f);
    std::uint32_t seed = 1;
    // A seed for each layer keeps two noise layers from being identical and simply doubling each
    // other.
    for (const SoundLayer& layer : recipe.Layers)
        RenderLayer(layer, seed++, samples);
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    // Only ever scales down, by one factor for the whole sound, so quiet recipes stay quiet and
    // the balance between layers is kept.
    if (peak > PeakLevel)
        for (float& s : samples)
            s *= PeakLevel / peak;
    return samples;
}

AudioClipPtr Synth::MakeClip(const std::string& name, const SoundRecipe& recipe)
{
    return std::make_shared<const AudioClip>(name, Render(recipe));
}

// Stops at the first problem and names the field by its path, such as the Wave of Layers[0]. On
// success field and reason are left untouched.
bool Synth::Validate(const SoundRecipes& recipes, std::string& field, std::string& reason)
{
    auto fail = [&](std::string f, std::string r) {
        field = std::move(f);
        reason = std::move(r);
        return false;
    };
    auto finite = [](float v) { return std::isfinite(v); };
    if (recipes.Sounds.empty()) return fail("Sounds", "must name at least one sound");
    for (const auto& [name, recipe] : recipes.Sounds) {
        const std::string at = "Sounds[" + JsonWriter::QuoteForMessage(name) + "]";
        if (name.empty()) return fail("Sounds", "holds a sound with an empty name");
        if (recipe.Layers.empty()) return fail(at + ".Layers", "needs at least one layer");
        for (std::size_t i = 0; i < recipe.Layers.size(); ++i) {
            const SoundLayer& l = recipe.Layers[i];
            const std::string layer = at + ".Layers[" + std::to_string(i) + "]";
            if (WaveOf(l.Wave) == Wave::Unknown)
                return fail(layer + ".Wave", "must be sine, triangle, square, saw or noise");
            if (!finite(l.Start) || l.Start < 0.0f) return fail(layer + ".Start", "must be 0 or more seconds");
            // Finiteness is tested first because comparisons with NaN are false and could let it
            // through the sum check.
            if (!finite(l.Duration) || !(l.Duration > 0.0f) || l.Start + l.Duration > MaxSeconds)
                return fail(layer + ".Duration", "must be more than 0 seconds, ending by 4 seconds");
            if (!finite(l.From) || !(l.From >= 20.0f && l.From <= 20000.0f))
                return fail(layer + ".From", "must be from 20 to 20000 Hz");
            if (!finite(l.To) || !(l.To == 0.0f || (l.To >= 20.0f && l.To <= 20000.0f)))
                return fail(layer + ".To", "must be 0 (no sweep) or from 20 to 20000 Hz");
            if (!finite(l.Attack) || l.Attack < 0.0f || l.Attack > l.Duration)
                return fail(layer + ".Attack", "must be from 0 to the layer's duration");
            if (!finite(l.Decay) || l.Decay < 0.0f) return fail(layer + ".Decay", "must be 0 or more seconds");
            // The attack and release may meet but not overlap: 0.1 and 0.4 seconds fit in a layer
            // of 0.5, while 0.2 and 0.4 do not.
            if (!finite(l.Release) || l.Release < 0.0f || l.Attack + l.Release > l.Duration)
                return fail(layer + ".Release", "must be 0 or more, with the attack within the layer's duration");
            if (!finite(l.Level) || !(l.Level > 0.0f && l.Level <= 1.0f))
                return fail(layer + ".Level", "must be more than 0 and at most 1");
        }
    }
    return true;
}

bool Synth::Load(const std::filesystem::path& file, SoundRecipes& recipes, std::string& error)
{
    SoundRecipes loaded;
    if (JsonResult r = JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    std::string field;
    std::string reason;
    if (!Validate(loaded, field, reason)) {
        error = file.string() + ": '" + field + "': " + reason;
        return false;
    }
    // Reached only after both checks pass, so a failed load leaves the caller's recipes as they
    // were.
    recipes = std::move(loaded);
    return true;
}

} // namespace engine
