// A dictionary that raises Changed after every mutation, and whenever a model value reports a property change.
// The table itself is a SerializableDictionary (entries enumerate in insertion order); this adds the notifications
// and the saved form {"_keys":[...],"_values":[...]} (the entries in enumeration order); reading rebuilds the content
// in place, keeps the subscribers of Changed and raises nothing.
#pragma once

#include "engine/core/Event.h"
#include "engine/json/JsonUtility.h"
#include "game/persistence/IObservableModel.h"
#include "game/persistence/SerializableDictionary.h"

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace ZephonUtils {

// The table's mutators are hidden (they would change the content without raising Changed); its queries are the
// dictionary's.
template <class TKey, class TValue> class ObservableDict : private SerializableDictionary<TKey, TValue>
{
    using Table = SerializableDictionary<TKey, TValue>;

public:
    using Dictionary = typename Table::Dictionary;
    using value_type = typename Table::value_type;
    using const_iterator = typename Table::const_iterator;

    engine::Event<> Changed;

    ObservableDict() = default;
    // Adds each entry of `other` in its order and subscribes to every model value; raises nothing.
    ObservableDict(const ObservableDict& other) : Table(static_cast<const Table&>(other))
    {
        for (const auto& entry : *this)
            Watch(entry.second);
    }
    // Handlers capture the dictionary's address, so it never moves; copy-construct instead.
    ObservableDict& operator=(const ObservableDict&) = delete;
    ~ObservableDict() override = default;

    using Table::begin;
    using Table::ContainsKey;
    using Table::Count;
    using Table::end;
    using Table::Find;
    using Table::IsReadOnly;
    using Table::Keys;
    using Table::operator[];
    using Table::TryGetValue;
    using Table::Values;
    // The key is present with an equal value.
    using Table::Contains;

    // A present key throws std::invalid_argument and raises nothing; otherwise adds, raises Changed, then subscribes
    // to the value when it is a model.
    void Add(const TKey& key, TValue value)
    {
        if constexpr (IsObservableModelV<TValue>) {
            Table::Add(key, value);
            Changed.Invoke();
            Watch(value);
        } else {
            Table::Add(key, std::move(value));
            Changed.Invoke();
        }
    }

    // The indexer's write: adds or overwrites, raises Changed; subscriptions stay as they were.
    void Set(const TKey& key, TValue value)
    {
        Table::Set(key, std::move(value));
        Changed.Invoke();
    }

    // Absent: false and nothing raised. Present: removes, unsubscribes from a model value, raises Changed.
    bool Remove(const TKey& key)
    {
        const TValue* found = Table::Find(key);
        if (!found) return false;
        TValue removed = *found;
        Table::Remove(key);
        Unwatch(removed);
        Changed.Invoke();
        return true;
    }

    // Unsubscribes from every model value, clears, raises Changed.
    void Clear()
    {
        for (const auto& entry : *this)
            Unwatch(entry.second);
        Table::Clear();
        Changed.Invoke();
    }

    // Not implemented: throw std::logic_error.
    [[noreturn]] void CopyTo(std::span<value_type>, std::size_t) const
    {
        throw std::logic_error("ObservableDict: CopyTo is not implemented");
    }
    bool Remove(const value_type&) { throw std::logic_error("ObservableDict: Remove(pair) is not implemented"); }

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
        for (const auto& entry : *this)
            engine::JsonUtility::Write(writer, entry.first);
        writer.EndArray();
        writer.Key("_values");
        writer.BeginArray();
        for (const auto& entry : *this)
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
        static_cast<Table&>(*this) = Table(dict);
        for (const auto& entry : *this)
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

    // A member, so it is released before the table's values on destruction.
    detail::ModelSubscriptions _subscriptions;
};

} // namespace ZephonUtils
