// Base of everything that lives in a scene, and Ref<T>, the weak handle that reads null once its object is freed.
// Handles are (slot, generation) pairs into one process-wide table, so a reused address can never fool them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct ObjectHandle
{
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
    constexpr bool IsNull() const { return slot == 0; }
    constexpr std::uint64_t Packed() const { return (std::uint64_t(generation) << 32) | slot; }
};

namespace detail {
struct ObjectSlot
{
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};
// The table lives for the whole process; slot 0 is never used so a zero handle is null.
extern std::vector<ObjectSlot> g_objectSlots;
inline Object* Resolve(ObjectHandle h)
{
    if (h.slot == 0 || h.slot >= g_objectSlots.size()) return nullptr;
    const ObjectSlot& s = g_objectSlots[h.slot];
    return s.generation == h.generation ? s.object : nullptr;
}
} // namespace detail

class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return _handle; }
    // Stable for the object's life and never reused by another object.
    std::uint64_t InstanceId() const { return _handle.Packed(); }

private:
    ObjectHandle _handle;
};

// T may be incomplete where a Ref is only declared; it must be complete wherever the Ref is made or read.
template <class T> class Ref
{
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* object) : _handle(object ? object->Handle() : ObjectHandle{}) {}
    Ref(T& object) : _handle(object.Handle()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _handle(other.Handle())
    {}

    T* Get() const
    {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
        return static_cast<T*>(detail::Resolve(_handle));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectHandle Handle() const { return _handle; }
    void Reset() { _handle = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a._handle == b._handle; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectHandle _handle;
};

template <class T> Ref(T*) -> Ref<T>;
template <class T> Ref(T&) -> Ref<T>;

} // namespace engine
