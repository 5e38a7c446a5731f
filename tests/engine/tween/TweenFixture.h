// Shared fixture of the tween tests: a fresh engine per test, frames of a chosen length, and a recorder of callback
// names in the order they fire.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tween_test {

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Recorder
{
    std::vector<std::string> events;
    engine::TweenCallback Add(std::string name)
    {
        return [this, name] { events.push_back(name); };
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e == name ? 1 : 0;
        return n;
    }
};

class TweenFixture : public ::testing::Test
{
protected:
    engine::Engine eng;
    engine::Scene& scene = eng.GetScene();

    // Frames of 0.25 s keep tween times exact in binary floating point.
    void Run(int frames, double dt = 0.25)
    {
        for (int i = 0; i < frames; ++i)
            eng.Frame(dt);
    }
    engine::Transform& MakeTransform(const char* name = "obj", engine::Vector3 position = {})
    {
        engine::Transform& t = scene.CreateGameObject(name).GetTransform();
        t.SetPosition(position);
        return t;
    }
};

} // namespace tween_test
