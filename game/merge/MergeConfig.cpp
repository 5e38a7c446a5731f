/*
 * Reads the merge scene's JSON into a local config, runs it through a chain of checks and hands it
 * to the caller only when the last one passes. LoadMergeConfig does the reading and calls
 * ValidateMergeConfig, which also serves data that is already in memory. The checks go through a
 * Checker that ties the config, its source name and the caller's error text together, and the
 * first failure ends the run. Their order matters: list sizes come before the loops over them,
 * templates before the names that refer to them, and the bullet list before the levels counted
 * from it.
 */
#include "game/merge/MergeConfig.h"

#include "engine/core/Math.h"
#include "engine/json/FieldCheck.h"
#include "engine/json/JsonUtility.h"
#include "engine/json/JsonWriter.h"
#include "engine/physics/LayerMask.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace Talvex::Merge {

namespace {

// Both signs are covered, as the checks compare absolute values, and the limit itself still
// passes. The messages spell the number out, so they have to change with it.
constexpr float MaxCoordinate = 10'000.0f;
// Also caps the panel's element list, not just the templates.
constexpr std::size_t MaxTemplates = 1'000;
// Levels are the bullets' positions in the list; a board stays a board of a few dozen nodes (and its save record
// small).
constexpr std::size_t MaxBulletLevels = 1'000;
// Applies to the assembly and the extra slots separately, so a board can reach 64 + 64 = 128
// nodes.
constexpr std::size_t MaxSlotsPerList = 64;

// The merge scene's own rules (places, templates, layers, keyed tables) on top of the shared field checks; each
// returns false on its failure so the validation stops there.
class Checker : public engine::FieldCheck
{
public:
    // Keeps a reference to the config and copies nothing, so the checker must not outlive it.
    Checker(const MergeConfig& config, const std::string& source, std::string& error)
        : engine::FieldCheck(error, source), _config(config)
    {}
    // Every place and size of the merge scene lies within MaxCoordinate of the origin.
    bool Finite(const Float3& v, const std::string& field)
    {
        // Written as "inside the range" so that NaN fails too: a comparison with NaN is false.
        // Infinity fails as larger than the limit.
        auto inRange = [](float f) { return std::fabs(f) <= MaxCoordinate; };
        if (inRange(v.x) && inRange(v.y) && inRange(v.z)) return true;
        return Fail(field, "must hold numbers from -10000 to 10000");
    }
    // The limit is inclusive: 64 slots pass and 65 fail.
    bool AtMost(std::size_t count, std::size_t limit, const std::string& field)
    {
        if (count <= limit) return true;
        return Fail(field, "holds " + std::to_string(count) + " entries, more than " + std::to_string(limit));
    }
    // The range is tested first, so a NaN or oversized component gets the range message and only a
    // zero or negative one gets this method's own.
    bool Positive(const Float3& v, const std::string& field)
    {
        if (!Finite(v, field)) return false;
        if (v.x > 0.0f && v.y > 0.0f && v.z > 0.0f) return true;
        return Fail(field, "every component must be more than 0");
    }
    // Looks the name up in the config's own templates. An empty name passes only where the caller
    // marks the field as optional; a name that is given must be defined even there.
    bool Known(const std::string& name, const std::string& field, bool mayBeEmpty = false)
    {
        if (name.empty() && mayBeEmpty) return true;
        if (name.empty()) return Fail(field, "must name a template");
        if (_config.FindTemplate(name)) return true;
        return Fail(field, "names the template " + engine::JsonWriter::QuoteForMessage(name) +
                               ", which 'templates' does not define");
    }
    // Layers become bits of a mask, so a number outside the range would have no bit.
    bool Layer(std::int32_t layer, const std::string& field)
    {
        if (layer >= 0 && layer < engine::LayerMask::kLayerCount) return true;
        return Fail(field, "must be a layer from 0 to 31");
    }
    // Keys 0..count-1, each present once.
    template <class Dictionary> bool Contiguous(const Dictionary& table, const std::string& field)
    {
        // An empty table is refused here, as the loop below would find nothing missing in it.
        if (table.Count() == 0) return Fail(field, "needs at least one entry");
        // Counting is enough to rule out stray keys: when a table of n different keys holds all of
        // 0..n-1, there is no room for another. Keys 0, 1 and 3 give a count of 3, so the loop
        // asks for 0, 1 and 2 and reports that 2 is missing.
        for (std::int32_t key = 0; key < std::int32_t(table.Count()); ++key)
            if (!table.ContainsKey(key))
                return Fail(field, "keys must run from 0 to " + std::to_string(table.Count() - 1) + "; " +
                                       std::to_string(key) + " is missing");
        return true;
    }

private:
    const MergeConfig& _config;
};

} // namespace

// Linear search by exact name; null when nothing matches. The pointer leads into the templates
// vector, so it is good only until that vector changes or the config goes away.
const MergeTemplateConfig* MergeConfig::FindTemplate(const std::string& name) const
{
    for (const MergeTemplateConfig& t : templates)
        if (t.name == name) return &t;
    return nullptr;
}

bool ValidateMergeConfig(const MergeConfig& config, const std::string& source, std::string& error)
{
    Checker check(config, source, error);

    if (config.placeableItemTemplate.empty()) return check.Fail("placeableItemTemplate", "must not be empty");
    // Done before any loop, because the slot check below compares each node with all earlier ones:
    // 128 nodes mean at most 8128 distances.
    if (!check.AtMost(config.templates.size(), MaxTemplates, "templates") ||
        !check.AtMost(config.bullets.size(), MaxBulletLevels, "bullets") ||
        !check.AtMost(config.board.assemblySlots.size(), MaxSlotsPerList, "board.assemblySlots") ||
        !check.AtMost(config.board.extraSlots.size(), MaxSlotsPerList, "board.extraSlots") ||
        !check.AtMost(config.panel.elements.size(), MaxTemplates, "panel.elements"))
        return false;
    std::set<std::string> names;
    for (std::size_t i = 0; i < config.templates.size(); ++i) {
        const MergeTemplateConfig& t = config.templates[i];
        const std::string field = "templates[" + std::to_string(i) + "]";
        if (t.name.empty()) return check.Fail(field + ".name", "must not be empty");
        // The item template's name is reserved. Since it can't appear in the list, Known also
        // refuses it wherever a bullet, weapon, icon or look is named.
        if (t.name == config.placeableItemTemplate)
            return check.Fail(field + ".name",
                              engine::JsonWriter::QuoteForMessage(t.name) + " is the item template's name");
        // The insert reports false when the name is already in the set. FindTemplate returns the
        // first match, so a second template of the same name could never be reached.
        if (!names.insert(t.name).second) return check.Fail(field + ".name", "'" + t.name + "' is defined twice");
    }

    // Without a bullet the highest level would be 0, and no default item level could satisfy the
    // check further down.
    if (config.bullets.empty()) return check.Fail("bullets", "needs at least one bullet level");
    for (std::size_t i = 0; i < config.bullets.size(); ++i)
        if (!check.Known(config.bullets[i], "bullets[" + std::to_string(i) + "]")) return false;
    // Position 0 is level 1, so three bullets give levels 1 to 3 and maxLevel 3. The size limit
    // above keeps the cast within range.
    const std::int32_t maxLevel = std::int32_t(config.bullets.size());

    // The keys are held against the table's own count, not against maxLevel, so the weapon tables
    // may be longer or shorter than the bullet list.
    if (!check.Contiguous(config.weaponPropertiesByLevel, "weaponPropertiesByLevel")) return false;
    for (const auto& [key, properties] : config.weaponPropertiesByLevel) {
        const std::string field = "weaponPropertiesByLevel[" + std::to_string(key) + "]";
        if (!check.Known(properties.weaponTemplate, field + ".weaponTemplate")) return false;
        if (!check.Known(properties.weaponIcon, field + ".weaponIcon")) return false;
    }
    if (!check.Contiguous(config.weaponPropertiesByLevelForPodium, "weaponPropertiesByLevelForPodium")) return false;
    for (const auto& [key, name] : config.weaponPropertiesByLevelForPodium)
        if (!check.Known(name, "weaponPropertiesByLevelForPodium[" + std::to_string(key) + "]")) return false;
    // Two passes pin the icon table down exactly: this one finds gaps, the next one finds extra
    // keys. With three bullets the keys must be 0, 1, 2 and 3; a key of 4 or -1 passes here and is
    // refused below. Level 0 needs an icon although no bullet model belongs to it.
    for (std::int32_t level = 0; level <= maxLevel; ++level)
        if (!config.bulletIconByLevel.ContainsKey(level))
            return check.Fail("bulletIconByLevel", "needs an icon for every level from 0 to " +
                                                       std::to_string(maxLevel) + "; " + std::to_string(level) +
                                                       " is missing");
    for (const auto& [key, name] : config.bulletIconByLevel) {
        const std::string field = "bulletIconByLevel[" + std::to_string(key) + "]";
        if (key < 0 || key > maxLevel)
            return check.Fail(field, "is not a bullet level from 0 to " + std::to_string(maxLevel));
        if (!check.Known(name, field)) return false;
    }

    const MergeBoardConfig& board = config.board;
    if (board.assemblySlots.empty()) return check.Fail("board.assemblySlots", "needs at least one slot");
    if (board.extraSlots.empty()) return check.Fail("board.extraSlots", "needs at least one slot");
    // Shared by both calls of the lambda, so an extra slot is compared with the assembly slots as
    // well as with its own list.
    std::vector<engine::Vector3> nodes;
    auto positions = [&](const std::vector<Float3>& list, const std::string& field) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = field + "[" + std::to_string(i) + "]";
            if (!check.Finite(list[i], at)) return false;
            // Positions closer than 0.001 count as the same node, so x = 1.0 and x = 1.0005 with
            // equal y and z clash. The range check has to come first: a NaN distance would compare
            // false and let the slot through.
            for (const engine::Vector3& other : nodes)
                if (engine::Vector3::Distance(other, list[i].ToVector()) < 1e-3f)
                    return check.Fail(at, "lies on another node");
            nodes.push_back(list[i].ToVector());
        }
        return true;
    };
    // The assembly slots go first, so a clash between the two lists is reported at the extra slot.
    if (!positions(board.assemblySlots, "board.assemblySlots") || !positions(board.extraSlots, "board.extraSlots"))
        return false;
    if (!check.Finite(board.position, "board.position") || !check.Positive(board.nodeSize, "board.nodeSize") ||
        !check.Finite(board.itemOffset, "board.itemOffset") || !check.Finite(board.lockOffset, "board.lockOffset") ||
        !check.Finite(board.fakePlaneCenter, "board.fakePlaneCenter") ||
        !check.Positive(board.fakePlaneSize, "board.fakePlaneSize") ||
        !check.Finite(board.damageNumberPosition, "board.damageNumberPosition") ||
        !check.Finite(board.dragOffset, "board.dragOffset"))
        return false;
    if (!check.Layer(board.gridLayer, "board.gridLayer") || !check.Layer(board.assemblyLayer, "board.assemblyLayer") ||
        !check.Layer(board.fakePlaneLayer, "board.fakePlaneLayer"))
        return false;
    if (board.gridLayer == board.assemblyLayer)
        return check.Fail("board.assemblyLayer", "must differ from board.gridLayer (drops tell them apart)");
    // Node casts select by layer; a plane on a node layer could be hit in place of a node.
    if (board.fakePlaneLayer == board.gridLayer || board.fakePlaneLayer == board.assemblyLayer)
        return check.Fail("board.fakePlaneLayer", "must differ from the node layers");
    // Level 0 is refused here even though the icon table has an entry for it.
    if (board.defaultItemLevel < 1 || board.defaultItemLevel > maxLevel)
        return check.Fail("board.defaultItemLevel", "must be a bullet level from 1 to " + std::to_string(maxLevel));
    // The three looks are optional: an empty name passes, a wrong one does not.
    if (!check.Known(board.extraNodeLook, "board.extraNodeLook", true) ||
        !check.Known(board.assemblyNodeLook, "board.assemblyNodeLook", true) ||
        !check.Known(board.lockViewTemplate, "board.lockViewTemplate", true))
        return false;

    const MergeCameraConfig& camera = config.camera;
    if (!check.Finite(camera.position, "camera.position") || !check.Finite(camera.lookAt, "camera.lookAt"))
        return false;
    // The view direction is the difference of the two points and has none when they coincide.
    if (engine::Vector3::Distance(camera.position.ToVector(), camera.lookAt.ToVector()) < 1e-3f)
        return check.Fail("camera.lookAt", "must differ from camera.position");
    // Negated so that NaN fails as well; both ends are excluded.
    if (!(camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f))
        return check.Fail("camera.fieldOfView", "must be between 0 and 180 degrees");

    const MergePanelConfig& panel = config.panel;
    std::set<std::string> elements;
    // The names are not looked up with Known, because the list may also hold "AddBullet" and
    // "Slot", which stand for upgrade elements and not for templates.
    for (std::size_t i = 0; i < panel.elements.size(); ++i) {
        const std::string field = "panel.elements[" + std::to_string(i) + "]";
        if (panel.elements[i].empty()) return check.Fail(field, "must name a template");
        if (!elements.insert(panel.elements[i]).second) return check.Fail(field, "is listed twice");
    }
    if (panel.floatingTextSize < 1 || panel.floatingTextSize > 1000)
        return check.Fail("panel.floatingTextSize", "must be from 1 to 1000");
    // Only receives the parsed value; the config keeps the colour as text.
    engine::Color color;
    if (!engine::Color::FromHex(panel.floatingTextColor.c_str(), color))
        return check.Fail("panel.floatingTextColor", "must be RRGGBB or RRGGBBAA");
    // A negative rise is accepted; NaN is not, thanks to the negated comparison.
    if (!(std::fabs(panel.floatingTextRise) <= MaxCoordinate))
        return check.Fail("panel.floatingTextRise", "must be a number from -10000 to 10000");
    if (!(panel.floatingTextDuration > 0.0f && panel.floatingTextDuration <= 60.0f))
        return check.Fail("panel.floatingTextDuration", "must be more than 0 and at most 60 seconds");
    return true;
}

bool LoadMergeConfig(const std::filesystem::path& file, MergeConfig& config, std::string& error)
{
    MergeConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    // Nothing to copy on this path: the checker has already written its message into error.
    if (!ValidateMergeConfig(loaded, file.string(), error)) return false;
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Merge
