// The current game's synthesised clips by name. Game code names its clips (a clip made from a name and a length
// carries no samples); playing resolves such a clip to the bank's clip of that name. One bank per engine, filled at
// start-up.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundBank
{
public:
    // The current engine's bank; null when nothing was ever added (headless tests without sound data).
    static SoundBank* Find();
    static SoundBank& Current();

    // Renders every recipe; a name given again replaces the earlier clip.
    void AddRecipes(const SoundRecipes& recipes);
    void Add(AudioClipPtr clip);
    AudioClipPtr Find(std::string_view name) const;
    // A clip with samples as it is; a clip without samples as the bank's clip of its name when there is one.
    AudioClipPtr Resolve(const AudioClipPtr& clip) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, AudioClipPtr, std::less<>> _clips;
};

} // namespace engine
