// A scene with the stat store on memory and an UpgradeContainer over a table built in the test.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "game/merge/model/UpgradeConfig.h"
#include "game/merge/model/UpgradeContainer.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace upgrades_test {

using Talvex::Merge::UpgradeStat;
using Talvex::Merge::UpgradeType;
using Talvex::Persistence::PlayerData;

inline std::vector<UpgradeStat> Rows(std::vector<float> prices, std::vector<float> coefs = {})
{
    std::vector<UpgradeStat> rows;
    for (std::size_t i = 0; i < prices.size(); ++i)
        rows.push_back({prices[i], i < coefs.size() ? coefs[i] : 0.0f});
    return rows;
}

// Small tables with round numbers: AttackSpeed 3 levels, AttackRange 2, Year 10, AddBullet 10 (last 100), Slot 3.
inline Talvex::Merge::UpgradeConfig SmallTables()
{
    Talvex::Merge::UpgradeConfig config;
    auto& d = config.upgradeDictionary;
    d.Set(UpgradeType::AttackSpeed, Rows({10, 20, 30}, {1.0f, 1.5f, 2.0f}));
    d.Set(UpgradeType::AttackRange, Rows({15, 25}, {10.0f, 11.0f}));
    d.Set(UpgradeType::Year, Rows({5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    d.Set(UpgradeType::AddBullet, Rows({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    d.Set(UpgradeType::Slot, Rows({100, 200, 300}, {3, 4, 5}));
    return config;
}

class UpgradeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        engine::EventLog::CaptureInMemory(true);
        VelStats::PlayerStats::SetPreferenceStore(eng, &store);
    }
    void TearDown() override { eng.Shutdown(); }

    // Loads the store (values put there before play as if saved by an earlier session) and builds the container.
    Talvex::Merge::UpgradeContainer& Start(const Talvex::Merge::UpgradeConfig& config = SmallTables())
    {
        VelStats::PlayerStats::Initialize(PlayerData::Stats());
        return Talvex::Merge::BuildUpgradeContainer(eng.GetScene(), config);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    static PlayerData& Player() { return PlayerData::Instance(); }
    static std::size_t CountEvents(std::string_view type)
    {
        const std::string& log = engine::EventLog::Captured();
        const std::string needle = "\"type\":\"" + std::string(type) + "\"";
        std::size_t n = 0;
        for (std::size_t pos = log.find(needle); pos != std::string::npos; pos = log.find(needle, pos + 1))
            ++n;
        return n;
    }

    engine::PreferenceStore store; // outlives the engine that saves into it
    engine::Engine eng;
};

// Collects warnings for its lifetime.
class WarningCapture
{
public:
    std::vector<std::string> warnings;

private:
    engine::ScopedLogSink _sink{[this](engine::LogChannel channel, std::string_view text) {
        if (channel == engine::LogChannel::Warning) warnings.emplace_back(text);
    }};
};

} // namespace upgrades_test
