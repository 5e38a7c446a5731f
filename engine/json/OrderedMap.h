// Map that enumerates its entries in the order of first insertion (overwriting keeps the position; removing closes
// the gap). Configured tables and saved records are ordered data, and the JSON utility writes maps in this order.
// Keys need std::hash and ==. Iteration is read-only so that keys cannot change under the index.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class TKey, class TValue> class OrderedMap
{
public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = std::pair<TKey, TValue>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // A repeated key keeps its first position and its last value.
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const auto& [key, value] : entries)
            Set(key, value);
    }

    std::size_t Count() const { return _entries.size(); }
    bool IsEmpty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    // Entry by position in enumeration order.
    const value_type& EntryAt(std::size_t position) const { return _entries.at(position); }

    bool Contains(const TKey& key) const { return _index.find(key) != _index.end(); }
    TValue* Find(const TKey& key)
    {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const TValue* Find(const TKey& key) const
    {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    // Throws std::out_of_range for an absent key.
    TValue& At(const TKey& key)
    {
        if (TValue* value = Find(key)) return *value;
        throw std::out_of_range("OrderedMap: key not found");
    }
    const TValue& At(const TKey& key) const
    {
        if (const TValue* value = Find(key)) return *value;
        throw std::out_of_range("OrderedMap: key not found");
    }
    // Appends a default value for an absent key.
    TValue& operator[](const TKey& key)
    {
        if (TValue* value = Find(key)) return *value;
        return Append(key, TValue{});
    }

    // Adds at the end; false (and nothing changed) when the key is present.
    bool TryAdd(const TKey& key, TValue value)
    {
        if (Contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }
    // Adds at the end or overwrites in place; true when it added.
    bool Set(const TKey& key, TValue value)
    {
        if (TValue* existing = Find(key)) {
            *existing = std::move(value);
            return false;
        }
        Append(key, std::move(value));
        return true;
    }
    bool Remove(const TKey& key)
    {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        const std::size_t position = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < _entries.size(); ++i)
            _index[_entries[i].first] = i;
        return true;
    }
    void Clear()
    {
        _entries.clear();
        _index.clear();
    }
    void Reserve(std::size_t count)
    {
        _entries.reserve(count);
        _index.reserve(count);
    }

    // Same entries in the same order.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    TValue& Append(const TKey& key, TValue value)
    {
        _entries.emplace_back(key, std::move(value));
        try {
            _index.emplace(key, _entries.size() - 1);
        } catch (...) {
            _entries.pop_back();
            throw;
        }
        return _entries.back().second;
    }

    std::vector<value_type> _entries;
    std::unordered_map<TKey, std::size_t> _index;
};

} // namespace engine
