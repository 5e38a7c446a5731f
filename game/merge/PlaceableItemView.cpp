#include "game/merge/PlaceableItemView.h"

#include "game/merge/ModelView.h"

namespace Talvex::Merge {

void PlaceableItemView::UpdateLevelText(std::int32_t level)
{
    _levelText = std::to_string(level);
    if (ModelView* model = _labelModel.Get()) model->model.label = _levelText;
}

void PlaceableItemView::SetLabelModel(ModelView* model)
{
    _labelModel = model;
}

} // namespace Talvex::Merge
