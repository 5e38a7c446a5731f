// The libFuzzer binary of one target, chosen by MR_FUZZ_ENTRY at compile time.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::MR_FUZZ_ENTRY(data, size);
}
