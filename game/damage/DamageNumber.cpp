/*
 * Shows a damage amount as a model's label, moves the object upward and destroys it when the
 * movement completes or is killed.
 */
#include "game/damage/DamageNumber.h"

#include "engine/core/GameObject.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelView.h"
#include "engine/text/NumberText.h"
#include "engine/tween/Tweens.h"

namespace Talvex::Level {

void DamageNumber::ShowDamage(float damage)
{
    _shown = engine::NumberText::Format(damage, "0.#");
    if (auto* view = GetComponent<engine::ModelView>()) view->model.label = _shown;
    engine::Transform& transform = GetTransform();
    // The callbacks hold a Ref instead of a raw pointer, because the object may be gone by the
    // time the tween ends; remove then does nothing.
    const engine::Ref<engine::GameObject> self(GetGameObject());
    auto remove = [self] {
        if (engine::GameObject* o = self.Get()) o->GetScene().Destroy(*o);
    };
    engine::Tweens::MoveY(transform, transform.Position().y + rise, duration)
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete(remove)
        .OnKill(remove);
}

void RegisterDamageNumber(engine::PrefabRegistry& prefabs, const std::string& name, const DamageNumberStyle& style)
{
    // The style is captured by value, so the template can be built after the caller's copy is
    // gone.
    prefabs.Register(name, [style](engine::GameObject& root) {
        auto& view = root.AddComponent<engine::ModelView>();
        engine::Color color = engine::Color::White();
        // If LabelColor does not parse, the model keeps the label colour it already had.
        if (engine::Color::FromHex(style.LabelColor.c_str(), color)) view.model.labelColor = color;
        auto& number = root.AddComponent<DamageNumber>();
        number.rise = style.Rise;
        number.duration = style.Duration;
    });
}

} // namespace Talvex::Level
