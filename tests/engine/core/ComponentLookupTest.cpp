// Look-ups by type key must answer exactly what a cast would: base classes, interfaces beside the base (at a non-zero
// offset inside the object), final types, several matches in order, and nothing once a component is destroyed.
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Shape : public Behaviour
{
public:
    int sides = 0;
};
class Square final : public Shape
{};
class Circle : public Shape
{};
class Ring : public Circle
{};

class IListener
{
public:
    virtual ~IListener() = default;
    virtual std::string Heard() const = 0;
};
// The interface comes after a base with data, so it sits at an offset inside the object.
class Speaker : public Shape, public IListener
{
public:
    std::string Heard() const override { return "speaker " + std::to_string(sides); }
};
class Plain final : public Component
{};

TEST(ComponentLookup, AnswersLikeACastForBasesInterfacesAndFinalTypes)
{
    Engine engine;
    GameObject& o = engine.GetScene().CreateGameObject("o");
    Square& square = o.AddComponent<Square>();
    Ring& ring = o.AddComponent<Ring>();
    Speaker& speaker = o.AddComponent<Speaker>();
    speaker.sides = 7;
    Plain& plain = o.AddComponent<Plain>();

    EXPECT_EQ(o.GetComponent<Transform>(), &o.GetTransform());
    EXPECT_EQ(o.GetComponent<Square>(), &square);
    EXPECT_EQ(o.GetComponent<Shape>(), &square); // the first match in order of addition
    EXPECT_EQ(o.GetComponent<Circle>(), &ring);
    EXPECT_EQ(o.GetComponent<Ring>(), &ring);
    EXPECT_EQ(o.GetComponent<Plain>(), &plain);
    EXPECT_EQ(o.GetComponent<Behaviour>(), &square);
    EXPECT_EQ(o.GetComponent<Component>(), &o.GetTransform());

    IListener* listener = o.GetComponent<IListener>();
    ASSERT_EQ(listener, static_cast<IListener*>(&speaker));
    EXPECT_EQ(listener->Heard(), "speaker 7");
    EXPECT_EQ(ComponentCast<IListener>(static_cast<Component&>(ring)), nullptr);
    EXPECT_EQ(ComponentCast<Shape>(static_cast<const Component&>(speaker)), &speaker);
    EXPECT_EQ(plain.AsBehaviour(), nullptr);
    EXPECT_EQ(speaker.AsBehaviour(), &speaker);

    std::vector<Shape*> shapes;
    o.GetComponents(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{&square, &ring, &speaker}));

    // A second object of the same types answers from what the first taught.
    GameObject& other = engine.GetScene().CreateGameObject("other");
    Ring& otherRing = other.AddComponent<Ring>();
    EXPECT_EQ(other.GetComponent<Shape>(), &otherRing);
    EXPECT_EQ(other.GetComponent<Square>(), nullptr);
    EXPECT_EQ(other.GetComponent<IListener>(), nullptr);
}

TEST(ComponentLookup, DestroyedComponentsAreNoLongerFound)
{
    Engine engine;
    GameObject& o = engine.GetScene().CreateGameObject("o");
    Ring& ring = o.AddComponent<Ring>();
    Speaker& speaker = o.AddComponent<Speaker>();
    engine.GetScene().Destroy(ring);
    engine.Frame(0.02);
    EXPECT_EQ(o.GetComponent<Circle>(), nullptr);
    EXPECT_EQ(o.GetComponent<Shape>(), &speaker);
    EXPECT_EQ(o.Components().size(), 2u); // the transform and the speaker
}

} // namespace
