/*
 * Pairs each live animal with a subscription to its Scared event, then tests the front entry by z
 * position and distance. An entry owns its subscription, so erasing the entry also ends the
 * listening.
 */
#include "game/wildlife/AnimalScareController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/wildlife/BaseAnimalController.h"

namespace Talvex::Wildlife {

void AnimalScareController::Start()
{
    _watched.clear();
    _watched.reserve(_animalsInScene.size());
    for (const engine::Ref<BaseAnimalController>& ref : _animalsInScene) {
        BaseAnimalController* animal = ref.Get();
        if (!animal) continue;
        Watched w{ref, animal->Scared.Subscribe([this](BaseAnimalController& scared) { RemoveAnimal(scared); })};
        _watched.push_back(std::move(w));
    }
}

void AnimalScareController::OnDisable()
{
    // The entries stay in the list; only the listening ends.
    for (Watched& w : _watched)
        w.scared.Reset();
}

void AnimalScareController::RemoveAnimal(const BaseAnimalController& animal)
{
    for (std::size_t i = 0; i < _watched.size(); ++i) {
        if (_watched[i].animal.Handle() == animal.Handle()) {
            Drop(i);
            return;
        }
    }
}

void AnimalScareController::Drop(std::size_t index)
{
    // Erasing resets the subscription; safe inside the animal's Scared dispatch.
    _watched.erase(_watched.begin() + std::ptrdiff_t(index));
}

void AnimalScareController::Update()
{
    const engine::Transform* player = _playerTransform.Get();
    if (_watched.empty() || !player) {
        GetGameObject().GetScene().Destroy(GetGameObject());
        return;
    }
    BaseAnimalController* animal = _watched.front().animal.Get();
    // Each destroyed animal costs one frame, as the next entry is examined in the following
    // Update.
    if (!animal) {
        Drop(0);
        return;
    }
    const engine::Vector3 animalPosition = animal->GetTransform().Position();
    const engine::Vector3 playerPosition = player->Position();
    // Passing is judged on z alone: an animal at z 10 is dropped once the player stands at 10.5.
    if (animalPosition.z < playerPosition.z) {
        Drop(0);
        return;
    }
    // An animal that is too far, hiding or inactive stays at the front and holds back those behind
    // it until it is scared or passed.
    if (engine::Vector3::Distance(animalPosition, playerPosition) < animal->GetScareDistance() &&
        !animal->GetIsHidingInBush() && animal->GetGameObject().ActiveInHierarchy()) {
        animal->ScareAnimal(); // Scared removes it from the list
        // Finds nothing when the event has already removed the entry; otherwise it keeps the same
        // animal from being scared again next frame.
        RemoveAnimal(*animal);
    }
}

} // namespace Talvex::Wildlife
