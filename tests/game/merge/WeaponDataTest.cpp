// The weapon tables by weapon level and the bullet icons by bullet level.
#include "MergeTestSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/merge/BulletIconByLevelDict.h"
#include "game/merge/model/WeaponPropertyByLevel.h"
#include "game/runner/ExperienceUI.h"
#include "game/runner/LevelExperienceController.h"
#include "game/runner/RunnerBuilders.h"
#include "game/runner/RunnerConfig.h"

using namespace MergeTest;
using Talvex::Merge::BulletIconByLevelDict;
using Talvex::Merge::WeaponPropertyByLevel;

namespace {

// Checks that weapon levels and bullet levels lead to the right asset names and that those assets
// are registered as prefabs. SetUp builds the data into the scene first, because the tests
// dereference the shared instances directly. One test reads the shipped tables, one swaps in small
// tables through Configure to reach clamping and failed lookups, and one walks the runner's
// experience bar through its levels and compares its icons with the same weapon table.
class WeaponDataTest : public MergeFixture
{
protected:
    void SetUp() override
    {
        MergeFixture::SetUp();
        Talvex::Merge::BuildWeaponData(Scene(), Config());
    }
};

TEST_F(WeaponDataTest, ShippedTablesCoverLevelsZeroToTwelveAndClampAbove)
{
    const WeaponPropertyByLevel& weapons = *WeaponPropertyByLevel::Instance();
    // Pairs of the level asked for and the key expected: 13 and 500 both land on 12, the last key.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {7, 7}, {12, 12}, {13, 12}, {500, 12}};
    for (const auto& [level, key] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(weapons.GetWeaponOfLevel(level), "Weapons/Weapon_" + std::to_string(key));
        EXPECT_EQ(weapons.GetIconOfLevel(level), "Icons/Weapon_" + std::to_string(key));
        EXPECT_EQ(weapons.GetPodiumWeaponOfLevel(level), "Weapons/PodiumWeapon_" + std::to_string(key));
        // A matching name alone would not show that the asset exists, so the prefab registry is
        // asked as well.
        EXPECT_TRUE(engine->Prefabs().Contains(weapons.GetWeaponOfLevel(level)));
    }
    // The loop ends at 12 because bullet icons do not clamp: level 13 gives an empty name, as the
    // next test shows.
    const BulletIconByLevelDict& icons = *BulletIconByLevelDict::Instance();
    for (int level = 0; level <= 12; ++level) {
        EXPECT_EQ(icons.GetBulletIconByLevel(level), "Icons/Bullet_" + std::to_string(level));
        EXPECT_TRUE(engine->Prefabs().Contains(icons.GetBulletIconByLevel(level)));
    }
}

TEST_F(WeaponDataTest, ASmallerTableUsesItsLastKeyAndMissingEntriesGiveNothing)
{
    Talvex::Merge::WeaponPropertiesDictionary table;
    Talvex::Merge::TemplateByLevelDictionary podium;
    for (int key = 0; key <= 4; ++key) {
        table.Set(key, {"W" + std::to_string(key), "I" + std::to_string(key)});
        podium.Set(key, "P" + std::to_string(key));
    }
    WeaponPropertyByLevel& weapons = *WeaponPropertyByLevel::Instance();
    // Replaces the shipped tables on the shared instance. With keys 0 to 4, level 7 falls back to
    // W4 and podium level 9 to P4, while level 2 is still found directly.
    weapons.Configure(table, podium);
    EXPECT_EQ(weapons.GetWeaponOfLevel(7), "W4");
    EXPECT_EQ(weapons.GetWeaponOfLevel(2), "W2");
    EXPECT_EQ(weapons.GetPodiumWeaponOfLevel(9), "P4");

    std::vector<std::string> errors;
    // Installed after the successful lookups, so the count below covers the three failing ones.
    // Other log channels are ignored.
    engine::ScopedLogSink sink([&errors](engine::LogChannel channel, std::string_view line) {
        if (channel == engine::LogChannel::Error) errors.emplace_back(line);
    });
    EXPECT_EQ(weapons.GetWeaponOfLevel(-1), "");
    EXPECT_EQ(BulletIconByLevelDict::Instance()->GetBulletIconByLevel(13), "");
    // With empty tables there is no last key to fall back to, so even an ordinary level gives an
    // empty name and an error.
    weapons.Configure({}, {});
    EXPECT_EQ(weapons.GetIconOfLevel(3), "");
    EXPECT_EQ(errors.size(), 3u);
}

// The in-run experience bar shows the weapon table's icons: at every weapon level of the shipped runner data, the
// icons of this and the next weapon are templates the merge data registers.
TEST_F(WeaponDataTest, TheExperienceBarShowsRegisteredIconsAtEveryWeaponLevel)
{
    Talvex::Runner::RunnerConfig runner;
    std::string error;
    ASSERT_TRUE(Talvex::Runner::LoadRunnerConfig(std::string(MR_SOURCE_DATA_DIR) + "/runner.json", runner, error))
        << error;
    Talvex::Runner::LevelExperienceController& experience =
        Talvex::Runner::BuildLevelExperienceController(Scene(), runner);
    engine::GameObject& canvas = Scene().CreateGameObject("Panel");
    engine::RectTransform::Ensure(canvas);
    canvas.AddComponent<engine::Canvas>();
    const Talvex::Runner::ExperienceUI& ui = Talvex::Runner::BuildExperienceUI(canvas.GetTransform(), runner);

    std::vector<std::string> shown;
    for (const auto& level : runner.Experience.Levels) {
        SCOPED_TRACE(experience.GetLevel());
        const std::string current = ui._currentWeaponImage->sprite;
        const std::string next = ui._nextWeaponImage->sprite;
        EXPECT_TRUE(engine->Prefabs().Contains(current)) << current;
        EXPECT_TRUE(engine->Prefabs().Contains(next)) << next;
        EXPECT_EQ(current, WeaponPropertyByLevel::Instance()->GetIconOfLevel(experience.GetLevel()));
        shown.push_back(current);
        // ChangeExperience takes a difference, not a total. With 50 required and 20 held it is
        // given 30, which brings the total exactly to the requirement before the next pass reads
        // the bar again.
        experience.ChangeExperience(level.requiredExperienceToNextLevel - experience.GetExperience());
    }
    // Catches a level that stays put, since the comparisons in the loop would then still agree
    // with each other.
    EXPECT_NE(shown.front(), shown.back()) << "the icon follows the weapon level";
}

} // namespace
