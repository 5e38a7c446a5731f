// The podium beside the finish line: the weapon model of a weapon level, scaled up, turning slowly.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvex::Level {

class PodiumView : public engine::Behaviour
{
public:
    static constexpr float TurnSeconds = 5.0f;

    // Scene data, set before the podium is enabled.
    engine::Ref<engine::Transform> _model;
    engine::Ref<engine::Transform> _weaponModelParent;
    float _weaponScaleMultiplier = 3.0f;

    // Replaces the shown model by the podium weapon of that level (nothing shown when the table has none).
    void SetWeaponLevel(int weaponLevel);
    int ShownWeaponLevel() const { return _shownLevel; }
    engine::GameObject* WeaponModel() const { return _weaponModel.Get(); }

private:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    engine::Ref<engine::GameObject> _weaponModel;
    int _shownLevel = 0;
    engine::Subscription _disposing;
};

} // namespace Talvex::Level
