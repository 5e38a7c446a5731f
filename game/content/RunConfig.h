// The run's scene data that belongs to no single subsystem (data/run.json): how the runner carries its column and
// its weapon, the looks of the projectiles and of the pooled effects, and the floor under the track.
// LoadRunConfig checks it all.
#pragma once

#include "engine/render/ModelDescription.h"
#include "engine/tween/Ease.h"
#include "game/damage/DamageNumber.h"
#include "game/runner/Offsets.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Talvex::Content {

// Positions are local to the runner (y up, z ahead).
struct ColumnConfig
{
    // Where the column's first element sits; the others follow behind it.
    std::vector<float> AnchorPosition{0.0f, 1.2f, 0.6f};
    Runner::Offsets ElementOffsets;
    // The element's scale (its look is the board's bullet of the same level).
    float ElementScale = 0.5f;
    std::string LevelLabelColor = "FFFFFFFF";
    // The weapon: where an element slides to, where the bullet leaves, and the slide's ease.
    std::vector<float> AnimationEndPosition{0.0f, 1.2f, 1.4f};
    std::vector<float> BulletSpawnPosition{0.0f, 1.2f, 1.8f};
    std::string Ease = "OutQuad";

    template <class V> void Fields(V& v)
    {
        v("AnchorPosition", AnchorPosition);
        v("ElementOffsets", ElementOffsets);
        v("ElementScale", ElementScale);
        v("LevelLabelColor", LevelLabelColor);
        v("AnimationEndPosition", AnimationEndPosition);
        v("BulletSpawnPosition", BulletSpawnPosition);
        v("Ease", Ease);
    }
};

struct ProjectileLook
{
    float Radius = 0.15f;
    engine::ModelDescription Model;

    template <class V> void Fields(V& v)
    {
        v("Radius", Radius);
        v("Model", Model);
    }
};

// A pooled effect template by name (the pools list names it).
struct EffectLook
{
    std::string Name;
    engine::ModelDescription Model;

    template <class V> void Fields(V& v)
    {
        v("Name", Name);
        v("Model", Model);
    }
};

// The ground the runner's body stands on: Width across, from BackLength behind the start to the track's end.
struct FloorConfig
{
    float Width = 12.0f;
    float BackLength = 12.0f;
    std::string Color = "5A6B7AFF";

    template <class V> void Fields(V& v)
    {
        v("Width", Width);
        v("BackLength", BackLength);
        v("Color", Color);
    }
};

// The floating damage number the run's objects throw when hit, registered under Name (the objects' data names it).
struct DamageNumberConfig
{
    std::string Name = "DamageNumber";
    Level::DamageNumberStyle Style;

    template <class V> void Fields(V& v)
    {
        v("Name", Name);
        v("Style", Style);
    }
};

struct RunConfig
{
    ColumnConfig Column;
    ProjectileLook PlayerBullet;
    ProjectileLook EnemyBullet;
    std::vector<EffectLook> Effects;
    FloorConfig Floor;
    DamageNumberConfig DamageNumber;

    template <class V> void Fields(V& v)
    {
        v("Column", Column);
        v("PlayerBullet", PlayerBullet);
        v("EnemyBullet", EnemyBullet);
        v("Effects", Effects);
        v("Floor", Floor);
        v("DamageNumber", DamageNumber);
    }
};

// Reads and checks the file; on bad data returns false with one line "FILE: 'field': reason" and leaves config as
// it was.
bool LoadRunConfig(const std::filesystem::path& file, RunConfig& config, std::string& error);
// The same checks on a record already in memory; error is "'field': reason".
bool ValidateRunConfig(const RunConfig& config, std::string& error);
// The ease named in data; false (ease unchanged) for an unknown name.
bool ParseEase(const std::string& name, engine::Ease& ease);

} // namespace Talvex::Content
