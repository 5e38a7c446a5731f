#include "engine/core/Object.h"

namespace engine {

namespace detail {
std::vector<ObjectSlot> g_objectSlots(1);
namespace {
std::uint32_t g_freeHead = 0;
}
} // namespace detail

Object::Object()
{
    using namespace detail;
    std::uint32_t slot;
    if (g_freeHead != 0) {
        slot = g_freeHead;
        g_freeHead = g_objectSlots[slot].nextFree;
    } else {
        slot = static_cast<std::uint32_t>(g_objectSlots.size());
        g_objectSlots.emplace_back();
    }
    g_objectSlots[slot].object = this;
    g_objectSlots[slot].nextFree = 0;
    _handle = {slot, g_objectSlots[slot].generation};
}

Object::~Object()
{
    using namespace detail;
    ObjectSlot& s = g_objectSlots[_handle.slot];
    s.object = nullptr;
    // Generation 0 is skipped so a default handle can never match a live slot.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = g_freeHead;
    g_freeHead = _handle.slot;
}

} // namespace engine
