/*
 * Turns a level into text and keeps it even without a label model, so LevelText works either way.
 */
#include "game/merge/PlaceableItemView.h"

#include "engine/render/ModelView.h"

namespace Talvex::Merge {

void PlaceableItemView::UpdateLevelText(std::int32_t level)
{
    _levelText = std::to_string(level);
    if (engine::ModelView* model = _labelModel.Get()) model->model.label = _levelText;
}

void PlaceableItemView::SetLabelModel(engine::ModelView* model)
{
    _labelModel = model;
}

} // namespace Talvex::Merge
