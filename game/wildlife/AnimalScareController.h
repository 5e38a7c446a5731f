// Scares the level's animals as the player comes near. Only the first animal of the watch list (kept in the order
// the player reaches them) is examined each frame; an animal leaves the list once it is scared (by anything) or the
// player has passed it. With the list empty, or without a player, the controller destroys its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Talvex::Wildlife {

class BaseAnimalController;

class AnimalScareController : public engine::Behaviour
{
public:
    // Scene data.
    std::vector<engine::Ref<BaseAnimalController>> _animalsInScene;
    engine::Ref<engine::Transform> _playerTransform;

    // Stops watching the animal.
    void RemoveAnimal(const BaseAnimalController& animal);
    std::size_t WatchedCount() const { return _watched.size(); }

private:
    struct Watched
    {
        engine::Ref<BaseAnimalController> animal;
        engine::Subscription scared;
    };

    void Start() override;
    void OnDisable() override;
    void Update() override;
    void Drop(std::size_t index);

    std::vector<Watched> _watched;
};

} // namespace Talvex::Wildlife
