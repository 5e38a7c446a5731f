// Settings shared by a whole UI subtree: alpha multiplies into every graphic below, interactable switches buttons
// and sliders, blocksRaycasts lets pointers pass through. Groups nest multiplicatively (AND for the flags) up to a
// group that ignores its parents. A disabled group has no effect.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour
{
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined values of the groups on the object and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

} // namespace engine
