/*
 * Steps a routine from the inside out: the innermost child gets the step, and its parent resumes
 * only when that child has ended. The current wait is found down the same chain.
 */
#include "engine/routines/Routine.h"

namespace engine {

bool Routine::StepHandle(Handle h)
{
    if (!h || h.done()) return false;
    promise_type& p = h.promise();
    if (p.child) {
        if (StepHandle(p.child)) return true;
        p.child.destroy();
        p.child = {};
    }
    p.forwarded = nullptr;
    h.resume();
    if (p.error) {
        // Clears the stored error first, so it is raised only once.
        std::exception_ptr e = std::exchange(p.error, nullptr);
        std::rethrow_exception(e);
    }
    return !h.done();
}

bool Routine::Step()
{
    return StepHandle(_handle);
}

const Wait& Routine::CurrentWaitOf(Handle h)
{
    static const Wait kNone{};
    if (!h) return kNone;
    const promise_type& p = h.promise();
    if (p.child) return CurrentWaitOf(p.child);
    return p.forwarded ? *p.forwarded : p.wait;
}

const Wait& Routine::CurrentWait() const
{
    return CurrentWaitOf(_handle);
}

} // namespace engine
