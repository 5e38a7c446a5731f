// A coloured rect, optionally showing a sprite by name (the renderer resolves names). A filled image shows only the
// fillAmount part of itself, cut horizontally, vertically or radially; hit testing always uses the whole rect.
#pragma once

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace engine {

class Image : public Graphic
{
public:
    enum class Type : std::uint8_t
    {
        Simple,
        Sliced,
        Filled
    };
    enum class FillMethod : std::uint8_t
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360
    };

    std::string sprite; // empty: a plain colour rect
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetFillAmount(float amount);
    // The part of the image shown: fillAmount when filled, 1 otherwise.
    float VisibleFraction() const { return type == Type::Filled ? _fillAmount : 1.0f; }

private:
    float _fillAmount = 1.0f;
};

} // namespace engine
