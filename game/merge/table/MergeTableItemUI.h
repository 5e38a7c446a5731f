// The level label of a merge-table item ("Lv." and the level), kept up to date through the item's ChangedLevel.
// Without a target it hides its object when it starts and does nothing more.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class ModelView;
}

namespace Talvex::MergeTable {

class MergeTableItemBase;

class MergeTableItemUI : public engine::Behaviour
{
public:
    // Scene data: the item and the model whose label shows its level.
    engine::Ref<MergeTableItemBase> _targetItemBase;
    engine::Ref<engine::ModelView> _targetItemLevelText;

    const std::string& LevelText() const { return _levelText; }

private:
    void Start() override;
    void OnDisable() override;
    void Refresh();

    std::string _levelText;
    engine::Subscription _changedLevel;
};

} // namespace Talvex::MergeTable
