// The analytics and haptics services the game reports to. Both write what they receive into the event log (types
// "analytics" and "haptic"), which is how headless runs and tests observe them; a device back end can replace them.
// Without one, every engine has its own (Current() then needs an engine).
#pragma once

#include <string_view>

namespace engine {

class AnalyticsService
{
public:
    virtual ~AnalyticsService() = default;
    virtual void LevelStart(int level);
    virtual void LevelComplete(int level, bool success);
    virtual void MainMenuLoaded();
    virtual void GameplayStarted();

    static AnalyticsService& Current();
    // Not owned; null restores the current engine's event-log service.
    static void SetCurrent(AnalyticsService* service);
};

class HapticsService
{
public:
    virtual ~HapticsService() = default;
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool IsEnabled() const { return _enabled; }
    // Plays the light-impact preset when enabled.
    void LightImpact();

    static HapticsService& Current();
    static void SetCurrent(HapticsService* service);

protected:
    virtual void Play(std::string_view preset);

private:
    bool _enabled = true;
};

} // namespace engine
