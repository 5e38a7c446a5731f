/*
 * Builds one line from component name, prefix and text, and sends it to the engine log call that
 * matches its level.
 */
#include "game/utilities/ZepLog.h"

#include "engine/core/Log.h"

namespace ZephonLog {

ZepLog::ZepLog(std::string componentName, DebugLevels debugLevel)
    : DebugLevel(debugLevel), _componentName(std::move(componentName))
{}

std::string ZepLog::ComponentName() const
{
    if (_componentName.empty()) return {};
    return "[" + _componentName + "] ";
}

void ZepLog::ShowLog(std::string_view log, DebugLevels debugLevel, std::string_view prefix) const
{
    std::string message = ComponentName();
    if (!prefix.empty()) {
        message += '[';
        message += prefix;
        message += ']';
    }
    // Name "Grid", prefix "Save" and text "done" give "[Grid] [Save]: done"; without the prefix it
    // is "[Grid] : done".
    message += ": ";
    message += log;
    if (!IsDebugModeOn) return;
    using engine::Log;
    switch (debugLevel) {
    case DebugLevels::Debug:
        // Debug lines go out as warnings, so the tag tells them from real ones.
        Log::Warning("[DEBUG] " + message);
        break;
    case DebugLevels::Info:
        Log::Info(message);
        break;
    case DebugLevels::Warning:
        Log::Warning(message);
        break;
    case DebugLevels::Exception:
        Log::Exception(message);
        break;
    case DebugLevels::Error:
    case DebugLevels::Special:
        Log::Error(message);
        break;
    // None and undefined levels print nothing.
    default:
        break;
    }
}

} // namespace ZephonLog
