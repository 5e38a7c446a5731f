/*
 * Writes the item's level into the label of its model, once at the start and again on each
 * ChangedLevel until disabled. Refresh keeps the text in _levelText too, so LevelText works even
 * without a model view.
 */
#include "game/merge/table/MergeTableItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/render/ModelView.h"
#include "game/merge/table/MergeTableItemBase.h"

namespace Talvex::MergeTable {

void MergeTableItemUI::Start()
{
    MergeTableItemBase* item = _targetItemBase.Get();
    if (!item) {
        GetGameObject().SetActive(false);
        return;
    }
    // The event reports only later changes, so the starting level has to be written here.
    Refresh();
    _changedLevel = item->ChangedLevel.Subscribe([this] { Refresh(); });
}

void MergeTableItemUI::OnDisable()
{
    _changedLevel.Reset();
}

void MergeTableItemUI::Refresh()
{
    const MergeTableItemBase* item = _targetItemBase.Get();
    if (!item) return;
    _levelText = "Lv." + std::to_string(item->GetTableItemLevel());
    if (engine::ModelView* view = _targetItemLevelText.Get()) view->model.label = _levelText;
}

} // namespace Talvex::MergeTable
