// A behaviour that records its callbacks into a shared journal, for frame-order tests.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace probe {

// An inline function's static is one object across all translation units, so every includer
// appends to the same vector. It outlives a single test, so tests that read it clear it first.
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> j;
    return j;
}

class Probe : public engine::Behaviour
{
public:
    std::string tag;
    // The hooks are optional: an empty one is skipped, and only the note is written.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onAwake;

    void Note(const std::string& what) { Journal().push_back(tag + "." + what); }

private:
    void Awake() override
    {
        // The note goes in before the hook runs, so entries caused by the hook come after this
        // one.
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override
    {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Keeps only the journal entries that start with one of the prefixes.
inline std::vector<std::string> Filtered(const std::vector<std::string>& prefixes)
{
    std::vector<std::string> out;
    for (const auto& e : Journal())
        for (const auto& p : prefixes)
            if (e.rfind(p, 0) == 0) {
                out.push_back(e);
                // Without the break, an entry matching two prefixes would be listed twice.
                break;
            }
    return out;
}

} // namespace probe
