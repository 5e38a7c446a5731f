/*
 * Checks the scene queries of the physics engine: rays, overlap shapes, closest points and the
 * layer masks that filter them. The ray and overlap tests share a row of three boxes placed so
 * that a hit can be worked out by hand, and name the expected collider by its index in that row.
 * Queries run straight after the scene is built or changed, with no simulation step, so they must
 * read the current transforms, flags and layers. Tables of cases cover masks together with ray
 * lengths, and closest points under offset, rotation and scale.
 */
#include "PhysicsScene.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// Compares axis by axis, so a failure shows which one is off; the tolerance bounds each axis on
// its own, not the length of the difference. The context is printed on failure and names the case
// in parameterised tests.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& context = {})
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << context;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << context;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << context;
}

// Three unit boxes on the +z axis at z = 5, 10 and 15, on layers 8, 9 and 10.
class RaycastScene : public PhysicsScene
{
protected:
    // Box i has its centre at z = 5 * (i + 1), so the faces along z lie at 4.5 and 5.5, 9.5 and
    // 10.5, 14.5 and 15.5. The distances expected in the tests come from these faces.
    RaycastScene()
    {
        for (int i = 0; i < 3; ++i) {
            GameObject& o = Object("Box" + std::to_string(i), {0, 0, 5.0f * float(i + 1)});
            o.SetLayer(8 + i);
            // The index here is the creation order, which the expected indices and the order of
            // overlap results rely on.
            boxes.push_back(&AddBox(o, {1, 1, 1}));
        }
    }
    std::vector<BoxCollider*> boxes;
};

TEST_F(RaycastScene, ReturnsTheFirstHitWithPointNormalAndDistance)
{
    // The direction has length 2, yet the distance must come out in world units: 4.5 to the near
    // face, not 2.25.
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), boxes[0]);
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    ExpectNear(hit->point, {0, 0, 4.5f}, 1e-5f);
    // The normal points out of the face that was hit, back towards the ray's origin.
    ExpectNear(hit->normal, {0, 0, -1}, 1e-5f);
    // From the far side the last box comes first.
    const auto back = Physics::Raycast({0.2f, 0.1f, 30}, {0, 0, -1});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->collider.Get(), boxes[2]);
    // 30 - 15.5 = 14.5, measured to the far face of the last box. The small x and y offsets stay
    // within the half-unit extent of the face.
    EXPECT_FLOAT_EQ(back->distance, 14.5f);
}

struct MaskCase
{
    const char* name;
    LayerMask mask;
    float maxDistance;
    int expected; // box index, -1 for no hit
};

class RaycastMasks : public RaycastScene, public testing::WithParamInterface<MaskCase>
{};

// A box can be hit only if its layer bit is in the mask and its near face lies within maxDistance;
// the nearest box that passes both is expected.
TEST_P(RaycastMasks, HonourLayerMaskAndLength)
{
    const MaskCase& c = GetParam();
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask);
    if (c.expected < 0) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), boxes[std::size_t(c.expected)]);
}

INSTANTIATE_TEST_SUITE_P(Masks, RaycastMasks,
                         testing::Values(MaskCase{"Everything", Physics::AllLayers, INFINITY, 0},
                                         MaskCase{"SkipsFirstLayer", LayerMask((1u << 9) | (1u << 10)), INFINITY, 1},
                                         MaskCase{"OnlyLast", LayerMask::FromLayer(10), INFINITY, 2},
                                         MaskCase{"NoLayerOfTheBoxes", LayerMask::FromLayer(3), INFINITY, -1},
                                         MaskCase{"ShortOfTheFirst", Physics::AllLayers, 4.4f, -1},
                                         MaskCase{"LongEnoughForTheFirst", Physics::AllLayers, 4.6f, 0},
                                         MaskCase{"MaskedAndTooShort", LayerMask::FromLayer(10), 14.0f, -1}),
                         [](const testing::TestParamInfo<MaskCase>& tested) { return std::string(tested.param.name); });

// The call passes no mask, so the default applies: the ray goes through the first box and reports
// the second.
TEST_F(RaycastScene, DefaultMaskSkipsTheIgnoreRaycastLayer)
{
    boxes[0]->GetGameObject().SetLayer(LayerMask::kIgnoreRaycastLayer);
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), boxes[1]);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), LayerMask::kIgnoreRaycastLayer);
}

// A query's own Ignore or Collide wins over the world setting, and UseGlobal falls back to it.
// Only the first box is a trigger, so a skipped trigger shows as a hit on box 1 and there is a hit
// in each row.
TEST_F(RaycastScene, TriggersAreHitUnlessTheQueryOrTheWorldSaysOtherwise)
{
    boxes[0]->SetIsTrigger(true);
    struct Case
    {
        bool worldHitsTriggers;
        QueryTriggerInteraction query;
        int expected;
    };
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, 0}, {true, QueryTriggerInteraction::Ignore, 1},
        {true, QueryTriggerInteraction::Collide, 0},   {false, QueryTriggerInteraction::UseGlobal, 1},
        {false, QueryTriggerInteraction::Collide, 0},  {false, QueryTriggerInteraction::Ignore, 1},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.worldHitsTriggers);
        const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, Physics::AllLayers, c.query);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider.Get(), boxes[std::size_t(c.expected)]) << int(c.query) << c.worldHitsTriggers;
    }
}

TEST_F(RaycastScene, SeesTheSceneAsItIsNow)
{
    boxes[0]->SetEnabled(false);
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), boxes[1]);
    // Moved without a step in between: the new place counts.
    boxes[2]->GetTransform().SetPosition({0, 0, 2});
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), boxes[2]);
    EXPECT_FLOAT_EQ(hit->distance, 1.5f);
    // A ray starting inside a collider does not hit it.
    hit = Physics::Raycast({0, 0, 2}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // The origin is the centre of box 2, which is passed over, and box 0 is still disabled, so box
    // 1 at z = 10 is next.
    EXPECT_EQ(hit->collider.Get(), boxes[1]);
    // A zero direction gives no line to follow and counts as no hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(RaycastScene, RaycastAllIsSortedByDistance)
{
    const auto hits = Physics::RaycastAll({0, 0, 30}, {0, 0, -1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider.Get(), boxes[2]);
    EXPECT_EQ(hits[1].collider.Get(), boxes[1]);
    EXPECT_EQ(hits[2].collider.Get(), boxes[0]);
    // From z = 30 the faces are 14.5, 19.5 and 24.5 away, so a length of 20 keeps two of them.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 30}, {0, 0, -1}, 20.0f).size(), 2u);
}

TEST_F(RaycastScene, OverlapSphereFindsWhatItTouchesInCreationOrder)
{
    // The centre lies exactly 2 from the faces at 5.5 and 9.5, so radius 2 shows that mere
    // touching counts.
    auto found = Physics::OverlapSphere({0, 0, 7.5f}, 2.0f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], boxes[0]);
    EXPECT_EQ(found[1], boxes[1]);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 7.5f}, 1.9f).empty());
    found = Physics::OverlapSphere({0, 0, 7.5f}, 2.0f, LayerMask::FromLayer(9));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], boxes[1]);
    // The box's top is at y = 0.5: the sphere at 0.9 reaches down to 0.4, the one at 1.1 only to
    // 0.6.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.9f, 10}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1.1f, 10}, 0.5f));
    // The second argument is half the size: 5 either side of z = 10 reaches the three boxes. As a
    // full size it would span 7.5 to 12.5 and find one.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 10}, {0.1f, 0.1f, 5.0f}).size(), 3u);
    // The axis runs above the row at y = 3, and radius 2.6 brings the capsule down to 0.4, just
    // below the box tops.
    EXPECT_EQ(Physics::OverlapCapsule({0, 3, 5}, {0, 3, 15}, 2.6f).size(), 3u);
}

struct ClosestCase
{
    const char* name;
    int shape; // 0 box, 1 sphere, 2 capsule
    Vector3 position;
    Vector3 eulerAngles;
    Vector3 scale;
    Vector3 query;
    Vector3 expected;
};

class ClosestPoints : public PhysicsScene, public testing::WithParamInterface<ClosestCase>
{};

// The local shape is fixed for each kind; a case varies only the transform and the query point.
TEST_P(ClosestPoints, OnTheCollidersWorldShape)
{
    const ClosestCase& c = GetParam();
    GameObject& o = Object("Shape", c.position);
    o.GetTransform().SetEulerAngles(c.eulerAngles);
    o.GetTransform().SetLocalScale(c.scale);
    Collider* collider = nullptr;
    switch (c.shape) {
    case 0: {
        auto& box = AddBox(o, {2, 1, 1});
        // With the box off centre, an offset that is not scaled and turned along with the object
        // gives a wrong point.
        box.SetCenter({0.5f, 0, 0});
        collider = &box;
        break;
    }
    case 1:
        collider = &AddSphere(o, 1.0f);
        break;
    default: {
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(3.0f);
        // 0 is the local x axis, so a turn about z moves the ends of the capsule.
        capsule.SetDirection(0);
        collider = &capsule;
        break;
    }
    }
    ExpectNear(collider->ClosestPoint(c.query), c.expected, 1e-4f, c.name);
}

// Scale and rotation act on the local shape. BoxScaled: the far face at 1.5 times 2 is 3.
// SphereLargestScaleWins: scales 1, 3 and -2 give radius 3, the greatest magnitude.
// CapsuleScaledLong: scale 2 along the axis turns height 3 into 6, so the end is at 3. A query
// inside a shape returns itself.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPoints,
    testing::Values(
        // Box of size (2, 1, 1) with centre (0.5, 0, 0): spans x in [-0.5, 1.5] locally.
        ClosestCase{"BoxFace", 0, {0, 0, 0}, {}, {1, 1, 1}, {5, 0.2f, 0}, {1.5f, 0.2f, 0}},
        ClosestCase{"BoxInsideIsItself", 0, {0, 0, 0}, {}, {1, 1, 1}, {1.2f, 0.3f, -0.4f}, {1.2f, 0.3f, -0.4f}},
        ClosestCase{"BoxScaled", 0, {0, 0, 0}, {}, {2, 1, 1}, {5, 0, 0}, {3, 0, 0}},
        // Turned 90 degrees about y: local +x points to world -z.
        ClosestCase{"BoxTurned", 0, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, -5}, {0, 0, -1.5f}},
        ClosestCase{"BoxMovedCorner", 0, {10, 0, 0}, {}, {1, 1, 1}, {20, 5, 5}, {11.5f, 0.5f, 0.5f}},
        ClosestCase{"Sphere", 1, {0, 2, 0}, {}, {1, 1, 1}, {0, 10, 0}, {0, 3, 0}},
        ClosestCase{"SphereLargestScaleWins", 1, {0, 0, 0}, {}, {1, 3, -2}, {10, 0, 0}, {3, 0, 0}},
        ClosestCase{"SphereInsideIsItself", 1, {0, 0, 0}, {}, {1, 1, 1}, {0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}},
        // Capsule along local x, height 3, radius 0.5: segment x in [-1, 1].
        ClosestCase{"CapsuleSide", 2, {0, 0, 0}, {}, {1, 1, 1}, {0.5f, 4, 0}, {0.5f, 0.5f, 0}},
        ClosestCase{"CapsuleEnd", 2, {0, 0, 0}, {}, {1, 1, 1}, {9, 0, 0}, {1.5f, 0, 0}},
        ClosestCase{"CapsuleTurnedUp", 2, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 9, 0}, {0, 1.5f, 0}},
        ClosestCase{"CapsuleScaledLong", 2, {0, 0, 0}, {}, {2, 1, 1}, {9, 0, 0}, {3, 0, 0}},
        ClosestCase{"CapsuleInsideIsItself", 2, {0, 0, 0}, {}, {1, 1, 1}, {1.1f, 0.1f, 0}, {1.1f, 0.1f, 0}}),
    [](const testing::TestParamInfo<ClosestCase>& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsScene, LayerNamesMakeMasks)
{
    LayerMask::SetLayerName(8, "Grid");
    LayerMask::SetLayerName(9, "Assembly");
    // The unknown name adds no bit and does not spoil the others: 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Grid", "Assembly", "NoSuchLayer"}).value, (1u << 8) | (1u << 9));
    EXPECT_EQ(LayerMask::NameToLayer("Assembly"), 9);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LayerMask::SetLayerName(8, "");
    LayerMask::SetLayerName(9, "");
}

} // namespace
