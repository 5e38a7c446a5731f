// An axis-aligned rectangle given by its minimum corner and size: viewport rects, UI rects, pixel rects.
// A negative width or height is kept as given; Contains treats such a rect as empty.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax)
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Position() const { return {x, y}; }

    // Inclusive on every edge, so a point on the border of two touching rects is inside both.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool Overlaps(const Rect& o) const
    {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    // Point in the rect from normalised coordinates (0,0 = min corner, 1,1 = max corner).
    constexpr Vector2 NormalizedToPoint(Vector2 n) const { return {x + width * n.x, y + height * n.y}; }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
