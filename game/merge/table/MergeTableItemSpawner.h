// The merge table's test component: its button (on its own object) spawns one item of its template into the first
// empty cell; with every cell full a press does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
}

namespace Talvex::MergeTable {

class MergeTableItemBase;

class MergeTableItemSpawner : public engine::Behaviour
{
public:
    // Scene data: the prefab name of the item template.
    std::string _itemTemplate;

    // The spawned item, or null when no cell is empty (or the template makes no item).
    MergeTableItemBase* SpawnItem();
    bool IsInitialized() const { return _isInitialized; }

private:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    engine::Ref<engine::Button> _spawnItemButton;
    engine::Subscription _spawnClicked;
    bool _isInitialized = false;
};

} // namespace Talvex::MergeTable
