// Fixture for physics tests: its own engine, builders for collider objects and a behaviour that journals the trigger
// callbacks it receives as "<object>:enter:<other>" / "<object>:exit:<other>".
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// Created on first use and shared by all recorders of the test program, so it outlives any single
// test and has to be emptied between them.
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Counts whole entries that match exactly, so a test can tell one callback from a repeated one.
inline std::size_t Count(const std::string& entry)
{
    return std::size_t(std::count(Journal().begin(), Journal().end(), entry));
}

// Its own object's name comes first in an entry, then the name of the object on the other side.
class TriggerRecorder : public engine::Behaviour
{
public:
    // Optional reaction of a test to an enter event. It runs after the entry is written, so it
    // already finds that entry in the journal.
    std::function<void(TriggerRecorder&, engine::Collider&)> onEnter;

private:
    void OnTriggerEnter(engine::Collider& other) override
    {
        Journal().push_back(Name() + ":enter:" + other.Name());
        // Calling an empty std::function would throw.
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit(engine::Collider& other) override { Journal().push_back(Name() + ":exit:" + other.Name()); }
};

class PhysicsScene : public testing::Test
{
protected:
    PhysicsScene() { Journal().clear(); }
    // This body runs before eng is destroyed, so anything recorded during the engine's teardown is
    // left for the next constructor to clear.
    ~PhysicsScene() override { Journal().clear(); }

    engine::Scene& GetScene() { return eng.GetScene(); }

    engine::GameObject& Object(const std::string& name, engine::Vector3 position)
    {
        engine::GameObject& o = eng.GetScene().CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    engine::BoxCollider& AddBox(engine::GameObject& o, engine::Vector3 size, bool trigger = false)
    {
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return c;
    }
    engine::SphereCollider& AddSphere(engine::GameObject& o, float radius, bool trigger = false)
    {
        auto& c = o.AddComponent<engine::SphereCollider>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        return c;
    }
    engine::Rigidbody& AddBody(engine::GameObject& o, bool kinematic, bool gravity = true)
    {
        auto& b = o.AddComponent<engine::Rigidbody>();
        b.SetIsKinematic(kinematic);
        b.SetUseGravity(gravity);
        return b;
    }
    // A wide static slab whose top face is at y = top.
    engine::GameObject& Ground(float top = 0.0f, engine::Vector3 size = {40, 1, 40}, engine::Vector3 at = {})
    {
        // The centre sits half a thickness below the top: top 0 and height 1 give y = -0.5. The y
        // of the position argument is not used.
        engine::GameObject& g = Object("Ground", {at.x, top - size.y * 0.5f, at.z});
        AddBox(g, size);
        return g;
    }
    // Runs whole engine frames of 0.02 s; tests derive distances from that length.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(0.02);
    }

    // One engine per test, so references to objects and components must not be kept beyond the
    // fixture.
    engine::Engine eng;
};

} // namespace physics_test
