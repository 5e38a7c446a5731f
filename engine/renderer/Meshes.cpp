/*
 * Builds each primitive as a plain list of triangles from a few helpers: quads, tubes, discs and
 * domes. The helpers need not care about corner order, because they all end in Triangle, which
 * takes a point inside the solid and turns the face away from it. That point must lie strictly on
 * the inner side of the face, or the test cannot decide. The renderer culls back faces, so a
 * wrongly turned face would vanish.
 */
#include "engine/renderer/Meshes.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends the triangle with its face normal, turned so that it points away from inside.
void Triangle(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 inside)
{
    // The cross product's length is twice the triangle's area, so the check below drops slivers
    // that have no usable normal.
    Vector3 n = Vector3::Cross(b - a, c - a);
    const float length = n.Magnitude();
    if (length < 1e-9f) return;
    n = n * (1.0f / length);
    // Normal and winding are turned together; turning just one would light a face from the wrong
    // side or cull it.
    if (Vector3::Dot(n, a - inside) < 0.0f) {
        n = n * -1.0f;
        std::swap(b, c);
    }
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
}

void Quad(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside)
{
    // The corners must run around the outline, because the split is along the diagonal from a to
    // c.
    Triangle(out, a, b, c, inside);
    Triangle(out, a, c, d, inside);
}

std::vector<MeshVertex> Box()
{
    std::vector<MeshVertex> out;
    const float h = 0.5f;
    const Vector3 o{};
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = -1; side <= 1; side += 2) {
            Vector3 c[4];
            for (int i = 0; i < 4; ++i) {
                // For i from 0 to 3 the signs of (u, v) are (-,-), (+,-), (+,+), (-,+), which
                // walks around the face as Quad requires.
                const float u = (i == 1 || i == 2) ? h : -h;
                const float v = (i >= 2) ? h : -h;
                const float w = side * h;
                c[i] = axis == 0 ? Vector3{w, u, v} : axis == 1 ? Vector3{u, w, v} : Vector3{u, v, w};
            }
            Quad(out, c[0], c[1], c[2], c[3], o);
        }
    }
    return out;
}

Vector3 OnCircle(float radius, int i, int sides, float y)
{
    // With 12 sides each step is 30 degrees; i equal to sides comes back to the start and closes
    // the ring.
    const float a = 2.0f * kPi * float(i) / float(sides);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A ring of latitude bands between two heights of a sphere of radius r centred at (0, cy, 0): the lower (bottom) or
// upper half, used for the sphere and the capsule's caps.
void Dome(std::vector<MeshVertex>& out, float r, float cy, bool upper, int sides, int bands)
{
    const Vector3 centre{0, cy, 0};
    for (int b = 0; b < bands; ++b) {
        // Angles run from the equator to the pole: three bands give 0, 30, 60 and 90 degrees.
        const float t0 = (kPi * 0.5f) * float(b) / float(bands);
        const float t1 = (kPi * 0.5f) * float(b + 1) / float(bands);
        const float s = upper ? 1.0f : -1.0f;
        const float y0 = cy + s * r * std::sin(t0), y1 = cy + s * r * std::sin(t1);
        const float r0 = r * std::cos(t0), r1 = r * std::cos(t1);
        for (int i = 0; i < sides; ++i) {
            const Vector3 a = OnCircle(r0, i, sides, y0), bb = OnCircle(r0, i + 1, sides, y0);
            const Vector3 c = OnCircle(r1, i + 1, sides, y1), d = OnCircle(r1, i, sides, y1);
            // At the pole the ring shrinks to a point, so c and d coincide and one triangle per
            // side is enough.
            if (b + 1 == bands)
                Triangle(out, a, bb, c, centre);
            else
                Quad(out, a, bb, c, d, centre);
        }
    }
}

void Tube(std::vector<MeshVertex>& out, float r, float y0, float y1, int sides)
{
    for (int i = 0; i < sides; ++i) {
        const Vector3 a = OnCircle(r, i, sides, y0), b = OnCircle(r, i + 1, sides, y0);
        const Vector3 c = OnCircle(r, i + 1, sides, y1), d = OnCircle(r, i, sides, y1);
        Quad(out, a, b, c, d, {0, (y0 + y1) * 0.5f, 0});
    }
}

void Disc(std::vector<MeshVertex>& out, float r, float y, float insideY, int sides)
{
    // The height insideY only says which way the disc faces: a y above it faces up, a y below it
    // faces down.
    for (int i = 0; i < sides; ++i)
        Triangle(out, {0, y, 0}, OnCircle(r, i, sides, y), OnCircle(r, i + 1, sides, y), {0, insideY, 0});
}

} // namespace

std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveShape shape, MeshDetail detail)
{
    // A full sphere has 12 sides times 5 triangles times 2 domes, 120 in all; a coarse one has 6
    // times 1 times 2, 12 in all.
    const bool coarse = detail == MeshDetail::Coarse;
    const int sides = coarse ? 6 : 12;
    const int bands = coarse ? 1 : 3;
    std::vector<MeshVertex> out;
    switch (shape) {
    case PrimitiveShape::Box:
        return Box();
    case PrimitiveShape::Sphere:
        Dome(out, 0.5f, 0.0f, true, sides, bands);
        Dome(out, 0.5f, 0.0f, false, sides, bands);
        break;
    case PrimitiveShape::Cylinder:
        Tube(out, 0.5f, -1.0f, 1.0f, sides);
        Disc(out, 0.5f, 1.0f, 0.0f, sides);
        Disc(out, 0.5f, -1.0f, 0.0f, sides);
        break;
    case PrimitiveShape::Capsule:
        // The straight part is 1 high and each cap adds its radius of 0.5, giving the height of 2.
        Tube(out, 0.5f, -0.5f, 0.5f, sides);
        Dome(out, 0.5f, 0.5f, true, sides, bands);
        Dome(out, 0.5f, -0.5f, false, sides, bands);
        break;
    case PrimitiveShape::Cone:
        for (int i = 0; i < sides; ++i)
            Triangle(out, {0, 0.5f, 0}, OnCircle(0.5f, i, sides, -0.5f), OnCircle(0.5f, i + 1, sides, -0.5f),
                     {0, -0.25f, 0});
        Disc(out, 0.5f, -0.5f, 0.0f, sides);
        break;
    case PrimitiveShape::Wedge: {
        const float h = 0.5f;
        // The origin lies on the slope itself (y + z = 0) and could not tell its two sides apart;
        // this point has y + z = -0.5, below the slope.
        const Vector3 inside{0, -0.25f, -0.25f};
        Quad(out, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, inside); // bottom
        Quad(out, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, inside); // back
        Quad(out, {-h, h, -h}, {h, h, -h}, {h, -h, h}, {-h, -h, h}, inside);   // slope
        Triangle(out, {-h, -h, -h}, {-h, h, -h}, {-h, -h, h}, inside);
        Triangle(out, {h, -h, -h}, {h, h, -h}, {h, -h, h}, inside);
        break;
    }
    }
    return out;
}

} // namespace engine
