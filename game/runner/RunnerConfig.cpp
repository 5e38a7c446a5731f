/*
 * Reads the runner's configuration from a JSON file and checks it before anyone gets to use it.
 * LoadRunnerConfig parses into a local object, has ValidateRunnerConfig check the numbers, colours
 * and level list, and replaces the caller's config only when both steps succeed. The checks also
 * cover relations between fields, such as the capsule's proportions and the rising order of the
 * thresholds.
 */
#include "game/runner/RunnerConfig.h"

#include "engine/core/Math.h"
#include "engine/json/FieldCheck.h"
#include "engine/json/JsonUtility.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace Talvex::Runner {

namespace {

// Ranges of runner.json: distances and speeds (units, units per second), durations (seconds), screen sizes (the
// panel's reference pixels), experience totals and the number of weapon levels.
constexpr float MaxDistance = 10'000.0f;
constexpr float MaxSpeed = 1'000.0f;
constexpr float MaxSeconds = 10.0f;
constexpr float MaxPixels = 10'000.0f;
constexpr float MaxExperience = 1'000'000'000.0f;
constexpr std::size_t MaxWeaponLevels = 10'000;

// Every number of a vector lies within MaxDistance of the origin.
void CheckVector(engine::FieldCheck& c, const std::string& field, const std::vector<float>& v, std::size_t size)
{
    // A list of the wrong length is reported once, and its numbers are not looked at.
    if (!c.Count(field, v, size)) return;
    for (float f : v)
        c.Range(field, f, MaxDistance);
}

} // namespace

bool ValidateRunnerConfig(const RunnerConfig& config, std::string& error)
{
    engine::FieldCheck c(error);
    const MovementConfig& m = config.Movement;
    c.NotNegative("Movement.BaseMovementSpeed", m.BaseMovementSpeed, MaxSpeed);
    c.NotNegative("Movement.HorizontalMoveSpeed", m.HorizontalMoveSpeed, MaxSpeed);
    c.Positive("Movement.HorizontalSmoothingTime", m.HorizontalSmoothingTime, MaxSeconds);
    c.Positive("Movement.ForwardSmoothingTime", m.ForwardSmoothingTime, MaxSeconds);
    c.Range("Movement.GravityPower", m.GravityPower, MaxDistance);
    // The range check limits only the size, so the sign needs its own test; 0 is allowed and means
    // no pull.
    if (m.GravityPower > 0.0f) c.Fail("Movement.GravityPower", "must be 0 or less (it pulls down)");
    c.Positive("Movement.XLimit", m.XLimit, MaxDistance);

    const SwerveTuningConfig& s = config.SwerveTuning;
    c.NotNegative("SwerveTuning.HorizontalMoveSpeed", s.HorizontalMoveSpeed, MaxSpeed);
    c.Positive("SwerveTuning.HorizontalSmoothingTime", s.HorizontalSmoothingTime, MaxSeconds);
    c.NotNegative("SwerveTuning.MaxSwerveAmount", s.MaxSwerveAmount, MaxDistance);

    const BodyConfig& b = config.Body;
    c.Positive("Body.Radius", b.Radius, MaxDistance);
    c.Positive("Body.Height", b.Height, MaxDistance);
    // A capsule's two round ends take up twice the radius, so a radius of 0.5 needs a height of at
    // least 1. The comparison is made only while all checks so far have passed.
    if (c.Ok() && b.Height < 2.0f * b.Radius) c.Fail("Body.Height", "must be at least twice 'Body.Radius'");
    CheckVector(c, "Body.Center", b.Center, 3);
    c.NotNegative("Body.StepOffset", b.StepOffset, MaxDistance);
    c.NotNegative("Body.SlopeLimit", b.SlopeLimit, MaxDistance);
    if (c.Ok() && b.SlopeLimit > 90.0f) c.Fail("Body.SlopeLimit", "must be at most 90 degrees");
    c.NotNegative("Body.SkinWidth", b.SkinWidth, MaxDistance);

    const ExperienceConfig& e = config.Experience;
    if (e.Levels.empty()) c.Fail("Experience.Levels", "must hold at least one weapon level");
    if (e.Levels.size() > MaxWeaponLevels)
        c.Fail("Experience.Levels", "must hold at most " + std::to_string(MaxWeaponLevels) + " weapon levels");
    // Starting from 0 makes the first threshold positive, which matters because progress at level
    // 1 divides by it.
    float previous = 0.0f;
    // The loop ends at the first bad entry: 10, 30, 30 fails at index 2, since equal totals would
    // make a level of zero width.
    for (std::size_t i = 0; i < e.Levels.size() && c.Ok(); ++i) {
        const std::string at = "Experience.Levels[" + std::to_string(i) + "].requiredExperienceToNextLevel";
        // Both tests below are written in negated form because a NaN fails every comparison and
        // would slip through the direct one.
        const float threshold = e.Levels[i].requiredExperienceToNextLevel;
        // Progress divides by the width of a level, so every level must be wider than zero.
        if (!(threshold <= MaxExperience))
            c.Fail(at, "must be at most 1000000000");
        else if (!(threshold > previous))
            c.Fail(at, i == 0 ? "must be greater than 0" : "must be greater than the previous level's");
        previous = threshold;
    }

    const ExperienceBarConfig& bar = config.ExperienceBar;
    CheckVector(c, "ExperienceBar.Anchor", bar.Anchor, 2);
    // Anchors are fractions of the parent rect, hence the bounds 0 and 1.
    for (std::size_t i = 0; i < bar.Anchor.size() && c.Ok(); ++i)
        if (bar.Anchor[i] < 0.0f || bar.Anchor[i] > 1.0f) c.Fail("ExperienceBar.Anchor", "must lie in [0, 1]");
    c.Positive("ExperienceBar.Width", bar.Width, MaxPixels);
    c.Positive("ExperienceBar.Height", bar.Height, MaxPixels);
    c.Positive("ExperienceBar.IconSize", bar.IconSize, MaxPixels);
    c.Colour("ExperienceBar.BackgroundColor", bar.BackgroundColor);
    c.Colour("ExperienceBar.FillColor", bar.FillColor);
    return c.Ok();
}

bool LoadRunnerConfig(const std::filesystem::path& file, RunnerConfig& config, std::string& error)
{
    // Parsing into a separate object keeps a failed load from leaving the caller's config half
    // filled.
    RunnerConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    std::string reason;
    if (!ValidateRunnerConfig(loaded, reason)) {
        // The validator names only the field, so the file's path is put in front here.
        error = file.string() + ": " + reason;
        return false;
    }
    // Reached only after both steps succeeded; on failure config keeps its earlier contents.
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Runner
