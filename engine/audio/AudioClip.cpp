/*
 * Sets up a clip from a stated length, floored at 0, or from samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : _name(std::move(name)), _length(std::max(0.0f, lengthSeconds))
{}

// The length is initialised before the samples are moved, following member order; 24000 samples
// give 0.5 seconds.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _length(float(samples.size()) / float(SampleRate)), _samples(std::move(samples))
{}

} // namespace engine
