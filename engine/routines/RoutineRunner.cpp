/*
 * Keeps routines in reusable slots and polls their waits from a separate array in start order.
 * Start runs a routine up to its first wait, RecordWait notes that wait, RunPhase resumes the
 * routine once IsDue agrees, and Finish retires it. Routines can start or stop others while they
 * run, so a loop over the order only sees entries marked dead; Compact removes them after the
 * outermost loop has ended.
 */
#include "engine/routines/RoutineRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Slack in seconds, so that rounding in the clock does not hold a finished wait back for another
// frame.
constexpr double kClockTolerance = 1e-7;
}

RoutineRunner::RoutineRunner(Engine& engine)
{
    engine.AddToPhase(*this, FramePhase::AfterFixedStep);
    engine.AddToPhase(*this, FramePhase::Routines);
    engine.AddToPhase(*this, FramePhase::EndOfFrame);
}

RoutineRunner::~RoutineRunner()
{
    // Repeats the shutdown in case it has not run; tasks already finished are passed over.
    OnShutdown();
}

RoutineHandle RoutineRunner::Start(Behaviour& owner, Routine routine)
{
    if (!routine.IsValid()) return {};
    if (!owner.GetGameObject().ActiveInHierarchy()) {
        Log::Error("Routine '" + std::string(routine.Name()) + "' couldn't be started because the game object '" +
                   owner.Name() + "' is inactive");
        return {};
    }
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = std::uint32_t(_tasks.size());
        _tasks.emplace_back();
    }
    Task& task = _tasks[slot];
    task.routine = std::move(routine);
    task.owner = &owner;
    task.ownerHandle = owner.Handle();
    task.live = true;
    task.running = false;
    task.stopRequested = false;
    ++detail::BehaviourAccess::RoutineCount(owner);
    ++_runningCount;
    task.orderIndex = std::uint32_t(_order.size());
    // Appended even when the slot is reused, which keeps polling in start order.
    _order.push_back({slot, WaitKind::NextFrame, false, true, 0, 0.0});
    // Taken before Resume: a routine that ends at once raises the slot's generation, and this
    // handle then reads as not running.
    const RoutineHandle handle{slot, task.generation};
    Resume(slot);
    return handle;
}

void RoutineRunner::Resume(std::uint32_t slot)
{
    Task* task = &_tasks[slot];
    task->running = true;
    bool suspended = false;
    Behaviour* owner = task->owner;
    // suspended is set only when Step returns, so an exception absorbed by the guard leaves it
    // false and the routine is finished below.
    detail::Guarded(owner, "a routine", [&] { suspended = task->routine.Step(); });
    task = &_tasks[slot];
    task->running = false;
    if (!suspended || task->stopRequested) {
        Finish(slot);
        return;
    }
    RecordWait(slot);
}

void RoutineRunner::RecordWait(std::uint32_t slot)
{
    Task& task = _tasks[slot];
    const Wait& wait = task.routine.CurrentWait();
    Pending& p = _order[task.orderIndex];
    p.kind = wait.kind;
    p.frame = Time::FrameCount();
    // A real-time wait leaves this false, and IsDue sets its deadline at the first poll.
    p.deadlineSet = false;
    switch (wait.kind) {
    case WaitKind::GameSeconds:
        p.deadline = Time::GameTime() + double(wait.seconds);
        p.deadlineSet = true;
        break;
    case WaitKind::AfterFixedStep:
        // IsDue asks for a strictly larger count: a wait recorded at pass 5 ends in pass 6.
        p.deadline = double(_fixedPasses);
        break;
    case WaitKind::EndOfFrame:
        p.deadline = double(_endOfFramePasses);
        break;
    default:
        break;
    }
}

void RoutineRunner::Finish(std::uint32_t slot)
{
    Task& task = _tasks[slot];
    if (!task.live) return;
    task.live = false;
    _order[task.orderIndex].live = false;
    // Looked up through the handle because the owner may already be gone.
    if (Behaviour* owner = static_cast<Behaviour*>(detail::Resolve(task.ownerHandle)))
        --detail::BehaviourAccess::RoutineCount(*owner);
    task.owner = nullptr;
    task.ownerHandle = {};
    // Makes handles to the finished routine stale; wrap-around skips 0, so no slot ever carries
    // that generation.
    if (++task.generation == 0) task.generation = 1;
    --_runningCount;
    ++_finishedInOrder;
    // Destroying the frame runs the routine's guards, which may start or stop routines: do it last.
    Routine dying = std::move(task.routine);
    // The slot is free before the frame dies, so a guard that starts a routine may be given this
    // very slot. Moving the old routine out first keeps the two apart.
    _free.push_back(slot);
    dying = Routine();
    if (_iterating == 0) Compact();
}

// Slides live entries over dead ones and repoints each task's orderIndex; with entry 1 of three
// dead, entry 2 moves to 1. It shifts positions, so callers run it only when no loop is walking
// _order.
void RoutineRunner::Compact()
{
    if (_finishedInOrder == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        if (!_order[i].live) continue;
        _tasks[_order[i].slot].orderIndex = std::uint32_t(out);
        _order[out++] = _order[i];
    }
    _order.resize(out);
    _finishedInOrder = 0;
}

bool RoutineRunner::IsDue(Pending& p, FramePhase phase)
{
    switch (p.kind) {
    case WaitKind::AfterFixedStep:
        return phase == FramePhase::AfterFixedStep && double(_fixedPasses) > p.deadline;
    case WaitKind::EndOfFrame:
        return phase == FramePhase::EndOfFrame && double(_endOfFramePasses) > p.deadline;
    default:
        break;
    }
    // The remaining kinds end only in the routine phase, and only in a later frame than the one
    // that issued them.
    if (phase != FramePhase::Routines || Time::FrameCount() <= p.frame) return false;
    switch (p.kind) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::GameSeconds:
        return Time::GameTime() + kClockTolerance >= p.deadline;
    case WaitKind::RealSeconds:
        if (!p.deadlineSet) {
            p.deadline = Time::RealtimeSinceStartup() + double(_tasks[p.slot].routine.CurrentWait().seconds);
            p.deadlineSet = true;
        }
        return Time::RealtimeSinceStartup() + kClockTolerance >= p.deadline;
    case WaitKind::Until: {
        Task& task = _tasks[p.slot];
        const Wait& wait = task.routine.CurrentWait();
        // An empty predicate counts as fulfilled, since calling an empty std::function throws.
        if (!wait.predicate) return true;
        bool holds = false;
        detail::Guarded(task.owner, "a routine's wait predicate", [&] { holds = wait.predicate(); });
        return holds;
    }
    default:
        return false;
    }
}

void RoutineRunner::RunPhase(FramePhase phase)
{
    // Counted before polling, so a wait recorded during this pass carries the new count and sits
    // the pass out.
    if (phase == FramePhase::AfterFixedStep) ++_fixedPasses;
    if (phase == FramePhase::EndOfFrame) ++_endOfFramePasses;
    ++_iterating;
    // Routines started during the pass land beyond this count; Start has already run them to their
    // first wait.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Pending& p = _order[i];
        if (!p.live || !IsDue(p, phase)) continue;
        // IsDue may have run a predicate that started routines (growing _order) or stopped this one.
        const std::uint32_t slot = _order[i].slot;
        if (_order[i].live && !_tasks[slot].running) Resume(slot);
    }
    --_iterating;
    if (_iterating == 0) Compact();
}

void RoutineRunner::Stop(RoutineHandle handle)
{
    if (!handle || handle.slot >= _tasks.size()) return;
    Task& task = _tasks[handle.slot];
    if (!task.live || task.generation != handle.generation) return;
    if (task.running) {
        // A running routine cannot have its frame destroyed beneath it. Resume finishes it when
        // Step returns.
        task.stopRequested = true;
        return;
    }
    Finish(handle.slot);
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const
{
    if (!handle || handle.slot >= _tasks.size()) return false;
    const Task& task = _tasks[handle.slot];
    return task.live && task.generation == handle.generation;
}

void RoutineRunner::StopAllOf(Behaviour& owner)
{
    if (detail::BehaviourAccess::RoutineCount(owner) == 0) return;
    const ObjectHandle h = owner.Handle();
    ++_iterating;
    // The size is read again each round, so routines that a dying routine's guards start for this
    // owner are stopped too.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        if (!_order[i].live) continue;
        const std::uint32_t slot = _order[i].slot;
        Task& task = _tasks[slot];
        if (!task.live || task.ownerHandle != h) continue;
        if (task.running)
            task.stopRequested = true;
        else
            Finish(slot);
    }
    --_iterating;
    if (_iterating == 0) Compact();
}

void RoutineRunner::OnBehaviourStopped(Behaviour& behaviour)
{
    StopAllOf(behaviour);
}

void RoutineRunner::OnShutdown()
{
    ++_iterating;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const std::uint32_t slot = _order[i].slot;
        if (_order[i].live && _tasks[slot].live && !_tasks[slot].running) Finish(slot);
    }
    --_iterating;
    if (_iterating == 0) Compact();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine)
{
    return RoutineRunner::Current().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle)
{
    // Without a runner there is nothing to stop, so a null result is simply ignored.
    if (auto* runner = Engine::Current().FindSystem<RoutineRunner>()) runner->Stop(handle);
}

void Behaviour::StopAllCoroutines()
{
    if (auto* runner = Engine::Current().FindSystem<RoutineRunner>()) runner->StopAllOf(*this);
}

} // namespace engine
