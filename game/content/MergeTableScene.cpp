/*
 * Registers the merge table's templates first, then builds the touch catcher and the table inside
 * one build scope, and logs the event last.
 */
#include "game/content/MergeTableScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/EventLog.h"
#include "game/merge/table/MergeTableBuilders.h"
#include "game/runner/InputController.h"

namespace Talvex::Content {

void BuildMergeTableScene(engine::Engine& engine, const GameData&)
{
    MergeTable::RegisterMergeTableTemplates(engine.Prefabs());
    engine::Scene& scene = engine.GetScene();
    // Lives until the function returns, so both builders run within it.
    engine::Scene::BuildScope scope(scene);
    Runner::InputController::CreateCatcher(scene);
    MergeTable::BuildMergeTable(scene);
    engine::EventLog::Write("scene_built", {{"scene", "merge-table"}});
}

} // namespace Talvex::Content
