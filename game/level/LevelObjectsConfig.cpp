/*
 * Turns the JSON scene data into a checked record. Loading parses into a fresh record, passes it
 * to the validator and touches the caller's config only after both steps succeed. The validator
 * goes through the record group by group and names each field by its path in the JSON, so a
 * message points at the entry to edit.
 */
#include "game/level/LevelObjectsConfig.h"

#include "engine/core/Math.h"
#include "engine/json/FieldCheck.h"
#include "engine/json/JsonUtility.h"

#include <cmath>

namespace Talvex::Level {

namespace {

// An object's trigger: its centre and a size greater than 0 on every axis.
void CheckLook(engine::FieldCheck& c, const std::string& field, const ObjectLook& look)
{
    // The caller's prefix is joined to the member's JSON name, so "StatGate.Gate" is reported as
    // StatGate.Gate.TriggerCenter.
    c.Vector(field + ".TriggerCenter", look.TriggerCenter);
    c.Size(field + ".TriggerSize", look.TriggerSize);
}

} // namespace

bool ValidateLevelObjectsConfig(const LevelObjectsConfig& config, std::string& error)
{
    // No single call's result is read below; Ok() at the end gives the verdict for the whole
    // record, so a new check must stand before it.
    engine::FieldCheck c(error);
    const StatGateLook& g = config.StatGate;
    CheckLook(c, "StatGate.Gate", g.Gate);
    c.Vector("StatGate.LabelPosition", g.LabelPosition);
    c.Colour("StatGate.GoodColor", g.GoodColor);
    c.Colour("StatGate.BadColor", g.BadColor);
    c.Colour("StatGate.InactiveColor", g.InactiveColor);
    c.Colour("StatGate.FrameGoodColor", g.FrameGoodColor);
    c.Colour("StatGate.FrameBadColor", g.FrameBadColor);

    const GateLockLook& l = config.GateLock;
    CheckLook(c, "GateLock.Lock", l.Lock);
    // Zero is allowed here and puts the lock's pieces on one spot, while the mass below must be
    // above zero.
    c.NotNegative("GateLock.BlockerSpacing", l.BlockerSpacing);
    c.Positive("GateLock.BlockerMass", l.BlockerMass);
    // Either sign passes because the sign carries meaning: the default -0.6 puts the lock on the
    // runner's side of the gate.
    c.Finite("GateLock.OffsetZ", l.OffsetZ);

    const SectionGateLook& s = config.SectionGate;
    CheckLook(c, "SectionGate.Gate", s.Gate);
    c.Colour("SectionGate.ActiveColor", s.ActiveColor);
    c.Colour("SectionGate.InactiveColor", s.InactiveColor);
    c.Finite("SectionGate.AdderX", s.AdderX);
    c.Size("SectionGate.AdderSize", s.AdderSize);

    const EnemyTuning& e = config.Enemy;
    CheckLook(c, "Enemy.Look", e.Look);
    c.Vector("Enemy.MuzzlePosition", e.MuzzlePosition);
    c.Finite("Enemy.PatrolRotation", e.PatrolRotation);
    c.Positive("Enemy.PatrolRotationDuration", e.PatrolRotationDuration);
    c.NotNegative("Enemy.PatrolTransformOffset", e.PatrolTransformOffset);

    CheckLook(c, "Hazard", config.Hazard);

    const FinishLook& f = config.Finish;
    CheckLook(c, "Finish.FinishLine", f.FinishLine);
    c.Finite("Finish.PodiumWeaponHeight", f.PodiumWeaponHeight);
    c.Positive("Finish.PodiumWeaponScale", f.PodiumWeaponScale);
    c.Size("Finish.EndGameTriggerSize", f.EndGameTriggerSize);

    const PickupLook& p = config.Pickups;
    CheckLook(c, "Pickups.Block", p.Block);
    c.Vector("Pickups.BlockCoinPosition", p.BlockCoinPosition);
    CheckLook(c, "Pickups.Coin", p.Coin);
    c.Finite("Pickups.CoinSpinSpeed", p.CoinSpinSpeed);
    c.NotNegative("Pickups.CollectVfxDuration", p.CollectVfxDuration);
    c.Finite("Pickups.SpeedBeltScrollSpeed", p.SpeedBeltScrollSpeed);
    return c.Ok();
}

bool LoadLevelObjectsConfig(const std::filesystem::path& file, LevelObjectsConfig& config, std::string& error)
{
    // Filled apart from config, so a parse that fails halfway leaves no half-read values with the
    // caller.
    LevelObjectsConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    // The validator knows only the field, so its text is caught here and the file's path put in
    // front.
    std::string reason;
    if (!ValidateLevelObjectsConfig(loaded, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Level
