/*
 * Keeps bools and triggers by name and plays at most one clip at a time. SetTrigger stamps each
 * firing from one shared counter; Update starts the clip with the newest stamp, then advances it
 * by the scaled frame time and raises the events it has reached. The playing name, clip time and
 * next event index belong together and are reset together. Event handlers may change them in the
 * middle of Advance, which therefore checks them after each event.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

bool Animator::GetBool(std::string_view name) const
{
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetBool(std::string_view name, bool value)
{
    auto it = _bools.find(name);
    if (it == _bools.end())
        _bools.emplace(std::string(name), value);
    else
        it->second = value;
}

void Animator::SetTrigger(std::string_view name)
{
    auto it = _triggers.find(name);
    if (it == _triggers.end()) it = _triggers.emplace(std::string(name), Trigger{}).first;
    it->second.set = true;
    ++it->second.count;
    it->second.firedAt = ++_fireSequence;
}

void Animator::ResetTrigger(std::string_view name)
{
    if (auto it = _triggers.find(name); it != _triggers.end()) it->second.set = false;
}

bool Animator::WasTriggered(std::string_view name) const
{
    auto it = _triggers.find(name);
    return it != _triggers.end() && it->second.set;
}

bool Animator::ConsumeTrigger(std::string_view name)
{
    auto it = _triggers.find(name);
    if (it == _triggers.end() || !it->second.set) return false;
    it->second.set = false;
    return true;
}

int Animator::TriggerCount(std::string_view name) const
{
    auto it = _triggers.find(name);
    return it == _triggers.end() ? 0 : it->second.count;
}

bool Animator::HasParameter(std::string_view name) const
{
    return _bools.find(name) != _bools.end() || _triggers.find(name) != _triggers.end();
}

void Animator::AddClip(std::string trigger, float length, std::vector<AnimationEvent> events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Adding a clip for a name already present replaces its length and events but does not touch
    // the playing position.
    Clip& clip = _clips[std::move(trigger)];
    // A negative or NaN length becomes 0, so such a clip ends, and raises all its events, on its
    // first advance.
    clip.length = length > 0.0f ? length : 0.0f;
    clip.events = std::move(events);
}

void Animator::StartClip(const std::string& trigger)
{
    _playing = trigger;
    _clipTime = 0.0f;
    _nextEvent = 0;
}

void Animator::Update()
{
    // The latest fired trigger that owns a clip wins; triggers without clips stay set for whoever reads them.
    const std::string* start = nullptr;
    // Stamps start at 1, so 0 loses to any trigger that was fired.
    std::uint64_t latest = 0;
    for (const auto& [name, clip] : _clips) {
        auto it = _triggers.find(name);
        if (it == _triggers.end() || !it->second.set) continue;
        // Cleared even when another trigger wins: if two clip triggers carry stamps 4 and 5, the
        // second starts its clip and the first is dropped, not queued.
        it->second.set = false;
        if (it->second.firedAt > latest) {
            latest = it->second.firedAt;
            start = &it->first;
        }
    }
    if (start) StartClip(*start);
    if (!_playing.empty()) Advance(Time::DeltaTime() * speed);
}

void Animator::Advance(float dt)
{
    auto clipIt = _clips.find(_playing);
    if (clipIt == _clips.end()) {
        _playing.clear();
        return;
    }
    _clipTime += dt;
    const Clip& clip = clipIt->second;
    const bool ends = _clipTime >= clip.length;
    // A handler may restart or replace the clip; the copy of the name tells whether this run is still the one.
    const std::string playing = _playing;
    while (_nextEvent < clip.events.size() && (ends || clip.events[_nextEvent].time <= _clipTime)) {
        // The name is copied and the index moved on before the call, since a handler may replace
        // this clip's events through AddClip.
        const std::string function = clip.events[_nextEvent++].function;
        AnimationEventRaised.Invoke(function);
        // The index is at least 1 after the step above, so 0 means the state was reset during the
        // call, for instance by OnDisable.
        if (_playing != playing || _nextEvent == 0) return;
    }
    if (ends) {
        _playing.clear();
        _clipTime = 0.0f;
        _nextEvent = 0;
    }
}

void Animator::OnDisable()
{
    _playing.clear();
    _clipTime = 0.0f;
    _nextEvent = 0;
}

} // namespace engine
