// The run objects' scene data (data/level_objects.json): each object's look as primitive parts, its trigger size,
// the colours that carry meaning (good, bad, locked gates; a passable section gate), and the tuning that no level
// template sets. Where each object stands and its level-design numbers come from the level templates through the
// builders (LevelBuilders.h). LoadLevelObjectsConfig checks it all.
#pragma once

#include "engine/render/ModelDescription.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Talvex::Level {

// A look and the size of the trigger box around it (local centre, full size).
struct ObjectLook
{
    engine::ModelDescription Model;
    std::vector<float> TriggerCenter{0.0f, 1.0f, 0.0f};
    std::vector<float> TriggerSize{1.0f, 2.0f, 1.0f};

    template <class V> void Fields(V& v)
    {
        v("Model", Model);
        v("TriggerCenter", TriggerCenter);
        v("TriggerSize", TriggerSize);
    }
};

struct StatGateLook
{
    ObjectLook Gate;
    // The middle panel, coloured by the gate's state; the number label floats above it.
    engine::ModelDescription Middle;
    std::vector<float> LabelPosition{0.0f, 2.6f, 0.0f};
    bool FrameChangesColor = true;
    std::string GoodColor = "33BF4DFF";
    std::string BadColor = "D93333FF";
    std::string InactiveColor = "808080FF";
    std::string FrameGoodColor = "1A8C33FF";
    std::string FrameBadColor = "991A1AFF";

    template <class V> void Fields(V& v)
    {
        v("Gate", Gate);
        v("Middle", Middle);
        v("LabelPosition", LabelPosition);
        v("FrameChangesColor", FrameChangesColor);
        v("GoodColor", GoodColor);
        v("BadColor", BadColor);
        v("InactiveColor", InactiveColor);
        v("FrameGoodColor", FrameGoodColor);
        v("FrameBadColor", FrameBadColor);
    }
};

struct GateLockLook
{
    ObjectLook Lock;
    // One piece; the pieces stand side by side across the gate, Spacing apart.
    engine::ModelDescription Blocker;
    float BlockerSpacing = 0.6f;
    float BlockerMass = 1.0f;
    // In front of the gate (negative z: toward the runner).
    float OffsetZ = -0.6f;

    template <class V> void Fields(V& v)
    {
        v("Lock", Lock);
        v("Blocker", Blocker);
        v("BlockerSpacing", BlockerSpacing);
        v("BlockerMass", BlockerMass);
        v("OffsetZ", OffsetZ);
    }
};

struct SectionGateLook
{
    ObjectLook Gate;
    engine::ModelDescription Middle;
    std::string ActiveColor = "3F99FFFF";
    std::string InactiveColor = "808080FF";
    // The stat adder's trigger on the belt.
    float AdderX = -6.0f;
    std::vector<float> AdderSize{1.5f, 2.0f, 1.0f};

    template <class V> void Fields(V& v)
    {
        v("Gate", Gate);
        v("Middle", Middle);
        v("ActiveColor", ActiveColor);
        v("InactiveColor", InactiveColor);
        v("AdderX", AdderX);
        v("AdderSize", AdderSize);
    }
};

struct EnemyTuning
{
    ObjectLook Look;
    // The shooting enemy's muzzle, local to the enemy.
    std::vector<float> MuzzlePosition{0.0f, 1.2f, -0.6f};
    float PatrolRotation = 50.0f;
    float PatrolRotationDuration = 0.3f;
    float PatrolTransformOffset = 0.5f;

    template <class V> void Fields(V& v)
    {
        v("Look", Look);
        v("MuzzlePosition", MuzzlePosition);
        v("PatrolRotation", PatrolRotation);
        v("PatrolRotationDuration", PatrolRotationDuration);
        v("PatrolTransformOffset", PatrolTransformOffset);
    }
};

struct FinishLook
{
    ObjectLook FinishLine;
    engine::ModelDescription Podium;
    float PodiumWeaponHeight = 1.5f;
    float PodiumWeaponScale = 3.0f;
    // The end-game trigger across the track.
    std::vector<float> EndGameTriggerSize{10.0f, 4.0f, 1.0f};

    template <class V> void Fields(V& v)
    {
        v("FinishLine", FinishLine);
        v("Podium", Podium);
        v("PodiumWeaponHeight", PodiumWeaponHeight);
        v("PodiumWeaponScale", PodiumWeaponScale);
        v("EndGameTriggerSize", EndGameTriggerSize);
    }
};

struct PickupLook
{
    ObjectLook Block;
    // The coin that turns on top of every block.
    engine::ModelDescription BlockCoin;
    std::vector<float> BlockCoinPosition{0.0f, 2.4f, 0.0f};
    ObjectLook Coin;
    float CoinSpinSpeed = 180.0f;
    float CollectVfxDuration = 1.5f;
    engine::ModelDescription SpeedBelt;
    float SpeedBeltScrollSpeed = 0.9f;

    template <class V> void Fields(V& v)
    {
        v("Block", Block);
        v("BlockCoin", BlockCoin);
        v("BlockCoinPosition", BlockCoinPosition);
        v("Coin", Coin);
        v("CoinSpinSpeed", CoinSpinSpeed);
        v("CollectVfxDuration", CollectVfxDuration);
        v("SpeedBelt", SpeedBelt);
        v("SpeedBeltScrollSpeed", SpeedBeltScrollSpeed);
    }
};

struct LevelObjectsConfig
{
    // The floating damage-number template every run object throws (empty: none; a registered template whose
    // components implement IDamageNumber).
    std::string DamageNumberTemplate;
    StatGateLook StatGate;
    GateLockLook GateLock;
    SectionGateLook SectionGate;
    EnemyTuning Enemy;
    ObjectLook Hazard;
    FinishLook Finish;
    PickupLook Pickups;

    template <class V> void Fields(V& v)
    {
        v("DamageNumberTemplate", DamageNumberTemplate);
        v("StatGate", StatGate);
        v("GateLock", GateLock);
        v("SectionGate", SectionGate);
        v("Enemy", Enemy);
        v("Hazard", Hazard);
        v("Finish", Finish);
        v("Pickups", Pickups);
    }
};

// Reads and checks the file; on bad data returns false with one line "FILE: 'field': reason" and leaves config as
// it was.
bool LoadLevelObjectsConfig(const std::filesystem::path& file, LevelObjectsConfig& config, std::string& error);
// The same checks on a record already in memory; error is "'field': reason".
bool ValidateLevelObjectsConfig(const LevelObjectsConfig& config, std::string& error);

} // namespace Talvex::Level
