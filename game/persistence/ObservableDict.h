// A dictionary that raises Changed after every mutation, and whenever a model value reports a property change.
// Entries enumerate in insertion order. JSON form {"_keys":[...],"_values":[...]} (the entries in enumeration
// order); reading rebuilds the content in place, keeps the subscribers of Changed and raises nothing.
#pragma once

#include "engine/core/Event.h"
#include "engine/json/JsonUtility.h"
#include "engine/json/OrderedMap.h"
#include "game/persistence/IObservableModel.h"

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace ZephonUtils {

template <class TKey, class TValue> class ObservableDict
{
public:
    using Dictionary = engine::OrderedMap<TKey, TValue>;
    using value_type = std::pair<TKey, TValue>;
    using const_iterator = typename Dictionary::const_iterator;

    engine::Event<> Changed;

    ObservableDict() = default;
    // Adds each entry of `other` in its order and subscribes to every model value; raises nothing.
    ObservableDict(const ObservableDict& other)
    {
        for (const auto& [key, value] : other._dict) {
            _dict.Set(key, value);
            Watch(value);
        }
    }
    // Handlers capture the dictionary's address, so it never moves; copy-construct instead.
    ObservableDict& operator=(const ObservableDict&) = delete;
    ~ObservableDict() = default;

    // A present key throws std::invalid_argument and raises nothing; otherwise adds, raises Changed, then subscribes
    // to the value when it is a model.
    void Add(const TKey& key, TValue value)
    {
        if (_dict.Contains(key))
            throw std::invalid_argument("ObservableDict: an item with the same key has already been added");
        if constexpr (IsObservableModelV<TValue>) {
            _dict.TryAdd(key, value);
            Changed.Invoke();
            Watch(value);
        } else {
            _dict.TryAdd(key, std::move(value));
            Changed.Invoke();
        }
    }

    // Throws std::out_of_range for an absent key.
    const TValue& operator[](const TKey& key) const
    {
        if (const TValue* value = _dict.Find(key)) return *value;
        throw std::out_of_range("ObservableDict: key not found");
    }
    // The indexer's write: adds or overwrites, raises Changed; subscriptions stay as they were.
    void Set(const TKey& key, TValue value)
    {
        _dict.Set(key, std::move(value));
        Changed.Invoke();
    }

    // Absent: false and nothing raised. Present: removes, unsubscribes from a model value, raises Changed.
    bool Remove(const TKey& key)
    {
        TValue* found = _dict.Find(key);
        if (!found) return false;
        TValue removed = std::move(*found);
        _dict.Remove(key);
        Unwatch(removed);
        Changed.Invoke();
        return true;
    }

    // Unsubscribes from every model value, clears, raises Changed.
    void Clear()
    {
        for (const auto& entry : _dict)
            Unwatch(entry.second);
        _dict.Clear();
        Changed.Invoke();
    }

    bool ContainsKey(const TKey& key) const { return _dict.Contains(key); }
    // On a miss `value` becomes TValue{}.
    bool TryGetValue(const TKey& key, TValue& value) const
    {
        if (const TValue* found = _dict.Find(key)) {
            value = *found;
            return true;
        }
        value = TValue{};
        return false;
    }
    const TValue* Find(const TKey& key) const { return _dict.Find(key); }
    std::vector<TKey> Keys() const
    {
        std::vector<TKey> keys;
        keys.reserve(_dict.Count());
        for (const auto& entry : _dict)
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const
    {
        std::vector<TValue> values;
        values.reserve(_dict.Count());
        for (const auto& entry : _dict)
            values.push_back(entry.second);
        return values;
    }
    std::size_t Count() const { return _dict.Count(); }
    bool IsReadOnly() const { return false; }
    // The key is present with an equal value.
    bool Contains(const value_type& item) const
    {
        const TValue* value = _dict.Find(item.first);
        return value && *value == item.second;
    }
    // Not implemented: throw std::logic_error.
    [[noreturn]] void CopyTo(std::span<value_type>, std::size_t) const
    {
        throw std::logic_error("ObservableDict: CopyTo is not implemented");
    }
    bool Remove(const value_type&) { throw std::logic_error("ObservableDict: Remove(pair) is not implemented"); }
    const_iterator begin() const { return _dict.begin(); }
    const_iterator end() const { return _dict.end(); }

    // Rebuilds from a whole JSON text as a new dictionary would be: unless both arrays are present the result is
    // empty. On failure nothing changes. Raises nothing.
    engine::JsonResult ReplaceFromJson(std::string_view text)
    {
        Arrays arrays;
        if (engine::JsonResult result = engine::JsonUtility::FromJsonOverwrite(text, arrays); !result) return result;
        Replace(Refill(arrays));
        return {};
    }

private:
    friend struct engine::JsonAccess;

    // The flat form; exists only while the dictionary is written or read.
    struct Arrays
    {
        std::optional<std::vector<TKey>> keys;
        std::optional<std::vector<TValue>> values;
        template <class V> void Fields(V& v)
        {
            v("_keys", keys);
            v("_values", values);
        }
    };

    // Pairwise; a missing value (values shorter) is TValue{}, surplus values are ignored, a repeated key keeps its
    // first place and its last value.
    static Dictionary Refill(Arrays& arrays)
    {
        Dictionary dict;
        if (!arrays.keys || !arrays.values) return dict;
        std::vector<TKey>& keys = *arrays.keys;
        std::vector<TValue>& values = *arrays.values;
        dict.Reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            TValue value{};
            if (i < values.size()) value = std::move(values[i]);
            dict.Set(keys[i], std::move(value));
        }
        return dict;
    }

    // Always the current entries: an emptied dictionary writes empty arrays, never those of an earlier save.
    void WriteJson(engine::JsonWriter& writer) const
    {
        writer.BeginObject();
        writer.Key("_keys");
        writer.BeginArray();
        for (const auto& entry : _dict)
            engine::JsonUtility::Write(writer, entry.first);
        writer.EndArray();
        writer.Key("_values");
        writer.BeginArray();
        for (const auto& entry : _dict)
            engine::JsonUtility::Write(writer, entry.second);
        writer.EndArray();
        writer.EndObject();
    }

    // Both arrays present: the content is rebuilt from them. Otherwise the dictionary stays as it is.
    bool ReadJson(engine::JsonReader& reader, engine::JsonNode node)
    {
        Arrays arrays;
        if (!engine::JsonUtility::Read(reader, node, arrays)) return false;
        if (reader.IsApplying() && arrays.keys && arrays.values) Replace(Refill(arrays));
        return true;
    }

    // Deserialised content: old subscriptions go with the old values; every model value read is subscribed.
    void Replace(Dictionary dict)
    {
        _subscriptions.Clear();
        _dict = std::move(dict);
        for (const auto& entry : _dict)
            Watch(entry.second);
    }

    void Watch(const TValue& value)
    {
        if constexpr (IsObservableModelV<TValue>) {
            if (value) _subscriptions.Subscribe(*value, [this] { Changed.Invoke(); });
        }
    }
    void Unwatch(const TValue& value)
    {
        if constexpr (IsObservableModelV<TValue>) {
            if (value) _subscriptions.UnsubscribeOne(*value);
        }
    }

    Dictionary _dict;
    detail::ModelSubscriptions _subscriptions; // after _dict: released first on destruction
};

} // namespace ZephonUtils
