/*
 * Holds the level reader and validator to both sides of their contract: shipped levels load, and a
 * level with one thing wrong is refused with a message that names the place. Faults of shape are
 * made in the JSON text and go through ReadLevelTemplate. Faults of value are made in a record
 * already read and go to ValidateLevelTemplate directly. Both start from the shipped level 12 and
 * the same Rules(), so the cases lean on that level's indexes and numbers, and editing its file
 * can break them.
 */
#include "game/content/LevelTemplate.h"
#include "engine/json/JsonUtility.h"
#include "game/content/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Talvex::Content::LevelRules;
using Talvex::Content::LevelTemplate;

const std::filesystem::path kLevels = std::filesystem::path(MR_SOURCE_DATA_DIR) / "levels";

// Level 12 holds every kind of placement: both gate rows, locks, links, bushes, both enemies, belts.
std::string ShippedText(const char* name = "Runner_12")
{
    // A failed read is recorded but doesn't stop the caller, because GoogleTest's ASSERT macros
    // can't be used in a function that returns a value. The test then goes on with whatever text
    // there is.
    std::string text;
    EXPECT_TRUE(engine::JsonUtility::ReadTextFile(kLevels / ("Level_" + std::string(name) + ".json"), text,
                                                  engine::JsonLimits::MaxDataFileBytes));
    return text;
}

// Sets only the animal kinds; the other rules keep the defaults of LevelRules instead of coming
// from the shipped data. A kind outside these three, such as "Dragon", is unknown to the cases
// below.
LevelRules Rules()
{
    LevelRules rules;
    rules.AnimalKinds = {"Standing", "Patrolling", "Small"};
    return rules;
}

// With the footprints and animal kinds of the shipped data, as the game checks them at start-up.
TEST(LevelTemplateFiles, EveryShippedLevelPassesTheChecks)
{
    Talvex::Content::GameData data;
    std::string error;
    ASSERT_TRUE(data.Load(MR_SOURCE_DATA_DIR, error)) << error;
    // Level 1 comes in two variants, so with levels 2 to 30 the list holds 31 names.
    std::vector<std::string> names{"Runner_1", "Runner_1WithoutTutorial"};
    for (int i = 2; i <= 30; ++i)
        names.push_back("Runner_" + std::to_string(i));
    for (const std::string& name : names) {
        // Stops before at(), which would throw on a missing name and hide which level it was.
        ASSERT_TRUE(data.Levels().contains(name)) << name;
        // The key in the map and the name written inside the file must agree.
        EXPECT_EQ(data.Levels().at(name).Name, name);
    }
}

// Covers two failures, a file that can't be read and a text that lacks fields. The same record
// goes through both, and its name must still be "before" at the end.
TEST(LevelTemplateFiles, AFailureNamesTheFileAndLeavesTheRecordAsItWas)
{
    LevelTemplate level;
    level.Name = "before";
    std::string error;
    const std::filesystem::path missing = kLevels / "Level_Nowhere.json";
    EXPECT_FALSE(Talvex::Content::LoadLevelTemplate(missing, Rules(), level, error));
    EXPECT_EQ(error, missing.string() + ": cannot be read");
    // This text does carry a name, "x", so a reader that filled the record as it went would have
    // overwritten "before" by the time it met the missing fields.
    EXPECT_FALSE(Talvex::Content::ReadLevelTemplate("{\"Name\": \"x\"}", Rules(), level, error));
    EXPECT_EQ(level.Name, "before");
}

// One edit to the text of level 12. Replacing with nothing removes the field, which is how the
// missing-field cases are made.
struct TextCase
{
    const char* what;
    const char* find;
    const char* replace;
    const char* error; // the start of the expected message
};

class LevelTemplateText : public ::testing::TestWithParam<TextCase>
{};

TEST_P(LevelTemplateText, IsRejectedNamingTheField)
{
    std::string text = ShippedText();
    // Only the first occurrence is edited, so the expected path names the first place in the file
    // where the pattern stands.
    const std::size_t at = text.find(GetParam().find);
    ASSERT_NE(at, std::string::npos) << GetParam().find;
    text.replace(at, std::string(GetParam().find).size(), GetParam().replace);
    LevelTemplate level;
    std::string error;
    EXPECT_FALSE(Talvex::Content::ReadLevelTemplate(text, Rules(), level, error));
    // rfind with position 0 can match only at the very start, so this is a prefix test: the
    // message may go on after the expected part.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << GetParam().what << ": " << error;
}

// An edit has to leave valid JSON, except in the malformed case. Where a list or record is swapped
// for something else, its old content is therefore kept under the name "Unused", as in "Coins":
// {"X": 0}, "Unused": [ and so on. The misspelt "Wieght" breaks two rules, one field missing and
// one unknown, and the missing field is the one expected in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTemplateText,
    ::testing::Values(
        TextCase{"wrong type", "\"TrackLength\": 141", "\"TrackLength\": \"long\"", "'TrackLength': expected"},
        TextCase{"fraction in a whole number", "\"Blockers\": 4", "\"Blockers\": 4.5",
                 "'GateRows[0].Gates[1].Lock.Blockers'"},
        TextCase{"record where a list goes", "\"Coins\": [", "\"Coins\": {\"X\": 0}, \"Unused\": [",
                 "'Coins': expected"},
        TextCase{"missing top-level field", "\"TrackLength\": 141,", "", "'TrackLength': is missing"},
        TextCase{"missing nested field", "\"Damage\": 20,", "", "'Enemies[0].Damage': is missing"},
        TextCase{"missing field of an optional record", "\"Blockers\": 4,", "",
                 "'GateRows[0].Gates[1].Lock.Blockers': is missing"},
        TextCase{"misspelt field", "\"Weight\"", "\"Wieght\"", "'Animals[0].Weight': is missing"},
        TextCase{"field of another record", "\"Weight\"", "\"Amount\": 1, \"Weight\"",
                 "'Animals[0].Amount': is not a field"},
        TextCase{"unknown top-level field", "\"Name\"", "\"Extra\": 1, \"Name\"", "'Extra': is not a field"},
        TextCase{"null for a required record", "\"FinishLine\": {", "\"FinishLine\": null, \"Unused\": {",
                 "'FinishLine': expected"},
        TextCase{"malformed text", "\"Name\"", "\"Name", "malformed JSON"}));

// One change to a record that was read correctly, for faults that are well-formed JSON of the
// right types but make no sense as a level.
struct RecordCase
{
    const char* what;
    // Takes the record by reference, so the change lands in the level that is validated next.
    std::function<void(LevelTemplate&)> change;
    const char* error; // the start of the expected message
};

class LevelTemplateRecord : public ::testing::TestWithParam<RecordCase>
{};

TEST_P(LevelTemplateRecord, IsRejectedNamingTheField)
{
    LevelTemplate level;
    std::string error;
    // Level 12 must read without error before the change, otherwise the rejection below would
    // prove nothing about the change.
    ASSERT_TRUE(Talvex::Content::ReadLevelTemplate(ShippedText(), Rules(), level, error)) << error;
    GetParam().change(level);
    // Validates the record directly, without writing it out and reading it again.
    EXPECT_FALSE(Talvex::Content::ValidateLevelTemplate(level, Rules(), error));
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << GetParam().what << ": " << error;
}

// Several cases reach through the lock of GateRows[0].Gates[1] without testing for it, so level 12
// has to keep a lock on that gate. The values sit close to the limits: X = 4.5 against a lane of
// [-4, 4], or a wall row cut to two columns where three are required. The patrol case changes the
// enemy's X, yet the message names PatrolRange, since it is the sweep around X that leaves the
// lane.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LevelTemplateRecord,
    ::testing::Values(
        RecordCase{"no length", [](LevelTemplate& l) { l.TrackLength = 0; }, "'TrackLength': must be greater than 0"},
        RecordCase{"gate off the lane", [](LevelTemplate& l) { l.GateRows[0].Gates[0].X = 4.5f; },
                   "'GateRows[0].Gates[0].X': must lie in [-4, 4]"},
        RecordCase{"lock without health", [](LevelTemplate& l) { l.GateRows[0].Gates[1].Lock->Health = 0; },
                   "'GateRows[0].Gates[1].Lock.Health': must be at least 1"},
        RecordCase{"bound below the start", [](LevelTemplate& l) { l.GateRows[0].Gates[1].MaxEffect = 5; },
                   "'GateRows[0].Gates[1].MaxEffect': must be at least 'InitialAmount'"},
        RecordCase{"lowering gate with a bound above",
                   [](LevelTemplate& l) {
                       // A reference, as a copy would leave the level itself unchanged.
                       auto& g = l.GateRows[0].Gates[1];
                       g.Change = "Set";
                       // With a negative step the bound's rule turns round: MaxEffect must now be
                       // at most InitialAmount. The shipped bound lies above the start, so it
                       // breaks the rule without being touched.
                       g.ChangePerHit = -1;
                   },
                   "'GateRows[0].Gates[1].MaxEffect': must be at most 'InitialAmount'"},
        RecordCase{"good gate showing a loss", [](LevelTemplate& l) { l.GateRows[0].Gates[1].InitialAmount = -1; },
                   "'GateRows[0].Gates[1].InitialAmount': must be 0 or more for a \"Good\" gate"},
        RecordCase{"animal without health", [](LevelTemplate& l) { l.Animals[0].Health = 0; },
                   "'Animals[0].Health': must be greater than 0"},
        RecordCase{"animal outside its lane",
                   [](LevelTemplate& l) { l.Animals[0].LeftBorderX = l.Animals[0].X + 0.5f; },
                   "'Animals[0].X': must lie between"},
        RecordCase{"wall row of two", [](LevelTemplate& l) { l.Wall.Columns.pop_back(); },
                   "'Wall.Columns': must hold 3"},
        RecordCase{"block without health", [](LevelTemplate& l) { l.Wall.Health[2] = 0; },
                   "'Wall.Health[2]': must be at least 1"},
        RecordCase{"patrol off the lane", [](LevelTemplate& l) { l.Enemies[0].X = 2; },
                   "'Enemies[0].PatrolRange': takes the enemy off the lane"}));

// The message quotes the rejected word. Gate and enemy kinds are refused with nothing set for them
// in Rules(), while animal kinds, hidden ones included, are checked against the list given there.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelTemplateRecord,
    ::testing::Values(RecordCase{"gate stat", [](LevelTemplate& l) { l.GateRows[0].Gates[0].Stat = "Speed"; },
                                 "'GateRows[0].Gates[0].Stat': unknown kind \"Speed\""},
                      RecordCase{"gate change", [](LevelTemplate& l) { l.GateRows[0].Gates[0].Change = ""; },
                                 "'GateRows[0].Gates[0].Change': unknown kind \"\""},
                      RecordCase{"enemy", [](LevelTemplate& l) { l.Enemies[1].Kind = "Flying"; },
                                 "'Enemies[1].Kind': unknown kind \"Flying\""},
                      RecordCase{"animal", [](LevelTemplate& l) { l.Animals[1].Kind = "Dragon"; },
                                 "'Animals[1].Kind': unknown kind \"Dragon\""},
                      RecordCase{"hidden animal", [](LevelTemplate& l) { l.Bushes[0].HiddenAnimal->Kind = "Cat"; },
                                 "'Bushes[0].HiddenAnimal.Kind': unknown kind \"Cat\""}));

// Positions along the track, then budgets and links. Some limits exclude equality: a trigger at
// exactly Wall.Z is refused. The podium may share the finish line's Z, so its case has to go one
// below. For the budgets, both sections weigh 650: raising the second budget by 50 gives "is 700"
// against 650, and adding 10 to an animal of the first section gives 650 against 660.
INSTANTIATE_TEST_SUITE_P(
    Order, LevelTemplateRecord,
    ::testing::Values(
        RecordCase{"trigger at the wall", [](LevelTemplate& l) { l.EndGameTrigger.Z = l.Wall.Z; },
                   "'EndGameTrigger.Z': must lie before 'Wall.Z'"},
        RecordCase{"finish line inside the wall", [](LevelTemplate& l) { l.FinishLine.Z = l.Wall.LastRowZ(); },
                   "'FinishLine.Z': must lie after the wall's last row"},
        RecordCase{"podium before the finish", [](LevelTemplate& l) { l.Podium.Z = l.FinishLine.Z - 1; },
                   "'Podium.Z': must lie at or after 'FinishLine.Z'"},
        RecordCase{"enemy in the end-game stretch", [](LevelTemplate& l) { l.Enemies[0].Z = l.EndGameTrigger.Z; },
                   "'Enemies[0].Z': must lie between the runner's start"},
        RecordCase{"animal after the last section gate",
                   [](LevelTemplate& l) {
                       l.Animals[0].Z = l.SectionGates.back().Z + 1;
                       // The move sideways must not raise a complaint of its own ahead of the one
                       // about Z, as the expected text has to open the message.
                       l.Animals[0].X = 3.5f;
                   },
                   "'Animals[0].Z': must lie before the last section gate"},
        RecordCase{"section gates out of order",
                   [](LevelTemplate& l) { std::swap(l.SectionGates[0], l.SectionGates[1]); },
                   "'SectionGates[1].Z': must lie after the previous section gate's"},
        RecordCase{"budget the section's animals do not weigh",
                   [](LevelTemplate& l) { l.SectionGates[1].CollectableBudget += 50; },
                   "'SectionGates[1].CollectableBudget': is 700, but the animals of its section weigh 650"},
        RecordCase{"animal weight off the budget", [](LevelTemplate& l) { l.Animals[0].Weight += 10; },
                   "'SectionGates[0].CollectableBudget': is 650, but the animals of its section weigh 660"},
        RecordCase{"adder behind its gate",
                   [](LevelTemplate& l) { l.SectionGates[0].AdderZ = l.SectionGates[0].Z + 1; },
                   "'SectionGates[0].AdderZ': must lie before the gate's 'Z'"},
        RecordCase{"adder off the belt", [](LevelTemplate& l) { l.Belt.StartZ = l.SectionGates[0].AdderZ + 1; },
                   "'SectionGates[0].AdderZ': must lie on the belt"},
        RecordCase{"link to nothing", [](LevelTemplate& l) { l.GateRows[1].Gates[1].Link.clear(); },
                   "'GateRows[0]': links \"Section1\" to no other gate"},
        RecordCase{"link within a row",
                   [](LevelTemplate& l) {
                       // Gates[0] of the first row keeps its link "Section1". Its partner in the
                       // second row is cleared first, so that the name is left only within one row
                       // once Gates[1] takes it too.
                       l.GateRows[1].Gates[1].Link.clear();
                       l.GateRows[0].Gates[1].Link = "Section1";
                   },
                   "'GateRows[0]': links \"Section1\" within one row"}));

// The placements are near each other rather than on the same point, so these cases fail if only
// positions were compared. The speed belt, for instance, is put 2 before the section gate and
// still counts as overlapping. The message opens with the placement that collides and then names
// the one it hits.
INSTANTIATE_TEST_SUITE_P(
    Overlaps, LevelTemplateRecord,
    ::testing::Values(RecordCase{"gates of a row", [](LevelTemplate& l) { l.GateRows[0].Gates[1].X = 0.5f; },
                                 "'GateRows[0].Gates[1]': overlaps 'GateRows[0].Gates[0]'"},
                      RecordCase{"animal on a gate",
                                 [](LevelTemplate& l) {
                                     l.Animals[0].X = l.GateRows[0].Gates[0].X;
                                     // Half a unit past the row, so the overlap comes from the
                                     // sizes and not from an equal Z.
                                     l.Animals[0].Z = l.GateRows[0].Z + 0.5f;
                                 },
                                 "'Animals[0]': overlaps 'GateRows[0].Gates[0]'"},
                      RecordCase{"animal in a patrol's sweep",
                                 [](LevelTemplate& l) {
                                     // The animal is placed by a fixed X, not by the enemy's own:
                                     // the whole width of the patrol counts as taken, not just the
                                     // point where it starts.
                                     l.Animals[0].X = -3.0f;
                                     l.Animals[0].Z = l.Enemies[0].Z + 1.0f;
                                 },
                                 "'Animals[0]': overlaps 'Enemies[0]'"},
                      RecordCase{"coin on a bush",
                                 [](LevelTemplate& l) {
                                     // Offset on both axes, by 0.5 across and 1 along, which still
                                     // falls within the space the two take up.
                                     l.Coins[0].X = l.Bushes[0].X - 0.5f;
                                     l.Coins[0].Z = l.Bushes[0].Z + 1.0f;
                                 },
                                 "'Coins[0]': overlaps 'Bushes[0]'"},
                      RecordCase{"speed belt under a section gate",
                                 [](LevelTemplate& l) { l.SpeedBelts[0].Z = l.SectionGates[0].Z - 2; },
                                 "'SpeedBelts[0]': overlaps 'SectionGates[0]'"}));

} // namespace
