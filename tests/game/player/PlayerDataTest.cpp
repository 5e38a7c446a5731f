// The player's scene data: the shipped file gives the cameras of the run, and a damaged file is refused naming the
// field, leaving the record as it was.
#include "game/player/PlayerConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using namespace Talvex::Runner;

// Runs LoadPlayerConfig on the real player.json and on damaged copies of it. One test loads the
// file as it stands and checks the camera values; the parameterised one swaps a single piece of
// its text, writes the result to a temporary file and expects a refusal. Since the damage is done
// by text search, the cases depend on the exact spelling and spacing of player.json, and
// reformatting that file means updating them.
std::string ShippedFile()
{
    return std::string(MR_SOURCE_DATA_DIR) + "/player.json";
}

TEST(PlayerData, ShippedFilePlacesThePlayingViewSixUpNineBehindPitchedDown)
{
    PlayerConfig config;
    std::string error;
    ASSERT_TRUE(LoadPlayerConfig(ShippedFile(), config, error)) << error;
    EXPECT_FLOAT_EQ(config.Cameras.BlendTime, 0.6f);
    for (const CameraViewConfig* view : {&config.Cameras.Playing, &config.Cameras.EndGame}) {
        EXPECT_EQ(view->Position, (std::vector<float>{0.0f, 6.0f, -9.0f}));
        EXPECT_EQ(view->Rotation, (std::vector<float>{28.0f, 0.0f, 0.0f}));
    }
    EXPECT_GT(config.Cameras.Idle.Position[1], config.Cameras.Playing.Position[1]) << "the idle view is higher";
    EXPECT_LT(config.Cameras.Idle.Position[2], -4.25f) << "the idle view is behind the board";
}

// One way to damage the file: the first occurrence of `find` becomes `replace`, and `field` must
// then appear somewhere in the error text.
struct BadData
{
    const char* name;
    const char* find;
    const char* replace;
    const char* field; // expected in the error
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadData& c, std::ostream* os)
{
    *os << c.name;
}

class PlayerDataFile : public ::testing::TestWithParam<BadData>
{
protected:
    // Runs after a failed ASSERT too, when `path` may still be empty; the error_code overload
    // reports a failed removal without throwing.
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
};

TEST_P(PlayerDataFile, BadFieldIsNamedAndNothingIsLoaded)
{
    const BadData& c = GetParam();
    std::ifstream in(ShippedFile(), std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    const std::size_t at = text.find(c.find);
    // Stops a case whose text has vanished from the file; replace() at npos would throw.
    ASSERT_NE(at, std::string::npos) << c.find;
    text.replace(at, std::string(c.find).size(), c.replace);
    path = std::filesystem::temp_directory_path() /
           ("player-data-" + std::string(c.name) + "-" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load below.
    std::ofstream(path, std::ios::binary) << text;

    PlayerConfig target;
    // 9 is neither the shipped 0.6 nor a value from the cases, so a partial write into the record
    // would show.
    target.Cameras.BlendTime = 9.0f;
    std::string error;
    EXPECT_FALSE(LoadPlayerConfig(path, target, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_FLOAT_EQ(target.Cameras.BlendTime, 9.0f) << "left as it was";
}

// The first match decides which view is hit: the [0, 6, -9] position is found in Playing before
// EndGame, while the WideView text runs on over the line end and closing brace to reach EndGame,
// the last view.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataFile,
    ::testing::Values(BadData{"NegativeBlend", "\"BlendTime\": 0.6", "\"BlendTime\": -1",
                              "'Cameras.BlendTime': must be 0 or more"},
                      BadData{"ShortPosition", "\"Position\": [0, 6, -9]", "\"Position\": [0, 6]",
                              "'Cameras.Playing.Position': must hold 3 numbers"},
                      BadData{"FlatView", "\"FieldOfView\": 60}", "\"FieldOfView\": 0}", "'Cameras.Idle.FieldOfView'"},
                      BadData{"WideView", "\"Rotation\": [28, 0, 0], \"FieldOfView\": 60}\n  }",
                              "\"Rotation\": [28, 0, 0], \"FieldOfView\": 200}\n  }", "'Cameras.EndGame.FieldOfView'"},
                      BadData{"WeaponParent", "\"ModelParent\": [0.35, 1.75, 2.3]", "\"ModelParent\": []",
                              "'Weapon.ModelParent': must hold 3 numbers"},
                      BadData{"SoundLength", "\"ChangeSoundLength\": 0.3", "\"ChangeSoundLength\": -0.3",
                              "'Weapon.ChangeSoundLength'"},
                      BadData{"WrongType", "\"BlendTime\": 0.6", "\"BlendTime\": \"slow\"", "BlendTime"}),
    [](const ::testing::TestParamInfo<BadData>& bad) { return std::string(bad.param.name); });

} // namespace
