// Distances around one queue element, set per element in its configuration. The queue layout reads downOffset and
// sideOffset; frontOffset and backOffset are carried for the data and not read.
#pragma once

namespace Talvex::Runner {

struct Offsets
{
    float frontOffset = 0.0f;
    float backOffset = 0.0f;
    float downOffset = 0.0f;
    float sideOffset = 0.0f;

    template <class V> void Fields(V& v)
    {
        v("frontOffset", frontOffset);
        v("backOffset", backOffset);
        v("downOffset", downOffset);
        v("sideOffset", sideOffset);
    }
};

} // namespace Talvex::Runner
