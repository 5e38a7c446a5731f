#include "engine/platform/Services.h"

#include "engine/core/EngineLocal.h"
#include "engine/platform/EventLog.h"

namespace engine {

namespace {
// A device back end installed by the host, not owned; without one each engine has its own event-log service, so a
// setting such as haptics being off ends with its game.
AnalyticsService* g_analytics = nullptr;
HapticsService* g_haptics = nullptr;
} // namespace

void AnalyticsService::LevelStart(int level)
{
    EventLog::Write("analytics", {{"report", "level_start"}, {"level", level}});
}

void AnalyticsService::LevelComplete(int level, bool success)
{
    EventLog::Write("analytics", {{"report", "level_complete"}, {"level", level}, {"success", success}});
}

void AnalyticsService::MainMenuLoaded()
{
    EventLog::Write("analytics", {{"report", "main_menu_loaded"}});
}

void AnalyticsService::GameplayStarted()
{
    EventLog::Write("analytics", {{"report", "gameplay_started"}});
}

AnalyticsService& AnalyticsService::Current()
{
    return g_analytics ? *g_analytics : EngineLocal<AnalyticsService>::Get();
}

void AnalyticsService::SetCurrent(AnalyticsService* service)
{
    g_analytics = service;
}

void HapticsService::LightImpact()
{
    if (_enabled) Play("light_impact");
}

void HapticsService::Play(std::string_view preset)
{
    EventLog::Write("haptic", {{"preset", preset}});
}

HapticsService& HapticsService::Current()
{
    return g_haptics ? *g_haptics : EngineLocal<HapticsService>::Get();
}

void HapticsService::SetCurrent(HapticsService* service)
{
    g_haptics = service;
}

} // namespace engine
