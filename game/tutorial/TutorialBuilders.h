// Builds the tutorial system of the scene: the hand with its prompt labels and the shared label on a canvas of their
// own, the focus's input blocker, the swerve points (25 % and 75 % of the screen width, 30 % of its height) with the
// swerve arrow, and the step controller with the swerve sequence and the merge sequence (the add-bullet step on the
// merge panel's add-bullet element, then the merge step). The joystick sequence is not in the scene: the runner has
// no joystick.
#pragma once

namespace engine {
class Scene;
}
namespace Talvex::Merge {
class MergePanel;
}

namespace Talvex::Tutorial {

class TutorialStepController;

// Canvas orders: the blocker above the merge panel's canvas and below the popups'; lifted elements at the blocker's
// order + 10; the hand above them.
inline constexpr int InputBlockerSortingOrder = 6;
inline constexpr int HandSortingOrder = 17;
inline constexpr float SwerveLeftX = 0.25f;
inline constexpr float SwerveRightX = 0.75f;
inline constexpr float SwerveY = 0.3f;

TutorialStepController& BuildTutorialSystem(engine::Scene& scene, Merge::MergePanel& mergePanel);

} // namespace Talvex::Tutorial
