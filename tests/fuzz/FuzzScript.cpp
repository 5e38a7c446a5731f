// The script reader with the game's debug actions registered, as the binary loads a --script file.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/platform/ScriptedInput.h"
#include "game/debug/DebugActions.h"

#include <string>

namespace fuzz {

int FuzzScript(const std::uint8_t* data, std::size_t size)
{
    engine::ScriptedInput script;
    Talvex::Debug::DebugActions::Register(script, nullptr);
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!script.LoadText(text, "script.jsonl", error)) {
        CheckMessage(error);
        FUZZ_CHECK(error.rfind("script.jsonl:", 0) == 0, error);
        FUZZ_CHECK(script.LineCount() == 0, error);
    }
    return 0;
}

} // namespace fuzz
