#pragma once

#include "engine/core/Error.h"
#include "engine/core/TableMemory.h"

#include <tsl/ordered_map.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A list that is refilled often (per-frame geometry, hit lists). clear() only sets the count to 0: the storage
// and the elements past the count stay, so refilling reuses them without allocating. release() frees it all.
// Indexing outside the count throws engine::Error.
template <class T>
class GrowList {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::size_t capacity() const { return items_.capacity(); }

    void push(const T& item) {
        if (count_ < items_.size()) {
            items_[count_] = item;
        } else {
            items_.push_back(item);
        }
        ++count_;
    }
    void push(T&& item) {
        if (count_ < items_.size()) {
            items_[count_] = std::move(item);
        } else {
            items_.push_back(std::move(item));
        }
        ++count_;
    }
    T pop() {
        if (count_ == 0) throw Error("GrowList::pop on an empty list");
        --count_;
        return std::move(items_[count_]);
    }
    void removeAt(std::size_t index) {
        check(index);
        for (std::size_t i = index + 1; i < count_; ++i) items_[i - 1] = std::move(items_[i]);
        --count_;
    }
    // Removes the first element equal to `item`; false when there is none.
    bool remove(const T& item) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (items_[i] == item) {
                removeAt(i);
                return true;
            }
        }
        return false;
    }
    bool contains(const T& item) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (items_[i] == item) return true;
        return false;
    }

    void clear() { count_ = 0; }
    void release() {
        std::vector<T>().swap(items_);
        count_ = 0;
    }
    void reserve(std::size_t n) { items_.reserve(n); }

    T& operator[](std::size_t index) {
        check(index);
        return items_[index];
    }
    const T& operator[](std::size_t index) const {
        check(index);
        return items_[index];
    }
    T& back() { return (*this)[count_ - 1]; }
    const T& back() const { return (*this)[count_ - 1]; }

    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }
    iterator begin() { return items_.data(); }
    iterator end() { return items_.data() + count_; }
    const_iterator begin() const { return items_.data(); }
    const_iterator end() const { return items_.data() + count_; }

private:
    void check(std::size_t index) const {
        if (index >= count_) {
            throw Error("GrowList index " + std::to_string(index) + " outside count " + std::to_string(count_));
        }
    }

    std::vector<T> items_;
    std::size_t count_ = 0;
};

namespace detail {
// The map's buckets are a power of two picked by the hash's low bits, and std::hash of an integer is the integer:
// the tables' structured ids (c * 100 + line, runs of consecutive ids beside them) then fill runs of neighbouring
// buckets, and an id landing in a run probes to its end — a 740 KiB text table took 3.7 ms to load, four times
// the time to inflate it. Integer keys are mixed first, so that every bit of the id reaches the low bits.
template <class K>
struct KeyHash : std::hash<K> {};
template <class K>
requires(std::is_integral_v<K> || std::is_enum_v<K>) struct KeyHash<K> {
    std::size_t operator()(K key) const noexcept {
        const std::uint64_t h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

template <class K, class V>
using OrderedMapBase = tsl::ordered_map<K, V, KeyHash<K>, std::equal_to<K>, tablemem::Allocator<std::pair<K, V>>,
                                        std::deque<std::pair<K, V>, tablemem::Allocator<std::pair<K, V>>>>;
}  // namespace detail

// For maps whose enumeration order is observable (on the wire, in a list on screen): insertion order. The
// entries live in a deque, so that adding one leaves references to the others valid; a table load cuts the
// deque's blocks from table memory. clear() gives every block back: a cleared map kept its first block and its
// bucket array, which would hold on to the slab of a table emptied for a reload.
template <class K, class V>
class OrderedMap : public detail::OrderedMapBase<K, V> {
    using Base = detail::OrderedMapBase<K, V>;

public:
    using Base::Base;
    using Base::operator=;

    void clear() noexcept {
        Base empty;
        this->swap(empty);
    }
};

}  // namespace engine
