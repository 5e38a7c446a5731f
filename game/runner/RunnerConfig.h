// The runner's scene data (data/runner.json): movement and swerve tuning, the character body, the model as
// primitive parts, the weapon-experience thresholds and the experience bar's look. LoadRunnerConfig checks it all.
#pragma once

#include "engine/render/ModelDescription.h"
#include "game/runner/LevelExperienceController.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Talvex::Runner {

struct MovementConfig
{
    float BaseMovementSpeed = 3.0f;
    // Replaced by the swerve tuning when the movement starts; kept for scenes without it.
    float HorizontalMoveSpeed = 3.0f;
    float HorizontalSmoothingTime = 0.13f;
    float ForwardSmoothingTime = 0.17f;
    float GravityPower = -8.0f;
    float XLimit = 4.0f;

    template <class V> void Fields(V& v)
    {
        v("BaseMovementSpeed", BaseMovementSpeed);
        v("HorizontalMoveSpeed", HorizontalMoveSpeed);
        v("HorizontalSmoothingTime", HorizontalSmoothingTime);
        v("ForwardSmoothingTime", ForwardSmoothingTime);
        v("GravityPower", GravityPower);
        v("XLimit", XLimit);
    }
};

// The live swerve tuning the movement reads at start.
struct SwerveTuningConfig
{
    float HorizontalMoveSpeed = 32.0f;
    float HorizontalSmoothingTime = 0.15f;
    float MaxSwerveAmount = 1.2f;

    template <class V> void Fields(V& v)
    {
        v("HorizontalMoveSpeed", HorizontalMoveSpeed);
        v("HorizontalSmoothingTime", HorizontalSmoothingTime);
        v("MaxSwerveAmount", MaxSwerveAmount);
    }
};

// The upright capsule of the character body, in the runner's local space (feet at y = 0 with these defaults).
struct BodyConfig
{
    float Radius = 0.5f;
    float Height = 2.0f;
    std::vector<float> Center{0.0f, 1.0f, 0.0f};
    float StepOffset = 0.3f;
    float SlopeLimit = 45.0f;
    float SkinWidth = 0.08f;

    template <class V> void Fields(V& v)
    {
        v("Radius", Radius);
        v("Height", Height);
        v("Center", Center);
        v("StepOffset", StepOffset);
        v("SlopeLimit", SlopeLimit);
        v("SkinWidth", SkinWidth);
    }
};

struct ExperienceConfig
{
    // Running totals, strictly increasing: entry i is where weapon level i + 1 is left.
    std::vector<Level> Levels;
    template <class V> void Fields(V& v) { v("Levels", Levels); }
};

// The experience bar of the in-game panel, in the panel's reference pixels.
struct ExperienceBarConfig
{
    std::vector<float> Anchor{0.5f, 0.86f};
    float Width = 560.0f;
    float Height = 56.0f;
    float IconSize = 120.0f;
    std::string BackgroundColor = "00000080";
    std::string FillColor = "FFC21AFF";

    template <class V> void Fields(V& v)
    {
        v("Anchor", Anchor);
        v("Width", Width);
        v("Height", Height);
        v("IconSize", IconSize);
        v("BackgroundColor", BackgroundColor);
        v("FillColor", FillColor);
    }
};

struct RunnerConfig
{
    MovementConfig Movement;
    SwerveTuningConfig SwerveTuning;
    BodyConfig Body;
    engine::ModelDescription Model;
    ExperienceConfig Experience;
    ExperienceBarConfig ExperienceBar;

    template <class V> void Fields(V& v)
    {
        v("Movement", Movement);
        v("SwerveTuning", SwerveTuning);
        v("Body", Body);
        v("Model", Model);
        v("Experience", Experience);
        v("ExperienceBar", ExperienceBar);
    }
};

// Reads and checks the file; on bad data returns false with one line "FILE: 'field': reason" and leaves config as
// it was.
bool LoadRunnerConfig(const std::filesystem::path& file, RunnerConfig& config, std::string& error);
// The same checks on a record already in memory; error is "'field': reason".
bool ValidateRunnerConfig(const RunnerConfig& config, std::string& error);

} // namespace Talvex::Runner
