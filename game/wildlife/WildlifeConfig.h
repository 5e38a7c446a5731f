// The wildlife's scene data (data/wildlife.json): the animal kinds, the bush, the two collectable templates, the
// conveyor belt and the look of their world-space labels; and the placement records a level gives for each animal
// and bush. LoadWildlifeConfig checks it all.
#pragma once

#include "engine/render/ModelDescription.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Talvex::Wildlife {

// One kind of animal ("Standing", "Patrolling", "Small", ...), as placed in levels.
struct AnimalKindConfig
{
    std::string Name;
    float MaxHealth = 100.0f;
    // Before the ±10 % spread and rounding every animal gets when it is created.
    float Weight = 40.0f;
    bool IsPatrolling = false;
    float PatrolSpeed = 2.0f;
    float RunAwaySpeed = 4.0f;
    float RunAwayBeforeEscapeTime = 5.0f;
    bool ZigZags = true;
    // 0 = Near (10 units), 1 = Far (15 units).
    int ScareDistance = 0;
    // The collider box (x, y, z), standing on the ground at the animal's position.
    std::vector<float> Size{1.0f, 1.0f, 1.4f};
    // Height of the health bar and weight label above the ground.
    float UiHeight = 2.0f;
    engine::ModelDescription Model;

    template <class V> void Fields(V& v)
    {
        v("Name", Name);
        v("MaxHealth", MaxHealth);
        v("Weight", Weight);
        v("IsPatrolling", IsPatrolling);
        v("PatrolSpeed", PatrolSpeed);
        v("RunAwaySpeed", RunAwaySpeed);
        v("RunAwayBeforeEscapeTime", RunAwayBeforeEscapeTime);
        v("ZigZags", ZigZags);
        v("ScareDistance", ScareDistance);
        v("Size", Size);
        v("UiHeight", UiHeight);
        v("Model", Model);
    }
};

struct BushConfig
{
    int BaseHealth = 60;
    std::vector<float> Size{2.0f, 1.6f, 2.0f};
    float UiHeight = 2.2f;
    engine::ModelDescription Model;

    template <class V> void Fields(V& v)
    {
        v("BaseHealth", BaseHealth);
        v("Size", Size);
        v("UiHeight", UiHeight);
        v("Model", Model);
    }
};

// The pooled templates "Collectable" and "VIPCollectable" (the VIP one counts double at a section gate).
struct CollectableConfig
{
    std::vector<float> Size{0.5f, 0.5f, 0.5f};
    float LabelHeight = 0.6f;
    engine::ModelDescription Model;
    engine::ModelDescription VipModel;

    template <class V> void Fields(V& v)
    {
        v("Size", Size);
        v("LabelHeight", LabelHeight);
        v("Model", Model);
        v("VipModel", VipModel);
    }
};

// The belt lies at x = -6 with its surface at TopOfBeltPositionY; Model is one unit long along z and is stretched
// over the belt's length.
struct BeltConfig
{
    float TopOfBeltPositionY = 0.2f;
    float MoveItemToBeltAnimDuration = 0.5f;
    float MoveItemToBeltZOffset = 2.0f;
    float ItemZSpeed = 16.0f;
    float ConveyorBeltSpeed = 1.0f;
    engine::ModelDescription Model;

    template <class V> void Fields(V& v)
    {
        v("TopOfBeltPositionY", TopOfBeltPositionY);
        v("MoveItemToBeltAnimDuration", MoveItemToBeltAnimDuration);
        v("MoveItemToBeltZOffset", MoveItemToBeltZOffset);
        v("ItemZSpeed", ItemZSpeed);
        v("ConveyorBeltSpeed", ConveyorBeltSpeed);
        v("Model", Model);
    }
};

// The world-space labels and bars of animals, bushes and collectables. Template names may be empty (no numbers).
struct WildlifeUiConfig
{
    std::string HealthBarColor = "E53935FF";
    std::string HealthBarBackColor = "00000099";
    std::string TextColor = "FFFFFFFF";
    std::string ScaredBadgeColor = "FFC21AFF";
    std::string SingleHitTextColor = "FFD21AFF";
    std::string ExpTextColor = "7CFC00FF";
    // Floating damage-number template (shows the damage) and floating-text template (shows "Single Hit!").
    std::string DamageNumberTemplate;
    std::string WarningTemplate;

    template <class V> void Fields(V& v)
    {
        v("HealthBarColor", HealthBarColor);
        v("HealthBarBackColor", HealthBarBackColor);
        v("TextColor", TextColor);
        v("ScaredBadgeColor", ScaredBadgeColor);
        v("SingleHitTextColor", SingleHitTextColor);
        v("ExpTextColor", ExpTextColor);
        v("DamageNumberTemplate", DamageNumberTemplate);
        v("WarningTemplate", WarningTemplate);
    }
};

// The clips of animals and bushes by name (empty: silent); each plays for ClipLength seconds.
struct WildlifeSoundsConfig
{
    std::string AnimalHit;
    std::string AnimalDeath;
    std::string AnimalScared;
    std::string AnimalSingleHit;
    std::string BushHit;
    std::string BushDeath;
    float ClipLength = 0.3f;

    template <class V> void Fields(V& v)
    {
        v("AnimalHit", AnimalHit);
        v("AnimalDeath", AnimalDeath);
        v("AnimalScared", AnimalScared);
        v("AnimalSingleHit", AnimalSingleHit);
        v("BushHit", BushHit);
        v("BushDeath", BushDeath);
        v("ClipLength", ClipLength);
    }
};

struct WildlifeConfig
{
    std::vector<AnimalKindConfig> Animals;
    BushConfig Bush;
    CollectableConfig Collectable;
    BeltConfig Belt;
    WildlifeUiConfig Ui;
    WildlifeSoundsConfig Sounds;

    template <class V> void Fields(V& v)
    {
        v("Animals", Animals);
        v("Bush", Bush);
        v("Collectable", Collectable);
        v("Belt", Belt);
        v("Ui", Ui);
        v("Sounds", Sounds);
    }

    // Null for a kind the data does not name.
    const AnimalKindConfig* FindAnimal(const std::string& kind) const;
};

// Where a level puts one animal: its kind, position (x, y, z) and the lane it patrols and flees in.
struct AnimalPlacement
{
    std::string Kind;
    std::vector<float> Position{0.0f, 0.0f, 0.0f};
    float LeftBorderX = -4.0f;
    float RightBorderX = 4.0f;

    template <class V> void Fields(V& v)
    {
        v("Kind", Kind);
        v("Position", Position);
        v("LeftBorderX", LeftBorderX);
        v("RightBorderX", RightBorderX);
    }
};

// Where a level puts one bush; HiddenAnimal names the kind of the animal inside (empty: none), which then stands at
// the bush's position in the given lane.
struct BushPlacement
{
    std::vector<float> Position{0.0f, 0.0f, 0.0f};
    std::string HiddenAnimal;
    float LeftBorderX = -4.0f;
    float RightBorderX = 4.0f;
    // 0: the configured BaseHealth.
    int BaseHealth = 0;

    template <class V> void Fields(V& v)
    {
        v("Position", Position);
        v("HiddenAnimal", HiddenAnimal);
        v("LeftBorderX", LeftBorderX);
        v("RightBorderX", RightBorderX);
        v("BaseHealth", BaseHealth);
    }
};

// Reads and checks the file; on bad data returns false with one line "FILE: 'field': reason" and leaves config as
// it was.
bool LoadWildlifeConfig(const std::filesystem::path& file, WildlifeConfig& config, std::string& error);
// The same checks on a record already in memory; error is "'field': reason".
bool ValidateWildlifeConfig(const WildlifeConfig& config, std::string& error);
// A placement against the loaded kinds; error is "'field': reason", field names relative to the placement.
bool ValidateAnimalPlacement(const WildlifeConfig& config, const AnimalPlacement& placement, std::string& error);
bool ValidateBushPlacement(const WildlifeConfig& config, const BushPlacement& placement, std::string& error);

} // namespace Talvex::Wildlife
