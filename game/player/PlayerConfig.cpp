/*
 * Loads the player's scene data and checks it field by field. LoadPlayerConfig parses into a local
 * record, passes it to ValidatePlayerConfig and hands it over only when both steps succeed.
 */
#include "game/player/PlayerConfig.h"

#include "engine/json/FieldCheck.h"
#include "engine/json/JsonUtility.h"

namespace Talvex::Runner {

namespace {

void CheckView(engine::FieldCheck& c, const std::string& field, const CameraViewConfig& view)
{
    c.FiniteNumbers(field + ".Position", view.Position);
    c.FiniteNumbers(field + ".Rotation", view.Rotation);
    // Both limits are excluded: 60 passes, 0 and 180 fail. Negating the whole range test also
    // rejects NaN, which fails every comparison. The Ok test skips this check once an earlier
    // field has failed.
    if (c.Ok() && !(view.FieldOfView > 0.0f && view.FieldOfView < 180.0f))
        c.Fail(field + ".FieldOfView", "must lie between 0 and 180 degrees");
}

} // namespace

bool ValidatePlayerConfig(const PlayerConfig& config, std::string& error)
{
    engine::FieldCheck check(error);
    const WeaponConfig& w = config.Weapon;
    check.FiniteNumbers("Weapon.ModelParent", w.ModelParent);
    check.NotNegative("Weapon.ChangeSoundLength", w.ChangeSoundLength);
    const CamerasConfig& c = config.Cameras;
    check.NotNegative("Cameras.BlendTime", c.BlendTime);
    CheckView(check, "Cameras.Idle", c.Idle);
    CheckView(check, "Cameras.Playing", c.Playing);
    CheckView(check, "Cameras.EndGame", c.EndGame);
    return check.Ok();
}

bool LoadPlayerConfig(const std::filesystem::path& file, PlayerConfig& config, std::string& error)
{
    // Parsing into a separate record keeps the caller's config untouched when reading or checking
    // fails halfway.
    PlayerConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    std::string reason;
    if (!ValidatePlayerConfig(loaded, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Runner
