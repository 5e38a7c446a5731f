// The runner's scene data (the shipped file and the checks that reject bad files) and the builders that turn it into
// scene objects: the runner, its template, and the experience bar.
#include "RunnerTestSupport.h"

#include "engine/core/PrefabRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ModelView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/merge/model/WeaponPropertyByLevel.h"
#include "game/runner/ExperienceUI.h"
#include "game/runner/LevelExperienceController.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/RunnerBuilders.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace {

using namespace Talvex::Runner;

// The cases below edit the text of the same file the fixture loads into `config`, so a value
// asserted there and a text searched for here come from one source.
std::string ShippedFile()
{
    return std::string(MR_SOURCE_DATA_DIR) + "/runner.json";
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, and the caller's search for its text then fails with a message.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using RunnerData = runnertest::RunnerTest;

// The fixture's constructor loads `config` and its `SetUp` asserts that the load worked, so these
// are the numbers in the file. Retuning the shipped data means changing them here as well.
TEST_F(RunnerData, ShippedFileHoldsTheTuningAndTwelveWeaponLevels)
{
    EXPECT_FLOAT_EQ(config.Movement.BaseMovementSpeed, 3.0f);
    EXPECT_FLOAT_EQ(config.Movement.ForwardSmoothingTime, 0.17f);
    EXPECT_FLOAT_EQ(config.Movement.GravityPower, -8.0f);
    EXPECT_FLOAT_EQ(config.Movement.XLimit, 4.0f);
    EXPECT_FLOAT_EQ(config.SwerveTuning.HorizontalMoveSpeed, 32.0f);
    EXPECT_FLOAT_EQ(config.SwerveTuning.HorizontalSmoothingTime, 0.15f);
    EXPECT_FLOAT_EQ(config.SwerveTuning.MaxSwerveAmount, 1.2f);
    const std::vector<float> expected{40, 90, 150, 220, 300, 390, 490, 600, 720, 850, 990, 1140};
    // This has to be an ASSERT: with a shorter list the loop would index past its end.
    ASSERT_EQ(config.Experience.Levels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Levels count from 1 while the list counts from 0, so index 0 must hold level 1 and index
        // 11 level 12.
        EXPECT_EQ(config.Experience.Levels[i].level, int(i) + 1);
        EXPECT_FLOAT_EQ(config.Experience.Levels[i].requiredExperienceToNextLevel, expected[i]);
    }
    EXPECT_FALSE(config.Model.parts.empty());
}

// One edit of the shipped text and the error it must cause. `find` has to match the file's
// spelling, spacing included, and only its first occurrence is replaced, so each case leaves the
// rest of the data valid.
struct BadData
{
    const char* name;
    const char* find;
    const char* replace;
    const char* field; // expected in the error
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// its reports instead of the bytes of the struct.
void PrintTo(const BadData& c, std::ostream* os)
{
    *os << c.name;
}

// `RunnerTest` already derives from `::testing::Test`, so the parameter comes in through
// `WithParamInterface`. `TestWithParam` would add a second `Test` base.
class RunnerDataFile : public runnertest::RunnerTest, public ::testing::WithParamInterface<BadData>
{
protected:
    // Runs after a failed ASSERT too, when the file may not have been written or `path` may still
    // be empty. The overload taking an error code keeps `remove` from throwing in those cases.
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
};

TEST_P(RunnerDataFile, BadFieldIsNamedAndNothingIsLoaded)
{
    const BadData& c = GetParam();
    std::string text = ReadAll(ShippedFile());
    const std::size_t at = text.find(c.find);
    // Without this stop, `replace` would throw on `npos`. It also prints the searched text, which
    // shows which case no longer matches after the shipped file was reformatted or retuned.
    ASSERT_NE(at, std::string::npos) << c.find;
    text.replace(at, std::string(c.find).size(), c.replace);
    // The case's name is part of the file name, so cases run at the same time in separate
    // processes do not overwrite each other's data.
    path = std::filesystem::temp_directory_path() /
           ("runner-data-" + std::string(c.name) + "-" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path, std::ios::binary) << text;

    RunnerConfig target;
    // A marker that differs from the shipped limit of 4 and from the replaced ones. If the loader
    // wrote into `target` before it had checked everything, the last assertion would find another
    // number here.
    target.Movement.XLimit = 123.0f;
    std::string error;
    EXPECT_FALSE(LoadRunnerConfig(path, target, error));
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the file's path and a colon.
    EXPECT_EQ(error.rfind(path.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_FLOAT_EQ(target.Movement.XLimit, 123.0f) << "left as it was";
}

// Each case breaks one rule. "Falling" puts 30 after the first level's 40, and "ShortBody" pairs a
// height of 0.5 with a radius of 0.5, where at least 1.0 is needed. The "Huge" cases with 1e30 are
// still finite floats, so only an upper bound can refuse them. The lambda at the end makes the
// name part of the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerDataFile,
    ::testing::Values(
        BadData{"LaneWidth", "\"XLimit\": 4", "\"XLimit\": 0", "'Movement.XLimit': must be greater than 0"},
        BadData{"Smoothing", "\"ForwardSmoothingTime\": 0.17", "\"ForwardSmoothingTime\": -1",
                "'Movement.ForwardSmoothingTime'"},
        BadData{"Upwards", "\"GravityPower\": -8", "\"GravityPower\": 8", "'Movement.GravityPower'"},
        BadData{"WrongType", "\"GravityPower\": -8", "\"GravityPower\": \"down\"", "GravityPower"},
        BadData{"Falling", "\"requiredExperienceToNextLevel\": 90", "\"requiredExperienceToNextLevel\": 30",
                "'Experience.Levels[1].requiredExperienceToNextLevel': must be greater than the previous level's"},
        BadData{"ZeroFirst", "\"requiredExperienceToNextLevel\": 40", "\"requiredExperienceToNextLevel\": 0",
                "'Experience.Levels[0].requiredExperienceToNextLevel': must be greater than 0"},
        BadData{"Shape", "\"shape\": \"Sphere\"", "\"shape\": \"Torus\"", "'Model.parts[1].shape': 'Torus' is not"},
        BadData{"PartColour", "\"color\": \"F2C9A0FF\"", "\"color\": \"skin\"", "'Model.parts[1].color'"},
        BadData{"Centre", "\"Center\": [0, 1, 0]", "\"Center\": [0, 1]", "'Body.Center': must hold 3 numbers"},
        BadData{"Colour", "\"FillColor\": \"FFC21AFF\"", "\"FillColor\": \"gold\"", "'ExperienceBar.FillColor'"},
        BadData{"ShortBody", "\"Height\": 2,", "\"Height\": 0.5,", "'Body.Height': must be at least twice"},
        BadData{"Malformed", "\"Movement\": {", "\"Movement\": {{", ""},
        BadData{"EndlessSmoothing", "\"ForwardSmoothingTime\": 0.17", "\"ForwardSmoothingTime\": 1e20",
                "'Movement.ForwardSmoothingTime': must be greater than 0 and at most 10"},
        BadData{"HugeLane", "\"XLimit\": 4", "\"XLimit\": 1e30", "'Movement.XLimit'"},
        BadData{"HugeGravity", "\"GravityPower\": -8", "\"GravityPower\": -1e30", "'Movement.GravityPower'"},
        BadData{"HugeBody", "\"Radius\": 0.5", "\"Radius\": 1e30", "'Body.Radius'"},
        BadData{"HugeExperience", "\"requiredExperienceToNextLevel\": 40", "\"requiredExperienceToNextLevel\": 1e20",
                "'Experience.Levels[0].requiredExperienceToNextLevel': must be at most"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Covers the failures that no text edit of the shipped file reaches here: no file at all, and a
// list without entries. Whole messages are compared, so the second call must replace the text left
// in `error` by the first. The validator's message has no path in front, since it sees only the
// config.
TEST_F(RunnerData, MissingFileOrLevelListIsRefused)
{
    RunnerConfig target;
    std::string error;
    EXPECT_FALSE(LoadRunnerConfig("/nonexistent/runner.json", target, error));
    EXPECT_EQ(error, "/nonexistent/runner.json: cannot be read");
    // The copy is emptied, which leaves the fixture's own `config` intact.
    RunnerConfig noLevels = config;
    noLevels.Experience.Levels.clear();
    EXPECT_FALSE(ValidateRunnerConfig(noLevels, error));
    EXPECT_EQ(error, "'Experience.Levels': must hold at least one weapon level");
}

TEST_F(RunnerData, TemplateBuildsTheRunnerFromTheData)
{
    // The template has to be registered before `Instantiate` can find it by name, and it is built
    // from the config passed here.
    RegisterRunnerTemplates(eng.Prefabs(), config);
    engine::GameObject& level = GetScene().CreateGameObject("Level");
    level.GetTransform().SetPosition({0, 0, 50});
    engine::GameObject* runner = GetScene().Instantiate(RunnerTemplate, &level.GetTransform());
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Tag(), "Player");
    const auto* body = runner->GetComponent<engine::CharacterController>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Radius(), 0.5f);
    EXPECT_FLOAT_EQ(body->Height(), 2.0f);
    EXPECT_EQ(body->Center(), (engine::Vector3{0, 1, 0}));
    const auto* movement = runner->GetComponent<PlayerMovementController>();
    ASSERT_NE(movement, nullptr);
    // Building the runner does not set it moving; movement has to be switched on separately.
    EXPECT_FALSE(movement->IsMovementActive());
    EXPECT_FLOAT_EQ(movement->_xLimit, 4.0f);
    EXPECT_FLOAT_EQ(movement->_gravityPower, -8.0f);
    EXPECT_FLOAT_EQ(movement->_forwardSmoothingTime, 0.17f);

    // The visible model sits on a child named "Model", so the view is looked up there and not on
    // the runner, which carries the controller and the movement.
    engine::Transform* modelTransform = runner->GetTransform().Find("Model");
    ASSERT_NE(modelTransform, nullptr);
    const auto* view = modelTransform->GetGameObject().GetComponent<engine::ModelView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model, config.Model);
    // The two checks after this index the first part, so an empty list has to end the test here.
    ASSERT_FALSE(view->model.parts.empty());
    EXPECT_EQ(view->model.parts[0].shape, engine::PrimitiveShape::Capsule);
    EXPECT_EQ(view->model.parts[0].position, (engine::Vector3{0.0f, 0.95f, 0.0f}));
}

TEST_F(RunnerData, BuiltRunnerStandsAtItsPlaceInTheLevel)
{
    engine::GameObject& level = GetScene().CreateGameObject("Level");
    level.GetTransform().SetPosition({0, 0, 50});
    engine::GameObject& runner = BuildRunner(GetScene(), config, &level.GetTransform(), {1, 0, 2});
    // The place passed in is relative to the parent: 2 along z inside a level standing at 50 gives
    // a world z of 52.
    EXPECT_EQ(runner.GetTransform().Position(), (engine::Vector3{1, 0, 52}));
    EXPECT_EQ(runner.Parent(), &level);
}

// Wires a small scene around the bar: three experience levels, five weapon icons, and the
// controller whose changes the bar follows. The tests drive it through `controller` and read what
// is shown through the helpers.
class ExperienceBar : public runnertest::RunnerTest
{
protected:
    void SetUp() override
    {
        RunnerTest::SetUp();
        RunnerConfig small = config;
        // The requirements are running totals, not the cost of each level. Level 1 spans 0 to 10,
        // level 2 spans 10 to 25 and level 3 spans 25 to 45, and the fill is the share of the
        // current span.
        small.Experience.Levels = {{1, 10.0f}, {2, 25.0f}, {3, 45.0f}};
        controller = &BuildLevelExperienceController(GetScene(), small);
        engine::GameObject& canvas = GetScene().CreateGameObject("Panel");
        engine::RectTransform::Ensure(canvas);
        canvas.AddComponent<engine::Canvas>();
        ui = &BuildExperienceUI(canvas.GetTransform(), small);
        // A weapon table shorter than the experience levels: levels past its last key show its last icon.
        Talvex::Merge::WeaponPropertiesDictionary weapons;
        for (int key = 0; key <= 4; ++key)
            weapons.Set(key, {"Weapon_" + std::to_string(key), "WeaponIcon_" + std::to_string(key)});
        GetScene()
            .CreateGameObject("WeaponData")
            .AddComponent<Talvex::Merge::WeaponPropertyByLevel>()
            .Configure(std::move(weapons), {});
        // Called last, when the controller, the bar and the weapon table all exist, so the first
        // display can draw on each of them.
        ui->HandleInitialUI();
    }
    float Fill() const { return ui->_experienceFiller->FillAmount(); }
    std::string Current() const { return ui->_currentWeaponImage->sprite; }
    std::string Next() const { return ui->_nextWeaponImage->sprite; }

    LevelExperienceController* controller = nullptr;
    ExperienceUI* ui = nullptr;
};

TEST_F(ExperienceBar, ShowsProgressAndTheIconsOfThisAndTheNextWeapon)
{
    EXPECT_TRUE(ui->_visuals->ActiveSelf());
    EXPECT_EQ(ui->_experienceFiller->type, engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Current(), "WeaponIcon_1");
    EXPECT_EQ(Next(), "WeaponIcon_2");

    // Changes add up. The first 5 fill half of level 1's 10; the next 7 bring the total to 12,
    // which is level 2 with 12 - 10 = 2 of its 15 gained.
    controller->ChangeExperience(5.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    controller->ChangeExperience(7.0f);
    EXPECT_EQ(Current(), "WeaponIcon_2");
    EXPECT_EQ(Next(), "WeaponIcon_3");
    EXPECT_NEAR(Fill(), 2.0f / 15.0f, 1e-6f);
    // The total falls to -8, below the start of level 2. The level and its icons stay, and the
    // fill stops at 0 instead of going negative.
    controller->ChangeExperience(-20.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f) << "lost experience shows an empty bar";
    EXPECT_EQ(Current(), "WeaponIcon_2");
}

TEST_F(ExperienceBar, HiddenBarStopsFollowingAndCatchesUpWhenShownAgain)
{
    ui->SetVisualsActive(false);
    EXPECT_FALSE(ui->_visuals->ActiveSelf());
    ui->GetGameObject().SetActive(false);
    // The inactive bar misses this change and keeps the old icon. A total of 30 lies in level 3,
    // so on activation it must show (30 - 25) / 20 = 0.25. Activation also brings back the visuals
    // that were switched off separately above.
    controller->ChangeExperience(30.0f);
    EXPECT_EQ(Current(), "WeaponIcon_1");
    ui->GetGameObject().SetActive(true);
    EXPECT_TRUE(ui->_visuals->ActiveSelf());
    EXPECT_EQ(Current(), "WeaponIcon_3");
    EXPECT_EQ(Next(), "WeaponIcon_4");
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
}

// The table's keys run from 0 to 4, so levels 12 and 40 both fall back to key 4, while 0 has an
// entry of its own.
TEST_F(ExperienceBar, HighLevelsShareTheLastIcon)
{
    EXPECT_EQ(ui->GetIconOfLevel(12), "WeaponIcon_4");
    EXPECT_EQ(ui->GetIconOfLevel(40), "WeaponIcon_4");
    EXPECT_EQ(ui->GetIconOfLevel(0), "WeaponIcon_0");
    GetScene().Destroy(Talvex::Merge::WeaponPropertyByLevel::Instance()->GetGameObject());
    // A frame is run after `Destroy`, so the lookup below is made with the weapon table gone. It
    // must still return and not reach for the missing instance.
    Frames(1);
    EXPECT_EQ(ui->GetIconOfLevel(2), "");
}

} // namespace
