/*
 * Looks up tutorial progress and turns the record into JSON text and back. Loading first checks
 * the shape of the whole text, then reads the entries one at a time into a separate list, and
 * replaces the record only at the end. A malformed text is therefore refused as a whole, while a
 * bad entry costs only itself.
 */
#include "game/persistence/TutorialSaveData.h"

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonUtility.h"

namespace Talvex::Persistence {

bool TutorialSaveData::IsSequenceCompleted(TutorialSequenceType id) const
{
    // Loading does not remove repeated ids, so with two entries for one sequence the earlier one
    // decides, even if the later one is completed.
    for (const TutorialSequenceData& sequence : Sequences) {
        if (sequence.Id == id) return sequence.IsCompleted;
    }
    return false;
}

std::string TutorialSaveData::ToJson() const
{
    return engine::JsonUtility::ToJson(*this);
}

engine::JsonResult TutorialSaveData::LoadFromJson(std::string_view text, int& ignoredEntries)
{
    // Reset before parsing, so a refused text reports 0 instead of the caller's old count.
    ignoredEntries = 0;
    engine::JsonDocument document;
    if (engine::JsonResult parsed = document.Parse(text); !parsed) return parsed;
    const engine::JsonNode root = document.Root();
    if (root.Type() != engine::JsonType::Object)
        return engine::JsonResult::Failure(std::string("expected an object, got ") +
                                           engine::JsonNode::Describe(root.Type()));
    std::vector<TutorialSequenceData> sequences;
    if (const engine::JsonNode list = root.Find("Sequences")) {
        if (list.Type() != engine::JsonType::Array)
            return engine::JsonResult::Failure(std::string("Sequences: expected an array, got ") +
                                               engine::JsonNode::Describe(list.Type()));
        for (std::size_t i = 0; i < list.Size(); ++i) {
            TutorialSequenceData entry;
            // Each entry gets its own reader, so a failed read leaves no error state behind for
            // the next one.
            engine::JsonReader reader(engine::JsonReader::Mode::Apply);
            const bool read = engine::JsonUtility::Read(reader, list.At(i), entry);
            const auto id = static_cast<int>(entry.Id);
            // Id 0 is Invalid, the value a fresh entry starts with, and is dropped like an unknown
            // id.
            if (!read || id < 1 || id > 3) {
                ++ignoredEntries;
                continue;
            }
            sequences.push_back(entry);
        }
    }
    Sequences = std::move(sequences);
    return {};
}

} // namespace Talvex::Persistence
