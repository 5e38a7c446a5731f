// The levelled logger of the framework code: a component name and a threshold per logger, and one class-wide master
// switch, off by default, that silences every logger (only the --debug-log option turns it on).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ZephonLog {

enum class DebugLevels : std::int32_t
{
    None = 0,
    Debug = 5,
    Info = 10,
    Warning = 20,
    Exception = 30,
    Error = 40,
    Special = 50,
};

class ZepLog
{
public:
    ZepLog(std::string componentName, DebugLevels debugLevel);

    // The lowest level this logger prints.
    DebugLevels DebugLevel;
    static inline bool IsDebugModeOn = false;

    // "[name] ", or empty text for an empty name.
    std::string ComponentName() const;

    void Debug(std::string_view log, std::string_view prefix = {}) const { Filtered(log, DebugLevels::Debug, prefix); }
    void Info(std::string_view log, std::string_view prefix = {}) const { Filtered(log, DebugLevels::Info, prefix); }
    void Warning(std::string_view log, std::string_view prefix = {}) const
    {
        Filtered(log, DebugLevels::Warning, prefix);
    }
    void Exception(std::string_view log, std::string_view prefix = {}) const
    {
        Filtered(log, DebugLevels::Exception, prefix);
    }
    void Error(std::string_view log, std::string_view prefix = {}) const { Filtered(log, DebugLevels::Error, prefix); }
    // Only when the threshold is exactly Special.
    void Special(std::string_view log, std::string_view prefix = {}) const
    {
        if (DebugLevel == DebugLevels::Special) ShowLog(log, DebugLevels::Special, prefix);
    }
    bool Prints(DebugLevels level) const { return static_cast<int>(DebugLevel) <= static_cast<int>(level); }

    // Formats and prints; the level filter is the caller's.
    void ShowLog(std::string_view log, DebugLevels debugLevel, std::string_view prefix = {}) const;

private:
    void Filtered(std::string_view log, DebugLevels level, std::string_view prefix) const
    {
        if (Prints(level)) ShowLog(log, level, prefix);
    }

    std::string _componentName;
};

} // namespace ZephonLog
