// A model object that reports edits of its properties, and the bookkeeping the observable collections keep on the
// models they hold. Collections count their subscriptions per model, as repeated `+=`/`-=` on a multicast event
// would: adding subscribes once more, unsubscribing drops one, wherever the model now sits.
#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace ZephonUtils {

class IObservableModel
{
public:
    virtual ~IObservableModel() = default;
    IObservableModel(const IObservableModel&) = delete;
    IObservableModel& operator=(const IObservableModel&) = delete;

    engine::Event<> PropertyChanged;

protected:
    IObservableModel() = default;
};

// An element type is an observable model when it is a shared_ptr to a type derived from IObservableModel; every
// other element is a plain value. A null pointer is never subscribed.
template <class T> struct IsObservableModel : std::false_type
{};
template <class M>
struct IsObservableModel<std::shared_ptr<M>> : std::bool_constant<std::is_base_of_v<IObservableModel, M>>
{};
template <class T> inline constexpr bool IsObservableModelV = IsObservableModel<T>::value;

namespace detail {

// Subscriptions of one collection on its models, keyed by model identity. Entries of models whose event has gone
// away are pruned before any look-up, so a new model at a reused address never inherits one. Destroying the set
// unsubscribes everything and raises nothing.
class ModelSubscriptions
{
public:
    void Subscribe(IObservableModel& model, std::function<void()> handler);
    // Drops the most recent subscription held on the model; nothing when none is held.
    void UnsubscribeOne(const IObservableModel& model);
    void Clear() { _entries.clear(); }
    std::size_t CountFor(const IObservableModel& model) const;

private:
    void PruneExpired();

    struct Entry
    {
        const IObservableModel* model;
        engine::Subscription subscription;
    };
    std::vector<Entry> _entries;
};

} // namespace detail

} // namespace ZephonUtils
