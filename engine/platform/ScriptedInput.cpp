/*
 * Turns a text of JSON lines into a list sorted by time and plays it back as input. Loading checks
 * the fields that each built-in kind needs, so playback reads them without checking again; a
 * registered kind relies on its own validator. Each Poll continues from where the last one stopped
 * and applies the lines that have come due, by queuing input, pausing the engine or calling a
 * handler.
 */
#include "engine/platform/ScriptedInput.h"

#include "engine/core/Time.h"
#include "engine/json/JsonUtility.h"
#include "engine/json/JsonWriter.h"

#include <algorithm>

namespace engine {

namespace {
// Slack in seconds for rounding in the frame time: a line at t = 0.3 still runs on a frame whose
// time came out as 0.29999999999.
constexpr double kTolerance = 1e-9;

// Reports the first name that is missing or not a number. An empty result means all are fine, the
// same convention as Validator.
std::string NeedNumbers(const JsonNode& line, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const JsonNode n = line.Find(name);
        if (!n || n.Type() != JsonType::Number) return std::string("\"") + name + "\" must be a number";
    }
    return {};
}

PointerSample PointerFrom(const JsonNode& line, PointerPhase phase)
{
    PointerSample s;
    s.phase = phase;
    s.position = {float(line.Find("x").AsDouble()), float(line.Find("y").AsDouble())};
    // A missing id, or one that ToInt64 rejects, leaves pointerId at its default and does not fail
    // the line.
    std::int64_t id = 0;
    if (JsonNode n = line.Find("id"); n && n.ToInt64(id)) s.pointerId = int(id);
    return s;
}
} // namespace

void ScriptedInput::RegisterKind(std::string kind, Validator validate, Action apply)
{
    // Registering a kind again replaces it. Built-in names are tested first at load and in Poll,
    // so an entry under "down" would never be reached.
    _kinds.insert_or_assign(std::move(kind), Kind{std::move(validate), std::move(apply)});
}

bool ScriptedInput::Load(const std::filesystem::path& file, std::string& error)
{
    std::string text;
    if (JsonResult read = JsonUtility::ReadTextFile(file, text, MaxFileBytes); !read) {
        error = "cannot read the script " + read.Error();
        return false;
    }
    return LoadText(text, file.string(), error);
}

bool ScriptedInput::LoadText(std::string_view text, std::string_view sourceName, std::string& error)
{
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    // The bound includes text.size(), so a final newline yields one more, empty line. With 10
    // characters ending in a newline, the first pass sets start to 10 and the second finds a blank
    // line and stops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the file.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (raw.find_first_not_of(" \t") == std::string_view::npos) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& why) {
            error = std::string(sourceName) + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        Line line{0.0, {}, number, JsonDocument()};
        if (JsonResult r = line.document.Parse(raw, JsonLimits::ScriptLine()); !r) return fail(r.Error());
        const JsonNode root = line.document.Root();
        if (root.Type() != JsonType::Object) return fail("a line must be a JSON object");
        const JsonNode t = root.Find("t");
        if (!t || t.Type() != JsonType::Number || t.AsDouble() < 0.0) return fail("\"t\" must be a number >= 0");
        const JsonNode kind = root.Find("kind");
        if (!kind || kind.Type() != JsonType::String) return fail("\"kind\" must be a string");
        line.t = t.AsDouble();
        line.kind = std::string(kind.AsString());
        std::string why;
        if (line.kind == "down" || line.kind == "move" || line.kind == "up") {
            why = NeedNumbers(root, {"x", "y"});
        } else if (line.kind == "key") {
            const JsonNode key = root.Find("key");
            if (!key || key.Type() != JsonType::String || key.AsString().empty()) why = "\"key\" must be a key name";
        } else if (line.kind == "pause" || line.kind == "resume") {
        } else if (line.kind == "screenshot") {
            const JsonNode file = root.Find("file");
            if (!file || file.Type() != JsonType::String || file.AsString().empty())
                why = "\"file\" must name the PNG file to write";
        } else if (auto it = _kinds.find(line.kind); it != _kinds.end()) {
            // The validator is optional: a kind registered without one accepts any line that has a
            // valid t and kind.
            if (it->second.validate) why = it->second.validate(root);
        } else {
            why = "unknown kind " + JsonWriter::QuoteForMessage(line.kind);
        }
        if (!why.empty()) return fail(why);
        lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    // Lines apply in time order; equal times keep the file's order.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.t < b.t; });
    // Nothing before this point touches the members, so a load that fails leaves an earlier script
    // and its position in place.
    _lines = std::move(lines);
    // Times are compared with the engine's clock, not with the moment of loading: lines whose t
    // has already passed all run at the next Poll.
    _next = 0;
    return true;
}

void ScriptedInput::Poll(InputSystem& input)
{
    const double now = Time::UnscaledTime();
    // The list is sorted, so the first line still in the future ends the loop. Lines at 1.0 and
    // 1.2 both run, in that order, on a frame at 1.25 if the previous one was at 0.9.
    while (_next < _lines.size() && _lines[_next].t <= now + kTolerance) {
        const Line& line = _lines[_next++];
        const JsonNode root = line.document.Root();
        if (line.kind == "down")
            input.QueuePointer(PointerFrom(root, PointerPhase::Down));
        else if (line.kind == "move")
            input.QueuePointer(PointerFrom(root, PointerPhase::Move));
        else if (line.kind == "up")
            input.QueuePointer(PointerFrom(root, PointerPhase::Up));
        else if (line.kind == "key")
            input.QueueKeyTap(root.Find("key").AsString());
        else if (line.kind == "pause")
            Engine::Current().SetPaused(true);
        else if (line.kind == "resume")
            Engine::Current().SetPaused(false);
        else if (line.kind == "screenshot") {
            // Without a handler the line is used up and does nothing.
            if (_screenshot) _screenshot(std::string(root.Find("file").AsString()));
        } else if (auto it = _kinds.find(line.kind); it != _kinds.end() && it->second.apply)
            it->second.apply(root);
    }
}

} // namespace engine
