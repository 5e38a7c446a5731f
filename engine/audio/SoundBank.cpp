/*
 * Stores clips by name in a bank local to the engine. Recipes are rendered by Synth as they are
 * added, and Resolve later swaps a clip without samples for the stored one.
 */
#include "engine/audio/SoundBank.h"

#include "engine/core/EngineLocal.h"

namespace engine {

SoundBank* SoundBank::Find()
{
    return EngineLocal<SoundBank>::Find();
}

SoundBank& SoundBank::Current()
{
    return EngineLocal<SoundBank>::Get();
}

void SoundBank::AddRecipes(const SoundRecipes& recipes)
{
    for (const auto& [name, recipe] : recipes.Sounds)
        Add(Synth::MakeClip(name, recipe));
}

void SoundBank::Add(AudioClipPtr clip)
{
    if (!clip) return;
    const std::string name = clip->Name();
    _clips[name] = std::move(clip);
}

AudioClipPtr SoundBank::Find(std::string_view name) const
{
    const auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

AudioClipPtr SoundBank::Resolve(const AudioClipPtr& clip) const
{
    if (!clip || !clip->Samples().empty()) return clip;
    AudioClipPtr found = Find(clip->Name());
    // An unknown name gives back the clip itself, still without samples but with its length, so
    // callers get null only when they passed null.
    return found ? found : clip;
}

std::vector<std::string> SoundBank::Names() const
{
    std::vector<std::string> names;
    for (const auto& entry : _clips)
        names.push_back(entry.first);
    return names;
}

} // namespace engine
