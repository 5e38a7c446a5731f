// A list that raises Changed after every mutation, and whenever a model element reports a property change.
// JSON form {"_list":[...]}. Reading JSON rebuilds the content in place: the object and the subscribers of Changed
// stay, nothing is raised, and the model elements read are subscribed. Destruction unsubscribes and raises nothing.
#pragma once

#include "engine/core/Event.h"
#include "engine/json/JsonUtility.h"
#include "game/persistence/IObservableModel.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZephonUtils {

template <class T> class ObservableList
{
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    engine::Event<> Changed;

    ObservableList() = default;
    // Copies the items in order and subscribes to each model among them; raises nothing.
    ObservableList(const ObservableList& other) : _list(other._list)
    {
        for (const T& item : _list)
            Watch(item);
    }
    // Handlers capture the list's address, so it never moves; copy-construct instead.
    ObservableList& operator=(const ObservableList&) = delete;
    ~ObservableList() = default;

    // Appends, raises Changed, then subscribes to the item when it is a model.
    void Add(T item)
    {
        if constexpr (IsObservableModelV<T>) {
            _list.push_back(item);
            Changed.Invoke();
            Watch(item);
        } else {
            _list.push_back(std::move(item));
            Changed.Invoke();
        }
    }

    // Removes the first equal item (models compare by identity), raises Changed, then unsubscribes from it.
    bool Remove(const T& item)
    {
        auto it = std::find(_list.begin(), _list.end(), item);
        if (it == _list.end()) return false;
        T removed = std::move(*it);
        _list.erase(it);
        Changed.Invoke();
        Unwatch(removed);
        return true;
    }

    // Removes and raises Changed, but keeps the subscription: the removed model still raises this list's Changed.
    void RemoveAt(std::size_t index)
    {
        CheckIndex(index);
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(index));
        Changed.Invoke();
    }

    // Throws std::out_of_range.
    typename std::vector<T>::const_reference operator[](std::size_t index) const
    {
        CheckIndex(index);
        return _list[index];
    }
    // The indexer's write: replaces and raises Changed; subscriptions stay as they were (the old model keeps raising
    // Changed, the new one is not subscribed).
    void Set(std::size_t index, T item)
    {
        CheckIndex(index);
        _list[index] = std::move(item);
        Changed.Invoke();
    }

    // From the last item to the first: unsubscribe from it when it is a model, remove it. Then raise Changed once.
    void Clear()
    {
        for (std::size_t i = _list.size(); i-- > 0;) {
            Unwatch(_list[i]);
            _list.pop_back();
        }
        Changed.Invoke();
    }

    std::size_t Count() const { return _list.size(); }
    bool IsReadOnly() const { return false; }
    bool Contains(const T& item) const { return std::find(_list.begin(), _list.end(), item) != _list.end(); }
    // Throws std::invalid_argument when the items do not fit from arrayIndex on.
    void CopyTo(std::span<T> array, std::size_t arrayIndex) const
    {
        if (arrayIndex > array.size() || array.size() - arrayIndex < _list.size())
            throw std::invalid_argument("ObservableList: destination array too small");
        std::copy(_list.begin(), _list.end(), array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }
    const_iterator begin() const { return _list.begin(); }
    const_iterator end() const { return _list.end(); }

    // Rebuilds from a whole JSON text as a new list would be: a text without "_list" gives an empty list. On
    // failure nothing changes. Raises nothing. (JsonUtility::FromJsonOverwrite instead keeps the items when the
    // member is absent.)
    engine::JsonResult ReplaceFromJson(std::string_view text)
    {
        Snapshot snapshot;
        if (engine::JsonResult result = engine::JsonUtility::FromJsonOverwrite(text, snapshot); !result) return result;
        Replace(std::move(snapshot.items));
        return {};
    }

private:
    friend struct engine::JsonAccess;

    struct Snapshot
    {
        std::vector<T> items;
        template <class V> void Fields(V& v) { v("_list", items); }
    };

    void WriteJson(engine::JsonWriter& writer) const
    {
        writer.BeginObject();
        writer.Key("_list");
        engine::JsonUtility::Write(writer, _list);
        writer.EndObject();
    }

    bool ReadJson(engine::JsonReader& reader, engine::JsonNode node)
    {
        if (node.Type() != engine::JsonType::Object) return reader.FailType("an object", node);
        if (!node.Find("_list")) return true;
        std::vector<T> items;
        if (!engine::JsonUtility::ReadMember(reader, node, "_list", items)) return false;
        if (reader.IsApplying()) Replace(std::move(items));
        return true;
    }

    // Deserialised content: the old subscriptions (RemoveAt leftovers included) go with the old items, and every
    // model read is subscribed, so that edits of loaded models still reach the owner.
    void Replace(std::vector<T> items)
    {
        _subscriptions.Clear();
        _list = std::move(items);
        for (const T& item : _list)
            Watch(item);
    }

    void Watch(const T& item)
    {
        if constexpr (IsObservableModelV<T>) {
            if (item) _subscriptions.Subscribe(*item, [this] { Changed.Invoke(); });
        }
    }
    void Unwatch(const T& item)
    {
        if constexpr (IsObservableModelV<T>) {
            if (item) _subscriptions.UnsubscribeOne(*item);
        }
    }
    void CheckIndex(std::size_t index) const
    {
        if (index >= _list.size())
            throw std::out_of_range("ObservableList: index " + std::to_string(index) + " out of range (count " +
                                    std::to_string(_list.size()) + ")");
    }

    std::vector<T> _list;
    detail::ModelSubscriptions _subscriptions; // after _list: released first on destruction
};

} // namespace ZephonUtils
