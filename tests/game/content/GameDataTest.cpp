// The shipped data with one change, loaded as at start-up: what one file names must exist in another.
#include "game/content/GameData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// One edit to one shipped file: the first occurrence of find becomes replace. The file is relative
// to the data folder, so it may name a subfolder.
struct CrossCase
{
    const char* what;
    const char* file;
    const char* find;
    const char* replace;
    const char* error; // the end of the expected message, after "FILE: "
};

// Gives each case its own copy of the shipped data, so an edit never touches the source folder or
// another case.
class GameDataCrossCheck : public ::testing::TestWithParam<CrossCase>
{
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name ends in a slash and its index, such as "/0". Left in, the
        // slash would split the folder name into two levels.
        std::replace(name.begin(), name.end(), '/', '_');
        dir = std::filesystem::temp_directory_path() / ("mr_gamedata_" + std::to_string(::getpid()) + "_" + name);
        // Clears what an earlier run with the same process id may have left, since copying onto
        // existing files is an error.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(MR_SOURCE_DATA_DIR, dir, std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_P(GameDataCrossCheck, StopsTheLoadNamingTheFileAndField)
{
    const CrossCase& c = GetParam();
    const std::filesystem::path file = dir / c.file;
    std::stringstream read;
    read << std::ifstream(file).rdbuf();
    std::string text = read.str();
    const std::size_t at = text.find(c.find);
    // If the shipped text no longer holds the pattern, the case stops here instead of loading
    // unchanged data.
    ASSERT_NE(at, std::string::npos) << c.find;
    text.replace(at, std::string(c.find).size(), c.replace);
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file, std::ios::trunc) << text;
    Talvex::Content::GameData data;
    std::string error;
    EXPECT_FALSE(data.Load(dir, error)) << c.what;
    // Compares the whole message, path included, so a different rejection doesn't count as a pass.
    EXPECT_EQ(error, file.string() + ": " + c.error) << c.what;
}

// The indexes in the messages follow from the shipped order: the first "Coin" template object
// belongs to Pools[20], and the first "Standing" animal of level 2 is Animals[1]. Adding entries
// before them in the data changes the expected text.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataCrossCheck,
    ::testing::Values(CrossCase{"pool of no template", "pools.json", "\"templateObject\": \"Coin\"",
                                "\"templateObject\": \"Gold\"",
                                "'Pools[20].templateObject': no template is named \"Gold\""},
                      CrossCase{"damage number of no template", "level_objects.json", "\"DamageNumberTemplate\": \"\"",
                                "\"DamageNumberTemplate\": \"Nope\"",
                                "'DamageNumberTemplate': no template is named \"Nope\""},
                      CrossCase{"warning of no template", "wildlife.json", "\"WarningTemplate\": \"\"",
                                "\"WarningTemplate\": \"Nope\"", "'Ui.WarningTemplate': no template is named \"Nope\""},
                      CrossCase{"animal of no kind in wildlife.json", "levels/Level_Runner_2.json",
                                "\"Kind\": \"Standing\"", "\"Kind\": \"Dragon\"",
                                "'Animals[1].Kind': unknown kind \"Dragon\" (wildlife.json defines no such animal)"},
                      CrossCase{"unknown ease", "run.json", "\"Ease\": \"OutQuad\"", "\"Ease\": \"Wobbly\"",
                                "'Column.Ease': unknown ease \"Wobbly\""}));

} // namespace
