// The options of the debug panel of development builds: properties (typed values with a getter and a setter) and
// actions, grouped by category, in the order the panel lists them. Every front end (the desktop panel, the scripts'
// debug actions) goes through Options(), so all of them see and change the same values. One instance per engine
// (Current()); the movement values are passed on to the runner's live MovementDebugController as they change.
#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Talvex::Debug {

enum class DebugOptionKind : std::uint8_t
{
    Float,
    Int,
    Bool,
    Action,
};

using DebugValue = std::variant<bool, int, float>;

struct DebugOption
{
    std::string name;
    std::string category;
    DebugOptionKind kind = DebugOptionKind::Action;
    float step = 0.0f; // the panel's increment for Float and Int
    std::function<DebugValue()> get;
    std::function<void(DebugValue)> set;
    std::function<void()> run; // actions only
};

class DebugOptions
{
public:
    // The current engine's options, made with the defaults on first use.
    static DebugOptions& Current();

    DebugOptions();
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    const std::vector<DebugOption>& Options() const { return _options; }
    // Categories in the order of their first option.
    std::vector<std::string> Categories() const;
    const DebugOption* Find(std::string_view name) const;

    // A value of the option's kind (an int is taken for a float); false when there is no such property or the
    // value's kind does not fit. Raises PropertyChanged.
    bool SetValue(std::string_view name, DebugValue value);
    // False when there is no such action.
    bool Run(std::string_view name);

    // The property-changed notification of the panel, with the property's name.
    engine::Event<const std::string&> PropertyChanged;

    // The running swerve's values while the scene has its tuning (a level brings its own), else the stored ones.
    float GetHorizontalMoveSpeed() const;
    float GetHorizontalSmoothingTime() const;
    float GetMaxSwerveAmount() const;
    void SetHorizontalMoveSpeed(float value);
    void SetHorizontalSmoothingTime(float value);
    void SetMaxSwerveAmount(float value);

    int TargetLevelNo = 0;
    int coinAmount = 0;
    bool IsTargetEnvironmentActive = true;

    // Disposes the current level and loads TargetLevelNo (level 1 below 2).
    void LoadLevel() const;
    void AddCoin() const;
    // Deletes every value of the preference store of the stat registry: all progress.
    void ResetPreferences() const;
    void ToggleEnvironment() const;
    void ToggleEndGameTrees() const;
    void ToggleFur4() const;
    void ToggleSuprace2() const;
    // The merge table's scene, through MergeTableOpener; says so in the log when no opener is set.
    void OpenMergeTable() const;
    void OpenLeaderboard() const;

    // The hook by which the merge table offers its scene to the debug tooling (set by whoever builds it).
    std::function<void()> MergeTableOpener;

private:
    void AddProperty(std::string name, std::string category, DebugOptionKind kind, float step,
                     std::function<DebugValue()> get, std::function<void(DebugValue)> set);
    void AddAction(std::string name, std::string category, std::function<void()> run);

    float _horizontalMoveSpeed = 32.0f;
    float _horizontalSmoothingTime = 0.15f;
    float _maxSwerveAmount = 1.2f;
    std::vector<DebugOption> _options;
};

} // namespace Talvex::Debug
