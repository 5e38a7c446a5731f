// A frame in steady state allocates nothing: 1,000 objects, each with a behaviour, a running tween and a routine.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

class Bobber final : public engine::Behaviour
{
public:
    int ticks = 0;
    int wakes = 0;

private:
    void Update() override { ++ticks; }
};

engine::Routine Wake(Bobber* b)
{
    for (;;) {
        co_await engine::WaitForSeconds{0.25f};
        ++b->wakes;
    }
}

TEST(SteadyState, ThousandObjectSceneFramesAllocateNothing)
{
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    std::vector<Bobber*> bobbers;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& o = scene.CreateGameObject("bobber");
        o.GetTransform().SetPosition({float(i), 0, 0});
        Bobber& b = o.AddComponent<Bobber>();
        bobbers.push_back(&b);
        engine::Tweens::Move(o.GetTransform(), {float(i), 1, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        b.StartCoroutine(Wake(&b));
    }
    for (int i = 0; i < 120; ++i)
        engine.Frame(1.0 / 60.0);
    g_allocations = 0;
    for (int i = 0; i < 600; ++i)
        engine.Frame(1.0 / 60.0);
    const long allocations = g_allocations;
    EXPECT_EQ(allocations, 0) << "allocations in 600 frames";
    RecordProperty("allocations_per_600_frames", int(allocations));
    EXPECT_EQ(bobbers[0]->ticks, 720);
    EXPECT_GE(bobbers[999]->wakes, 47);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1000);
}

} // namespace
