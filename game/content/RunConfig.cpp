/*
 * Loads the run's settings in two stages: the JSON reader fills a fresh record, then
 * ValidateRunConfig passes its values through one FieldCheck. That checker carries the outcome
 * along, so tests that depend on earlier ones ask it for Ok() first. ParseEase gives the
 * validation its list of known ease names.
 */
#include "game/content/RunConfig.h"

#include "engine/core/Math.h"
#include "engine/json/FieldCheck.h"
#include "engine/json/JsonUtility.h"
#include "engine/json/JsonWriter.h"

#include <cmath>
#include <set>

namespace Talvex::Content {

namespace {} // namespace

// Compares name with EaseName of each value from 0 up to kEaseCount, so the match is exact, case
// included.
bool ParseEase(const std::string& name, engine::Ease& ease)
{
    for (int i = 0; i < engine::kEaseCount; ++i)
        if (name == engine::EaseName(static_cast<engine::Ease>(i))) {
            ease = static_cast<engine::Ease>(i);
            return true;
        }
    return false;
}

bool ValidateRunConfig(const RunConfig& config, std::string& error)
{
    engine::FieldCheck c(error);
    const ColumnConfig& column = config.Column;
    c.FiniteNumbers("Column.AnchorPosition", column.AnchorPosition);
    c.NotNegative("Column.ElementOffsets.downOffset", column.ElementOffsets.downOffset);
    c.Positive("Column.ElementScale", column.ElementScale);
    c.Colour("Column.LevelLabelColor", column.LevelLabelColor);
    c.FiniteNumbers("Column.AnimationEndPosition", column.AnimationEndPosition);
    c.FiniteNumbers("Column.BulletSpawnPosition", column.BulletSpawnPosition);
    // Needed only as an output argument: the check uses ParseEase's result and drops the parsed
    // value.
    engine::Ease ease{};
    if (c.Ok() && !ParseEase(column.Ease, ease)) c.Fail("Column.Ease", "unknown ease \"" + column.Ease + "\"");
    c.Positive("PlayerBullet.Radius", config.PlayerBullet.Radius);
    c.Positive("EnemyBullet.Radius", config.EnemyBullet.Radius);
    std::set<std::string> names;
    for (std::size_t i = 0; i < config.Effects.size(); ++i) {
        const std::string at = "Effects[" + std::to_string(i) + "].Name";
        if (config.Effects[i].Name.empty()) c.Fail(at, "must not be empty");
        // insert reports false for a name already in the set, so the second of two equal names is
        // the one blamed. After a failure the set stops growing, which is why the later lookup in
        // it also asks for Ok() first.
        if (c.Ok() && !names.insert(config.Effects[i].Name).second)
            c.Fail(at, "'" + config.Effects[i].Name + "' is defined twice");
    }
    c.Positive("Floor.Width", config.Floor.Width);
    c.NotNegative("Floor.BackLength", config.Floor.BackLength);
    c.Colour("Floor.Color", config.Floor.Color);
    const DamageNumberConfig& number = config.DamageNumber;
    if (c.Ok() && number.Name.empty()) c.Fail("DamageNumber.Name", "must not be empty");
    // The damage number and the effects are registered in the same prefab registry, so their names
    // must differ.
    if (c.Ok() && names.contains(number.Name))
        c.Fail("DamageNumber.Name", engine::JsonWriter::QuoteForMessage(number.Name) + " is an effect's name");
    c.Colour("DamageNumber.Style.LabelColor", number.Style.LabelColor);
    c.NotNegative("DamageNumber.Style.Rise", number.Style.Rise);
    c.Positive("DamageNumber.Style.Duration", number.Style.Duration);
    return c.Ok();
}

bool LoadRunConfig(const std::filesystem::path& file, RunConfig& config, std::string& error)
{
    // Filled and checked apart from config, which is assigned only once both stages have passed.
    RunConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    std::string reason;
    if (!ValidateRunConfig(loaded, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Content
