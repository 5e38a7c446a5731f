// The primitive shapes as flat-shaded triangle lists, built from their dimensions at start-up: every triangle has
// its own three vertices carrying the face normal, so lighting is per face. Sizes follow ModelDescription.h.
#pragma once

#include "engine/render/ModelDescription.h"

#include <vector>

namespace engine {

struct MeshVertex
{
    Vector3 position;
    Vector3 normal;
};

// Coarse meshes have about a quarter of the faces, for parts that are small on screen (projectiles by the thousand).
enum class MeshDetail : int
{
    Full = 0,
    Coarse = 1
};

std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveShape shape, MeshDetail detail = MeshDetail::Full);
// Number of shapes BuildPrimitiveMesh knows, for tables indexed by shape.
constexpr int kPrimitiveShapeCount = 6;

} // namespace engine
