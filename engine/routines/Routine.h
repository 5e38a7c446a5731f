// Routine: the engine's one coroutine type. A routine co_awaits waits (NextFrame, WaitForSeconds, ...) or another
// Routine (run to completion inside it). Started on a Behaviour it runs synchronously up to its first wait and is
// resumed by the RoutineRunner; it can also be stepped by hand (Step / CurrentWait), as keyed wrappers do.
// Coroutine lambdas must capture nothing: the lambda dies before the frame. Cleanup on stop belongs in RAII guards.
#pragma once

#include "engine/routines/CoroutineCompat.h"

#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <utility>

namespace engine {

enum class WaitKind : unsigned char
{
    NextFrame,      // resume on the next frame
    GameSeconds,    // seconds of game time (never ends while the time scale is 0)
    RealSeconds,    // seconds of real time, deadline taken when first polled
    Until,          // until the predicate holds, tested once a frame
    EndOfFrame,     // after rendering of the current frame
    AfterFixedStep, // after the physics of the next fixed step
};

struct Wait
{
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> predicate;
};

struct NextFrame
{};
struct WaitForSeconds
{
    float seconds;
};
struct WaitForSecondsRealtime
{
    float seconds;
};
struct WaitUntil
{
    std::function<bool()> predicate;
};
struct WaitWhile
{
    std::function<bool()> predicate;
};
struct WaitForEndOfFrame
{};
struct WaitForFixedUpdate
{};

class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type
    {
        explicit promise_type(std::source_location where = std::source_location::current())
            : name(where.function_name())
        {}

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter
        {
            promise_type& promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter Set(WaitKind kind, float seconds = 0.0f, std::function<bool()> predicate = {})
        {
            forwarded = nullptr;
            wait.kind = kind;
            wait.seconds = seconds;
            wait.predicate = std::move(predicate);
            return WaitAwaiter{*this};
        }
        WaitAwaiter await_transform(NextFrame) { return Set(WaitKind::NextFrame); }
        WaitAwaiter await_transform(std::nullptr_t) { return Set(WaitKind::NextFrame); }
        WaitAwaiter await_transform(WaitForSeconds w) { return Set(WaitKind::GameSeconds, w.seconds); }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) { return Set(WaitKind::RealSeconds, w.seconds); }
        WaitAwaiter await_transform(WaitUntil w) { return Set(WaitKind::Until, 0.0f, std::move(w.predicate)); }
        WaitAwaiter await_transform(WaitWhile w)
        {
            return Set(WaitKind::Until, 0.0f, [p = std::move(w.predicate)] { return !p(); });
        }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return Set(WaitKind::EndOfFrame); }
        WaitAwaiter await_transform(WaitForFixedUpdate) { return Set(WaitKind::AfterFixedStep); }
        // Hands on another routine's current wait without copying it; that routine must stay alive and unstepped
        // until this one resumes.
        WaitAwaiter await_transform(const Wait& other)
        {
            forwarded = &other;
            return WaitAwaiter{*this};
        }

        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine nested);

        ~promise_type()
        {
            if (child) child.destroy();
        }

        Wait wait;
        const Wait* forwarded = nullptr;
        Handle child; // a routine this one awaits; owned here
        std::exception_ptr error;
        const char* name;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    // Advances to the next wait; false once the routine has ended. An exception escaping the routine ends it and
    // is rethrown here.
    bool Step();
    // The wait the routine is suspended on (the innermost one when it runs a child routine).
    const Wait& CurrentWait() const;
    // The function the routine was written as ("Type Class::Method(args)"); empty text when unknown.
    const char* Name() const { return _handle ? _handle.promise().name : ""; }

private:
    explicit Routine(Handle h) : _handle(h) {}
    friend struct promise_type::ChildAwaiter;
    Handle Release() { return std::exchange(_handle, {}); }
    static bool StepHandle(Handle h);
    static const Wait& CurrentWaitOf(Handle h);
    void Destroy()
    {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

struct Routine::promise_type::ChildAwaiter
{
    promise_type& promise;
    Routine child;
    // The child runs synchronously up to its first wait; a child that ends at once does not suspend the parent.
    bool await_ready() { return !child.Step(); }
    void await_suspend(coro::coroutine_handle<>) noexcept { promise.child = child.Release(); }
    void await_resume() const noexcept {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine nested)
{
    return ChildAwaiter{*this, std::move(nested)};
}

} // namespace engine
