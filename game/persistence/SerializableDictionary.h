// Dictionaries for configured lookup tables. The stored form has no maps, so a table is flattened into two parallel
// arrays, JSON {"m_keys":[...],"m_values":[...]}; values the flat form cannot hold directly (lists) go through a
// Storage<T> wrapper, {"data":...}. Entries enumerate in insertion order: tables are ordered data and are written
// back in the order they were read.
#pragma once

#include "engine/core/Log.h"
#include "engine/json/JsonUtility.h"
#include "engine/json/OrderedMap.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ZephonUtils {

// Common root of the value wrappers.
struct StorageBase
{};

template <class T> struct Storage : StorageBase
{
    T data{};
    template <class V> void Fields(V& v) { v("data", data); }
};

template <class TKey, class TValue, class TValueStorage> class SerializableDictionaryBase
{
public:
    using Dictionary = engine::OrderedMap<TKey, TValue>;
    using value_type = std::pair<TKey, TValue>;
    using const_iterator = typename Dictionary::const_iterator;

    SerializableDictionaryBase() = default;
    explicit SerializableDictionaryBase(const Dictionary& dict) : m_dict(dict) {}
    // A repeated key keeps its first place and its last value.
    SerializableDictionaryBase(std::initializer_list<value_type> entries) : m_dict(entries) {}
    SerializableDictionaryBase(const SerializableDictionaryBase&) = default;
    SerializableDictionaryBase(SerializableDictionaryBase&&) noexcept = default;
    SerializableDictionaryBase& operator=(const SerializableDictionaryBase&) = default;
    SerializableDictionaryBase& operator=(SerializableDictionaryBase&&) noexcept = default;
    virtual ~SerializableDictionaryBase() = default;

    // Throws std::out_of_range for an absent key.
    const TValue& operator[](const TKey& key) const
    {
        if (const TValue* value = m_dict.Find(key)) return *value;
        throw std::out_of_range("SerializableDictionary: key not found");
    }
    // The indexer's write: adds or overwrites.
    void Set(const TKey& key, TValue value) { m_dict.Set(key, std::move(value)); }
    // Throws std::invalid_argument when the key is present.
    void Add(const TKey& key, TValue value)
    {
        if (!m_dict.TryAdd(key, std::move(value)))
            throw std::invalid_argument("SerializableDictionary: an item with the same key has already been added");
    }
    bool Remove(const TKey& key) { return m_dict.Remove(key); }
    // Removes the entry only when the key holds an equal value.
    bool Remove(const value_type& item) { return Contains(item) && m_dict.Remove(item.first); }
    bool ContainsKey(const TKey& key) const { return m_dict.Contains(key); }
    // On a miss `value` becomes TValue{}.
    bool TryGetValue(const TKey& key, TValue& value) const
    {
        if (const TValue* found = m_dict.Find(key)) {
            value = *found;
            return true;
        }
        value = TValue{};
        return false;
    }
    const TValue* Find(const TKey& key) const { return m_dict.Find(key); }
    bool Contains(const value_type& item) const
    {
        const TValue* value = m_dict.Find(item.first);
        return value && *value == item.second;
    }
    // Copies the entries in order; throws std::invalid_argument when they do not fit from arrayIndex on.
    void CopyTo(std::span<value_type> array, std::size_t arrayIndex) const
    {
        if (arrayIndex > array.size() || array.size() - arrayIndex < m_dict.Count())
            throw std::invalid_argument("SerializableDictionary: destination array too small");
        std::size_t i = arrayIndex;
        for (const auto& entry : m_dict)
            array[i++] = entry;
    }
    void Clear() { m_dict.Clear(); }
    std::vector<TKey> Keys() const
    {
        std::vector<TKey> keys;
        keys.reserve(m_dict.Count());
        for (const auto& entry : m_dict)
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const
    {
        std::vector<TValue> values;
        values.reserve(m_dict.Count());
        for (const auto& entry : m_dict)
            values.push_back(entry.second);
        return values;
    }
    std::size_t Count() const { return m_dict.Count(); }
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }
    bool IsSynchronized() const { return false; }
    const_iterator begin() const { return m_dict.begin(); }
    const_iterator end() const { return m_dict.end(); }

    // Replaces the content by the entries of any range of key/value pairs, in its order (a later duplicate
    // overwrites). Copying a table from itself keeps it.
    template <class Range> void CopyFrom(const Range& dict)
    {
        Dictionary copy;
        for (const auto& [key, value] : dict)
            copy.Set(key, value);
        m_dict = std::move(copy);
    }

    // Fills m_keys and m_values from the entries in enumeration order.
    void OnBeforeSerialize()
    {
        std::vector<TKey> keys;
        std::vector<TValueStorage> values;
        Flatten(keys, values);
        m_keys = std::move(keys);
        m_values = std::move(values);
    }
    // When both arrays exist with the same length, the content becomes their pairs in order (a later duplicate key
    // overwrites an earlier one) and the arrays are dropped. Arrays of different lengths leave the content and the
    // arrays as they are, with a warning.
    void OnAfterDeserialize()
    {
        if (!m_keys || !m_values) return;
        if (m_keys->size() != m_values->size()) {
            engine::Log::Warning("SerializableDictionary: " + std::to_string(m_keys->size()) + " keys but " +
                                 std::to_string(m_values->size()) + " values; the table keeps its entries");
            return;
        }
        Dictionary dict;
        dict.Reserve(m_keys->size());
        for (std::size_t i = 0; i < m_keys->size(); ++i)
            dict.Set((*m_keys)[i], GetValue(*m_values, i));
        m_dict = std::move(dict);
        m_keys.reset();
        m_values.reset();
    }

    // The flat arrays as they stand (empty optional: dropped or never filled).
    const std::optional<std::vector<TKey>>& SerializedKeys() const { return m_keys; }
    const std::optional<std::vector<TValueStorage>>& SerializedValues() const { return m_values; }

protected:
    // Move one value into or out of the storage array; storage is already sized.
    virtual void SetValue(std::vector<TValueStorage>& storage, std::size_t i, const TValue& value) const = 0;
    virtual TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t i) const = 0;

private:
    friend struct engine::JsonAccess;

    void Flatten(std::vector<TKey>& keys, std::vector<TValueStorage>& values) const
    {
        keys.clear();
        keys.reserve(m_dict.Count());
        values.assign(m_dict.Count(), TValueStorage{});
        std::size_t i = 0;
        for (const auto& [key, value] : m_dict) {
            keys.push_back(key);
            SetValue(values, i++, value);
        }
    }

    // Writes what OnBeforeSerialize would put into the arrays, without leaving them filled: arrays left over from a
    // write would otherwise pair up with a later text that carries only one of them.
    void WriteJson(engine::JsonWriter& writer) const
    {
        std::vector<TKey> keys;
        std::vector<TValueStorage> values;
        Flatten(keys, values);
        writer.BeginObject();
        writer.Key("m_keys");
        engine::JsonUtility::Write(writer, keys);
        writer.Key("m_values");
        engine::JsonUtility::Write(writer, values);
        writer.EndObject();
    }

    // Overwrites the arrays present in the text, then runs OnAfterDeserialize.
    bool ReadJson(engine::JsonReader& reader, engine::JsonNode node)
    {
        if (node.Type() != engine::JsonType::Object) return reader.FailType("an object", node);
        if (!engine::JsonUtility::ReadMember(reader, node, "m_keys", m_keys)) return false;
        if (!engine::JsonUtility::ReadMember(reader, node, "m_values", m_values)) return false;
        if (reader.IsApplying()) OnAfterDeserialize();
        return true;
    }

    Dictionary m_dict;
    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValueStorage>> m_values;
};

// SerializableDictionary<K, V> stores the values themselves; SerializableDictionary<K, V, S> stores each value in
// the `data` of an S, which must derive from Storage<V> and be default-constructible.
template <class TKey, class TValue, class TValueStorage = TValue>
class SerializableDictionary : public SerializableDictionaryBase<TKey, TValue, TValueStorage>
{
    static constexpr bool StoresValues = std::is_same_v<TValueStorage, TValue>;
    static_assert(StoresValues || (std::is_base_of_v<Storage<TValue>, TValueStorage> &&
                                   std::is_default_constructible_v<TValueStorage>),
                  "the value storage must derive from Storage<TValue> and have a parameterless constructor");

public:
    using SerializableDictionaryBase<TKey, TValue, TValueStorage>::SerializableDictionaryBase;

protected:
    void SetValue(std::vector<TValueStorage>& storage, std::size_t i, const TValue& value) const override
    {
        if constexpr (StoresValues) {
            storage[i] = value;
        } else {
            TValueStorage wrapped{};
            wrapped.data = value;
            storage[i] = std::move(wrapped);
        }
    }
    TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t i) const override
    {
        if constexpr (StoresValues)
            return storage[i];
        else
            return storage[i].data;
    }
};

} // namespace ZephonUtils
