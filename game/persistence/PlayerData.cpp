/*
 * Gives typed access to the player's saved values, each read and written by key through
 * PlayerStats. The board and tutorial records are JSON texts under keys of their own: the first
 * request parses the text, and the record then stays cached in the instance. Edits to a cached
 * record reach the stored text only through its Save method. An empty, oversized or unreadable
 * text yields a default record, and the last two are also logged as errors. The registries and the
 * instance sit together in one state object per engine, whose constructor registers the defaults.
 */
#include "game/persistence/PlayerData.h"

#include "engine/core/EngineLocal.h"
#include "engine/core/Log.h"
#include "engine/platform/EventLog.h"
#include "game/persistence/StatKeys.h"
#include "game/persistence/velstats/BoolStat.h"
#include "game/persistence/velstats/FloatStat.h"
#include "game/persistence/velstats/IntStat.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/persistence/velstats/StringStat.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace Talvex::Persistence {

using BoardRecord = NodeSaveData;
using TutorialRecord = TutorialSaveData;
using VelStats::PlayerStats;

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t ExcerptCodePoints = 200;
// A save record's text is refused unread above this size. A board holds a few dozen nodes (about 25 bytes each at
// most) and the tutorial three sequences, so no record the game writes comes near it; it bounds the cost of
// reading a damaged record at start-up, whatever it holds.
constexpr std::size_t MaxRecordBytes = 64 * 1024;

void Register(VelStats::StatRegistry& stats, std::string_view key, std::shared_ptr<VelStats::BaseStat> stat)
{
    stats.Set(std::string(key), std::move(stat));
}

// One number serves as both the lower bound and the starting value, so a stat that must start at
// -1, such as the league index, also accepts -1.
std::shared_ptr<VelStats::BaseStat> Int(std::int32_t minimumAndDefault)
{
    return std::make_shared<VelStats::IntStat>(minimumAndDefault, IntMax);
}

std::shared_ptr<VelStats::BaseStat> Level()
{
    return std::make_shared<VelStats::IntStat>(1, PlayerData::MaxLevel);
}

std::shared_ptr<VelStats::BaseStat> Bool(bool value)
{
    return std::make_shared<VelStats::BoolStat>(value);
}

std::shared_ptr<VelStats::BaseStat> Text()
{
    return std::make_shared<VelStats::StringStat>(std::string());
}

// Clears first, so the registry ends up with exactly these entries whatever it held before. Each
// key used by the PlayerData accessors below is registered here with a stat of the matching type;
// a new property needs a line here as well as its accessor.
void RegisterDefaults(VelStats::StatRegistry& stats)
{
    stats.Clear();
    Register(stats, StatKeys::CurrencyAmount, Int(0));
    Register(stats, StatKeys::GemAmount, Int(0));
    Register(stats, StatKeys::StarterGemProvided, Bool(false));
    Register(stats, StatKeys::PlayerLevel, Level());
    Register(stats, StatKeys::FirstLevelCompleted, Bool(true));
    Register(stats, StatKeys::IsStartCurrencyAdded, Bool(false));
    Register(stats, StatKeys::VibrationEnabled, Bool(true));
    Register(stats, StatKeys::SoundEnabled, Bool(true));
    Register(stats, StatKeys::LeaderboardLeagueTypeIndex, Int(-1));
    Register(stats, StatKeys::LeaderboardPosition, Int(1));
    Register(stats, StatKeys::LeaderboardScore, Int(0));
    Register(stats, StatKeys::TutorialSaveData, Text());
    Register(stats, StatKeys::AddBulletLevel, Level());
    Register(stats, StatKeys::SlotLevel, Level());
    Register(stats, StatKeys::AttackSpeedLevel, Level());
    Register(stats, StatKeys::AttackRangeLevel, Level());
    Register(stats, StatKeys::YearLevel, Level());
    Register(stats, StatKeys::NodeSaveData, Text());
    Register(stats, StatKeys::HighScore,
             std::make_shared<VelStats::FloatStat>(0.0f, std::numeric_limits<float>::max()));
    Register(stats, StatKeys::PodiumLevel, Level());
}

// Callers add or subtract in 64 bits and narrow only here, so a balance of 2147483000 plus 1000
// stops at 2147483647 instead of overflowing.
std::int32_t Saturated(std::int64_t value)
{
    if (value > IntMax) return IntMax;
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// |amount| through a float, truncated; 2^31 (from the most negative amount) does not fit and saturates.
std::int64_t FloatMagnitude(std::int32_t amount)
{
    // A float holds 24 significant bits, so large amounts are rounded: 16777217 becomes 16777216.
    // 2147483647 itself rounds up to 2^31, which is why the test below catches it too and returns
    // IntMax.
    const float magnitude = std::fabs(static_cast<float>(amount));
    return magnitude >= 2147483648.0f ? IntMax : static_cast<std::int64_t>(magnitude);
}

// The start of a saved text for a log line: at most 200 code points, control characters escaped so that the
// line stays one line.
std::string Excerpt(std::string_view text)
{
    std::string out;
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte
        // character counts once and the cut never falls inside a character.
        const bool startsCodePoint = (byte & 0xC0) != 0x80;
        // The count is compared before it is raised, so the cut comes at the start of the 201st
        // code point; a text of exactly 200 is kept whole, without dots.
        if (startsCodePoint && codePoints++ == ExcerptCodePoints) {
            out += "...";
            break;
        }
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            // The longest result, such as \x1B, takes four characters and the terminator, so it
            // fits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

// Only logs. The stored text is left alone, so the damaged record stays in the registry until a
// save or another write of that key replaces it.
void ReportUnreadable(std::string_view key, const std::string& reason, std::string_view fallback, std::string_view text)
{
    engine::Log::Error("PlayerData: the saved " + std::string(key) + " is unreadable (" + reason + "); using " +
                       std::string(fallback) + " until it next changes. Text: " + Excerpt(text));
}

void ReportIgnored(std::string_view key, int count, std::string_view what)
{
    engine::Log::Warning("PlayerData: the saved " + std::string(key) + " has " + std::to_string(count) + " unusable " +
                         std::string(what) + "; they are left out");
}

// A text of exactly 65536 bytes still passes. A larger one is reported here, so the callers just
// return their default without logging again.
bool IsOversized(std::string_view key, std::string_view fallback, const std::string& text)
{
    if (text.size() <= MaxRecordBytes) return false;
    ReportUnreadable(key,
                     std::to_string(text.size()) + " bytes, more than the " + std::to_string(MaxRecordBytes) +
                         " any record of the game takes",
                     fallback, text);
    return true;
}

std::unique_ptr<BoardRecord> LoadBoard(const std::string& text)
{
    // An empty text is the registered default, meaning nothing has been saved yet, so it gives the
    // starting board without any log line.
    if (text.empty() || IsOversized(StatKeys::NodeSaveData, "the starting board", text))
        return std::make_unique<BoardRecord>(true);
    auto record = std::make_unique<BoardRecord>(false);
    int ignored = 0;
    if (engine::JsonResult result = record->LoadFromJson(text, ignored); !result) {
        ReportUnreadable(StatKeys::NodeSaveData, result.Error(), "the starting board", text);
        // The record above was built with false and is empty after a refused load, so the starting
        // board has to be constructed anew.
        return std::make_unique<BoardRecord>(true);
    }
    if (ignored > 0) ReportIgnored(StatKeys::NodeSaveData, ignored, "members");
    return record;
}

std::unique_ptr<TutorialRecord> LoadTutorial(const std::string& text)
{
    auto record = std::make_unique<TutorialRecord>();
    if (text.empty() || IsOversized(StatKeys::TutorialSaveData, "an empty record", text)) return record;
    int ignored = 0;
    if (engine::JsonResult result = record->LoadFromJson(text, ignored); !result) {
        ReportUnreadable(StatKeys::TutorialSaveData, result.Error(), "an empty record", text);
        // A new record is returned so that nothing the failed load may have put into the first one
        // is kept.
        return std::make_unique<TutorialRecord>();
    }
    if (ignored > 0) ReportIgnored(StatKeys::TutorialSaveData, ignored, "sequences");
    return record;
}

} // namespace

// One engine's player data: the registry with its defaults and the instance with no cached record yet.
struct PlayerDataState
{
    // Members are constructed before this body runs, so stats is ready to be filled. Only stats
    // receives the defaults; tmpStats gets none.
    PlayerDataState() { RegisterDefaults(stats); }

    VelStats::StatRegistry stats;
    VelStats::StatRegistry tmpStats;
    PlayerData instance;

    static PlayerDataState& Current() { return engine::EngineLocal<PlayerDataState>::Get(); }
};

// Relies on the outcome of a load, so it has to run after one and before anything acts on these
// flags. A flag whose saved value was refused would otherwise read as its default, false, as if
// the grant had not been made; setting it to true counts the grant as already given. Flags that
// loaded properly keep their value.
void PlayerData::SettleDamagedGrantFlags()
{
    for (std::string_view key : {StatKeys::IsStartCurrencyAdded, StatKeys::StarterGemProvided}) {
        if (PlayerStats::WasRefusedOnLoad(key)) PlayerStats::Set(key, true);
    }
}

PlayerData& PlayerData::Instance()
{
    return PlayerDataState::Current().instance;
}

VelStats::StatRegistry& PlayerData::Stats()
{
    return PlayerDataState::Current().stats;
}

VelStats::StatRegistry& PlayerData::TmpStats()
{
    return PlayerDataState::Current().tmpStats;
}

std::int32_t PlayerData::CurrencyAmount() const
{
    return PlayerStats::Get<std::int32_t>(StatKeys::CurrencyAmount);
}
void PlayerData::SetCurrencyAmount(std::int32_t amount)
{
    PlayerStats::Set(StatKeys::CurrencyAmount, amount);
}
// The sign is dropped: earning -50 with a balance of 100 gives 150, the same as earning 50.
void PlayerData::EarnCurrency(std::int32_t amount)
{
    SetCurrencyAmount(Saturated(std::int64_t{CurrencyAmount()} + FloatMagnitude(amount)));
}
// The sign is dropped here too, so a payment never raises the balance. Funds are not checked:
// paying 80 from 50 hands -30 to the setter, so a caller that must refuse the purchase has to
// compare first.
void PlayerData::PayCurrency(std::int32_t purchasePrice)
{
    SetCurrencyAmount(Saturated(std::int64_t{CurrencyAmount()} - FloatMagnitude(purchasePrice)));
}

std::int32_t PlayerData::GemAmount() const
{
    return PlayerStats::Get<std::int32_t>(StatKeys::GemAmount);
}
void PlayerData::SetGemAmount(std::int32_t amountToSet)
{
    PlayerStats::Set(StatKeys::GemAmount, amountToSet);
}
// Unlike currency, gems keep the sign and take no detour through a float, so amounts are exact and
// earning -5 from 20 gives 15.
void PlayerData::EarnGem(std::int32_t amount)
{
    SetGemAmount(Saturated(std::int64_t{GemAmount()} + amount));
}
// A negative amount adds gems: spending -5 from 20 gives 25. As with currency, funds are not
// checked here.
void PlayerData::PayGem(std::int32_t amountToSpend)
{
    SetGemAmount(Saturated(std::int64_t{GemAmount()} - amountToSpend));
}

// Defines one getter and one setter per use. Name forms the method names and Key picks the
// StatKeys entry; they are separate because they can differ, as for LeaderboardLeagueIndex, which
// is stored under LeaderboardLeagueTypeIndex.
#define TALVEX_PLAYER_DATA_PROPERTY(Type, Name, Key)                                                                   \
    Type PlayerData::Name() const                                                                                      \
    {                                                                                                                  \
        return PlayerStats::Get<Type>(StatKeys::Key);                                                                  \
    }                                                                                                                  \
    void PlayerData::Set##Name(Type value)                                                                             \
    {                                                                                                                  \
        PlayerStats::Set(StatKeys::Key, value);                                                                        \
    }

TALVEX_PLAYER_DATA_PROPERTY(bool, StarterGemProvided, StarterGemProvided)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, PlayerLevel, PlayerLevel)
TALVEX_PLAYER_DATA_PROPERTY(bool, FirstLevelCompleted, FirstLevelCompleted)
TALVEX_PLAYER_DATA_PROPERTY(bool, IsStartCurrencyAdded, IsStartCurrencyAdded)
TALVEX_PLAYER_DATA_PROPERTY(bool, VibrationEnabled, VibrationEnabled)
TALVEX_PLAYER_DATA_PROPERTY(bool, SoundEnabled, SoundEnabled)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, LeaderboardLeagueIndex, LeaderboardLeagueTypeIndex)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, LeaderboardPosition, LeaderboardPosition)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, LeaderboardScore, LeaderboardScore)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, AddBulletLevel, AddBulletLevel)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, SlotLevel, SlotLevel)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, AttackSpeedLevel, AttackSpeedLevel)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, AttackRangeLevel, AttackRangeLevel)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, YearLevel, YearLevel)
TALVEX_PLAYER_DATA_PROPERTY(float, HighScore, HighScore)
TALVEX_PLAYER_DATA_PROPERTY(std::int32_t, PodiumLevel, PodiumLevel)

#undef TALVEX_PLAYER_DATA_PROPERTY

TutorialRecord& PlayerData::TutorialSaveData()
{
    // While a record is cached the stored text is not read again, so a later write to this key
    // does not show up in the returned record.
    if (!_tutorialSaveData) _tutorialSaveData = LoadTutorial(PlayerStats::Get<std::string>(StatKeys::TutorialSaveData));
    return *_tutorialSaveData;
}

void PlayerData::SaveTutorialSaveData()
{
    // Going through the accessor loads the record first when none is cached, so a save never
    // writes from a null pointer. Unlike the board, the text is written on every call, changed or
    // not.
    PlayerStats::Set(StatKeys::TutorialSaveData, TutorialSaveData().ToJson());
}

BoardRecord& PlayerData::NodeSaveData()
{
    if (!_nodeSaveData) _nodeSaveData = LoadBoard(PlayerStats::Get<std::string>(StatKeys::NodeSaveData));
    return *_nodeSaveData;
}

void PlayerData::SaveNodeSaveData()
{
    // The record announces every update and clearing, most of which leave the board as it was (a level load alone
    // clears each empty node): only a change of the stored text is a save.
    std::string text = NodeSaveData().ToJson();
    // Entry order is part of the text, so the same levels in another order count as a change. For
    // a new player the stored text is empty while the record holds the starting board, so the
    // first call does save, writing {"ItemLevelsInSlots":{"0":1,"1":1,"2":1}} if nothing was
    // edited.
    if (text == PlayerStats::Get<std::string>(StatKeys::NodeSaveData)) return;
    PlayerStats::Set(StatKeys::NodeSaveData, text);
    // The text is moved away here, so this must stay after the write to the registry.
    engine::EventLog::Write("board_saved", {{"text", std::move(text)}});
}

} // namespace Talvex::Persistence
