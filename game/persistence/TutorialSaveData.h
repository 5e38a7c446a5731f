// The tutorial progress record, saved as {"Sequences":[{"Id":3,"IsCompleted":false,"ActiveStepIndex":1}]}. Saved
// text is read leniently: entries that name no known sequence are left out, and only text that is no record at all
// is refused.
#pragma once

#include "engine/json/JsonResult.h"
#include "game/persistence/TutorialSequenceData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Talvex::Persistence {

class TutorialSaveData
{
public:
    std::vector<TutorialSequenceData> Sequences;

    // At least one sequence.
    bool IsValid() const { return !Sequences.empty(); }
    // IsCompleted of the first sequence with the id; false when there is none.
    bool IsSequenceCompleted(TutorialSequenceType id) const;

    std::string ToJson() const;

    // Replaces Sequences with the entries of a saved text. Refused, with nothing changed, when the text is not a JSON
    // object or its "Sequences" is not an array (an absent one reads as empty). Entries that are not objects, hold a
    // member of the wrong type or an id other than 1 to 3 are left out and counted in `ignoredEntries`.
    engine::JsonResult LoadFromJson(std::string_view text, int& ignoredEntries);

    template <class V> void Fields(V& v) { v("Sequences", Sequences); }
};

} // namespace Talvex::Persistence
