/*
 * Reads a level's JSON into a LevelTemplate and rejects it unless its shape, its field names and
 * its numbers all hold. LoadLevelTemplate reads the file and hands the text to ReadLevelTemplate,
 * which parses it, checks types, compares names, applies the values and calls
 * ValidateLevelTemplate. A failure at any stage returns false with a reason in the error string.
 * The caller's level is assigned only at the very end, so a failed load leaves it as it was.
 */
#include "game/content/LevelTemplate.h"

#include "engine/json/FieldCheck.h"
#include "engine/json/JsonUtility.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <type_traits>

namespace Talvex::Content {

namespace {

// These traits let FieldPresence tell optional and vector members apart at compile time, so it can
// look inside them for nested records.
template <class T> struct IsOptional : std::false_type
{};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{};
template <class T> struct IsVector : std::false_type
{};
template <class T> struct IsVector<std::vector<T>> : std::true_type
{};

// A type counts as a record if its Fields method accepts a visitor. The walk descends into records
// and stops at plain values such as numbers and strings.
template <class T>
concept Record = requires(T& t, engine::json_detail::FieldProbe& probe)
{
    t.Fields(probe);
};

// Walks a record's fields against the parsed object: every field must be present (an optional one may be null or
// absent) and the object may hold no other member. Runs after the typed read passed, so the kinds already match.
class FieldPresence
{
public:
    explicit FieldPresence(std::string& error) : _check(error) {}

    // Works in two passes: the record's fields are looked up in the object, then the object's keys
    // are looked up among the field names. It recurses through Value, and the path grows on the
    // way, as in "GateRows[0].Gates[1].Stat"; at the top level it is empty and no dot is put in
    // front.
    template <class T> bool Check(engine::JsonNode node, T& record, const std::string& path)
    {
        // The transparent comparator allows the lookup by string_view below without building a
        // string for each key.
        std::set<std::string, std::less<>> names;
        auto visit = [&](std::string_view name, auto& member) {
            names.emplace(name);
            if (!_check.Ok()) return;
            const std::string at = path.empty() ? std::string(name) : path + "." + std::string(name);
            const engine::JsonNode child = node.Find(name);
            using M = std::remove_cvref_t<decltype(member)>;
            if (!child) {
                // An absent optional field is accepted and simply not descended into.
                if constexpr (!IsOptional<M>::value) Fail(at, "is missing");
                return;
            }
            Value(child, member, at);
        };
        record.Fields(visit);
        // Catches misspelt names. A wrongly written optional field such as "Lokc" would otherwise
        // pass as an absent "Lock" and the setting would be lost without a word.
        for (std::size_t i = 0; _check.Ok() && i < node.Size(); ++i) {
            const std::string_view key = node.KeyAt(i);
            if (!names.contains(key))
                Fail(path.empty() ? std::string(key) : path + "." + std::string(key), "is not a field of this record");
        }
        return _check.Ok();
    }

private:
    // Descends into optionals, vectors of records and records. Each level uses a fresh probe,
    // since only the field names matter here; the walk therefore does not depend on the real
    // member being filled, and vectors are counted from the JSON node.
    template <class M> void Value(engine::JsonNode node, M& member, const std::string& at)
    {
        if constexpr (IsOptional<M>::value) {
            if (node.Type() == engine::JsonType::Null) return;
            typename M::value_type probe{};
            Value(node, probe, at);
        } else if constexpr (IsVector<M>::value) {
            // Vectors of plain values, such as the wall's columns, have no field names to compare
            // and end here.
            if constexpr (Record<typename M::value_type>) {
                for (std::size_t i = 0; _check.Ok() && i < node.Size(); ++i) {
                    typename M::value_type probe{};
                    Check(node.At(i), probe, at + "[" + std::to_string(i) + "]");
                }
            }
        } else if constexpr (Record<M>) {
            M probe{};
            Check(node, probe, at);
        }
    }

    void Fail(const std::string& field, const std::string& reason) { _check.Fail(field, reason); }

    engine::FieldCheck _check;
};

// A placement's rectangle on the track, for the overlap check.
struct Footprint
{
    // Path used in the message when this placement is part of an overlap. The x and z below are
    // the rectangle's centre, not a corner.
    std::string field;
    float x = 0.0f;
    float z = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;
};

// The level's own rules (lane, track, animal kinds, overlaps) on top of the shared field checks.
class Checker : public engine::FieldCheck
{
public:
    Checker(const LevelRules& rules, std::string& error) : engine::FieldCheck(error), _rules(rules) {}

    // The lane is centred on x 0: with a LaneHalfWidth of 4 it runs from -4 to 4.
    void OnLane(const std::string& field, float x) { Within(field, x, -_rules.LaneHalfWidth, _rules.LaneHalfWidth); }
    void OnTrack(const std::string& field, float z, float length) { Within(field, z, 0.0f, length); }
    void AnimalKind(const std::string& field, const std::string& kind)
    {
        // When the rules list no kinds, names cannot be compared, so only an empty one is refused.
        if (_rules.AnimalKinds.empty()) {
            if (kind.empty()) Fail(field, "must name an animal kind");
            return;
        }
        if (std::find(_rules.AnimalKinds.begin(), _rules.AnimalKinds.end(), kind) != _rules.AnimalKinds.end()) return;
        Fail(field, "unknown kind \"" + kind + "\" (wildlife.json defines no such animal)");
    }

    // Compares the rectangle with those placed so far and stores it if it is free. The later of
    // two overlapping placements is the one reported, so the order of the calls decides which
    // field the message names.
    void Place(Footprint footprint)
    {
        // After an earlier failure the coordinates may not be usable numbers, so nothing more is
        // compared.
        if (!Ok()) return;
        for (const Footprint& other : _placed) {
            // Two rectangles overlap only if they do so on both axes, and touching edges are
            // allowed. Widths of 2 at x 0 and x 2 are 2 apart, which equals (2 + 2) * 0.5, so they
            // count as apart; at x 1.5 they do not.
            const bool apartX = std::fabs(other.x - footprint.x) >= (other.width + footprint.width) * 0.5f;
            const bool apartZ = std::fabs(other.z - footprint.z) >= (other.depth + footprint.depth) * 0.5f;
            if (!apartX && !apartZ) {
                Fail(footprint.field, "overlaps '" + other.field + "'");
                return;
            }
        }
        _placed.push_back(std::move(footprint));
    }

private:
    const LevelRules& _rules;
    std::vector<Footprint> _placed;
};

// Builds the path of a list entry: At("Coins", 2) gives "Coins[2]".
std::string At(const std::string& list, std::size_t i)
{
    return list + "[" + std::to_string(i) + "]";
}

// Shared by visible and hidden animals. A hidden one is passed with placed false, because it takes
// its position from the bush, and the caller checks the bush's x against the borders instead.
void CheckAnimal(Checker& c, const std::string& at, const AnimalTemplate& a, const LevelRules& rules, bool placed)
{
    c.AnimalKind(at + ".Kind", a.Kind);
    c.Positive(at + ".Health", a.Health);
    c.Positive(at + ".Weight", a.Weight);
    c.OnLane(at + ".LeftBorderX", a.LeftBorderX);
    c.OnLane(at + ".RightBorderX", a.RightBorderX);
    // Compared only once both borders have passed. Equal borders are refused too, as they leave no
    // width to move in.
    if (c.Ok() && a.LeftBorderX >= a.RightBorderX) c.Fail(at + ".RightBorderX", "must be greater than 'LeftBorderX'");
    if (!placed) return;
    c.Finite(at + ".X", a.X);
    if (c.Ok() && (a.X < a.LeftBorderX || a.X > a.RightBorderX))
        c.Fail(at + ".X", "must lie between 'LeftBorderX' and 'RightBorderX'");
    (void)rules;
}

void CheckGate(Checker& c, const std::string& at, const GateTemplate& g)
{
    c.OnLane(at + ".X", g.X);
    c.OneOf(at + ".Stat", g.Stat, {"FireRate", "Range", "Coin", "Year"});
    c.OneOf(at + ".Quality", g.Quality, {"Good", "Bad"});
    c.OneOf(at + ".Change", g.Change, {"Set", "Damage"});
    c.Finite(at + ".InitialAmount", g.InitialAmount);
    c.Finite(at + ".MaxEffect", g.MaxEffect);
    c.Finite(at + ".ChangePerHit", g.ChangePerHit);
    // The comparisons below rely on finite numbers and on known words, so they are skipped if any
    // of these failed.
    if (!c.Ok()) return;
    // A gate's colour follows the sign of its number: the declared quality must be what the player sees.
    if (g.Quality == "Good" && g.InitialAmount < 0.0f)
        c.Fail(at + ".InitialAmount", "must be 0 or more for a \"Good\" gate");
    // Zero belongs to the good side: an amount of 0 passes as "Good" and fails as "Bad".
    if (g.Quality == "Bad" && g.InitialAmount >= 0.0f)
        c.Fail(at + ".InitialAmount", "must be below 0 for a \"Bad\" gate");
    // Only a "Set" gate with a negative step counts downwards, and then MaxEffect is a lower
    // limit. From 10 with a step of -2, a MaxEffect of 4 is valid and 12 is not. For the other
    // gates it is an upper limit, so from 10 the 12 is valid and the 4 is not.
    const bool lowers = g.Change == "Set" && g.ChangePerHit < 0.0f;
    if (g.Change == "Set" && g.ChangePerHit == 0.0f) c.Fail(at + ".ChangePerHit", "must not be 0");
    if (!lowers && g.MaxEffect < g.InitialAmount)
        c.Fail(at + ".MaxEffect", "must be at least 'InitialAmount' (hits raise the number up to it)");
    if (lowers && g.MaxEffect > g.InitialAmount)
        c.Fail(at + ".MaxEffect", "must be at most 'InitialAmount' (hits lower the number down to it)");
    if (g.Lock) {
        c.AtLeast(at + ".Lock.Health", g.Lock->Health, 1);
        c.AtLeast(at + ".Lock.Blockers", g.Lock->Blockers, 0);
        // The upper limit is tested only if the lock's earlier checks passed.
        if (c.Ok() && g.Lock->Blockers > 16) c.Fail(at + ".Lock.Blockers", "must be at most 16");
        c.NotNegative(at + ".Lock.CollideDamage", g.Lock->CollideDamage);
    }
}

} // namespace

// Checks in an order where later rules can build on earlier ones: the track length, the fixed
// points from runner to podium, then the objects between the runner and the trigger, and finally
// the section budgets. Placements share one Checker, so overlaps are found across object kinds as
// well as within a list.
bool ValidateLevelTemplate(const LevelTemplate& level, const LevelRules& rules, std::string& error)
{
    Checker c(rules, error);
    if (level.Name.empty()) c.Fail("Name", "must not be empty");
    c.Positive("TrackLength", level.TrackLength);
    // The length bounds the z checks that follow, so there is no point in going on without a valid
    // one.
    if (!c.Ok()) return false;
    const float length = level.TrackLength;
    c.OnLane("Runner.X", level.Runner.X);
    c.OnTrack("Runner.Z", level.Runner.Z, length);
    c.Finite("Board.X", level.Board.X);
    c.Finite("Board.Z", level.Board.Z);
    for (std::size_t i = 0; i < level.SwerveTutorialPoints.size(); ++i) {
        c.OnLane(At("SwerveTutorialPoints", i) + ".X", level.SwerveTutorialPoints[i].X);
        c.OnTrack(At("SwerveTutorialPoints", i) + ".Z", level.SwerveTutorialPoints[i].Z, length);
    }

    // The end of the track: trigger, then the wall's rows, then the finish line and the podium.
    const WallTemplate& wall = level.Wall;
    c.OnTrack("Wall.Z", wall.Z, length);
    c.Positive("Wall.RowSpacing", wall.RowSpacing);
    // Rows share the same columns, so a spacing below one block's depth would push each row into
    // the next. Just the first row enters the overlap list further down; this rule keeps the
    // others apart.
    if (c.Ok() && wall.RowSpacing < rules.BlockSize)
        c.Fail("Wall.RowSpacing", "must be at least a block's depth (" + Checker::Text(rules.BlockSize) + ")");
    if (c.Ok() && wall.Columns.size() != 3) c.Fail("Wall.Columns", "must hold 3 x positions (a row is 3 blocks)");
    for (std::size_t i = 0; i < wall.Columns.size(); ++i)
        c.OnLane(At("Wall.Columns", i), wall.Columns[i]);
    if (c.Ok() && wall.Health.empty()) c.Fail("Wall.Health", "must hold at least one row");
    for (std::size_t i = 0; i < wall.Health.size(); ++i)
        c.AtLeast(At("Wall.Health", i), wall.Health[i], 1);
    // Also tests the columns against each other: with a BlockSize of 2, columns at 0 and 2 touch
    // and pass, while 0 and 1.5 fail.
    for (std::size_t column = 0; column < wall.Columns.size(); ++column)
        c.Place({At("Wall.Columns", column), wall.Columns[column], wall.Z, rules.BlockSize, rules.BlockSize});
    c.OnTrack("EndGameTrigger.Z", level.EndGameTrigger.Z, length);
    // Start of a chain of order rules: the trigger lies before the wall, the finish line after its
    // last row, and the podium at or after the finish line.
    if (c.Ok() && level.EndGameTrigger.Z >= wall.Z) c.Fail("EndGameTrigger.Z", "must lie before 'Wall.Z'");
    c.OnTrack("FinishLine.Z", level.FinishLine.Z, length);
    if (c.Ok() && level.FinishLine.Z <= wall.LastRowZ())
        c.Fail("FinishLine.Z", "must lie after the wall's last row (z " + Checker::Text(wall.LastRowZ()) + ")");
    c.OnLane("Podium.X", level.Podium.X);
    c.OnTrack("Podium.Z", level.Podium.Z, length);
    if (c.Ok() && level.Podium.Z < level.FinishLine.Z) c.Fail("Podium.Z", "must lie at or after 'FinishLine.Z'");
    c.Finite("Belt.StartZ", level.Belt.StartZ);
    c.Positive("Belt.Length", level.Belt.Length);
    // The trigger and runner positions and the belt's extent are used as limits from here on, so
    // they must have passed.
    if (!c.Ok()) return false;
    const float runStart = level.Runner.Z;
    const float runEnd = level.EndGameTrigger.Z;
    // Both ends are excluded: with the runner at 5 and the trigger at 100, a z of 5 or 100 fails
    // and 5.1 passes. The finite check goes first because comparisons with a NaN are false and
    // would let it through.
    auto onRun = [&](const std::string& field, float z) {
        c.Finite(field, z);
        if (c.Ok() && (z <= runStart || z >= runEnd))
            c.Fail(field, "must lie between the runner's start (z " + Checker::Text(runStart) +
                              ") and the end-game trigger (z " + Checker::Text(runEnd) + ")");
    };

    std::map<std::string, std::vector<std::size_t>> links; // link name -> rows holding it
    for (std::size_t r = 0; r < level.GateRows.size(); ++r) {
        const GateRowTemplate& row = level.GateRows[r];
        const std::string at = At("GateRows", r);
        onRun(at + ".Z", row.Z);
        if (c.Ok() && row.Gates.empty()) c.Fail(at + ".Gates", "must hold at least one gate");
        for (std::size_t g = 0; g < row.Gates.size(); ++g) {
            const std::string gate = At(at + ".Gates", g);
            CheckGate(c, gate, row.Gates[g]);
            c.Place({gate, row.Gates[g].X, row.Z, rules.GateWidth, rules.GateDepth});
            // The row index is stored once for each gate, so a row with two gates of the same link
            // appears twice. The check below depends on these repeats.
            if (!row.Gates[g].Link.empty()) links[row.Gates[g].Link].push_back(r);
        }
    }
    for (const auto& [name, rows] : links) {
        if (!c.Ok()) break;
        // Rows {0, 2} are a valid link. A single entry has no partner, and {1, 1} shrinks to one
        // element in the set, which shows that two of the gates stand in the same row.
        if (rows.size() < 2)
            c.Fail(At("GateRows", rows.front()), "links \"" + name + "\" to no other gate");
        else if (std::set<std::size_t>(rows.begin(), rows.end()).size() != rows.size())
            c.Fail(At("GateRows", rows.front()),
                   "links \"" + name + "\" within one row (a row closes together anyway)");
    }

    const float beltEnd = level.Belt.StartZ + level.Belt.Length;
    for (std::size_t i = 0; i < level.SectionGates.size(); ++i) {
        const SectionGateTemplate& s = level.SectionGates[i];
        const std::string at = At("SectionGates", i);
        onRun(at + ".Z", s.Z);
        // Strictly rising z is needed later, where the previous gate marks the beginning of a
        // section.
        if (c.Ok() && i > 0 && s.Z <= level.SectionGates[i - 1].Z)
            c.Fail(at + ".Z", "must lie after the previous section gate's");
        c.Finite(at + ".AdderZ", s.AdderZ);
        // The adder has to satisfy two rules, lying before its own gate and within the belt; both
        // ends of the belt are allowed.
        if (c.Ok() && s.AdderZ >= s.Z) c.Fail(at + ".AdderZ", "must lie before the gate's 'Z'");
        if (c.Ok() && (s.AdderZ < level.Belt.StartZ || s.AdderZ > beltEnd))
            c.Fail(at + ".AdderZ", "must lie on the belt ('Belt.StartZ' to 'Belt.StartZ' + 'Belt.Length')");
        c.NotNegative(at + ".CollectableBudget", s.CollectableBudget);
        // Centred on x 0 and as wide as the lane, so another object on the lane cannot share the
        // gate's depth.
        c.Place({at, 0.0f, s.Z, 2.0f * rules.LaneHalfWidth, rules.SectionGateDepth});
    }

    for (std::size_t i = 0; i < level.Enemies.size(); ++i) {
        const EnemyTemplate& e = level.Enemies[i];
        const std::string at = At("Enemies", i);
        c.OneOf(at + ".Kind", e.Kind, {"Standing", "Patrolling", "Shooting"});
        c.OnLane(at + ".X", e.X);
        onRun(at + ".Z", e.Z);
        c.AtLeast(at + ".Health", e.Health, 1);
        c.NotNegative(at + ".Damage", e.Damage);
        // Extra width for a patrolling enemy, which moves to both sides of its x. A range of 1.5
        // adds 3 to the footprint, so nothing may stand in its path. Other kinds keep 0.
        float sweep = 0.0f;
        if (c.Ok() && e.Kind == "Patrolling") {
            c.Positive(at + ".PatrolRange", e.PatrolRange);
            c.Positive(at + ".PatrolDuration", e.PatrolDuration);
            // Tests the outermost point on the side nearer the lane's edge: x -2 with a range of
            // 1.5 reaches 3.5 and fails for a half width of 3.
            if (c.Ok() && std::fabs(e.X) + e.PatrolRange > rules.LaneHalfWidth)
                c.Fail(at + ".PatrolRange", "takes the enemy off the lane");
            sweep = 2.0f * e.PatrolRange;
        }
        if (c.Ok() && e.Kind == "Shooting") {
            c.Positive(at + ".ShootingRange", e.ShootingRange);
            c.Positive(at + ".Cooldown", e.Cooldown);
        }
        c.Place({at, e.X, e.Z, rules.EnemySize + sweep, rules.EnemySize});
    }

    for (std::size_t i = 0; i < level.Hazards.size(); ++i) {
        const HazardTemplate& h = level.Hazards[i];
        const std::string at = At("Hazards", i);
        c.OnLane(at + ".X", h.X);
        onRun(at + ".Z", h.Z);
        c.NotNegative(at + ".Damage", h.Damage);
        c.Place({at, h.X, h.Z, rules.EnemySize, rules.EnemySize});
    }

    const float lastSectionGate = level.SectionGates.empty() ? runEnd : level.SectionGates.back().Z;
    // Does nothing in a level without section gates. Otherwise an animal at or beyond the last
    // gate is refused, because no gate would follow to receive its weight.
    auto beforeLastGate = [&](const std::string& field, float z) {
        if (c.Ok() && !level.SectionGates.empty() && z >= lastSectionGate)
            c.Fail(field, "must lie before the last section gate (z " + Checker::Text(lastSectionGate) +
                              "): its collectables would reach no gate");
    };
    for (std::size_t i = 0; i < level.Animals.size(); ++i) {
        const AnimalTemplate& a = level.Animals[i];
        const std::string at = At("Animals", i);
        CheckAnimal(c, at, a, rules, true);
        onRun(at + ".Z", a.Z);
        beforeLastGate(at + ".Z", a.Z);
        c.Place({at, a.X, a.Z, rules.AnimalWidth, rules.AnimalDepth});
    }
    for (std::size_t i = 0; i < level.Bushes.size(); ++i) {
        const BushTemplate& b = level.Bushes[i];
        const std::string at = At("Bushes", i);
        c.OnLane(at + ".X", b.X);
        onRun(at + ".Z", b.Z);
        c.AtLeast(at + ".Health", b.Health, 1);
        // The rule about the last section gate applies only to bushes that hide an animal; an
        // empty bush may stand behind that gate.
        if (b.HiddenAnimal) {
            CheckAnimal(c, at + ".HiddenAnimal", *b.HiddenAnimal, rules, false);
            if (c.Ok() && (b.X < b.HiddenAnimal->LeftBorderX || b.X > b.HiddenAnimal->RightBorderX))
                c.Fail(at + ".HiddenAnimal.LeftBorderX", "the animal's lane must hold the bush's 'X'");
            beforeLastGate(at + ".Z", b.Z);
        }
        c.Place({at, b.X, b.Z, rules.BushSize, rules.BushSize});
    }
    for (std::size_t i = 0; i < level.Coins.size(); ++i) {
        const CoinTemplate& k = level.Coins[i];
        const std::string at = At("Coins", i);
        c.OnLane(at + ".X", k.X);
        onRun(at + ".Z", k.Z);
        c.Place({at, k.X, k.Z, rules.CoinSize, rules.CoinSize});
    }
    for (std::size_t i = 0; i < level.SpeedBelts.size(); ++i) {
        const SpeedBeltTemplate& s = level.SpeedBelts[i];
        const std::string at = At("SpeedBelts", i);
        c.OnLane(at + ".X", s.X);
        onRun(at + ".Z", s.Z);
        c.Positive(at + ".Width", s.Width);
        c.Positive(at + ".Length", s.Length);
        c.Finite(at + ".SpeedToAdd", s.SpeedToAdd);
        // Measures the belt's outer edge, not its centre: x 1 with a width of 3 reaches 2.5.
        if (c.Ok() && std::fabs(s.X) + s.Width * 0.5f > rules.LaneHalfWidth)
            c.Fail(at + ".Width", "takes the belt off the lane");
        // Z is the belt's near edge, so its far end must also lie before the trigger. With Z 20
        // and a length of 6 the end is at 26, and the footprint's centre is at 23.
        onRun(at + ".Length", s.Z + s.Length);
        c.Place({at, s.X, s.Z + s.Length * 0.5f, s.Width, s.Length});
    }
    // The section's animals bring their weight to its gate: the budget is what they weigh in all.
    for (std::size_t i = 0; c.Ok() && i < level.SectionGates.size(); ++i) {
        // A section runs from the previous gate, or from the runner's start for the first one, to
        // its own gate. With gates at 50 and 90, an animal at 30 counts for the first and one at
        // 70 for the second. Both limits are exclusive, so no animal is counted twice.
        const float from = i == 0 ? runStart : level.SectionGates[i - 1].Z;
        const float to = level.SectionGates[i].Z;
        float weight = 0.0f;
        for (const AnimalTemplate& a : level.Animals)
            if (a.Z > from && a.Z < to) weight += a.Weight;
        // Hidden animals count with their own weight at the bush's z, since they have no checked
        // position of their own.
        for (const BushTemplate& b : level.Bushes)
            if (b.HiddenAnimal && b.Z > from && b.Z < to) weight += b.HiddenAnimal->Weight;
        const float budget = level.SectionGates[i].CollectableBudget;
        // The tolerance is 1 or one percent of the budget, whichever is larger: 1 for a budget of
        // 50, and 3 for a budget of 300, where 302 passes and 304 fails.
        if (std::fabs(weight - budget) > std::max(1.0f, 0.01f * budget))
            c.Fail(At("SectionGates", i) + ".CollectableBudget",
                   "is " + Checker::Text(budget) + ", but the animals of its section weigh " + Checker::Text(weight));
    }
    return c.Ok();
}

bool ReadLevelTemplate(std::string_view text, const LevelRules& rules, LevelTemplate& level, std::string& error)
{
    engine::JsonDocument document;
    if (engine::JsonResult parsed = document.Parse(text, engine::JsonLimits::DataFile()); !parsed) {
        error = parsed.Error();
        return false;
    }
    // Work goes into a local copy so that the caller's level stays untouched until everything has
    // passed.
    LevelTemplate loaded;
    {
        // A check-only read comes first, so type errors are reported before field names are
        // compared; FieldPresence relies on the kinds matching.
        engine::JsonReader check(engine::JsonReader::Mode::Check);
        if (!engine::JsonUtility::Read(check, document.Root(), loaded)) {
            error = check.Error();
            return false;
        }
    }
    // The name comparison looks fields up in the root, so a list or a bare value at the top is
    // turned away before it.
    if (document.Root().Type() != engine::JsonType::Object) {
        error = "top level: expected an object";
        return false;
    }
    FieldPresence presence(error);
    if (!presence.Check(document.Root(), loaded, "")) return false;
    // Reads the same document again, this time storing the values. The rules below need them, so
    // this must come before ValidateLevelTemplate.
    engine::JsonReader apply(engine::JsonReader::Mode::Apply);
    if (!engine::JsonUtility::Read(apply, document.Root(), loaded)) {
        error = apply.Error();
        return false;
    }
    if (!ValidateLevelTemplate(loaded, rules, error)) return false;
    level = std::move(loaded);
    return true;
}

// Adds the file access around ReadLevelTemplate. Text beyond the size limit given here is a read
// error, which is passed on unchanged.
bool LoadLevelTemplate(const std::filesystem::path& file, const LevelRules& rules, LevelTemplate& level,
                       std::string& error)
{
    std::string text;
    if (engine::JsonResult read = engine::JsonUtility::ReadTextFile(file, text, engine::JsonLimits::MaxDataFileBytes);
        !read) {
        error = read.Error();
        return false;
    }
    // Kept apart from error so that the file's path can be put in front, giving a message that
    // names the file, then the field and the reason.
    std::string reason;
    if (!ReadLevelTemplate(text, rules, level, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    return true;
}

} // namespace Talvex::Content
