#include "game/player/PlayerConfig.h"

#include "engine/json/JsonUtility.h"

#include <cmath>

namespace Talvex::Runner {

namespace {

bool Fail(std::string& error, const std::string& field, const std::string& reason)
{
    error = "'" + field + "': " + reason;
    return false;
}

bool CheckVector(std::string& error, const std::string& field, const std::vector<float>& v)
{
    if (v.size() != 3) return Fail(error, field, "must hold 3 numbers");
    for (float f : v)
        if (!std::isfinite(f)) return Fail(error, field, "must hold finite numbers");
    return true;
}

bool CheckView(std::string& error, const std::string& field, const CameraViewConfig& view)
{
    if (!CheckVector(error, field + ".Position", view.Position)) return false;
    if (!CheckVector(error, field + ".Rotation", view.Rotation)) return false;
    if (!(view.FieldOfView > 0.0f && view.FieldOfView < 180.0f))
        return Fail(error, field + ".FieldOfView", "must lie between 0 and 180 degrees");
    return true;
}

} // namespace

bool ValidatePlayerConfig(const PlayerConfig& config, std::string& error)
{
    const WeaponConfig& w = config.Weapon;
    if (!CheckVector(error, "Weapon.ModelParent", w.ModelParent)) return false;
    if (!(std::isfinite(w.ChangeSoundLength) && w.ChangeSoundLength >= 0.0f))
        return Fail(error, "Weapon.ChangeSoundLength", "must be 0 or more");
    const CamerasConfig& c = config.Cameras;
    if (!(std::isfinite(c.BlendTime) && c.BlendTime >= 0.0f))
        return Fail(error, "Cameras.BlendTime", "must be 0 or more");
    return CheckView(error, "Cameras.Idle", c.Idle) && CheckView(error, "Cameras.Playing", c.Playing) &&
           CheckView(error, "Cameras.EndGame", c.EndGame);
}

bool LoadPlayerConfig(const std::filesystem::path& file, PlayerConfig& config, std::string& error)
{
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
