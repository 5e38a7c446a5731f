/*
 * Maps action names in script lines to the game calls that carry them out. Register hands the
 * script two callbacks that share the Actions table: Validate answers with an error text, or an
 * empty string for an acceptable line, and the run callback looks the name up again, logs it and
 * calls the entry. The run functions read their arguments on the strength of that earlier check.
 * SetOption and RunOption are checked against a temporary DebugOptions but act on
 * DebugOptions::Current().
 */
#include "game/debug/DebugActions.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScriptedInput.h"
#include "game/autoplay/ButtonTap.h"
#include "game/debug/DebugOptions.h"
#include "game/flow/InLevelController.h"
#include "game/flow/LevelController.h"
#include "game/merge/DragNode.h"
#include "game/persistence/PlayerData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace Talvex::Debug {

namespace {

// One table entry. Its arg selects the check that Validate applies to the line's "arg". The
// validate function is called for Custom alone, so each Custom entry must supply one: calling an
// empty std::function throws std::bad_function_call.
struct Action
{
    enum class Arg
    {
        None,
        Bool,
        Int,
        String,
        Custom
    } arg;
    std::function<void(const engine::JsonNode& argument)> run;
    std::function<std::string(const engine::JsonNode& argument)> validate = {};
};

// Set by Register and read when ResetPreferences runs. A later Register replaces it, and the store
// must outlive its last use here.
engine::PreferenceStore* s_store = nullptr;

// The value a script gives for a property of that kind; none when it does not fit (a float property takes any
// finite number, an int property a whole number in range, a bool property true or false).
std::optional<DebugValue> ValueFor(DebugOptionKind kind, const engine::JsonNode& value)
{
    // SetOption without a "value" ends here, so a missing value is refused for each kind of
    // property.
    if (!value) return std::nullopt;
    switch (kind) {
    case DebugOptionKind::Bool:
        if (value.Type() == engine::JsonType::Bool) return DebugValue(value.AsBool());
        return std::nullopt;
    case DebugOptionKind::Int: {
        std::int64_t v = 0;
        // The range test comes before the cast, so 3000000000 is refused instead of being squeezed
        // into an int.
        if (value.ToInt64(v) && v >= INT32_MIN && v <= INT32_MAX) return DebugValue(int(v));
        return std::nullopt;
    }
    case DebugOptionKind::Float:
        if (value.Type() != engine::JsonType::Number) return std::nullopt;
        // Finiteness is tested after narrowing: 1e39 is a finite double but lies beyond a float's
        // maximum of about 3.4e38, so it becomes infinity and is refused.
        if (const float f = float(value.AsDouble()); std::isfinite(f)) return DebugValue(f);
        return std::nullopt;
    case DebugOptionKind::Action:
        break;
    }
    return std::nullopt;
}

// Checked against a catalogue of the options (the same table every game makes), as scripts load before the game.
std::string ValidateSetOption(const engine::JsonNode& a)
{
    if (!a || a.Type() != engine::JsonType::Object) return "\"arg\" of SetOption must be {\"name\": …, \"value\": …}";
    const engine::JsonNode name = a.Find("name");
    if (!name || name.Type() != engine::JsonType::String) return "\"arg\" of SetOption needs a \"name\" string";
    // Constructing the catalogue stores the option callbacks without calling them, so the check
    // needs no running level.
    const DebugOptions catalogue;
    const DebugOption* option = catalogue.Find(name.AsString());
    // An action's name counts as unknown here because an action has no setter; RunOption is the
    // way to reach it.
    if (!option || option->kind == DebugOptionKind::Action)
        return "SetOption: no debug property " + engine::JsonWriter::QuoteForMessage(name.AsString());
    if (!ValueFor(option->kind, a.Find("value")))
        return "SetOption: \"value\" does not fit " + option->name + " (" +
               (option->kind == DebugOptionKind::Bool  ? "true or false"
                : option->kind == DebugOptionKind::Int ? "an integer"
                                                       : "a number") +
               ")";
    return {};
}

std::string ValidateRunOption(const engine::JsonNode& a)
{
    if (!a || a.Type() != engine::JsonType::String) return "\"arg\" of RunOption must be an action's name";
    const DebugOptions catalogue;
    const DebugOption* option = catalogue.Find(a.AsString());
    if (!option || option->kind != DebugOptionKind::Action)
        return "RunOption: no debug action " + engine::JsonWriter::QuoteForMessage(a.AsString());
    return {};
}

// Built on first use, then shared by validation and running. A new action needs just an entry
// here, as both sides look names up in this table.
const std::map<std::string, Action, std::less<>>& Actions()
{
    static const std::map<std::string, Action, std::less<>> actions = {
        {"EndGame",
         {Action::Arg::Bool,
          [](const engine::JsonNode& a) {
              if (auto* run = Game::InLevelController::instance()) run->EndGame(a.AsBool());
          }}},
        {"ChangeLevelTo",
         {Action::Arg::Int,
          [](const engine::JsonNode& a) {
              // Validate accepts whole numbers of up to 64 bits, so the clamp below keeps a large
              // one from wrapping in the cast: 3000000000 becomes 2147483647.
              std::int64_t level = 1;
              a.ToInt64(level);
              if (auto* levels = Game::LevelController::instance())
                  levels->ChangeLevelTo(int(std::clamp<std::int64_t>(level, INT32_MIN, INT32_MAX)));
          }}},
        {"AddCoin",
         {Action::Arg::Int,
          [](const engine::JsonNode& a) {
              std::int64_t amount = 0;
              a.ToInt64(amount);
              Persistence::PlayerData::Instance().EarnCurrency(
                  int(std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX)));
          }}},
        {"ResetPreferences",
         {Action::Arg::None,
          [](const engine::JsonNode&) {
              // Register may have been given a null store; the action then does nothing.
              if (!s_store) return;
              s_store->DeleteAll();
              s_store->Flush();
          }}},
        {"ClickButton",
         {Action::Arg::String,
          [](const engine::JsonNode& a) { DebugActions::ClickButton(std::string(a.AsString())); }}},
        {"DragNode",
         {Action::Arg::Custom, [](const engine::JsonNode& a) { Merge::RunDragNode(a); },
          [](const engine::JsonNode& a) {
              // An empty reason means the argument is good and must stay empty, since the prefix
              // alone would turn it into an error.
              const std::string why = Merge::ValidateDragNodeArg(a);
              return why.empty() ? why : "\"arg\" of DragNode: " + why;
          }}},
        {"SetOption",
         {Action::Arg::Custom,
          [](const engine::JsonNode& a) {
              DebugOptions& options = DebugOptions::Current();
              const std::string_view name = a.Find("name").AsString();
              // Name and value are resolved again, this time against the live options, and a
              // mismatch leaves them unchanged.
              if (const DebugOption* option = options.Find(name))
                  if (auto value = ValueFor(option->kind, a.Find("value"))) options.SetValue(name, *value);
          },
          ValidateSetOption}},
        {"RunOption",
         {Action::Arg::Custom, [](const engine::JsonNode& a) { DebugOptions::Current().Run(a.AsString()); },
          ValidateRunOption}},
        {"OpenLeaderboard",
         {Action::Arg::None, [](const engine::JsonNode&) { DebugOptions::Current().OpenLeaderboard(); }}},
        {"OpenMergeTable",
         {Action::Arg::None, [](const engine::JsonNode&) { DebugOptions::Current().OpenMergeTable(); }}},
    };
    return actions;
}

std::string Validate(const engine::JsonNode& line)
{
    const engine::JsonNode action = line.Find("action");
    if (!action || action.Type() != engine::JsonType::String) return "\"action\" must be a string";
    const auto& actions = Actions();
    auto it = actions.find(action.AsString());
    if (it == actions.end()) return "unknown debug action " + engine::JsonWriter::QuoteForMessage(action.AsString());
    const engine::JsonNode arg = line.Find("arg");
    switch (it->second.arg) {
    // An "arg" given to an action that takes none is ignored.
    case Action::Arg::None:
        return {};
    // A missing argument tests false, so it gets the same message as one of the wrong type.
    case Action::Arg::Bool:
        return arg && arg.Type() == engine::JsonType::Bool ? std::string()
                                                           : "\"arg\" of " + it->first + " must be true or false";
    case Action::Arg::Int: {
        std::int64_t v;
        return arg && arg.ToInt64(v) ? std::string() : "\"arg\" of " + it->first + " must be an integer";
    }
    case Action::Arg::String:
        return arg && arg.Type() == engine::JsonType::String ? std::string()
                                                             : "\"arg\" of " + it->first + " must be a string";
    case Action::Arg::Custom:
        return it->second.validate(arg);
    }
    return {};
}

} // namespace

void DebugActions::Register(engine::ScriptedInput& script, engine::PreferenceStore* store)
{
    s_store = store;
    script.RegisterKind("debug", Validate, [](const engine::JsonNode& line) {
        const std::string name(line.Find("action").AsString());
        auto it = Actions().find(name);
        if (it == Actions().end()) return; // checked at load
        // Written before the action runs, so events the action causes come after it in the log.
        engine::EventLog::Write("debug_action", {{"action", name}});
        it->second.run(line.Find("arg"));
    });
}

bool DebugActions::ClickButton(const std::string& name)
{
    switch (Autoplay::TapButton(name)) {
    case Autoplay::ButtonState::Tappable:
        return true;
    case Autoplay::ButtonState::NotInteractable:
        engine::Log::Info("DebugActions: ClickButton \"" + name + "\" did nothing: the button is not interactable");
        return false;
    case Autoplay::ButtonState::Missing:
        break;
    }
    // Reached through Missing, which leaves the switch without returning.
    engine::Log::Info("DebugActions: ClickButton \"" + name + "\" did nothing: no visible button of that name");
    return false;
}

} // namespace Talvex::Debug
