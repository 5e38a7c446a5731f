/*
 * Keeps the podium's model turning and swaps the weapon shown on it whenever a level is set. The
 * turn runs from Start until the level's Disposing event.
 */
#include "game/level/PodiumView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/merge/model/WeaponPropertyByLevel.h"
#include "game/signals/LevelEvents.h"

namespace Talvex::Level {

void PodiumView::Awake()
{
    // The turn loops forever, so it has to be killed explicitly.
    _disposing = Signals::LevelEvents::Disposing.Subscribe([this] {
        if (_model) engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(_model.Get()));
    });
}

void PodiumView::Start()
{
    // A relative full turn at linear speed ends where it began, so the loops join without a jump.
    if (engine::Transform* model = _model.Get())
        engine::Tweens::LocalRotate(*model, {0.0f, 360.0f, 0.0f}, TurnSeconds)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
}

void PodiumView::OnDisable()
{
    _disposing.Reset();
}

void PodiumView::SetWeaponLevel(int weaponLevel)
{
    _shownLevel = weaponLevel;
    // The old model goes before the early returns, so a level with no podium weapon leaves the
    // podium empty.
    if (engine::GameObject* old = _weaponModel.Get()) GetGameObject().GetScene().Destroy(*old);
    _weaponModel.Reset();
    const Merge::WeaponPropertyByLevel* weapons = Merge::WeaponPropertyByLevel::Instance();
    if (!weapons) return;
    const std::string templateName = weapons->GetPodiumWeaponOfLevel(weaponLevel);
    if (templateName.empty()) return;
    engine::Transform* parent = _weaponModelParent ? _weaponModelParent.Get() : &GetTransform();
    engine::GameObject* model = GetGameObject().GetScene().Instantiate(templateName, parent);
    if (!model) return;
    // The multiplier applies to all axes: 3 gives a scale of (3, 3, 3).
    model->GetTransform().SetLocalScale(engine::Vector3::One() * _weaponScaleMultiplier);
    _weaponModel = model;
}

} // namespace Talvex::Level
