// The one place that picks the standard or the experimental coroutine header (the browser toolchain only has the
// latter) and names its types inside engine, never inside std.
#pragma once

#if __has_include(<coroutine>) && !defined(MR_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#else
#error "no coroutine support"
#endif
