/*
 * Raises a static event whenever a collider tagged "Player" enters the trigger volume.
 */
#include "game/tutorial/SwerveTutorialTrigger.h"

#include "engine/physics/Collider.h"

namespace Talvex::Tutorial {

void SwerveTutorialTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (other.CompareTag("Player")) SwerveTutorialTriggered.Invoke();
}

} // namespace Talvex::Tutorial
