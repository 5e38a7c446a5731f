// A double-ended wait list: Push/Pop/PeekStack work at the front, Enqueue/Dequeue/PeekQueue at the back. The
// managers always take the next entry with Pop, so pushed entries come first (newest first) and enqueued ones last.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <list>
#include <optional>
#include <type_traits>
#include <utility>

namespace ZephonNavigation {

template <class T> class StackQueue
{
public:
    using const_iterator = typename std::list<T>::const_iterator;

    StackQueue() = default;
    // A copy of the sequence in its order (its first element is the front).
    template <class Range>
    requires(!std::is_same_v<std::remove_cvref_t<Range>, StackQueue>) explicit StackQueue(const Range& sequence)
        : _items(std::begin(sequence), std::end(sequence))
    {}
    StackQueue(std::initializer_list<T> items) : _items(items) {}

    void Push(T item) { _items.push_front(std::move(item)); }
    void Enqueue(T item) { _items.push_back(std::move(item)); }

    // Removes and returns the front element; empty when there is none.
    std::optional<T> Pop()
    {
        if (_items.empty()) return std::nullopt;
        std::optional<T> front(std::move(_items.front()));
        _items.pop_front();
        return front;
    }
    // Removes and returns the back element (not the front); empty when there is none.
    std::optional<T> Dequeue()
    {
        if (_items.empty()) return std::nullopt;
        std::optional<T> back(std::move(_items.back()));
        _items.pop_back();
        return back;
    }
    std::optional<T> PeekStack() const
    {
        if (_items.empty()) return std::nullopt;
        return _items.front();
    }
    std::optional<T> PeekQueue() const
    {
        if (_items.empty()) return std::nullopt;
        return _items.back();
    }

    std::size_t Count() const { return _items.size(); }
    void Clear() { _items.clear(); }
    bool CheckIfExists(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }

    // Front to back.
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::list<T> _items;
};

} // namespace ZephonNavigation
