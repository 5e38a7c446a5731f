// Listeners added to an Event by id rather than by Subscription, for UI controls whose users add and remove
// listeners by name (AddListener / RemoveListener / RemoveAllListeners). The set owns the subscriptions, so they die
// with the control. A listener bound to an owner object is skipped once that object is gone.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Never 0, never reused within one set.
using ListenerId = std::uint64_t;

template <class... Args> class ListenerSet
{
public:
    using Handler = std::function<void(Args...)>;

    ListenerId Add(Event<Args...>& event, Handler handler)
    {
        const ListenerId id = ++_lastId;
        _entries.push_back({id, event.Subscribe(std::move(handler))});
        return id;
    }
    ListenerId Add(Event<Args...>& event, Object& owner, Handler handler)
    {
        return Add(event, [owner = Ref<Object>(owner), handler = std::move(handler)](Args... args) {
            if (owner) handler(args...);
        });
    }
    // Safe during the event's dispatch: the listener is not called again.
    bool Remove(ListenerId id)
    {
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }
    void Clear() { _entries.clear(); }
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry
    {
        ListenerId id;
        Subscription subscription;
    };
    std::vector<Entry> _entries;
    ListenerId _lastId = 0;
};

} // namespace engine
