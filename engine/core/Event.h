// Typed multicast events with RAII subscriptions. Raising is safe while handlers subscribe, unsubscribe, or destroy
// the event's owner: removal only flags a slot (freed after the outermost dispatch), handlers added during a dispatch
// wait for the next one, and the dispatch holds the event's state alive. An exception escaping a handler is logged
// and the other handlers still run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase
{
    virtual ~EventStateBase() = default;
    virtual void Unsubscribe(std::uint64_t id) = 0;
};
void ReportHandlerException(const char* what);
} // namespace detail

// Move-only handle of one subscription; unsubscribes when reset or destroyed. Outliving the event is harmless.
class [[nodiscard]] Subscription
{
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}
    Subscription(Subscription&& other) noexcept : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (_id != 0) {
            if (auto state = _state.lock()) state->Unsubscribe(_id);
            _id = 0;
        }
        _state.reset();
    }
    bool IsActive() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    std::uint64_t _id = 0;
};

template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler)
    {
        if (!_state) _state = std::make_shared<State>();
        const std::uint64_t id = _state->nextId++;
        if (_state->depth > 0)
            _state->pending.push_back({std::move(handler), id, true});
        else
            _state->slots.push_back({std::move(handler), id, true});
        return Subscription(std::weak_ptr<detail::EventStateBase>(_state), id);
    }

    void Invoke(Args... args) const
    {
        if (!_state) return;
        std::shared_ptr<State> state = _state; // survives a handler that destroys this event
        ++state->depth;
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = state->slots[i];
            if (!slot.live) continue;
            try {
                slot.handler(args...);
            } catch (const std::exception& e) {
                detail::ReportHandlerException(e.what());
            } catch (...) {
                detail::ReportHandlerException("unknown exception");
            }
        }
        if (--state->depth == 0) state->Compact();
    }

    // Drops every subscriber (their subscriptions become inactive).
    void Clear()
    {
        if (!_state) return;
        if (_state->depth > 0) {
            for (auto& s : _state->slots)
                s.live = false;
            _state->pending.clear();
            _state->dirty = true;
            return;
        }
        _state.reset();
    }

    size_t SubscriberCount() const
    {
        if (!_state) return 0;
        size_t n = 0;
        for (const auto& s : _state->slots)
            n += s.live ? 1 : 0;
        for (const auto& s : _state->pending)
            n += s.live ? 1 : 0;
        return n;
    }

private:
    struct Slot
    {
        Handler handler;
        std::uint64_t id;
        bool live;
    };
    struct State final : detail::EventStateBase
    {
        std::vector<Slot> slots;
        std::vector<Slot> pending;
        std::uint64_t nextId = 1;
        int depth = 0;
        bool dirty = false;

        void Unsubscribe(std::uint64_t id) override
        {
            for (auto* list : {&slots, &pending}) {
                for (auto& s : *list) {
                    if (s.id == id && s.live) {
                        s.live = false;
                        dirty = true;
                        if (depth == 0) Compact();
                        return;
                    }
                }
            }
        }
        void Compact()
        {
            if (!dirty && pending.empty()) return;
            std::erase_if(slots, [](const Slot& s) { return !s.live; });
            for (auto& p : pending)
                if (p.live) slots.push_back(std::move(p));
            pending.clear();
            dirty = false;
        }
    };

    std::shared_ptr<State> _state;
};

} // namespace engine
