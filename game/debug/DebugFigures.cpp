/*
 * Gathers a snapshot of engine and game counters into a new DebugFigures, skipping sources that do
 * not exist at the moment.
 */
#include "game/debug/DebugFigures.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/ObjectPool.h"

namespace Talvex::Debug {

namespace {

// Counts the transform itself plus its whole subtree: a root with two children, one of which has a
// child, gives 1 + 2 + 1 = 4.
std::size_t CountObjects(const engine::Transform& transform)
{
    std::size_t n = 1;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        n += CountObjects(transform.GetChild(i));
    return n;
}

} // namespace

DebugFigures DebugFigures::Collect()
{
    DebugFigures figures;
    figures.frameTimeMs = engine::Time::UnscaledDeltaTime() * 1000.0f;
    engine::Engine& game = engine::Engine::Current();
    for (const auto& root : game.GetScene().Roots())
        figures.objects += CountObjects(root->GetTransform());
    // Without a pool pooledCopies stays empty, just as routines stays 0 without a RoutineRunner.
    if (const auto* pool = Shooting::ObjectPool::Instance())
        for (const Shooting::Pool& p : pool->pools)
            figures.pooledCopies.emplace_back(p.tag, pool->CopyCount(p.tag));
    if (const auto* routines = game.FindSystem<engine::RoutineRunner>()) figures.routines = routines->RunningCount();
    figures.tweens = engine::Tweens::ActiveCount();
    return figures;
}

} // namespace Talvex::Debug
