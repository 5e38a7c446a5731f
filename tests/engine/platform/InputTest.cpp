/*
 * Checks how input gets into an engine and what comes out of it, from scripts and from queued
 * events, and the format of the event log. A script is text with one JSON object per line; loading
 * either accepts it or gives an error that names file and line. An accepted script is added to the
 * input system as a source and its lines take effect as frames pass. The tests drive the engine
 * frame by frame with fixed times, then read the static Input and Time calls, which follow the
 * engine in use.
 */
#include "engine/platform/Input.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// A script text and the exact message with which it must be refused.
struct ScriptErrorCase
{
    const char* text;
    const char* error;
};

class ScriptErrors : public ::testing::TestWithParam<ScriptErrorCase>
{};

TEST_P(ScriptErrors, NameTheLineAndWhatIsWrong)
{
    ScriptedInput script;
    // The second argument checks a line while loading: an empty string accepts it, anything else
    // becomes the error. The third would apply the line and is left empty, because nothing is
    // played here.
    script.RegisterKind(
        "debug", [](const JsonNode& line) { return line.Find("action") ? std::string() : std::string("no action"); },
        {});
    std::string error;
    EXPECT_FALSE(script.LoadText(GetParam().text, "s.jsonl", error));
    EXPECT_EQ(error, GetParam().error);
    // A refused script leaves no lines behind, even when, as in the first case, an earlier line
    // was valid.
    EXPECT_EQ(script.LineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(ScriptErrorCase{"{\"t\":0,\"kind\":\"down\",\"x\":1,\"y\":2}\n{\"t\":1,\"kind\":\"jump\"}",
                                      "s.jsonl:2: unknown kind \"jump\""},
                      ScriptErrorCase{"\n\n{\"t\":0,\"kind\":\"down\",\"x\":1}", "s.jsonl:3: \"y\" must be a number"},
                      ScriptErrorCase{"{\"t\":-1,\"kind\":\"up\",\"x\":1,\"y\":1}",
                                      "s.jsonl:1: \"t\" must be a number >= 0"},
                      ScriptErrorCase{"[1,2]", "s.jsonl:1: a line must be a JSON object"},
                      ScriptErrorCase{"{\"t\":0,\"kind\":\"key\"}", "s.jsonl:1: \"key\" must be a key name"},
                      ScriptErrorCase{"{\"t\":0,\"kind\":\"debug\"}", "s.jsonl:1: no action"},
                      ScriptErrorCase{"{\"t\":0,\"kind\":7}", "s.jsonl:1: \"kind\" must be a string"},
                      ScriptErrorCase{"{\"t\":0,\"kind\":\"screenshot\",\"file\":\"\"}",
                                      "s.jsonl:1: \"file\" must name the PNG file to write"}));

TEST(ScriptedInput, LinesAndFilesBeyondTheirBoundsAreRefused)
{
    ScriptedInput script;
    std::string error;
    // 27 bytes before the name, 70000 in it and 2 after it make the 70029 in the message.
    const std::string longLine = "{\"t\":0,\"kind\":\"key\",\"key\":\"" + std::string(70000, 'k') + "\"}";
    EXPECT_FALSE(script.LoadText("{\"t\":0,\"kind\":\"pause\"}\n" + longLine, "s.jsonl", error));
    EXPECT_EQ(error, "s.jsonl:2: malformed JSON: the text is 70029 bytes, over the limit of 65536");
    // 14 + 100000 + 1 = 100015 bytes. The error names the size and not the nesting, so the length
    // is checked first.
    EXPECT_FALSE(script.LoadText("{\"t\":0,\"kind\":" + std::string(100000, '[') + "}", "s.jsonl", error));
    EXPECT_EQ(error, "s.jsonl:1: malformed JSON: the text is 100015 bytes, over the limit of 65536");
    // At 1015 bytes this passes the size check. The object is level 1 and the brackets start at
    // column 15, so the 64th bracket, at column 78, opens level 65.
    EXPECT_FALSE(script.LoadText("{\"t\":0,\"kind\":" + std::string(1000, '[') + "}", "s.jsonl", error));
    EXPECT_EQ(error, "s.jsonl:1: malformed JSON: line 1, column 78: nested deeper than 64 levels");

    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mr-script-bounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(script.Load(dir, error));
    EXPECT_EQ(error, "cannot read the script " + dir.string() + ": is a directory, not a file");
    EXPECT_FALSE(script.Load(dir / "missing.jsonl", error));
    EXPECT_EQ(error, "cannot read the script " + (dir / "missing.jsonl").string() + ": cannot be read");
    std::ofstream(dir / "big.jsonl") << "{}";
    // Grows the file to one byte over the limit, 16 * 1024 * 1024 + 1, without writing that much.
    // The stream above was a temporary, so the file is already closed.
    std::filesystem::resize_file(dir / "big.jsonl", ScriptedInput::MaxFileBytes + 1);
    EXPECT_FALSE(script.Load(dir / "big.jsonl", error));
    EXPECT_EQ(error, "cannot read the script " + (dir / "big.jsonl").string() +
                         ": is 16777217 bytes, over the limit of 16777216");
    EXPECT_EQ(script.LineCount(), 0u);
    std::filesystem::remove_all(dir);
}

TEST(ScriptedInput, AppliesEachLineAtTheFirstFrameAtOrAfterItsTime)
{
    Engine engine;
    InputSystem& input = engine.GetSystem<InputSystem>();
    ScriptedInput script;
    std::vector<std::int64_t> debugFrames;
    // Here the check is left empty and the applying function is given; it notes the frame in which
    // the line takes effect.
    script.RegisterKind("debug", {}, [&](const JsonNode&) { debugFrames.push_back(Time::FrameCount()); });
    std::vector<std::string> screenshots;
    script.SetScreenshotHandler(
        [&](const std::string& file) { screenshots.push_back(std::to_string(Time::FrameCount()) + " " + file); });
    std::string error;
    // The lines are not in order of time: the debug line stands third but is due first.
    ASSERT_TRUE(script.LoadText("{\"t\":0.05,\"kind\":\"down\",\"x\":10,\"y\":20}\n"
                                "{\"t\":0.07,\"kind\":\"screenshot\",\"file\":\"shot.png\"}\n"
                                "{\"t\":0.02,\"kind\":\"debug\"}\n"
                                "{\"t\":0.1,\"kind\":\"key\",\"key\":\"d\"}\n"
                                "{\"t\":0.1,\"kind\":\"up\",\"x\":30,\"y\":20}\n",
                                "s", error))
        << error;
    input.AddSource(script);
    std::vector<std::string> seen;
    Subscription s = input.PointerEvents.Subscribe([&](const PointerSample& p) {
        seen.push_back(std::to_string(Time::FrameCount()) + (p.phase == PointerPhase::Down ? " down" : " up"));
    });
    std::vector<std::int64_t> keyDownFrames, heldFrames;
    // Frame f runs at time 0.02 * f, so 0.05 is due in frame 3 (0.06), 0.07 in frame 4 (0.08) and
    // 0.1 in frame 5.
    for (int f = 1; f <= 10; ++f) {
        engine.Frame(0.02);
        // GetKeyDown reports the frame of the press and GetKey the time the key is held; for a tap
        // both give frame 5 alone.
        if (Input::GetKeyDown("d")) keyDownFrames.push_back(f);
        if (Input::GetKey("d")) heldFrames.push_back(f);
        if (f == 3) {
            EXPECT_TRUE(Input::GetMouseButtonDown(0));
            EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
        }
    }
    EXPECT_EQ(debugFrames, std::vector<std::int64_t>{1});
    EXPECT_EQ(screenshots, std::vector<std::string>{"4 shot.png"});
    EXPECT_EQ(seen, (std::vector<std::string>{"3 down", "5 up"}));
    EXPECT_EQ(keyDownFrames, std::vector<std::int64_t>{5});
    EXPECT_EQ(heldFrames, std::vector<std::int64_t>{5}); // a tap lasts one frame
    EXPECT_TRUE(script.Finished());
}

// Off by default: only finger 0 reaches the touches, the listeners and the UI. On: every finger does.
TEST(Input, MultiTouchSwitchDecidesWhichFingersReachTouchesAndTheUi)
{
    for (const bool multiTouch : {false, true}) {
        SCOPED_TRACE(multiTouch ? "multi-touch on" : "multi-touch off");
        // A new engine for each pass, so the switch is off again before it is set.
        Engine engine;
        StandardSystems systems{engine};
        InputSystem& input = engine.GetSystem<InputSystem>();
        EXPECT_FALSE(Input::MultiTouchEnabled());
        Input::SetMultiTouchEnabled(multiTouch);
        std::vector<double> times;
        Subscription s = input.PointerEvents.Subscribe([&](const PointerSample& p) { times.push_back(p.time); });
        input.QueuePointer({PointerPhase::Down, 0, {1, 1}});
        input.QueuePointer({PointerPhase::Down, 1, {5, 5}});
        engine.Frame(0.02);
        const EventSystem& ui = engine.GetSystem<EventSystem>();
        EXPECT_EQ(Input::TouchCount(), multiTouch ? 2 : 1);
        // The samples were queued without a time and get the unscaled time of the frame. The
        // parentheses matter: they give a count and a value, where braces would list two elements.
        EXPECT_EQ(times, std::vector<double>(multiTouch ? 2 : 1, Time::UnscaledTime()));
        EXPECT_TRUE(ui.IsPointerPressed(0));
        EXPECT_EQ(ui.IsPointerPressed(1), multiTouch);
    }
}

// Two engines one after the other share nothing: keys, buttons, touches and the switch start fresh.
TEST(Input, StateBelongsToItsEngine)
{
    {
        // The inner block ends this engine while the key and the finger are still down, before the
        // second one is created.
        Engine first;
        InputSystem& input = first.GetSystem<InputSystem>();
        Input::SetMultiTouchEnabled(true);
        input.QueueKey("d", true);
        input.QueuePointer({PointerPhase::Down, 0, {3, 4}});
        first.Frame(0.02);
        EXPECT_TRUE(Input::GetKey("d"));
        // Finger 0 counts as mouse button 0 as well.
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_EQ(Input::TouchCount(), 1);
    }
    Engine second;
    // Asked before the first frame too, so a clean start does not depend on a frame clearing old
    // state.
    EXPECT_FALSE(Input::GetKey("d"));
    second.Frame(0.02);
    EXPECT_FALSE(Input::GetKey("d"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2{});
    EXPECT_FALSE(Input::MultiTouchEnabled());
}

TEST(EventLog, WritesOneCompactObjectPerLineWithTimeFrameAndType)
{
    Engine engine;
    EventLog::CaptureInMemory(true);
    engine.Frame(0.25);
    EventLog::Write("level_started", {{"level", 3}, {"template", "Runner_\"3\""}, {"ratio", 0.5}, {"ok", true}});
    // The time and frame are those after one frame of 0.25 s. The caller's fields follow in the
    // order given, quotes inside a string are escaped, and the entry ends with a line break.
    EXPECT_EQ(EventLog::Captured(),
              "{\"t\":0.25,\"frame\":1,\"type\":\"level_started\",\"level\":3,\"template\":\"Runner_\\\"3\\\"\","
              "\"ratio\":0.5,\"ok\":true}\n");
    EventLog::CaptureInMemory(false);
}

} // namespace
