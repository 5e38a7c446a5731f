/*
 * Turns each entry of a Player-tagged collider into one EndGameStarted event.
 */
#include "game/level/EndGameTrigger.h"

#include "engine/physics/Collider.h"

namespace Talvex::Level {

void EndGameTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (other.CompareTag("Player")) EndGameStarted.Invoke();
}

} // namespace Talvex::Level
