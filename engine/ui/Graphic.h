// Base of everything a canvas draws (images, texts). A graphic adds a RectTransform to its object when it wakes, if
// there is none; pointers hit it over its whole rect when it is a raycast target, enabled, in an active object,
// under a visible canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour
{
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Null when the object has no RectTransform (the graphic is then neither drawn nor hit).
    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // color with the alpha of the canvas groups above multiplied in: what the renderer draws.
    Color EffectiveColor() const;

protected:
    Graphic() = default;
    // Subclasses that override Awake call this first.
    void Awake() override;
};

} // namespace engine
