// Plays the gesture tutorials, one at a time: Play refuses a tutorial while another is active (the caller still gets
// its unplayed object back from the factories), and the active one is cleared when it stops. The state is the
// current engine's.
#pragma once

#include "engine/core/Math.h"
#include "game/tutorial/GestureTutorials.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Talvex::Tutorial {

class TutorialController
{
public:
    TutorialController() = delete;

    static void Play(const std::shared_ptr<ITutorial>& tutorial);
    static void StopActiveTutorial();
    static bool IsTutorialActive();
    static std::shared_ptr<ITutorial> ActiveTutorial();

    // Screen pixels of the hand canvas.
    static std::shared_ptr<UiTapTutorial> PlayUiTapTutorial(engine::Vector2 position);
    // At the element; the hand takes its rotation and does not follow it afterwards.
    static std::shared_ptr<UiTapTutorial> PlayUiTapTutorial(engine::Transform& element);
    static std::shared_ptr<UiReleaseInputTutorial> PlayUiReleaseInputTutorial(engine::Vector2 position);
    static std::shared_ptr<UiReleaseInputTutorial> PlayUiReleaseInputTutorial(engine::Transform& element);
    static std::shared_ptr<WorldTapTutorial> PlayWorldTapTutorial(engine::Vector3 position);
    // Follows where the transform is now, not where it goes.
    static std::shared_ptr<WorldTapTutorial> PlayWorldTapTutorial(const engine::Transform& transform);
    static std::shared_ptr<UiDragTutorial> PlayUiDragTutorial(std::vector<engine::Vector2> uiPath);
    static std::shared_ptr<WorldDragTutorial> PlayWorldDragTutorial(std::vector<engine::Vector3> worldPath);
    static std::shared_ptr<WorldDragTutorial> PlayWorldDragTutorial(std::vector<engine::Transform*> worldPath);
    // Tracks the UI target as it moves.
    static std::shared_ptr<PointToUiTargetTutorial> PlayPointToUiTargetTutorial(engine::Transform& rect);
    static std::shared_ptr<PointToWorldTargetTutorial> PlayPointToWorldTargetTutorial(const engine::Transform& target);
    static std::shared_ptr<SwerveTutorial> PlaySwerveTutorial(engine::Vector2 left, engine::Vector2 right);
};

} // namespace Talvex::Tutorial
