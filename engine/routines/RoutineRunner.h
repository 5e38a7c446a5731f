// The main loop's routine scheduler (an engine system). Routines belong to the behaviour that started them and stop
// for good when its object is deactivated or destroyed. Resumption happens in the frame phases of the waits:
// after each fixed step, in the routine phase (next frame, game and real seconds, predicates), and at the end of
// the frame. A wait never resumes in the frame phase pass that issued it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class RoutineRunner final : public EngineSystem
{
public:
    explicit RoutineRunner(Engine& engine);
    ~RoutineRunner() override;

    static RoutineRunner& Current() { return Engine::Current().GetSystem<RoutineRunner>(); }

    // Null handle (and an error line) when the owner's object is inactive, as the routine could never run.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return _runningCount; }

    void RunPhase(FramePhase phase) override;
    void OnBehaviourStopped(Behaviour& behaviour) override;
    void OnShutdown() override;

private:
    struct Task
    {
        Routine routine;
        Behaviour* owner = nullptr;
        ObjectHandle ownerHandle;
        std::uint32_t generation = 1;
        std::uint32_t orderIndex = 0;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    // What the scheduler polls each phase, kept apart from the tasks so that polling many sleeping routines reads
    // one compact array.
    struct Pending
    {
        std::uint32_t slot;
        WaitKind kind;
        bool deadlineSet;
        bool live;
        std::int64_t frame; // frame in which the wait began
        double deadline;    // game or real time, or the fixed / end-of-frame pass count
    };

    void Resume(std::uint32_t slot);
    void RecordWait(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    bool IsDue(Pending& pending, FramePhase phase);
    void Compact();

    std::deque<Task> _tasks;          // stable addresses: a task may start others while it runs
    std::vector<std::uint32_t> _free; // free slots
    std::vector<Pending> _order;      // live tasks in start order; finished ones are compacted away
    std::size_t _runningCount = 0;
    std::size_t _finishedInOrder = 0;
    std::uint64_t _fixedPasses = 0;
    std::uint64_t _endOfFramePasses = 0;
    int _iterating = 0;
};

} // namespace engine
