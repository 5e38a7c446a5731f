#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

namespace {
// Visits the enabled groups from the object upwards until one that ignores its parents; visit returns false to stop.
template <class Visit> void ForEachGroup(const GameObject& object, Visit visit)
{
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        if (!visit(*g) || g->ignoreParentGroups) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object)
{
    float a = 1.0f;
    ForEachGroup(object, [&a](const CanvasGroup& g) {
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

} // namespace engine
