/*
 * Checks how stats kept in a registry are loaded from, and written back to, a preference store
 * through the static PlayerStats functions. A test fills a store if it needs stored values, calls
 * Initialize, changes stats through Set or through the list object, then compares the store with
 * the registry. Set touches memory only; dirty stats reach the store through SaveDirtyStats, a
 * pause, a quit or the periodic routine. The store has to be attached before Initialize, and both
 * store and registry are tied to an engine's lifetime. The last test covers TempStats, which works
 * on a registry with no store attached.
 */
#include "game/persistence/velstats/PlayerStats.h"
#include "game/persistence/velstats/BoolStat.h"
#include "game/persistence/velstats/DateStat.h"
#include "game/persistence/velstats/FloatStat.h"
#include "game/persistence/velstats/IntStat.h"
#include "game/persistence/velstats/ListStat.h"
#include "game/persistence/velstats/LongStat.h"
#include "game/persistence/velstats/StringStat.h"
#include "game/persistence/velstats/TempStats.h"

#include "../LogCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

using namespace VelStats;
using engine::LogChannel;
using persistence_test::LogCapture;

namespace {

// 1 << 40 is 1099511627776, which needs more than 32 bits, so a load or save that went through a
// 32-bit integer would change it.
constexpr std::int64_t LongDefault = std::int64_t{1} << 40;
const std::int64_t DateDefault = DateTime::FromDate(2020, 5, 6, 7, 8, 9).Ticks();
// The text the list stat makes for itself from the "[1,2]" given in FillRegistry. The stored text
// is this form, not the constructor's argument.
constexpr const char* ListDefaultText = R"({"_list":[1,2]})";

// One stat of every kind that loading knows, in this order.
void FillRegistry(StatRegistry& stats)
{
    // Clearing first means a registry that was already filled starts again from the seven defaults
    // below.
    stats.Clear();
    // The two-argument form starts at the minimum, so the default of Int is 1, with 5 as its upper
    // bound.
    stats.Set("Int", std::make_shared<IntStat>(1, 5));
    stats.Set("Float", std::make_shared<FloatStat>(0.0f, 10.0f, 2.5f));
    stats.Set("Long", std::make_shared<LongStat>(0, std::numeric_limits<std::int64_t>::max(), LongDefault));
    stats.Set("Bool", std::make_shared<BoolStat>(true));
    stats.Set("Date", std::make_shared<DateStat>(DateDefault));
    stats.Set("String", std::make_shared<StringStat>("hello"));
    stats.Set("List", std::make_shared<ListStat<int>>("[1,2]"));
}

// A list stat is also a StringStat, so its text can be read without naming the element type. The
// cast is on a reference and throws std::bad_cast if the stat under "List" is of a kind without
// text.
std::string ListText()
{
    return dynamic_cast<const StringStat&>(*PlayerStats::FindStat("List")).Current;
}

// A kind the loader does not know.
class OddStat final : public BaseStat
{
public:
    // The exception in AKindTheLoaderDoesNotKnowStopsInitialize names this type, char, and not the
    // int32 that GetValue returns: the reported type decides how a stat is handled.
    HeldType GetStatType() const override { return HeldTypeOf<char>(); }

protected:
    StatValue GetValue() const override { return std::int32_t{0}; }
};

// Gives each test its own engine, store and registry, because PlayerStats itself is reached
// through static functions. The constructor attaches the store but leaves Initialize to the test,
// which can then put stored values in place first.
class PlayerStatsTest : public ::testing::Test
{
protected:
    PlayerStatsTest()
    {
        PlayerStats::SetPreferenceStore(engine, &store);
        FillRegistry(stats);
    }

    // Advances the engine frame by frame. At the default step two frames make one second, so
    // Frames(28) is 14 s.
    void Frames(int count, double seconds = 0.5)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(seconds);
    }
    bool AnyDirty() const
    {
        for (const auto& entry : stats)
            if (entry.second->IsDirty()) return true;
        return false;
    }

    // The store and the registry outlive the engine that uses them.
    engine::PreferenceStore store;
    StatRegistry stats;
    engine::Engine engine;
};

// The store starts empty, so Initialize has to write all seven defaults. The fallbacks passed to
// the getters (-1, false, "?") differ from the defaults, so an absent key cannot pass for a
// written one. No pending change at the end means that Initialize also flushed.
TEST_F(PlayerStatsTest, FirstStartWritesEveryKeyWithItsDefaultAndFlushesIt)
{
    PlayerStats::Initialize(stats);
    EXPECT_EQ(store.Keys().size(), 7u);
    EXPECT_EQ(store.GetInt("Int", -1), 1);
    EXPECT_EQ(store.GetFloat("Float", -1), 2.5f);
    EXPECT_EQ(store.GetLong("Long", -1), LongDefault);
    EXPECT_EQ(store.GetBool("Bool", false), true);
    EXPECT_EQ(store.GetLong("Date", -1), DateDefault);
    EXPECT_EQ(store.GetString("String", "?"), "hello");
    EXPECT_EQ(store.GetString("List", "?"), ListDefaultText);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_FALSE(AnyDirty());
}

TEST_F(PlayerStatsTest, SecondStartLoadsStoredValuesWithoutWritingAnything)
{
    // The stored values all differ from the defaults, and 4 lies inside the bounds 1 to 5, so each
    // check below can tell a loaded value from a default.
    store.SetInt("Int", 4);
    store.SetFloat("Float", 9.5f);
    store.SetLong("Long", 3);
    store.SetBool("Bool", false);
    store.SetLong("Date", 42);
    store.SetString("String", "stored");
    store.SetString("List", R"({"_list":[5]})");
    // Flushed here so that a pending change seen after Initialize could only come from Initialize
    // itself.
    store.Flush();
    // Holding the pointers keeps the default objects alive, so the comparisons by address below
    // stay meaningful even after the registry has replaced an entry.
    const std::shared_ptr<BaseStat> defaultInt = stats.At("Int");
    const std::shared_ptr<BaseStat> defaultList = stats.At("List");

    PlayerStats::Initialize(stats);

    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(PlayerStats::Get<std::int32_t>("Int"), 4);
    EXPECT_EQ(PlayerStats::Get<float>("Float"), 9.5f);
    EXPECT_EQ(PlayerStats::Get<std::int64_t>("Long"), 3);
    EXPECT_FALSE(PlayerStats::Get<bool>("Bool"));
    EXPECT_EQ(PlayerStats::Get<DateTime>("Date").Ticks(), 42);
    EXPECT_EQ(PlayerStats::Get<std::string>("String"), "stored");
    EXPECT_NE(stats.At("Int"), defaultInt);   // a new object, with the default's bounds
    EXPECT_EQ(stats.At("List"), defaultList); // rebuilt in place
    auto& list = dynamic_cast<ListStat<int>&>(*stats.At("List")).List();
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), std::vector<int>{5});
    EXPECT_EQ(PlayerStats::GetMin<std::int32_t>("Int"), 1);
    EXPECT_EQ(PlayerStats::GetMax<std::int32_t>("Int"), 5);
    EXPECT_FALSE(AnyDirty());

    // Loading replaced the Int object, so this shows that the bounds went along: -7 is raised to
    // the minimum 1, which differs from the loaded 4 and so marks the stat dirty.
    PlayerStats::Set("Int", -7); // the next Set clamps
    EXPECT_EQ(PlayerStats::Get<std::int32_t>("Int"), 1);
    EXPECT_TRUE(stats.At("Int")->IsDirty());
}

// Runs two engines one after the other on the same file, which the fixture with its single engine
// and store cannot do. The first block saves and closes; the second has only the file to load
// from.
TEST(PlayerStatsRestart, ASecondStartFromASqliteFileLoadsWhatTheFirstSaved)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "stats-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer itself, so from here on pattern holds
    // the real directory name, which the file path and the removal at the end use.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(pattern) / "prefs.sqlite3";
    {
        // Declared before the engine so that it is destroyed after it; PlayerStats holds only a
        // raw pointer to the store. Leaving the block also closes the file before the second block
        // opens it.
        auto sqlite = engine::PreferenceStore::Open(file);
        engine::Engine first;
        ASSERT_TRUE(sqlite->IsPersistent());
        PlayerStats::SetPreferenceStore(first, sqlite.get());
        StatRegistry firstStats;
        FillRegistry(firstStats);
        PlayerStats::Initialize(firstStats);
        EXPECT_FALSE(sqlite->HasPendingChanges());
        PlayerStats::Set("Int", 4);
        PlayerStats::Set("Date", DateTime::FromDate(2030, 1, 2));
        PlayerStats::SaveDirtyStats();
        EXPECT_FALSE(sqlite->HasPendingChanges());
    }
    {
        auto sqlite = engine::PreferenceStore::Open(file);
        engine::Engine second;
        PlayerStats::SetPreferenceStore(second, sqlite.get());
        StatRegistry secondStats;
        FillRegistry(secondStats);
        PlayerStats::Initialize(secondStats);
        // Int and Date come back with the values set in the first block, while List and Float come
        // back with the defaults that the first Initialize wrote. The key count stays at seven.
        EXPECT_EQ(sqlite->Keys().size(), 7u);
        EXPECT_EQ(PlayerStats::Get<std::int32_t>("Int"), 4);
        EXPECT_EQ(PlayerStats::Get<DateTime>("Date"), DateTime::FromDate(2030, 1, 2));
        EXPECT_EQ(ListText(), ListDefaultText);
        EXPECT_EQ(PlayerStats::Get<float>("Float"), 2.5f);
    }
    std::filesystem::remove_all(pattern);
}

// One stored value that the stat under key must refuse. The store function runs twice, on the
// fixture's store and on an empty probe, so it must write the same value each time and depend on
// nothing already stored.
struct WrongTypeCase
{
    const char* key;
    std::function<void(engine::PreferenceStore&)> store;
    std::function<void()> expectDefault;
};

class StoredValueOfTheWrongType : public PlayerStatsTest, public ::testing::WithParamInterface<WrongTypeCase>
{};

// A refused value leaves the default in the stat and the stored entry as it was, with one warning
// that names the key in quotes.
TEST_P(StoredValueOfTheWrongType, KeepsTheDefaultWarnsOnceAndLeavesTheStoredValueAlone)
{
    const WrongTypeCase& c = GetParam();
    c.store(store);
    store.Flush();
    const std::vector<std::string> keysBefore = store.Keys();
    LogCapture log;
    PlayerStats::Initialize(stats);
    c.expectDefault();
    EXPECT_EQ(log.Count(LogChannel::Warning), 1u);
    // A fatal check, because the next line reads the first entry.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].text.find(std::string("\"") + c.key + "\""), std::string::npos) << log.lines[0].text;
    // Nothing was written for the key: the flush found only the defaults of the other, absent keys.
    engine::PreferenceStore probe;
    // The probe holds nothing but the value of this case, so both stores must answer alike
    // whichever type is asked for. Had the Int default 1 been written over the text "3", the
    // string read would no longer agree.
    c.store(probe);
    EXPECT_EQ(store.GetString(c.key, "-"), probe.GetString(c.key, "-"));
    EXPECT_EQ(store.GetInt(c.key, -99), probe.GetInt(c.key, -99));
}

// The stored type must match exactly: an int 3 is refused for a float or a long, and an int 0 for
// a bool. The second Date case has the right type, long, but carries a tick count one above
// MaxTicks under the flag bit, so it yields no valid date.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueOfTheWrongType,
    ::testing::Values(WrongTypeCase{"Int", [](auto& s) { s.SetString("Int", "3"); },
                                    [] { EXPECT_EQ(PlayerStats::Get<std::int32_t>("Int"), 1); }},
                      WrongTypeCase{"Float", [](auto& s) { s.SetInt("Float", 3); },
                                    [] { EXPECT_EQ(PlayerStats::Get<float>("Float"), 2.5f); }},
                      WrongTypeCase{"Long", [](auto& s) { s.SetInt("Long", 3); },
                                    [] { EXPECT_EQ(PlayerStats::Get<std::int64_t>("Long"), LongDefault); }},
                      WrongTypeCase{"Bool", [](auto& s) { s.SetInt("Bool", 0); },
                                    [] { EXPECT_TRUE(PlayerStats::Get<bool>("Bool")); }},
                      WrongTypeCase{"Date", [](auto& s) { s.SetString("Date", "2020-01-01"); },
                                    [] { EXPECT_EQ(PlayerStats::Get<DateTime>("Date").Ticks(), DateDefault); }},
                      WrongTypeCase{"Date",
                                    [](auto& s) { s.SetLong("Date", 0x4000000000000000ll | (DateTime::MaxTicks + 1)); },
                                    [] { EXPECT_EQ(PlayerStats::Get<DateTime>("Date").Ticks(), DateDefault); }},
                      WrongTypeCase{"String", [](auto& s) { s.SetInt("String", 1); },
                                    [] { EXPECT_EQ(PlayerStats::Get<std::string>("String"), "hello"); }},
                      WrongTypeCase{"List", [](auto& s) { s.SetBool("List", true); },
                                    [] { EXPECT_EQ(ListText(), ListDefaultText); }}));

// Text that cannot be parsed gives an empty list, not the default [1,2], and one error. The stat
// stays clean, so a save leaves the stored text alone until an edit marks it dirty.
TEST_F(PlayerStatsTest, AnUnreadableStoredListIsReportedAndKeptUntilTheListChanges)
{
    store.SetString("List", "[1,");
    store.Flush();
    LogCapture log;
    PlayerStats::Initialize(stats);
    auto& stat = dynamic_cast<ListStat<int>&>(*stats.At("List"));
    EXPECT_EQ(stat.List().Count(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].channel, LogChannel::Error);
    // rfind with position 0 tests for a prefix; the parser's own explanation after the bracket is
    // left unchecked.
    EXPECT_EQ(log.lines[0].text.rfind("PlayerStats: the stored value of \"List\" is not readable (", 0), 0u)
        << log.lines[0].text;
    PlayerStats::SaveDirtyStats();
    EXPECT_EQ(store.GetString("List"), "[1,");
    // The new text is built from the list's content alone, so it holds just the 4 and nothing of
    // the 1 in the unreadable text.
    stat.List().Add(4);
    PlayerStats::SaveDirtyStats();
    EXPECT_EQ(store.GetString("List"), R"({"_list":[4]})");
}

// A stored long may carry the date's kind in its top bits above the ticks. Loading has to strip
// those bits, or the number would lie far beyond MaxTicks.
TEST_F(PlayerStatsTest, ADateSavedInThePackedFormLoadsAsThatDate)
{
    const DateTime when = DateTime::FromDate(2023, 7, 8, 9, 10, 11);
    store.SetLong("Date", 0x4000000000000000ll | when.Ticks()); // UTC flag
    PlayerStats::Log().DebugLevel = ZephonLog::DebugLevels::Debug;
    LogCapture log;
    PlayerStats::Initialize(stats);
    EXPECT_EQ(PlayerStats::Get<DateTime>("Date"), when);
    // The two lines are searched for and not compared as a whole log, because the other six stats
    // are absent from the store and log the saving of their defaults. The date prints month first:
    // 07/08/2023 is the 8th of July.
    const std::vector<std::string> lines = log.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[DEBUG] [PlayerStats] : Incoming value was saved as Binary"),
              lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Value 07/08/2023 09:10:11 with key Date Loaded"),
        lines.end());
}

// Three stages share one registry and one store: defaults written, the same values loaded, then
// two changes saved. The lines follow the order in which the stats were added, I, F, B, L, and not
// the alphabet.
TEST_F(PlayerStatsTest, DebugLinesOfAFirstAndASecondStart)
{
    StatRegistry small;
    small.Set("I", std::make_shared<IntStat>(0, 9, 3));
    small.Set("F", std::make_shared<FloatStat>(0.0f, 9.0f, 0.1f));
    small.Set("B", std::make_shared<BoolStat>(false));
    small.Set("L", std::make_shared<LongStat>(0, 9, 7));
    PlayerStats::Log().DebugLevel = ZephonLog::DebugLevels::Debug;
    {
        LogCapture log;
        PlayerStats::Initialize(small);
        // Values are compared as text: the float prints as 0.1 without its binary rounding, and
        // the bool as False with a capital.
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                                   "[DEBUG] [PlayerStats] [SaveToPlayerPrefs]: Value 3 with Key I Saved",
                                   "[DEBUG] [PlayerStats] [SaveToPlayerPrefs]: Value 0.1 with Key F Saved",
                                   "[DEBUG] [PlayerStats] [SaveToPlayerPrefs]: Value False with Key B Saved",
                                   "[DEBUG] [PlayerStats] [SaveToPlayerPrefs]: Value 7 with Key L Saved",
                               }));
    }
    {
        LogCapture log;
        PlayerStats::Initialize(small); // the routine is refused the second time, with the controller's warning
        std::vector<std::string> lines = log.Texts();
        // Four stats with two lines each make eight. Without this check resize could pad a short
        // log with empty strings; with it, resize only cuts off what follows, such as the
        // controller's warning.
        ASSERT_GE(lines.size(), 8u);
        lines.resize(8);
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "[DEBUG] [PlayerStats] : Populating I",
                             "[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Value 3 with Key I Loaded",
                             "[DEBUG] [PlayerStats] : Populating F",
                             "[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Value 0.1 with Key F Loaded",
                             "[DEBUG] [PlayerStats] : Populating B",
                             "[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Value False with Key B Loaded",
                             "[DEBUG] [PlayerStats] : Populating L",
                             "[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Value 7 with key L Loaded",
                         }));
    }
    {
        PlayerStats::Set("I", 4);
        PlayerStats::Set("B", true);
        LogCapture log;
        PlayerStats::SaveDirtyStats();
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                                   "[DEBUG] [PlayerStats] [SaveToPlayerPrefs]: Value 4 with Key I Saved",
                                   "[DEBUG] [PlayerStats] [SaveRoutine]:  I stat saved as int32",
                                   "[DEBUG] [PlayerStats] [SaveToPlayerPrefs]: Value True with Key B Saved",
                                   "[DEBUG] [PlayerStats] [SaveRoutine]:  B stat saved as bool",
                               }));
    }
}

// No level is set here, so the test needs the Debug level chosen by earlier tests to be back at
// its default. Writing defaults, changing a stat and saving it then all stay silent.
TEST_F(PlayerStatsTest, AtTheDefaultThresholdOnlyErrorsAndWarningsArePrinted)
{
    LogCapture log;
    PlayerStats::Initialize(stats);
    PlayerStats::Set("Int", 3);
    PlayerStats::SaveDirtyStats();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlayerStatsTest, ADirtyStatReachesTheStoreOnlyWhenDirtyStatsAreSaved)
{
    PlayerStats::Initialize(stats);
    int raised = 0;
    // Subscribed after Initialize, because loading can put a new object under the key, and a
    // subscriber of the old one would not hear of the Set below.
    engine::Subscription s = stats.At("Int")->Changed.Subscribe([&] { ++raised; });
    PlayerStats::Set("Int", 3);
    PlayerStats::Set("String", "new");
    EXPECT_EQ(store.GetInt("Int"), 1);
    EXPECT_EQ(store.GetString("String"), "hello");
    EXPECT_FALSE(store.HasPendingChanges());
    PlayerStats::SaveDirtyStats();
    EXPECT_EQ(store.GetInt("Int"), 3);
    EXPECT_EQ(store.GetString("String"), "new");
    EXPECT_FALSE(store.HasPendingChanges()); // flushed
    EXPECT_FALSE(AnyDirty());
    EXPECT_EQ(raised, 1); // clearing the flag raised nothing
}

// The level is Debug so that even a debug line would show up in the capture. The stat holds 1
// while the store holds 5, so a save that ignored the dirty flag would turn the 5 back into 1.
TEST_F(PlayerStatsTest, SavingWithNoDirtyStatWritesNothingAndLogsNothing)
{
    PlayerStats::Initialize(stats);
    PlayerStats::Log().DebugLevel = ZephonLog::DebugLevels::Debug;
    store.SetInt("Int", 5); // a value the stat does not hold: it must survive
    store.Flush();
    LogCapture log;
    PlayerStats::SaveDirtyStats();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(store.GetInt("Int"), 5);
}

TEST_F(PlayerStatsTest, PauseAndQuitSaveButResumingDoesNot)
{
    PlayerStats::Initialize(stats);
    PlayerStats::Set("Int", 2);
    // The argument says whether the app is now paused. False leaves the dirty value 2 in memory
    // and the store at 1; true saves it at once.
    PlayerStats::OnPauseStateChanged(false);
    EXPECT_EQ(store.GetInt("Int"), 1);
    PlayerStats::OnPauseStateChanged(true);
    EXPECT_EQ(store.GetInt("Int"), 2);
    PlayerStats::Set("Int", 3);
    PlayerStats::OnAppQuit();
    EXPECT_EQ(store.GetInt("Int"), 3);
}

TEST_F(PlayerStatsTest, ThePeriodicSaveRunsEveryFifteenSecondsOfRealTime)
{
    PlayerStats::Initialize(stats);
    engine::Time::SetTimeScale(0.0f); // real time, not game time
    Frames(1);                        // the routine's first save, then its first wait
    const double firstSave = engine::Time::RealtimeSinceStartup();
    PlayerStats::Set("Int", 3);
    // A negative time marks that no save has been seen yet. The loop gives up after 40 frames, 20
    // s, so a routine that never saves fails the test instead of hanging it.
    double savedAt = -1.0;
    for (int i = 0; i < 40 && savedAt < 0.0; ++i) {
        Frames(1);
        if (store.GetInt("Int") == 3) savedAt = engine::Time::RealtimeSinceStartup();
    }
    ASSERT_GT(savedAt, 0.0) << "never saved";
    // The wait can only end on a frame, so the save may come somewhat later than 15 s; the limit
    // of 16 s leaves room for two frames of half a second.
    EXPECT_GE(savedAt - firstSave, 15.0);
    EXPECT_LE(savedAt - firstSave, 16.0);

    PlayerStats::Set("Int", 4);
    // 14 s is still short of the next save. The four frames that follow bring the wait to 16 s,
    // past the 15 s mark.
    Frames(28); // 14 s
    EXPECT_EQ(store.GetInt("Int"), 3);
    Frames(4);
    EXPECT_EQ(store.GetInt("Int"), 4);
    // The scale is set through a static function, so it is put back to normal speed here.
    engine::Time::SetTimeScale(1.0f);
}

// One call that must fail, with the key the log has to name. isMissingKey tells an absent key from
// a stat of another type, and name becomes part of the test's name.
struct FailureCase
{
    const char* name;
    std::function<void()> call;
    const char* key;
    bool isMissingKey;
};

class AccessFailure : public PlayerStatsTest, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(AccessFailure, LogsTheKeyAndPropagates)
{
    PlayerStats::Initialize(stats);
    LogCapture log;
    const FailureCase& c = GetParam();
    // EXPECT_THROW takes the exception type as a macro argument, so it cannot be picked at run
    // time and needs two branches.
    if (c.isMissingKey)
        EXPECT_THROW(c.call(), StatKeyNotFoundException);
    else
        EXPECT_THROW(c.call(), InvalidCastException);
    // Compares the whole log, so the error must be logged exactly once before the exception
    // leaves. An absent key and a wrong type share the same text; only the exception type
    // separates them.
    EXPECT_EQ(log.lines, (std::vector<persistence_test::LogLine>{
                             {LogChannel::Error,
                              std::string("[PlayerStats] : ") + c.key + " does NOT exist in DefaultPlayerStats."}}));
}

// The final function supplies the test names, which GoogleTest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessFailure,
    ::testing::Values(
        FailureCase{"GetOfAnAbsentKey", [] { (void)PlayerStats::Get<std::int32_t>("Nope"); }, "Nope", true},
        FailureCase{"GetFloatOfAnInt", [] { (void)PlayerStats::Get<float>("Int"); }, "Int", false},
        FailureCase{"SetOfAnAbsentKey", [] { PlayerStats::Set("Nope", 1); }, "Nope", true},
        FailureCase{"SetStringOnABool", [] { PlayerStats::Set("Bool", "true"); }, "Bool", false},
        FailureCase{"GetIntOfAList", [] { (void)PlayerStats::Get<std::int32_t>("List"); }, "List", false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The requested type has to be the stat's own: float bounds of an int stat are refused, not
// converted. Bool is refused with a different exception even for a bool stat, because it has no
// bounds at all.
TEST_F(PlayerStatsTest, BoundsFollowTheKindThatTheTypeSelects)
{
    PlayerStats::Initialize(stats);
    EXPECT_EQ(PlayerStats::GetMax<float>("Float"), 10.0f);
    EXPECT_EQ(PlayerStats::GetMin<std::int64_t>("Long"), 0);
    EXPECT_THROW((void)PlayerStats::GetMin<float>("Int"), InvalidCastException);
    EXPECT_THROW((void)PlayerStats::GetMax<std::int32_t>("Bool"), InvalidCastException);
    EXPECT_THROW((void)PlayerStats::GetMin<std::int32_t>("Nope"), StatKeyNotFoundException);
    try {
        (void)PlayerStats::GetMin<bool>("Bool");
        FAIL() << "no exception";
    } catch (const CustomStatException& e) {
        EXPECT_STREQ(e.what(), "Given Type: bool is NOT numerical");
    }
}

// HasStat asks the registry only, so a key that exists just in the store is not a stat.
// LoadValueFromPlayerPrefs asks the store only and gives the type's zero value, such as 0, false
// or empty text, for an absent key.
TEST_F(PlayerStatsTest, HasStatAndLoadValueLookOnlyWhereTheySay)
{
    PlayerStats::Initialize(stats);
    store.SetInt("OnlyInStore", 8);
    EXPECT_TRUE(PlayerStats::HasStat("Int"));
    EXPECT_FALSE(PlayerStats::HasStat("OnlyInStore"));
    EXPECT_EQ(PlayerStats::LoadValueFromPlayerPrefs<std::int32_t>("OnlyInStore"), 8);
    EXPECT_EQ(PlayerStats::LoadValueFromPlayerPrefs<std::int32_t>("Absent"), 0);
    EXPECT_EQ(PlayerStats::LoadValueFromPlayerPrefs<std::string>("Absent"), "");
    EXPECT_EQ(PlayerStats::LoadValueFromPlayerPrefs<bool>("Absent"), false);
}

// Covers both paths of Initialize: with the key present the load fails, with the key absent the
// writing of the default fails. Both end in InvalidCastException.
TEST_F(PlayerStatsTest, AKindTheLoaderDoesNotKnowStopsInitialize)
{
    stats.Set("Odd", std::make_shared<OddStat>());
    store.SetInt("Odd", 1);
    try {
        PlayerStats::Initialize(stats);
        FAIL() << "no exception";
    } catch (const InvalidCastException& e) {
        // The trailing space belongs to the message and is compared too.
        EXPECT_STREQ(e.what(), "Wrong Type char in default player data dictionary ");
    }
    store.DeleteKey("Odd"); // absent: writing its default fails instead
    EXPECT_THROW(PlayerStats::Initialize(stats), InvalidCastException);
}

// A null store detaches the one the fixture attached. Initialize must then throw before it counts
// as done, and a save has to return without a store or a registry.
TEST_F(PlayerStatsTest, InitializeWithoutAStoreIsRefused)
{
    PlayerStats::SetPreferenceStore(engine, nullptr);
    EXPECT_THROW(PlayerStats::Initialize(stats), std::logic_error);
    EXPECT_FALSE(PlayerStats::IsInitialized());
    PlayerStats::SaveDirtyStats(); // harmless before Initialize
}

// Store and registry live outside the block, so both still exist when the second engine starts.
// What clears the static state is therefore the change of engine, not the end of the objects it
// pointed to.
TEST(PlayerStatsRestart, ANewEngineForgetsTheRegistryAndTheStore)
{
    engine::PreferenceStore store;
    StatRegistry stats;
    FillRegistry(stats);
    {
        engine::Engine first;
        PlayerStats::SetPreferenceStore(first, &store);
        PlayerStats::Initialize(stats);
        EXPECT_TRUE(PlayerStats::IsInitialized());
    }
    engine::Engine next;
    EXPECT_FALSE(PlayerStats::IsInitialized());
    EXPECT_EQ(PlayerStats::GetPreferenceStore(), nullptr);
}

TEST(TempStats, GetPropagatesWithoutALogAndSetLogs)
{
    engine::Engine engine;
    StatRegistry temp;
    temp.Set("T", std::make_shared<IntStat>(0, 10));
    TempStats::Initialize(temp);
    // 12 is lowered to the maximum 10, as with a stat reached through PlayerStats.
    TempStats::Set("T", 12);
    EXPECT_EQ(TempStats::Get<std::int32_t>("T"), 10);
    EXPECT_EQ(TempStats::GetMax<std::int32_t>("T"), 10);
    LogCapture log;
    EXPECT_THROW((void)TempStats::Get<std::int32_t>("Nope"), StatKeyNotFoundException);
    EXPECT_TRUE(log.lines.empty());
    // Unlike Get, a failing Set writes the error line before the exception propagates, with the
    // same [PlayerStats] prefix.
    EXPECT_THROW(TempStats::Set("Nope", 1), StatKeyNotFoundException);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[PlayerStats] : Nope does NOT exist in DefaultPlayerStats."}));
}

} // namespace
