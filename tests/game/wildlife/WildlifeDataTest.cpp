// The wildlife's scene data: the shipped file loads and holds the kinds the level design places, and damaged data
// is refused with the file and the field named.
#include "engine/json/JsonUtility.h"
#include "game/wildlife/WildlifeConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using namespace Talvex::Wildlife;

// The shipped JSON serves here both as the subject under test and as the known-good baseline for
// the failure cases. Each test loads its own copy of it, so nothing but this path is shared. The
// damage test breaks one field at a time, writes the result to a temporary file and loads that,
// while the placement test passes hand-written placements to the validators together with the
// loaded kinds.
const std::string DataFile = std::string(MR_SOURCE_DATA_DIR) + "/wildlife.json";

TEST(WildlifeData, ShippedDataLoadsWithTheKindsLevelsPlace)
{
    WildlifeConfig config;
    std::string error;
    ASSERT_TRUE(LoadWildlifeConfig(DataFile, config, error)) << error;
    for (const char* kind : {"Standing", "Patrolling", "Small"})
        EXPECT_NE(config.FindAnimal(kind), nullptr) << kind;
    EXPECT_TRUE(config.FindAnimal("Patrolling")->IsPatrolling);
    EXPECT_FALSE(config.FindAnimal("Standing")->IsPatrolling);
    EXPECT_LT(config.FindAnimal("Small")->Weight, config.FindAnimal("Standing")->Weight);
}

TEST(WildlifeData, DamagedDataIsRefusedNamingTheField)
{
    struct Case
    {
        const char* field;
        std::function<void(WildlifeConfig&)> damage;
    };
    // Indexes in the field names are zero-based positions in Animals, so the shipped file must
    // hold at least three animals. The second case copies the name of entry 0 into entry 1, and
    // the duplicate is expected to be reported on the later entry.
    const Case cases[] = {
        {"'Animals'", [](WildlifeConfig& c) { c.Animals.clear(); }},
        {"'Animals[1].Name'", [](WildlifeConfig& c) { c.Animals[1].Name = c.Animals[0].Name; }},
        {"'Animals[0].MaxHealth'", [](WildlifeConfig& c) { c.Animals[0].MaxHealth = 0.0f; }},
        {"'Animals[2].RunAwaySpeed'", [](WildlifeConfig& c) { c.Animals[2].RunAwaySpeed = 1.0f; }},
        {"'Animals[0].ScareDistance'", [](WildlifeConfig& c) { c.Animals[0].ScareDistance = 2; }},
        {"'Animals[0].Size'",
         [](WildlifeConfig& c) {
             c.Animals[0].Size = {1.0f, 1.0f};
         }},
        {"'Bush.BaseHealth'", [](WildlifeConfig& c) { c.Bush.BaseHealth = 0; }},
        {"'Belt.ItemZSpeed'", [](WildlifeConfig& c) { c.Belt.ItemZSpeed = 0.0f; }},
        {"'Ui.TextColor'", [](WildlifeConfig& c) { c.Ui.TextColor = "white"; }},
    };
    WildlifeConfig shipped;
    std::string error;
    ASSERT_TRUE(LoadWildlifeConfig(DataFile, shipped, error)) << error;
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const std::filesystem::path damaged =
        std::filesystem::temp_directory_path() / ("wildlife-damaged-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        // A fresh copy for each case means exactly one field is damaged, so the error can't come
        // from an earlier case.
        WildlifeConfig config = shipped;
        c.damage(config);
        {
            // The inner scope closes the stream, which flushes the JSON to disk before the loader
            // opens the file.
            std::ofstream out(damaged);
            out << engine::JsonUtility::ToJson(config);
        }
        WildlifeConfig loaded = shipped;
        // Acts as a marker: a loader that filled its output before validating would replace the 3
        // with the file's value.
        loaded.Belt.ItemZSpeed = 3.0f;
        error.clear();
        EXPECT_FALSE(LoadWildlifeConfig(damaged, loaded, error)) << c.field;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: path, then quoted field, then the free-form reason.
        EXPECT_EQ(error.rfind(damaged.string() + ": " + c.field + ": ", 0), 0u) << error;
        EXPECT_EQ(loaded.Belt.ItemZSpeed, 3.0f) << "the config is left as it was";
    }
    std::filesystem::remove(damaged);
}

TEST(WildlifeData, PlacementsAreCheckedAgainstTheKinds)
{
    WildlifeConfig config;
    std::string error;
    ASSERT_TRUE(LoadWildlifeConfig(DataFile, config, error)) << error;
    EXPECT_TRUE(ValidateAnimalPlacement(config, {"Small", {1, 0, 20}, -4, 4}, error)) << error;
    EXPECT_FALSE(ValidateAnimalPlacement(config, {"Dragon", {1, 0, 20}, -4, 4}, error));
    EXPECT_EQ(error.rfind("'Kind': ", 0), 0u) << error;
    // The borders are swapped, left 4 and right -4, and the right one is expected to be named.
    EXPECT_FALSE(ValidateAnimalPlacement(config, {"Small", {1, 0, 20}, 4, -4}, error));
    EXPECT_EQ(error.rfind("'RightBorderX': ", 0), 0u) << error;
    EXPECT_TRUE(ValidateBushPlacement(config, {{0, 0, 30}, "", -4, 4, 0}, error)) << error;
    EXPECT_FALSE(ValidateBushPlacement(config, {{0, 0, 30}, "Dragon", -4, 4, 0}, error));
    EXPECT_EQ(error.rfind("'HiddenAnimal': ", 0), 0u) << error;
}

} // namespace
