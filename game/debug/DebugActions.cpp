#include "game/debug/DebugActions.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScriptedInput.h"
#include "game/autoplay/ButtonTap.h"
#include "game/flow/InLevelController.h"
#include "game/flow/LevelController.h"
#include "game/leaderboard/LeaderboardPopup.h"
#include "game/merge/DragNode.h"
#include "game/persistence/PlayerData.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

namespace Talvex::Debug {

namespace {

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

engine::PreferenceStore* s_store = nullptr;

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
              const std::string why = Merge::ValidateDragNodeArg(a);
              return why.empty() ? why : "\"arg\" of DragNode: " + why;
          }}},
        // The leaderboard: nothing in the release levels opens it, so testers and scripts open it here.
        {"OpenLeaderboard",
         {Action::Arg::None,
          [](const engine::JsonNode&) {
              if (!Leaderboard::LeaderboardPopup::Show())
                  engine::Log::Info("DebugActions: OpenLeaderboard did nothing: the scene has no popup manager");
          }}},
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
    case Action::Arg::None:
        return {};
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
    engine::Log::Info("DebugActions: ClickButton \"" + name + "\" did nothing: no visible button of that name");
    return false;
}

} // namespace Talvex::Debug
