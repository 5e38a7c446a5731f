// Progress of one tutorial sequence inside the tutorial save record, and the sequence identifiers (one byte; the
// numbers are saved).
#pragma once

#include <cstdint>

namespace Talvex::Persistence {

enum class TutorialSequenceType : std::uint8_t
{
    Invalid = 0,
    MoveWithJoystickSequence = 1,
    SwerveSequence = 2,
    MergeBulletsSequence = 3,
};

struct TutorialSequenceData
{
    TutorialSequenceType Id = TutorialSequenceType::Invalid;
    bool IsCompleted = false;
    std::int32_t ActiveStepIndex = -1;

    bool IsValid() const { return ActiveStepIndex >= 0; }

    bool operator==(const TutorialSequenceData&) const = default;

    template <class V> void Fields(V& v)
    {
        v("Id", Id);
        v("IsCompleted", IsCompleted);
        v("ActiveStepIndex", ActiveStepIndex);
    }
};

} // namespace Talvex::Persistence
