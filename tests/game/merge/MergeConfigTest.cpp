// The shipped merge data, its checks on bad data, and the templates built from it.
#include "MergeTestSupport.h"

#include "engine/json/JsonUtility.h"
#include "engine/render/ModelView.h"
#include "game/persistence/NodeSaveData.h"

#include <cstdio>
#include <fstream>
#include <functional>

using namespace MergeTest;
using Talvex::Merge::MergeConfig;

namespace {

// Tests the merge data at three points: the shipped values with the prefabs registered from them,
// the validator on deliberately spoiled copies, and the loader on files it must refuse. The
// fixture adds nothing of its own; the SetUp it inherits starts a fresh engine and registers the
// templates, so a test can query the prefab registry at once. Config() hands out one const
// instance loaded once per process, which is why tests that change data work on a copy. An error
// message is part of the contract here: it has to begin with the file and name the field.
class MergeConfigTest : public MergeFixture
{};

TEST_F(MergeConfigTest, ShippedDataDescribesTheBoard)
{
    const MergeConfig& c = Config();
    EXPECT_EQ(c.board.assemblySlots.size(), 8u);
    EXPECT_EQ(c.board.extraSlots.size(), 12u);
    EXPECT_EQ(c.bullets.size(), 12u);
    EXPECT_EQ(c.board.defaultItemLevel, 1);
    EXPECT_GT(c.board.dragOffset.y, 0.0f);
    EXPECT_EQ(c.weaponPropertiesByLevel.Count(), 13u);
    EXPECT_EQ(c.weaponPropertiesByLevelForPodium.Count(), 13u);
    // The level tables hold one entry more than there are bullets because their keys begin at 0
    // while item levels begin at 1: keys 0 to 12 for 12 bullets.
    EXPECT_EQ(c.bulletIconByLevel.Count(), 13u);
    // The save side's highest level has to equal the number of bullets, so a longer or shorter
    // chain must change both.
    EXPECT_EQ(Talvex::Persistence::NodeSaveData::MaxItemLevel(), 12);
}

TEST_F(MergeConfigTest, EveryTemplateIsRegisteredWithItsLook)
{
    const MergeConfig& c = Config();
    for (const auto& t : c.templates)
        EXPECT_TRUE(engine->Prefabs().Contains(t.name)) << t.name;
    EXPECT_TRUE(engine->Prefabs().Contains(c.placeableItemTemplate));
    // The list counts from 0 and levels from 1, so bullets[2] is the level 3 bullet and its label
    // must read "3".
    engine::GameObject* bullet = Scene().Instantiate(c.bullets[2]);
    ASSERT_NE(bullet, nullptr);
    const auto* view = bullet->GetComponent<engine::ModelView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model.label, "3");
    EXPECT_FALSE(view->model.parts.empty());
}

struct BadCase
{
    const char* name;
    // Receives a private copy of the valid data, so the one edit made here is the only thing wrong
    // with it.
    std::function<void(MergeConfig&)> spoil;
    const char* field; // the error names it
};

// Several cases sit right at a limit: with 12 bullets, default levels 0 and 13 are the nearest
// values outside the range. The duplicated panel element is reported as index 2 because the
// shipped list has two entries and push_back adds the third.
TEST_F(MergeConfigTest, BadDataIsRefusedNamingTheField)
{
    const BadCase cases[] = {
        {"no bullets", [](MergeConfig& c) { c.bullets.clear(); }, "'bullets'"},
        {"unknown bullet", [](MergeConfig& c) { c.bullets[3] = "Merge/Nothing"; }, "'bullets[3]'"},
        {"default level 0", [](MergeConfig& c) { c.board.defaultItemLevel = 0; }, "'board.defaultItemLevel'"},
        {"default level past the library", [](MergeConfig& c) { c.board.defaultItemLevel = 13; },
         "'board.defaultItemLevel'"},
        {"shared node layer", [](MergeConfig& c) { c.board.assemblyLayer = c.board.gridLayer; },
         "'board.assemblyLayer'"},
        {"plane on a node layer", [](MergeConfig& c) { c.board.fakePlaneLayer = c.board.assemblyLayer; },
         "'board.fakePlaneLayer'"},
        {"layer 32", [](MergeConfig& c) { c.board.gridLayer = 32; }, "'board.gridLayer'"},
        {"no assembly slot", [](MergeConfig& c) { c.board.assemblySlots.clear(); }, "'board.assemblySlots'"},
        {"nodes on each other", [](MergeConfig& c) { c.board.extraSlots[4] = c.board.assemblySlots[1]; },
         "'board.extraSlots[4]'"},
        {"flat node", [](MergeConfig& c) { c.board.nodeSize.y = 0.0f; }, "'board.nodeSize'"},
        {"weapon key gap", [](MergeConfig& c) { c.weaponPropertiesByLevel.Remove(5); }, "'weaponPropertiesByLevel'"},
        {"unknown weapon icon",
         [](MergeConfig& c) {
             // auto makes a copy of the entry, so the changed icon only reaches the table through
             // Set.
             auto p = c.weaponPropertiesByLevel[2];
             p.weaponIcon = "Icons/None";
             c.weaponPropertiesByLevel.Set(2, p);
         },
         "'weaponPropertiesByLevel[2].weaponIcon'"},
        {"podium table empty", [](MergeConfig& c) { c.weaponPropertiesByLevelForPodium.Clear(); },
         "'weaponPropertiesByLevelForPodium'"},
        {"icon missing", [](MergeConfig& c) { c.bulletIconByLevel.Remove(12); }, "'bulletIconByLevel'"},
        {"icon past the library", [](MergeConfig& c) { c.bulletIconByLevel.Set(13, "Icons/Bullet_1"); },
         "'bulletIconByLevel[13]'"},
        {"template twice", [](MergeConfig& c) { c.templates.push_back(c.templates[0]); }, ".name'"},
        {"template named like the item", [](MergeConfig& c) { c.templates[0].name = c.placeableItemTemplate; },
         "'templates[0].name'"},
        {"unknown lock look", [](MergeConfig& c) { c.board.lockViewTemplate = "Merge/None"; },
         "'board.lockViewTemplate'"},
        {"camera on its target", [](MergeConfig& c) { c.camera.lookAt = c.camera.position; }, "'camera.lookAt'"},
        {"camera without a view", [](MergeConfig& c) { c.camera.fieldOfView = 0.0f; }, "'camera.fieldOfView'"},
        {"element twice", [](MergeConfig& c) { c.panel.elements.push_back(c.panel.elements[0]); },
         "'panel.elements[2]'"},
        {"text that never ends", [](MergeConfig& c) { c.panel.floatingTextDuration = 0.0f; },
         "'panel.floatingTextDuration'"},
        {"text that stays for hours", [](MergeConfig& c) { c.panel.floatingTextDuration = 1e6f; },
         "'panel.floatingTextDuration'"},
        {"huge text", [](MergeConfig& c) { c.panel.floatingTextSize = 1'000'000; }, "'panel.floatingTextSize'"},
        {"board far away", [](MergeConfig& c) { c.board.position.x = 1e20f; }, "'board.position'"},
        {"huge node", [](MergeConfig& c) { c.board.nodeSize.x = 1e30f; }, "'board.nodeSize'"},
        {"200,000 slots",
         [](MergeConfig& c) {
             // Distinct x values keep the extra slots from coinciding with one another, so the
             // entry count is what the message has to complain about.
             c.board.extraSlots.resize(200'000);
             for (std::size_t i = 0; i < c.board.extraSlots.size(); ++i)
                 c.board.extraSlots[i].x = float(i);
         },
         "'board.extraSlots': holds 200000 entries, more than 64"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy per case keeps one case's damage out of the next.
        MergeConfig config = Config();
        c.spoil(config);
        std::string error;
        EXPECT_FALSE(Talvex::Merge::ValidateMergeConfig(config, "merge.json", error));
        // rfind with position 0 can only match at the very start, which makes this a prefix test.
        EXPECT_EQ(error.rfind("merge.json: ", 0), 0u) << error;
        // The closing quote in the expected text matters: 'bullets' is not found in a message
        // about 'bullets[3]'. The duplicated template is matched by .name' alone, so either copy's
        // index is accepted.
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(MergeConfigTest, AnUnreadableFileLeavesTheConfigAsItWas)
{
    const std::string path = ::testing::TempDir() + "merge_bad.json";
    // Each text fails differently: cut-off JSON, a number where a list belongs, a well-formed list
    // the data checks refuse, and a part shape that is not accepted.
    const char* texts[] = {"{\"bullets\": [", "{\"bullets\": 3}", "{\"bullets\": []}",
                           R"({"templates": [{"name": "Merge/Bullet_1", "model": {"parts": [{"shape": "Torus"}]}}]})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The temporary stream is destroyed at the end of this statement, so the text is written
        // and the file closed before the loader opens it.
        std::ofstream(path) << text;
        // Starting from good data makes a partial load visible: for the empty bullets list, a
        // loader writing straight into config would leave no bullets behind.
        MergeConfig config = Config();
        std::string error;
        EXPECT_FALSE(Talvex::Merge::LoadMergeConfig(path, config, error));
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_EQ(config.bullets, Config().bullets);
        EXPECT_EQ(config.templates.size(), Config().templates.size());
    }
    MergeConfig config;
    std::string error;
    EXPECT_FALSE(Talvex::Merge::LoadMergeConfig(path + ".absent", config, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    std::remove(path.c_str());
}

} // namespace
