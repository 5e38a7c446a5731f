// Programmer-error checks. ENGINE_ASSERT is active in debug and test builds (ENGINE_ASSERTS_ENABLED) and aborts
// with the condition, the message and the place; death tests rely on that.
#pragma once

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}

#if defined(ENGINE_ASSERTS_ENABLED)
#define ENGINE_ASSERT(cond, message)                                                                                   \
    do {                                                                                                               \
        if (!(cond)) ::engine::detail::AssertFailed(#cond, message, __FILE__, __LINE__);                               \
    } while (false)
#else
#define ENGINE_ASSERT(cond, message)                                                                                   \
    do {                                                                                                               \
        (void)sizeof(cond);                                                                                            \
    } while (false)
#endif
