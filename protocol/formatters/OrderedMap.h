#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace MessagePack {

// A dictionary that keeps its entries in insertion order, which is the order the wire writes them in.
// Lookups are linear: the maps of the protocol hold a handful of entries.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) insert(e.first, e.second);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    void clear() { entries_.clear(); }

    V* find(const K& key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(const K& key) const { return find(key) != nullptr; }

    // Adds the entry unless the key is present; answers whether it was added.
    bool insert(K key, V value) {
        if (contains(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Appends without looking for the key; the caller guarantees it is new.
    void append(K key, V value) { entries_.emplace_back(std::move(key), std::move(value)); }

    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries_;
};

} // namespace MessagePack
