/*
 * Paints the weapon-experience bar by asking the experience controller for its present state
 * instead of relying on event arguments. OnEnable paints once and then subscribes, so the bar is
 * filled in before the first event arrives. After that, experience events refresh the fill and
 * level events refresh the icons as well. A missing controller or image is skipped.
 */
#include "game/runner/ExperienceUI.h"

#include "game/merge/model/WeaponPropertyByLevel.h"
#include "game/runner/LevelExperienceController.h"

namespace Talvex::Runner {

void ExperienceUI::OnEnable()
{
    RefreshFill();
    RefreshIcons();
    SetVisualsActive(true);
    _experienceChanged = LevelExperienceController::ExperienceChanged.Subscribe([this] { RefreshFill(); });
    _levelChanged = LevelExperienceController::LevelChanged.Subscribe([this](int) {
        // The fill shows progress within a level, so a new level needs it redrawn along with the
        // icons.
        RefreshIcons();
        RefreshFill();
    });
}

void ExperienceUI::OnDisable()
{
    // The handlers capture this, so they must not stay subscribed while disabled; OnEnable makes
    // new ones.
    _experienceChanged.Reset();
    _levelChanged.Reset();
}

void ExperienceUI::HandleInitialUI()
{
    RefreshFill();
    RefreshIcons();
}

void ExperienceUI::SetVisualsActive(bool isActive)
{
    if (engine::GameObject* visuals = _visuals.Get()) visuals->SetActive(isActive);
}

std::string ExperienceUI::GetIconOfLevel(int level) const
{
    const Merge::WeaponPropertyByLevel* weapons = Merge::WeaponPropertyByLevel::Instance();
    return weapons ? weapons->GetIconOfLevel(level) : std::string();
}

void ExperienceUI::RefreshFill()
{
    const LevelExperienceController* experience = LevelExperienceController::instance();
    engine::Image* filler = _experienceFiller.Get();
    // The image clamps: lost experience below the level's start shows an empty bar.
    if (experience && filler) filler->SetFillAmount(experience->GetExperiencePercentage());
}

void ExperienceUI::RefreshIcons()
{
    const LevelExperienceController* experience = LevelExperienceController::instance();
    if (!experience) return;
    const int level = experience->GetLevel();
    // At level 3 the two images get the icons of levels 3 and 4.
    if (engine::Image* current = _currentWeaponImage.Get()) current->sprite = GetIconOfLevel(level);
    if (engine::Image* next = _nextWeaponImage.Get()) next->sprite = GetIconOfLevel(level + 1);
}

} // namespace Talvex::Runner
