/*
 * Keeps a collectable's label in step with its weight and visibility through two event
 * subscriptions held while enabled.
 */
#include "game/wildlife/CollectableView.h"

#include "engine/text/NumberText.h"
#include "game/wildlife/CollectableController.h"

namespace Talvex::Wildlife {

void CollectableView::OnEnable()
{
    // A pooled copy comes back with the label its last drop hid.
    SetVisualsActive(true);
    // Covers a weight set while the view was off and its event missed; a weight set after
    // activation arrives through WeightChanged.
    RefreshText();
    CollectableController* target = _targetCollectable.Get();
    if (!target) return;
    _weightChanged = target->WeightChanged.Subscribe([this] { RefreshText(); });
    _collected = target->Collected.Subscribe([this] { OnCollected(); });
}

void CollectableView::OnDisable()
{
    _weightChanged.Reset();
    _collected.Reset();
}

void CollectableView::RefreshText()
{
    CollectableController* target = _targetCollectable.Get();
    engine::Text* text = _weightText.Get();
    // Either reference may be unset; the label then keeps its old text.
    if (!target || !text) return;
    text->text = engine::NumberText::ToString(target->GetWeight()) + "lbs";
}

void CollectableView::OnCollected()
{
    SetVisualsActive(false);
}

void CollectableView::SetVisualsActive(bool isActive)
{
    if (engine::GameObject* visuals = _visuals.Get()) visuals->SetActive(isActive);
}

} // namespace Talvex::Wildlife
