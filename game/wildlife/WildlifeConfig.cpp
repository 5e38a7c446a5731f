#include "game/wildlife/WildlifeConfig.h"

#include "engine/core/Math.h"
#include "engine/json/JsonUtility.h"

#include <cmath>

namespace Talvex::Wildlife {

namespace {

// Collects the first failure as "'field': reason"; later checks are skipped once one failed.
class Checker
{
public:
    explicit Checker(std::string& error) : _error(error) {}

    bool Ok() const { return _ok; }
    void Fail(const std::string& field, const std::string& reason)
    {
        if (!_ok) return;
        _ok = false;
        _error = "'" + field + "': " + reason;
    }
    void Finite(const std::string& field, float v)
    {
        if (!std::isfinite(v)) Fail(field, "must be a finite number");
    }
    void Positive(const std::string& field, float v)
    {
        if (!(std::isfinite(v) && v > 0.0f)) Fail(field, "must be greater than 0");
    }
    void NotNegative(const std::string& field, float v)
    {
        if (!(std::isfinite(v) && v >= 0.0f)) Fail(field, "must be 0 or more");
    }
    void Vector(const std::string& field, const std::vector<float>& v, bool positive)
    {
        if (v.size() != 3) {
            Fail(field, "must hold 3 numbers");
            return;
        }
        for (float f : v)
            positive ? Positive(field, f) : Finite(field, f);
    }
    void Colour(const std::string& field, const std::string& hex)
    {
        engine::Color c;
        if (!engine::Color::FromHex(hex.c_str(), c)) Fail(field, "must be RRGGBB or RRGGBBAA");
    }
    void Lane(const std::string& prefix, float left, float right)
    {
        Finite(prefix + "LeftBorderX", left);
        Finite(prefix + "RightBorderX", right);
        if (Ok() && !(left < right)) Fail(prefix + "RightBorderX", "must be greater than 'LeftBorderX'");
    }

private:
    std::string& _error;
    bool _ok = true;
};

void CheckAnimal(Checker& c, const std::string& at, const AnimalKindConfig& a)
{
    if (a.Name.empty()) c.Fail(at + ".Name", "must not be empty");
    c.Positive(at + ".MaxHealth", a.MaxHealth);
    c.NotNegative(at + ".Weight", a.Weight);
    c.NotNegative(at + ".PatrolSpeed", a.PatrolSpeed);
    // The flight speed varies by up to 1 either way and must stay forward.
    c.Finite(at + ".RunAwaySpeed", a.RunAwaySpeed);
    if (c.Ok() && a.RunAwaySpeed <= 1.0f) c.Fail(at + ".RunAwaySpeed", "must be greater than 1");
    c.NotNegative(at + ".RunAwayBeforeEscapeTime", a.RunAwayBeforeEscapeTime);
    if (a.ScareDistance != 0 && a.ScareDistance != 1) c.Fail(at + ".ScareDistance", "must be 0 (Near) or 1 (Far)");
    c.Vector(at + ".Size", a.Size, true);
    c.NotNegative(at + ".UiHeight", a.UiHeight);
}

} // namespace

const AnimalKindConfig* WildlifeConfig::FindAnimal(const std::string& kind) const
{
    for (const AnimalKindConfig& a : Animals)
        if (a.Name == kind) return &a;
    return nullptr;
}

bool ValidateWildlifeConfig(const WildlifeConfig& config, std::string& error)
{
    Checker c(error);
    if (config.Animals.empty()) c.Fail("Animals", "must hold at least one animal kind");
    for (std::size_t i = 0; i < config.Animals.size() && c.Ok(); ++i) {
        const std::string at = "Animals[" + std::to_string(i) + "]";
        CheckAnimal(c, at, config.Animals[i]);
        for (std::size_t j = 0; j < i && c.Ok(); ++j)
            if (config.Animals[j].Name == config.Animals[i].Name) c.Fail(at + ".Name", "names a kind twice");
    }

    const BushConfig& b = config.Bush;
    if (b.BaseHealth <= 0) c.Fail("Bush.BaseHealth", "must be greater than 0");
    c.Vector("Bush.Size", b.Size, true);
    c.NotNegative("Bush.UiHeight", b.UiHeight);

    c.Vector("Collectable.Size", config.Collectable.Size, true);
    c.NotNegative("Collectable.LabelHeight", config.Collectable.LabelHeight);

    const BeltConfig& belt = config.Belt;
    c.Finite("Belt.TopOfBeltPositionY", belt.TopOfBeltPositionY);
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

bool ValidateAnimalPlacement(const WildlifeConfig& config, const AnimalPlacement& placement, std::string& error)
{
    Checker c(error);
    if (!config.FindAnimal(placement.Kind)) c.Fail("Kind", "names no animal kind of the wildlife data");
    c.Vector("Position", placement.Position, false);
    c.Lane("", placement.LeftBorderX, placement.RightBorderX);
    return c.Ok();
}

bool ValidateBushPlacement(const WildlifeConfig& config, const BushPlacement& placement, std::string& error)
{
    Checker c(error);
    c.Vector("Position", placement.Position, false);
    if (!placement.HiddenAnimal.empty() && !config.FindAnimal(placement.HiddenAnimal))
        c.Fail("HiddenAnimal", "names no animal kind of the wildlife data");
    c.Lane("", placement.LeftBorderX, placement.RightBorderX);
    if (placement.BaseHealth < 0) c.Fail("BaseHealth", "must be 0 (the configured health) or more");
    return c.Ok();
}

bool LoadWildlifeConfig(const std::filesystem::path& file, WildlifeConfig& config, std::string& error)
{
    WildlifeConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    std::string reason;
    if (!ValidateWildlifeConfig(loaded, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Wildlife
