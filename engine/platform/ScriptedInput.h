// Timed input for headless runs: a file of JSON lines {"t": seconds, "kind": ..., ...}, each applied at the first
// frame whose unscaled time reaches t. Built-in kinds: "down", "move", "up" (x, y in pixels, origin bottom-left;
// optional "id" for a second finger), "key" (a one-frame press of "key"), "pause" and "resume" (the application's
// pause notification), "screenshot" (the frame drawn then is written to "file" as PNG; nothing in headless runs,
// which draw nothing). The game registers more kinds (its debug actions) before the file is loaded. Every line is
// checked at load: a malformed one is reported with its line number and nothing runs. A line is read within
// JsonLimits::ScriptLine(), the file within MaxFileBytes.
#pragma once

#include "engine/json/JsonDocument.h"
#include "engine/platform/Input.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class ScriptedInput final : public InputSource
{
public:
    // Checks a line of the kind; returns an empty string when it is fine, else what is wrong with it.
    using Validator = std::function<std::string(const JsonNode& line)>;
    using Action = std::function<void(const JsonNode& line)>;

    void RegisterKind(std::string kind, Validator validate, Action apply);
    // Who writes the pictures of "screenshot" lines (the renderer, when there is one).
    void SetScreenshotHandler(std::function<void(const std::string& file)> handler)
    {
        _screenshot = std::move(handler);
    }

    // Real scripts are a few KB; 16 MB is over 100,000 lines of the longest kind, so more is not a script.
    static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

    // False with "FILE:LINE: reason" in error (or why the file cannot be read); nothing is kept then.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool LoadText(std::string_view text, std::string_view sourceName, std::string& error);

    void Poll(InputSystem& input) override;
    bool Finished() const { return _next >= _lines.size(); }
    std::size_t LineCount() const { return _lines.size(); }

private:
    struct Line
    {
        double t;
        std::string kind;
        int number;
        JsonDocument document;
    };
    struct Kind
    {
        Validator validate;
        Action apply;
    };
    std::map<std::string, Kind, std::less<>> _kinds;
    std::vector<Line> _lines;
    std::size_t _next = 0;
    std::function<void(const std::string&)> _screenshot;
};

} // namespace engine
