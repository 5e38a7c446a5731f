// The mark the pool puts on every copy it hands out: which pool the copy belongs to, whether the copy has its one
// entry in that pool's ring, and how many times it was handed out (an effect timer only switches off the use it
// was started for). Only the pool changes it.
#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>

namespace Talvex::Shooting {

class ObjectPool;

class PooledObject final : public engine::Component
{
public:
    std::size_t PoolIndex() const { return _poolIndex; }
    bool IsQueued() const { return _isQueued; }
    std::uint32_t UseCount() const { return _useCount; }

private:
    friend class ObjectPool;
    std::size_t _poolIndex = 0;
    bool _isQueued = false;
    std::uint32_t _useCount = 0;
};

} // namespace Talvex::Shooting
