/*
 * Links a drawable component to its layout rect, canvas and group alpha, looking each up on every
 * call instead of caching it, so changes in the hierarchy take effect at once.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake()
{
    RectTransform::Ensure(GetGameObject());
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const
{
    const RectTransform* rt = GetRectTransform();
    return rt ? rt->GetCanvas() : nullptr;
}

Color Graphic::EffectiveColor() const
{
    return color.WithAlpha(color.a * CanvasGroup::EffectiveAlpha(GetGameObject()));
}

} // namespace engine
