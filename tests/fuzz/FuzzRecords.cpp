// The store's records: the board and the tutorial, as PlayerData reads them at start-up.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "game/persistence/NodeSaveData.h"
#include "game/persistence/TutorialSaveData.h"

#include <string>

namespace fuzz {

namespace {

// A record that loaded writes text that loads back to the same record, with nothing left out.
template <class Record> int LoadRecord(const std::uint8_t* data, std::size_t size, Record& record, Record& back)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int ignored = 0;
    if (engine::JsonResult result = record.LoadFromJson(text, ignored); !result) {
        CheckMessage(result.Error());
        return 0;
    }
    FUZZ_CHECK(ignored >= 0, std::to_string(ignored));
    const std::string written = record.ToJson();
    int ignoredAgain = 0;
    const engine::JsonResult again = back.LoadFromJson(written, ignoredAgain);
    FUZZ_CHECK(again, again.Error() + " in " + written);
    FUZZ_CHECK(ignoredAgain == 0, written);
    FUZZ_CHECK(back.ToJson() == written, written);
    return 0;
}

} // namespace

int FuzzBoardRecord(const std::uint8_t* data, std::size_t size)
{
    Talvex::Persistence::NodeSaveData record(false);
    Talvex::Persistence::NodeSaveData back(false);
    return LoadRecord(data, size, record, back);
}

int FuzzTutorialRecord(const std::uint8_t* data, std::size_t size)
{
    Talvex::Persistence::TutorialSaveData record;
    Talvex::Persistence::TutorialSaveData back;
    return LoadRecord(data, size, record, back);
}

} // namespace fuzz
