/*
 * Builds the list of debug options and carries out reads, writes and runs on them. The constructor
 * fills _options with entries that tie a name and category to callbacks; SetValue and Run find an
 * entry by name, check its kind and then call it. Movement values go to the scene's
 * MovementDebugController as well as into fields here, while the level, coin and environment
 * values wait in members until a matching action uses them. Actions that find no controller, store
 * or popup manager do nothing.
 */
#include "game/debug/DebugOptions.h"

#include "engine/core/EngineLocal.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/debug/EnvironmentDebugger.h"
#include "game/flow/LevelController.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/Nav.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/PopupManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/runner/MovementDebugController.h"
#include "game/utilities/Singleton.h"

#include <algorithm>

namespace Talvex::Debug {

namespace {

// The live tuning when the scene has one; the options never make one.
Runner::MovementDebugController* LiveTuning()
{
    // Looked up afresh on each call, so no pointer is kept to a controller that may disappear with
    // its scene.
    return ZephonUtils::SceneInstance<Runner::MovementDebugController>::Find();
}

// Lets a float property take an int, so 3 becomes 3.0f. A bool would give 0, but Fits turns it
// away before a setter sees it.
float AsFloat(DebugValue v)
{
    if (const float* f = std::get_if<float>(&v)) return *f;
    if (const int* i = std::get_if<int>(&v)) return float(*i);
    return 0.0f;
}

// Guards the setters: the Int and Bool ones call std::get, which throws std::bad_variant_access
// when the value holds another type. Float accepts an int as well because AsFloat converts it.
bool Fits(DebugOptionKind kind, const DebugValue& v)
{
    switch (kind) {
    case DebugOptionKind::Float:
        return !std::holds_alternative<bool>(v);
    case DebugOptionKind::Int:
        return std::holds_alternative<int>(v);
    case DebugOptionKind::Bool:
        return std::holds_alternative<bool>(v);
    case DebugOptionKind::Action:
        return false;
    }
    return false;
}

} // namespace

DebugOptions& DebugOptions::Current()
{
    return engine::EngineLocal<DebugOptions>::Get();
}

// The order of these calls is the order of the options and of their categories. Many callbacks
// capture this, so they stay tied to this very object and must not be called after it is gone.
DebugOptions::DebugOptions()
{
    using K = DebugOptionKind;
    AddProperty(
        "HorizontalMoveSpeed", "Movement", K::Float, 1.0f, [this] { return DebugValue(GetHorizontalMoveSpeed()); },
        [this](DebugValue v) { SetHorizontalMoveSpeed(AsFloat(v)); });
    AddProperty(
        "HorizontalSmoothingTime", "Movement", K::Float, 0.01f,
        [this] { return DebugValue(GetHorizontalSmoothingTime()); },
        [this](DebugValue v) { SetHorizontalSmoothingTime(AsFloat(v)); });
    AddProperty(
        "MaxSwerveAmount", "Movement", K::Float, 0.1f, [this] { return DebugValue(GetMaxSwerveAmount()); },
        [this](DebugValue v) { SetMaxSwerveAmount(AsFloat(v)); });
    // Setting the number loads nothing; LoadLevel reads it when run.
    AddProperty(
        "TargetLevelNo", "Level", K::Int, 1.0f, [this] { return DebugValue(TargetLevelNo); },
        [this](DebugValue v) { TargetLevelNo = std::get<int>(v); });
    AddAction("LoadLevel", "Level", [this] { LoadLevel(); });
    AddProperty(
        "coinAmount", "Coin", K::Int, 10.0f, [this] { return DebugValue(coinAmount); },
        [this](DebugValue v) { coinAmount = std::get<int>(v); });
    AddAction("AddCoin", "Coin", [this] { AddCoin(); });
    AddAction("ResetPreferences", "Utilities", [this] { ResetPreferences(); });
    // The wanted state for the Toggle actions below, which pass it on as it is. Setting it changes
    // no scenery by itself.
    AddProperty(
        "IsTargetEnvironmentActive", "Environment", K::Bool, 0.0f,
        [this] { return DebugValue(IsTargetEnvironmentActive); },
        [this](DebugValue v) { IsTargetEnvironmentActive = std::get<bool>(v); });
    AddAction("ToggleEnvironment", "Environment", [this] { ToggleEnvironment(); });
    // These callbacks use no option state, and they look the debugger up when run because it may
    // not exist when the options are built.
    AddAction("ActivateOnlyTrees", "Environment", [] {
        if (auto* scenery = EnvironmentDebugger::instance()) scenery->ActivateOnlyTrees();
    });
    AddAction("ActivateOnlyPlants", "Environment", [] {
        if (auto* scenery = EnvironmentDebugger::instance()) scenery->ActivateOnlyPlants();
    });
    AddAction("ActivateOnlyRightTreesAndTrees", "Environment", [] {
        if (auto* scenery = EnvironmentDebugger::instance()) scenery->ActivateOnlyRightTreesAndTrees();
    });
    AddAction("ActivateAll", "Environment", [] {
        if (auto* scenery = EnvironmentDebugger::instance()) scenery->ActivateAll();
    });
    AddAction("ToggleEndGameTrees", "Environment", [this] { ToggleEndGameTrees(); });
    AddAction("ToggleFur4", "Environment", [this] { ToggleFur4(); });
    AddAction("ToggleSuprace2", "Environment", [this] { ToggleSuprace2(); });
    AddAction("OpenLeaderboard", "Screens", [this] { OpenLeaderboard(); });
    AddAction("OpenMergeTable", "Screens", [this] { OpenMergeTable(); });
}

void DebugOptions::AddProperty(std::string name, std::string category, DebugOptionKind kind, float step,
                               std::function<DebugValue()> get, std::function<void(DebugValue)> set)
{
    _options.push_back({std::move(name), std::move(category), kind, step, std::move(get), std::move(set), {}});
}

void DebugOptions::AddAction(std::string name, std::string category, std::function<void()> run)
{
    // An action leaves get and set empty, so callers must check the kind before using either; a
    // property leaves run empty in the same way.
    _options.push_back({std::move(name), std::move(category), DebugOptionKind::Action, 0.0f, {}, {}, std::move(run)});
}

// Lists each category once, at its first appearance. The constructor's entries give Movement,
// Level, Coin, Utilities, Environment, Screens.
std::vector<std::string> DebugOptions::Categories() const
{
    std::vector<std::string> out;
    for (const DebugOption& option : _options)
        if (std::find(out.begin(), out.end(), option.category) == out.end()) out.push_back(option.category);
    return out;
}

// The match is exact and case-sensitive, as in "coinAmount". The pointer leads into _options, so
// adding an option may invalidate it.
const DebugOption* DebugOptions::Find(std::string_view name) const
{
    for (const DebugOption& option : _options)
        if (option.name == name) return &option;
    return nullptr;
}

bool DebugOptions::SetValue(std::string_view name, DebugValue value)
{
    const DebugOption* option = Find(name);
    // An unknown name, an action or a value of the wrong type changes nothing and raises no event.
    if (!option || !Fits(option->kind, value)) return false;
    option->set(value);
    // Raised after the setter, so a listener that reads the option sees the new value. It is
    // raised even if the value is the same as before.
    PropertyChanged.Invoke(option->name);
    return true;
}

bool DebugOptions::Run(std::string_view name)
{
    const DebugOption* option = Find(name);
    // False means that no such action exists. True means that the callback was called, even if it
    // found nothing to act on.
    if (!option || option->kind != DebugOptionKind::Action) return false;
    option->run();
    return true;
}

// The live controller's value wins, so the panel shows what the scene holds; the stored field
// answers when there is none. The other two movement getters follow the same rule.
float DebugOptions::GetHorizontalMoveSpeed() const
{
    const auto* tuning = LiveTuning();
    return tuning ? tuning->GetHorizontanMoveSpeed() : _horizontalMoveSpeed;
}

float DebugOptions::GetHorizontalSmoothingTime() const
{
    const auto* tuning = LiveTuning();
    return tuning ? tuning->GetHorizontalSmoothingTime() : _horizontalSmoothingTime;
}

float DebugOptions::GetMaxSwerveAmount() const
{
    const auto* tuning = LiveTuning();
    return tuning ? tuning->GetMaxSwerveAmount() : _maxSwerveAmount;
}

// The field is written even when a controller is live, so the last value set here is still
// reported once that controller is gone. The value is passed on without a range check, as in the
// two setters below.
void DebugOptions::SetHorizontalMoveSpeed(float value)
{
    _horizontalMoveSpeed = value;
    if (auto* tuning = LiveTuning()) tuning->SetHorizontalMoveSpeed(value);
}

void DebugOptions::SetHorizontalSmoothingTime(float value)
{
    _horizontalSmoothingTime = value;
    if (auto* tuning = LiveTuning()) tuning->SetHorizontalSmoothingTime(value);
}

void DebugOptions::SetMaxSwerveAmount(float value)
{
    _maxSwerveAmount = value;
    if (auto* tuning = LiveTuning()) tuning->SetMaxSwerveAmount(value);
}

void DebugOptions::LoadLevel() const
{
    // ChangeLevelTo disposes the current level first and raises anything below 2 to level 1.
    if (auto* levels = Game::LevelController::instance()) levels->ChangeLevelTo(TargetLevelNo);
}

void DebugOptions::AddCoin() const
{
    Persistence::PlayerData::Instance().EarnCurrency(coinAmount);
}

void DebugOptions::ResetPreferences() const
{
    engine::PreferenceStore* store = VelStats::PlayerStats::GetPreferenceStore();
    // The store comes from PlayerStats and may be null, in which case nothing is wiped.
    if (!store) return;
    store->DeleteAll();
    store->Flush();
}

void DebugOptions::ToggleEnvironment() const
{
    if (auto* scenery = EnvironmentDebugger::instance()) scenery->ToggleEnvironment(IsTargetEnvironmentActive);
}

void DebugOptions::ToggleEndGameTrees() const
{
    if (auto* scenery = EnvironmentDebugger::instance()) scenery->ToggleEndGameTrees(IsTargetEnvironmentActive);
}

void DebugOptions::ToggleFur4() const
{
    if (auto* scenery = EnvironmentDebugger::instance()) scenery->ToggleFur4(IsTargetEnvironmentActive);
}

void DebugOptions::ToggleSuprace2() const
{
    if (auto* scenery = EnvironmentDebugger::instance()) scenery->ToggleSuprace2(IsTargetEnvironmentActive);
}

// Registers the leaderboard popup as a Stack navigation, or does nothing while there is no popup
// manager.
void DebugOptions::OpenLeaderboard() const
{
    if (auto* popups = ZephonNavigation::Nav::Popup())
        popups->Register(ZephonNavigation::GameContentTypes::LeaderboardPopup, ZephonNavigation::NavigationType::Stack);
}

void DebugOptions::OpenMergeTable() const
{
    // The opener is a callback set from outside this class; calling an empty one would throw,
    // hence the test and the log line.
    if (MergeTableOpener) {
        MergeTableOpener();
        return;
    }
    engine::Log::Info("DebugOptions: OpenMergeTable did nothing: no merge table opener is set");
}

} // namespace Talvex::Debug
