#include "game/level/LevelObjectsConfig.h"

#include "engine/core/Math.h"
#include "engine/json/JsonUtility.h"

#include <cmath>

namespace Talvex::Level {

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
    void Positive(const std::string& field, float v)
    {
        if (!(std::isfinite(v) && v > 0.0f)) Fail(field, "must be greater than 0");
    }
    void NotNegative(const std::string& field, float v)
    {
        if (!(std::isfinite(v) && v >= 0.0f)) Fail(field, "must be 0 or more");
    }
    void Finite(const std::string& field, float v)
    {
        if (!std::isfinite(v)) Fail(field, "must be a finite number");
    }
    void Vector(const std::string& field, const std::vector<float>& v)
    {
        if (v.size() != 3) {
            Fail(field, "must hold 3 numbers");
            return;
        }
        for (float f : v)
            Finite(field, f);
    }
    void Size(const std::string& field, const std::vector<float>& v)
    {
        Vector(field, v);
        for (std::size_t i = 0; i < v.size() && _ok; ++i)
            if (v[i] <= 0.0f) Fail(field, "must be greater than 0 on every axis");
    }
    void Colour(const std::string& field, const std::string& hex)
    {
        engine::Color c;
        if (!engine::Color::FromHex(hex.c_str(), c)) Fail(field, "must be RRGGBB or RRGGBBAA");
    }
    void Look(const std::string& field, const ObjectLook& look)
    {
        Vector(field + ".TriggerCenter", look.TriggerCenter);
        Size(field + ".TriggerSize", look.TriggerSize);
    }

private:
    std::string& _error;
    bool _ok = true;
};

} // namespace

bool ValidateLevelObjectsConfig(const LevelObjectsConfig& config, std::string& error)
{
    Checker c(error);
    const StatGateLook& g = config.StatGate;
    c.Look("StatGate.Gate", g.Gate);
    c.Vector("StatGate.LabelPosition", g.LabelPosition);
    c.Colour("StatGate.GoodColor", g.GoodColor);
    c.Colour("StatGate.BadColor", g.BadColor);
    c.Colour("StatGate.InactiveColor", g.InactiveColor);
    c.Colour("StatGate.FrameGoodColor", g.FrameGoodColor);
    c.Colour("StatGate.FrameBadColor", g.FrameBadColor);

    const GateLockLook& l = config.GateLock;
    c.Look("GateLock.Lock", l.Lock);
    c.NotNegative("GateLock.BlockerSpacing", l.BlockerSpacing);
    c.Positive("GateLock.BlockerMass", l.BlockerMass);
    c.Finite("GateLock.OffsetZ", l.OffsetZ);

    const SectionGateLook& s = config.SectionGate;
    c.Look("SectionGate.Gate", s.Gate);
    c.Colour("SectionGate.ActiveColor", s.ActiveColor);
    c.Colour("SectionGate.InactiveColor", s.InactiveColor);
    c.Finite("SectionGate.AdderX", s.AdderX);
    c.Size("SectionGate.AdderSize", s.AdderSize);

    const EnemyTuning& e = config.Enemy;
    c.Look("Enemy.Look", e.Look);
    c.Vector("Enemy.MuzzlePosition", e.MuzzlePosition);
    c.Finite("Enemy.PatrolRotation", e.PatrolRotation);
    c.Positive("Enemy.PatrolRotationDuration", e.PatrolRotationDuration);
    c.NotNegative("Enemy.PatrolTransformOffset", e.PatrolTransformOffset);

    c.Look("Hazard", config.Hazard);

    const FinishLook& f = config.Finish;
    c.Look("Finish.FinishLine", f.FinishLine);
    c.Finite("Finish.PodiumWeaponHeight", f.PodiumWeaponHeight);
    c.Positive("Finish.PodiumWeaponScale", f.PodiumWeaponScale);
    c.Size("Finish.EndGameTriggerSize", f.EndGameTriggerSize);

    const PickupLook& p = config.Pickups;
    c.Look("Pickups.Block", p.Block);
    c.Vector("Pickups.BlockCoinPosition", p.BlockCoinPosition);
    c.Look("Pickups.Coin", p.Coin);
    c.Finite("Pickups.CoinSpinSpeed", p.CoinSpinSpeed);
    c.NotNegative("Pickups.CollectVfxDuration", p.CollectVfxDuration);
    c.Finite("Pickups.SpeedBeltScrollSpeed", p.SpeedBeltScrollSpeed);
    return c.Ok();
}

bool LoadLevelObjectsConfig(const std::filesystem::path& file, LevelObjectsConfig& config, std::string& error)
{
    LevelObjectsConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    std::string reason;
    if (!ValidateLevelObjectsConfig(loaded, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Level
