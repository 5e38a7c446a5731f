/*
 * Turns an animal's events into animator parameters, health and weight displays, a bouncing badge
 * and a warning effect. The subscriptions last from OnEnable to OnDisable, so a disabled view does
 * not react. Showing and hiding the badge animate the same transform, so each cancels the other's
 * unfinished tween before starting its own.
 */
#include "game/wildlife/AnimalView.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelView.h"
#include "engine/text/NumberText.h"
#include "engine/tween/Tweens.h"
#include "game/wildlife/BaseAnimalController.h"

#include <vector>

namespace Talvex::Wildlife {

void AnimalView::Start()
{
    UpdateVisuals();
    // Read before any tween here changes the scale, because ShowScaredUI grows the badge back to
    // this size.
    if (engine::GameObject* badge = _scaredUI.Get()) _scaredUIOriginalScale = badge->GetTransform().LocalScale();
    if (engine::Transform* ui = _animalUI.Get()) ui->SetRotation(engine::Quaternion::Identity());
    UpdateVisuals();
}

void AnimalView::OnEnable()
{
    BaseAnimalController* animal = _targetAnimal.Get();
    // Without a target nothing is subscribed.
    if (!animal) return;
    _scared = animal->Scared.Subscribe([this](BaseAnimalController&) { OnScared(); });
    _patrol = animal->Patrol.Subscribe([this] { OnPatrol(); });
    _escaped = animal->Escaped.Subscribe([this] { OnEscaped(); });
    // The percentage in the event is ignored; UpdateVisuals reads the current value from the
    // animal, so it can also serve Start, where there is no event.
    _healthChanged = animal->HealthPercentageChanged.Subscribe([this](float) { UpdateVisuals(); });
    _died = animal->Died.Subscribe([this] { OnDied(); });
    _singleHitDied = animal->SingleHitDied.Subscribe([this] { OnSingleHitDied(); });
    _tookDamage = animal->TookDamage.Subscribe([this](float damage) { OnTookDamage(damage); });
}

void AnimalView::OnDisable()
{
    _scared.Reset();
    _patrol.Reset();
    _escaped.Reset();
    _healthChanged.Reset();
    _died.Reset();
    _singleHitDied.Reset();
    _tookDamage.Reset();
}

void AnimalView::UpdateVisuals()
{
    const BaseAnimalController* animal = _targetAnimal.Get();
    if (!animal) return;
    if (engine::Image* bar = _healthBar.Get()) bar->SetFillAmount(animal->GetHealthPercentage());
    if (engine::Text* text = _weightText.Get()) text->text = engine::NumberText::ToString(animal->GetWeight()) + " lbs";
}

void AnimalView::SetBool(const char* name, bool value)
{
    if (engine::Animator* animator = _animalAnimator.Get()) animator->SetBool(name, value);
}

void AnimalView::OnScared()
{
    // The scared, patrol and escape flags add up: none of these handlers sets one back to false,
    // so the animator can see several true at once.
    SetBool("isRunningAway", true);
    ShowScaredUI();
    StartCoroutine(HideScaredUIAfterDelay());
}

engine::Routine AnimalView::HideScaredUIAfterDelay()
{
    co_await engine::WaitForSeconds{ScaredBadgeSeconds};
    HideScaredUI();
}

void AnimalView::OnPatrol()
{
    SetBool("isPatrolling", true);
}

void AnimalView::OnEscaped()
{
    SetBool("isEscaping", true);
}

void AnimalView::OnDied()
{
    if (engine::GameObject* visuals = _visuals.Get()) visuals->SetActive(false);
    // The badge may still be up from a recent scare, so it is taken down without waiting for its
    // timer.
    HideScaredUI();
    if (engine::Animator* animator = _animalAnimator.Get()) animator->SetTrigger("isDead");
}

void AnimalView::OnSingleHitDied()
{
    if (engine::GameObject* visuals = _visuals.Get()) visuals->SetActive(false);
    if (engine::Animator* animator = _animalAnimator.Get()) animator->SetTrigger("isDead");
    // The warning effect is optional; the visuals and the death trigger above are handled either
    // way.
    if (_warningVFX.empty()) return;
    // Falls back to the view's own position when no spawn point is set or it has been destroyed.
    const engine::Transform* at = _singleHitVFXSpawnPos ? _singleHitVFXSpawnPos.Get() : &GetTransform();
    engine::GameObject* warning =
        GetGameObject().GetScene().Instantiate(_warningVFX, at->Position(), engine::Quaternion::Identity());
    if (!warning) return; // the scene logged the missing template
    // The template shows the message through its texts, or as its models' labels.
    std::vector<engine::Text*> texts;
    warning->GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts) {
        text->text = SingleHitMessage;
        text->color = _singleHitTextColor;
    }
    std::vector<engine::ModelView*> models;
    warning->GetComponentsInChildren(models, true);
    // Both loops run, so a template may carry texts, models or both; a kind it lacks is simply
    // skipped.
    for (engine::ModelView* model : models) {
        model->model.label = SingleHitMessage;
        model->model.labelColor = _singleHitTextColor;
    }
}

void AnimalView::ShowScaredUI()
{
    engine::GameObject* badge = _scaredUI.Get();
    if (!badge) return;
    engine::Transform& t = badge->GetTransform();
    // An unfinished hide would otherwise go on shrinking the badge and switch it off at its end.
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&t));
    // Shrunk before it is activated, so the badge does not appear at its old size before the
    // bounce starts.
    t.SetLocalScale(engine::Vector3::One() * BadgeSmallScale);
    badge->SetActive(true);
    engine::Tweens::Scale(t, _scaredUIOriginalScale, BadgeAnimSeconds).SetEase(engine::Ease::OutBounce);
}

void AnimalView::HideScaredUI()
{
    engine::GameObject* badge = _scaredUI.Get();
    if (!badge) return;
    engine::Transform& t = badge->GetTransform();
    // An unfinished show would otherwise keep pulling the scale back up during the shrink.
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&t));
    // The badge stays active until the shrink ends, since deactivating it now would hide the
    // animation.
    engine::Tweens::Scale(t, engine::Vector3::One() * BadgeSmallScale, BadgeAnimSeconds)
        .SetEase(engine::Ease::InBounce)
        .OnComplete([badge = engine::Ref(badge)] {
            // The callback holds a Ref because the badge may be destroyed while the tween runs.
            if (badge) badge->SetActive(false);
        });
}

} // namespace Talvex::Wildlife
