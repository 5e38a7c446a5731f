/*
 * Keeps model and subscription pairs in the order they were made, clearing out inactive ones
 * before each add or removal.
 */
#include "game/persistence/IObservableModel.h"

#include <algorithm>

namespace ZephonUtils::detail {

void ModelSubscriptions::PruneExpired()
{
    std::erase_if(_entries, [](const Entry& entry) { return !entry.subscription.IsActive(); });
}

void ModelSubscriptions::Subscribe(IObservableModel& model, std::function<void()> handler)
{
    PruneExpired();
    _entries.push_back({&model, model.PropertyChanged.Subscribe(std::move(handler))});
}

void ModelSubscriptions::UnsubscribeOne(const IObservableModel& model)
{
    PruneExpired();
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->model == &model) {
            // A reverse iterator's base() lies one element further on, so stepping once more gives
            // this entry: a match at index 2 erases begin() + 2.
            _entries.erase(std::next(it).base());
            return;
        }
    }
}

std::size_t ModelSubscriptions::CountFor(const IObservableModel& model) const
{
    // Being const, this cannot prune, so it skips inactive entries itself.
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return entry.model == &model && entry.subscription.IsActive();
    }));
}

} // namespace ZephonUtils::detail
