/*
 * Builds the mesh of each primitive shape and checks it as plain geometry, without drawing
 * anything. One pass over the vertices finds the bounds and an inner point, then a pass over the
 * triangles checks normals and winding against that point and counts directed edges. The edge
 * counts finally show whether the surface is closed. The inner point must be known before the
 * triangles are visited.
 */
#include "engine/renderer/Meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace {

using namespace engine;

// A shape with the corners of the bounding box its mesh must fill.
struct ShapeCase
{
    PrimitiveShape shape;
    Vector3 min, max;
};

// Every shape is convex and closed, with unit per-face normals pointing out and windings that agree with them, and
// has the size its description documents.
TEST(Meshes, EveryShapeIsClosedFacesOutAndHasItsDocumentedSize)
{
    const ShapeCase cases[] = {
        {PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveShape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveShape::Wedge, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    // A shape added to the enumeration stops this from compiling until it has a row in the table.
    static_assert(std::size(cases) == kPrimitiveShapeCount);
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(std::string(PrimitiveShapeName(c.shape)));
        const std::vector<MeshVertex> mesh = BuildPrimitiveMesh(c.shape);
        ASSERT_FALSE(mesh.empty());
        // Vertices come as plain triples, one triangle each with no index list, so the loop below
        // can step by three.
        ASSERT_EQ(mesh.size() % 3, 0u);
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f}, centre{};
        for (const MeshVertex& v : mesh) {
            lo = Vector3::Min(lo, v.position);
            hi = Vector3::Max(hi, v.position);
            centre = centre + v.position;
        }
        // The average of points on a convex shape lies inside it, whatever the number of times
        // each vertex is repeated. That makes it a valid reference for telling outwards from
        // inwards.
        centre = centre * (1.0f / float(mesh.size()));
        EXPECT_NEAR(lo.x, c.min.x, 1e-4f);
        EXPECT_NEAR(lo.y, c.min.y, 1e-4f);
        EXPECT_NEAR(lo.z, c.min.z, 1e-4f);
        EXPECT_NEAR(hi.x, c.max.x, 1e-4f);
        EXPECT_NEAR(hi.y, c.max.y, 1e-4f);
        EXPECT_NEAR(hi.z, c.max.z, 1e-4f);

        // Edges keyed by their rounded end points, counted in each direction: a closed, consistently wound mesh
        // has every edge once each way.
        auto key = [](Vector3 p) {
            // Neighbouring triangles may compute the same corner with slightly different rounding.
            // Keys in steps of 0.0001 bring them together: 0.5 and 0.500001 both become 5000.
            return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        };
        std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
        for (std::size_t t = 0; t < mesh.size(); t += 3) {
            const Vector3 a = mesh[t].position, b = mesh[t + 1].position, cc = mesh[t + 2].position;
            const Vector3 n = mesh[t].normal;
            EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
            EXPECT_EQ(mesh[t + 1].normal, n);
            EXPECT_EQ(mesh[t + 2].normal, n);
            // The cross product follows the winding and is zero for a triangle without area, so
            // this rejects degenerate triangles as well as reversed ones.
            EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, cc - a), n), 0.0f) << "winding against the normal";
            // The vector from the inner point to the triangle's middle must point to the same side
            // as the normal.
            EXPECT_GT(Vector3::Dot(n, (a + b + cc) * (1.0f / 3.0f) - centre), 0.0f) << "normal points inwards";
            const Vector3 corners[3] = {a, b, cc};
            for (int i = 0; i < 3; ++i)
                ++edges[{key(corners[i]), key(corners[(i + 1) % 3])}];
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            // Two triangles sharing an edge walk it in opposite directions. A tetrahedron would
            // give 12 entries, its 6 edges each way; a hole leaves an entry without its reverse,
            // and a flipped triangle makes a count of 2.
            const auto back = edges.find({edge.second, edge.first});
            EXPECT_TRUE(back != edges.end() && back->second == 1) << "an open or doubly used edge";
        }
    }
}

} // namespace
