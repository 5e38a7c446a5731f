// One element of the shooter column as the queue sees it: its bullet level, the pool tag it is taken and given back
// under, its visible model and its layout distances.
#pragma once

#include "game/runner/Offsets.h"

#include <string>

namespace engine {
class Transform;
}

namespace Talvex::Shooting {

class IQueueElement
{
public:
    virtual ~IQueueElement() = default;
    virtual void SetLevel(int level) = 0;
    virtual int GetLevel() const = 0;
    virtual const std::string& GetElementTag() const = 0;
    virtual void SetModelActive(bool isActive) = 0;
    virtual bool GetIsModelActive() const = 0;
    virtual engine::Transform& GetTransform() const = 0;
    virtual Runner::Offsets GetOffsets() const = 0;
};

} // namespace Talvex::Shooting
