// Containment of exceptions escaping one callback: the exception is logged with the object's name and the frame
// goes on with the next callback.
#pragma once

#include <exception>

namespace engine {
class Component;
namespace detail {
void ReportCallbackException(const Component* context, const char* callback, const char* what);

template <class F> inline void Guarded(const Component* context, const char* callback, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        ReportCallbackException(context, callback, e.what());
    } catch (...) {
        ReportCallbackException(context, callback, "unknown exception");
    }
}
} // namespace detail
} // namespace engine
