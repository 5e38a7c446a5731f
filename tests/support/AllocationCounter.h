// Counts heap allocations of the whole process: linking the allocation counter library replaces the global operator
// new and delete (one definition per program, so a binary that links it must not replace them itself).
#pragma once

namespace mr {

// Every operator new since the last reset, on any thread.
long AllocationCount();
void ResetAllocationCount();

} // namespace mr
