/*
 * Loads the wildlife data and checks it, together with the placement records that refer to it by
 * kind name. Each validator runs its checks through an engine::FieldCheck bound to the caller's
 * error string and returns whether it is still Ok. The placement checks look kinds up with
 * FindAnimal, so they need a config that is already loaded. What passes here spares the builders
 * their fallbacks for unknown kinds.
 */
#include "game/wildlife/WildlifeConfig.h"

#include "engine/core/Math.h"
#include "engine/json/FieldCheck.h"
#include "engine/json/JsonUtility.h"

#include <cmath>

namespace Talvex::Wildlife {

namespace {

// A lane's borders, the right one beyond the left one.
void CheckLane(engine::FieldCheck& c, const std::string& prefix, float left, float right)
{
    c.Finite(prefix + "LeftBorderX", left);
    c.Finite(prefix + "RightBorderX", right);
    // Compared only while no check has failed, so a border that is not finite is reported as such
    // and not as a wrong order. Equal borders are refused too: a lane needs some width.
    if (c.Ok() && !(left < right)) c.Fail(prefix + "RightBorderX", "must be greater than 'LeftBorderX'");
}

// The prefix at names the entry, so a bad health in the third kind is reported as
// "Animals[2].MaxHealth".
void CheckAnimal(engine::FieldCheck& c, const std::string& at, const AnimalKindConfig& a)
{
    if (a.Name.empty()) c.Fail(at + ".Name", "must not be empty");
    c.Positive(at + ".MaxHealth", a.MaxHealth);
    c.NotNegative(at + ".Weight", a.Weight);
    c.NotNegative(at + ".PatrolSpeed", a.PatrolSpeed);
    // The flight speed varies by up to 1 either way and must stay forward.
    c.Finite(at + ".RunAwaySpeed", a.RunAwaySpeed);
    // A speed of 1.5 can drop to 0.5 and still run forward; 1 could drop to 0.
    if (c.Ok() && a.RunAwaySpeed <= 1.0f) c.Fail(at + ".RunAwaySpeed", "must be greater than 1");
    c.NotNegative(at + ".RunAwayBeforeEscapeTime", a.RunAwayBeforeEscapeTime);
    if (a.ScareDistance != 0 && a.ScareDistance != 1) c.Fail(at + ".ScareDistance", "must be 0 (Near) or 1 (Far)");
    c.PositiveVector(at + ".Size", a.Size);
    c.NotNegative(at + ".UiHeight", a.UiHeight);
}

} // namespace

// Exact, case-sensitive match in list order. The pointer refers into Animals, so adding or
// removing kinds can invalidate it.
const AnimalKindConfig* WildlifeConfig::FindAnimal(const std::string& kind) const
{
    for (const AnimalKindConfig& a : Animals)
        if (a.Name == kind) return &a;
    return nullptr;
}

bool ValidateWildlifeConfig(const WildlifeConfig& config, std::string& error)
{
    engine::FieldCheck c(error);
    if (config.Animals.empty()) c.Fail("Animals", "must hold at least one animal kind");
    for (std::size_t i = 0; i < config.Animals.size() && c.Ok(); ++i) {
        const std::string at = "Animals[" + std::to_string(i) + "]";
        CheckAnimal(c, at, config.Animals[i]);
        // Compares with earlier entries only, so of two equal names the later one is reported.
        // Names must be unique because FindAnimal returns the first match and would never reach
        // the second.
        for (std::size_t j = 0; j < i && c.Ok(); ++j)
            if (config.Animals[j].Name == config.Animals[i].Name) c.Fail(at + ".Name", "names a kind twice");
    }

    const BushConfig& b = config.Bush;
    if (b.BaseHealth <= 0) c.Fail("Bush.BaseHealth", "must be greater than 0");
    c.PositiveVector("Bush.Size", b.Size);
    c.NotNegative("Bush.UiHeight", b.UiHeight);

    c.PositiveVector("Collectable.Size", config.Collectable.Size);
    c.NotNegative("Collectable.LabelHeight", config.Collectable.LabelHeight);

    const BeltConfig& belt = config.Belt;
    c.Finite("Belt.TopOfBeltPositionY", belt.TopOfBeltPositionY);
    // Zero is allowed here, unlike for ItemZSpeed, which is a divisor.
    c.NotNegative("Belt.MoveItemToBeltAnimDuration", belt.MoveItemToBeltAnimDuration);
    c.Finite("Belt.MoveItemToBeltZOffset", belt.MoveItemToBeltZOffset);
    // The ride's duration is its length divided by this speed.
    c.Positive("Belt.ItemZSpeed", belt.ItemZSpeed);
    c.Finite("Belt.ConveyorBeltSpeed", belt.ConveyorBeltSpeed);

    const WildlifeUiConfig& ui = config.Ui;
    c.Colour("Ui.HealthBarColor", ui.HealthBarColor);
    c.Colour("Ui.HealthBarBackColor", ui.HealthBarBackColor);
    c.Colour("Ui.TextColor", ui.TextColor);
    c.Colour("Ui.ScaredBadgeColor", ui.ScaredBadgeColor);
    c.Colour("Ui.SingleHitTextColor", ui.SingleHitTextColor);
    c.Colour("Ui.ExpTextColor", ui.ExpTextColor);
    c.Positive("Sounds.ClipLength", config.Sounds.ClipLength);
    return c.Ok();
}

// Position may have any sign, unlike the sizes. The empty prefix keeps field names relative to the
// placement.
bool ValidateAnimalPlacement(const WildlifeConfig& config, const AnimalPlacement& placement, std::string& error)
{
    engine::FieldCheck c(error);
    if (!config.FindAnimal(placement.Kind)) c.Fail("Kind", "names no animal kind of the wildlife data");
    c.Vector("Position", placement.Position);
    CheckLane(c, "", placement.LeftBorderX, placement.RightBorderX);
    return c.Ok();
}

bool ValidateBushPlacement(const WildlifeConfig& config, const BushPlacement& placement, std::string& error)
{
    engine::FieldCheck c(error);
    c.Vector("Position", placement.Position);
    // An empty name is valid and means no animal; the lane is checked even then.
    if (!placement.HiddenAnimal.empty() && !config.FindAnimal(placement.HiddenAnimal))
        c.Fail("HiddenAnimal", "names no animal kind of the wildlife data");
    CheckLane(c, "", placement.LeftBorderX, placement.RightBorderX);
    if (placement.BaseHealth < 0) c.Fail("BaseHealth", "must be 0 (the configured health) or more");
    return c.Ok();
}

bool LoadWildlifeConfig(const std::filesystem::path& file, WildlifeConfig& config, std::string& error)
{
    // Parsed into a fresh object, so fields start from their defaults and not from what the
    // caller's config held.
    WildlifeConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    std::string reason;
    if (!ValidateWildlifeConfig(loaded, reason)) {
        // The validator names only the field, so the file is put in front here.
        error = file.string() + ": " + reason;
        return false;
    }
    // Reached only when parsing and checks have passed, which keeps the caller's config unchanged
    // on failure.
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Wildlife
