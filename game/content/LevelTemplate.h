// A level template (data/levels/Level_<name>.json): the track's length and where every run object stands, with its
// configuration. Positions are world units on the track: x across (the lane is -4..4, the belt at -6), z along it
// from the runner's start. Every field of every record must be present (optional ones may be null) and no other may
// appear, so a misspelt field is reported instead of silently taking a default.
// LoadLevelTemplate checks the file: types, presence, ranges, kind names and overlapping placements.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Talvex::Content {

struct TrackPoint
{
    float X = 0.0f;
    float Z = 0.0f;

    template <class V> void Fields(V& v)
    {
        v("X", X);
        v("Z", Z);
    }
};

// A lock in front of a gate: shot down through Health; Blockers is the number of blocks it drops as it breaks.
struct GateLockTemplate
{
    int Health = 1;
    int Blockers = 4;
    float CollideDamage = 20.0f;

    template <class V> void Fields(V& v)
    {
        v("Health", Health);
        v("Blockers", Blockers);
        v("CollideDamage", CollideDamage);
    }
};

// Stat: "FireRate", "Range", "Coin", "Year". Quality: "Good" (InitialAmount >= 0) or "Bad" (< 0). Change: "Set"
// (every hit moves the number by ChangePerHit) or "Damage" (by the bullet's damage; ChangePerHit unused). Link names
// a group of gates outside this row that close together (empty: none).
struct GateTemplate
{
    float X = 0.0f;
    std::string Stat;
    std::string Quality;
    std::string Change;
    float InitialAmount = 0.0f;
    float MaxEffect = 0.0f;
    float ChangePerHit = 1.0f;
    std::string Link;
    std::optional<GateLockTemplate> Lock;

    template <class V> void Fields(V& v)
    {
        v("X", X);
        v("Stat", Stat);
        v("Quality", Quality);
        v("Change", Change);
        v("InitialAmount", InitialAmount);
        v("MaxEffect", MaxEffect);
        v("ChangePerHit", ChangePerHit);
        v("Link", Link);
        v("Lock", Lock);
    }
};

// Gates side by side at one z: passing one closes the row.
struct GateRowTemplate
{
    float Z = 0.0f;
    std::vector<GateTemplate> Gates;

    template <class V> void Fields(V& v)
    {
        v("Z", Z);
        v("Gates", Gates);
    }
};

// A section gate across the track at Z and its stat adder on the belt at AdderZ (before it); CollectableBudget is
// the total weight of the animals of its section, which their collectables bring to the adder.
struct SectionGateTemplate
{
    float Z = 0.0f;
    float AdderZ = 0.0f;
    float CollectableBudget = 0.0f;

    template <class V> void Fields(V& v)
    {
        v("Z", Z);
        v("AdderZ", AdderZ);
        v("CollectableBudget", CollectableBudget);
    }
};

// Kind: "Standing", "Patrolling" (sideways between x -PatrolRange and +PatrolRange, one way in PatrolDuration
// seconds; so it stands at x 0), "Shooting" (stands and fires enemy bullets over ShootingRange every Cooldown
// seconds once the run has started). Killed by bullets through Health; running into one costs Damage.

struct EnemyTemplate
{
    std::string Kind;
    float X = 0.0f;
    float Z = 0.0f;
    int Health = 1;
    float Damage = 20.0f;
    float PatrolRange = 3.0f;
    float PatrolDuration = 3.0f;
    float ShootingRange = 8.0f;
    float Cooldown = 2.0f;

    template <class V> void Fields(V& v)
    {
        v("Kind", Kind);
        v("X", X);
        v("Z", Z);
        v("Health", Health);
        v("Damage", Damage);
        v("PatrolRange", PatrolRange);
        v("PatrolDuration", PatrolDuration);
        v("ShootingRange", ShootingRange);
        v("Cooldown", Cooldown);
    }
};

// A static hazard: it cannot be shot; running into it costs Damage.
struct HazardTemplate
{
    float X = 0.0f;
    float Z = 0.0f;
    float Damage = 20.0f;

    template <class V> void Fields(V& v)
    {
        v("X", X);
        v("Z", Z);
        v("Damage", Damage);
    }
};

// An animal of a kind that data/wildlife.json defines, with its health and weight in this level; it patrols and
// flees between LeftBorderX and RightBorderX.
struct AnimalTemplate
{
    std::string Kind;
    float X = 0.0f;
    float Z = 0.0f;
    float Health = 1.0f;
    float Weight = 1.0f;
    float LeftBorderX = -4.0f;
    float RightBorderX = 4.0f;

    template <class V> void Fields(V& v)
    {
        v("Kind", Kind);
        v("X", X);
        v("Z", Z);
        v("Health", Health);
        v("Weight", Weight);
        v("LeftBorderX", LeftBorderX);
        v("RightBorderX", RightBorderX);
    }
};

// A bush; HiddenAnimal (may be null) stands in it, at the bush's place (its own X and Z are ignored).
struct BushTemplate
{
    float X = 0.0f;
    float Z = 0.0f;
    int Health = 1;
    std::optional<AnimalTemplate> HiddenAnimal;

    template <class V> void Fields(V& v)
    {
        v("X", X);
        v("Z", Z);
        v("Health", Health);
        v("HiddenAnimal", HiddenAnimal);
    }
};

// A coin on the track (each is worth the coin's fixed value).
struct CoinTemplate
{
    float X = 0.0f;
    float Z = 0.0f;

    template <class V> void Fields(V& v)
    {
        v("X", X);
        v("Z", Z);
    }
};

// A strip from Z over Length units that adds SpeedToAdd units per second to the runner while on it.
struct SpeedBeltTemplate
{
    float X = 0.0f;
    float Z = 0.0f;
    float Width = 3.0f;
    float Length = 8.0f;
    float SpeedToAdd = 1.0f;

    template <class V> void Fields(V& v)
    {
        v("X", X);
        v("Z", Z);
        v("Width", Width);
        v("Length", Length);
        v("SpeedToAdd", SpeedToAdd);
    }
};

// Rows of blocks from Z, RowSpacing apart, one block per Columns entry (x); Health holds one base value per row.
struct WallTemplate
{
    float Z = 0.0f;
    float RowSpacing = 3.0f;
    std::vector<float> Columns;
    std::vector<int> Health;

    float LastRowZ() const { return Z + RowSpacing * float(Health.empty() ? 0 : Health.size() - 1); }

    template <class V> void Fields(V& v)
    {
        v("Z", Z);
        v("RowSpacing", RowSpacing);
        v("Columns", Columns);
        v("Health", Health);
    }
};

struct TrackZ
{
    float Z = 0.0f;

    template <class V> void Fields(V& v) { v("Z", Z); }
};

// The conveyor belt along the track's left side (x = -6), from StartZ over Length units.
struct BeltTemplate
{
    float StartZ = 0.0f;
    float Length = 0.0f;

    template <class V> void Fields(V& v)
    {
        v("StartZ", StartZ);
        v("Length", Length);
    }
};

struct LevelTemplate
{
    std::string Name;
    float TrackLength = 0.0f;
    TrackPoint Runner;
    TrackPoint Board;
    // Where the swerve tutorial shows its hand, in order (empty for levels without it).
    std::vector<TrackPoint> SwerveTutorialPoints;
    std::vector<GateRowTemplate> GateRows;
    std::vector<SectionGateTemplate> SectionGates;
    std::vector<EnemyTemplate> Enemies;
    std::vector<HazardTemplate> Hazards;
    std::vector<AnimalTemplate> Animals;
    std::vector<BushTemplate> Bushes;
    std::vector<CoinTemplate> Coins;
    std::vector<SpeedBeltTemplate> SpeedBelts;
    TrackZ EndGameTrigger;
    WallTemplate Wall;
    TrackZ FinishLine;
    TrackPoint Podium;
    BeltTemplate Belt;

    template <class V> void Fields(V& v)
    {
        v("Name", Name);
        v("TrackLength", TrackLength);
        v("Runner", Runner);
        v("Board", Board);
        v("SwerveTutorialPoints", SwerveTutorialPoints);
        v("GateRows", GateRows);
        v("SectionGates", SectionGates);
        v("Enemies", Enemies);
        v("Hazards", Hazards);
        v("Animals", Animals);
        v("Bushes", Bushes);
        v("Coins", Coins);
        v("SpeedBelts", SpeedBelts);
        v("EndGameTrigger", EndGameTrigger);
        v("Wall", Wall);
        v("FinishLine", FinishLine);
        v("Podium", Podium);
        v("Belt", Belt);
    }
};

// What the checks know of the other data: the animal kinds of data/wildlife.json (empty: any kind is accepted).
struct LevelRules
{
    std::vector<std::string> AnimalKinds;
    // Half the lane's width: everything on the track stands within +-LaneHalfWidth.
    float LaneHalfWidth = 4.0f;
    // The footprints (across x along z) of the built objects, for the overlap check; a patrolling enemy's covers
    // its whole sweep, a speed belt's its own width and length, a section gate's the lane.
    float GateWidth = 3.6f;
    float GateDepth = 0.6f;
    float SectionGateDepth = 1.0f;
    float EnemySize = 1.2f;
    float AnimalWidth = 1.0f;
    float AnimalDepth = 1.4f;
    float BushSize = 2.0f;
    float CoinSize = 0.8f;
    float BlockSize = 2.6f;
};

// Reads and checks the text; on bad data returns false with "'field': reason" in error and leaves level as it was.
bool ReadLevelTemplate(std::string_view text, const LevelRules& rules, LevelTemplate& level, std::string& error);
// The checks on a record in memory (ranges, kinds, order along the track, overlaps); error is "'field': reason".
bool ValidateLevelTemplate(const LevelTemplate& level, const LevelRules& rules, std::string& error);
// The file version: error is "FILE: 'field': reason".
bool LoadLevelTemplate(const std::filesystem::path& file, const LevelRules& rules, LevelTemplate& level,
                       std::string& error);

} // namespace Talvex::Content
