/*
 * Keeps track of the current layout; a disabled layout clears the slot only if it still holds it.
 */
#include "game/content/RunLayout.h"

namespace Talvex::Content {

namespace {
engine::Ref<RunLayout> s_current;
}

RunLayout* RunLayout::Current()
{
    return s_current.Get();
}

void RunLayout::OnEnable()
{
    s_current = this;
}

void RunLayout::OnDisable()
{
    if (s_current.Get() == this) s_current = nullptr;
}

} // namespace Talvex::Content
