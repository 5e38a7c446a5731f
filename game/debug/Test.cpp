/*
 * Asks the legacy tutorial controller for its swipe tutorial at start, if there is a controller.
 */
#include "game/debug/Test.h"

#include "game/debug/legacy/TutorialController.h"

namespace Talvex::Debug {

void Test::Start()
{
    if (auto* tutorials = ::TutorialController::instance())
        tutorials->Play(::TutorialController::TutorialType::Swipe, {}, "", 1.0f);
}

} // namespace Talvex::Debug
