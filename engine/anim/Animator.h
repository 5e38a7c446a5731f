// A model's animation state: named bool parameters and triggers, and clips that a trigger starts and that raise
// named events at set moments (how the art calls into game hooks). Nothing is drawn here: the renderer and tests
// read the parameters through the query calls. Parameters exist from their first use; unknown ones read false.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A moment of a clip, in seconds from its start, and the name of the hook it calls.
struct AnimationEvent
{
    float time = 0.0f;
    std::string function;
};

class Animator : public Behaviour
{
public:
    // Scales how fast clips advance (game time).
    float speed = 1.0f;

    // Raised with the event's function name when a playing clip passes its moment.
    Event<const std::string&> AnimationEventRaised;

    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);

    // A trigger stays set until a clip consumes it, ConsumeTrigger takes it, or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool WasTriggered(std::string_view name) const;
    // True (and cleared) when the trigger was set.
    bool ConsumeTrigger(std::string_view name);
    // How often SetTrigger was called for the name, consumed or not.
    int TriggerCount(std::string_view name) const;

    bool HasParameter(std::string_view name) const;

    // A clip started by the trigger: it consumes the trigger at this animator's next update, restarts when fired
    // again while playing, and raises its events in time order. Events at or past the length fire at the end.
    void AddClip(std::string trigger, float length, std::vector<AnimationEvent> events = {});
    // The trigger name of the clip playing now; empty when none.
    const std::string& PlayingClip() const { return _playing; }
    float ClipTime() const { return _clipTime; }

private:
    void Update() override;
    void OnDisable() override;

    struct Trigger
    {
        bool set = false;
        int count = 0;
        std::uint64_t firedAt = 0; // order of the last SetTrigger among all triggers
    };
    struct Clip
    {
        float length = 0.0f;
        std::vector<AnimationEvent> events; // sorted by time
    };

    void StartClip(const std::string& trigger);
    void Advance(float dt);

    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, Trigger, std::less<>> _triggers;
    std::map<std::string, Clip, std::less<>> _clips;
    std::string _playing;
    float _clipTime = 0.0f;
    std::size_t _nextEvent = 0;
    std::uint64_t _fireSequence = 0;
};

} // namespace engine
