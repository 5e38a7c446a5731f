// A sound clip: a name, its length, and (when synthesised or decoded) its samples, mono float at SampleRate.
// Clips are shared and immutable once made; audio sources hold them by shared pointer.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip
{
public:
    static constexpr int SampleRate = 48000;

    // A clip of the given length with no samples (plays silence for that long).
    AudioClip(std::string name, float lengthSeconds);
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    const std::vector<float>& Samples() const { return _samples; }

private:
    std::string _name;
    float _length;
    std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
