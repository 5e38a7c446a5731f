#include "engine/platform/Services.h"

#include "engine/platform/EventLog.h"

namespace engine {

namespace {
AnalyticsService g_defaultAnalytics;
AnalyticsService* g_analytics = &g_defaultAnalytics;
HapticsService g_defaultHaptics;
HapticsService* g_haptics = &g_defaultHaptics;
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
    return *g_analytics;
}

void AnalyticsService::SetCurrent(AnalyticsService* service)
{
    g_analytics = service ? service : &g_defaultAnalytics;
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
    return *g_haptics;
}

void HapticsService::SetCurrent(HapticsService* service)
{
    g_haptics = service ? service : &g_defaultHaptics;
}

} // namespace engine
