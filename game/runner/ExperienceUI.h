// The weapon-experience bar: a fill for the progress within the current weapon level and the icons of the current
// and the next weapon, from the weapon table (WeaponPropertyByLevel). It follows the experience controller's events
// while enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <string>

namespace Talvex::Runner {

class ExperienceUI : public engine::Behaviour
{
public:
    // Scene data.
    engine::Ref<engine::GameObject> _visuals;
    engine::Ref<engine::Image> _experienceFiller;
    engine::Ref<engine::Image> _currentWeaponImage;
    engine::Ref<engine::Image> _nextWeaponImage;

    void HandleInitialUI();
    void SetVisualsActive(bool isActive);
    // The weapon table's icon template of the weapon level; empty without a table.
    std::string GetIconOfLevel(int level) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void RefreshFill();
    void RefreshIcons();

    engine::Subscription _experienceChanged;
    engine::Subscription _levelChanged;
};

} // namespace Talvex::Runner
