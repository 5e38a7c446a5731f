// The level label of a board item, shown above its bullet model.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace engine {
class ModelView;
}

namespace Talvex::Merge {

class PlaceableItemView : public engine::Behaviour
{
public:
    void UpdateLevelText(std::int32_t level);
    const std::string& LevelText() const { return _levelText; }
    // The model whose label shows the level; optional.
    void SetLabelModel(engine::ModelView* model);

private:
    std::string _levelText;
    engine::Ref<engine::ModelView> _labelModel;
};

} // namespace Talvex::Merge
