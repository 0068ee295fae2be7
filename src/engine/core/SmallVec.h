#pragma once

#include "engine/core/TableMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

// A vector that holds its first N elements inside itself and moves to the heap only past them: for the many short
// lists of table records (a step's one main component, a component's three parameters), which would otherwise
// take an allocation each. The interface is std::vector's, as far as records use it; iterators and references are
// invalidated as a std::vector's are, and also by moving the list while it is inline. Its spilled elements come
// from table memory while a load's scope is open.
template <class T, std::size_t N>
class SmallVec {
    static_assert(N > 0, "an inline capacity of 0 is a std::vector");
    // Growing and moving then cannot fail halfway.
    static_assert(std::is_nothrow_move_constructible_v<T>, "elements move without throwing");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    SmallVec() noexcept {}  // user-provided, so that a const record holding one can be default-made
    explicit SmallVec(size_type n) { resize(n); }
    SmallVec(size_type n, const T& value) { assign(n, value); }
    SmallVec(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
    SmallVec(const SmallVec& other) { assign(other.begin(), other.end()); }
    SmallVec(SmallVec&& other) noexcept { takeFrom(other); }
    SmallVec& operator=(const SmallVec& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    SmallVec& operator=(SmallVec&& other) noexcept {
        if (this != &other) {
            clear();
            freeHeap();
            takeFrom(other);
        }
        return *this;
    }
    SmallVec& operator=(std::initializer_list<T> items) {
        assign(items.begin(), items.end());
        return *this;
    }
    ~SmallVec() {
        clear();
        freeHeap();
    }

    size_type size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    size_type capacity() const noexcept { return heap_ ? cap_ : N; }
    T* data() noexcept { return heap_ ? heap_ : inlineData(); }
    const T* data() const noexcept { return heap_ ? heap_ : inlineData(); }

    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + size_; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + size_; }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }

    T& operator[](size_type i) noexcept { return data()[i]; }
    const T& operator[](size_type i) const noexcept { return data()[i]; }
    T& at(size_type i) {
        if (i >= size_) throw std::out_of_range("SmallVec::at");
        return data()[i];
    }
    const T& at(size_type i) const {
        if (i >= size_) throw std::out_of_range("SmallVec::at");
        return data()[i];
    }
    T& front() noexcept { return data()[0]; }
    const T& front() const noexcept { return data()[0]; }
    T& back() noexcept { return data()[size_ - 1]; }
    const T& back() const noexcept { return data()[size_ - 1]; }

    void reserve(size_type n) {
        if (n > capacity()) moveTo(n);
    }
    void clear() noexcept {
        std::destroy(begin(), end());
        size_ = 0;
    }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ < capacity()) {
            T* slot = std::construct_at(end(), std::forward<Args>(args)...);
            ++size_;
            return *slot;
        }
        // The new element is made first: its arguments may refer to an element of this list.
        const size_type cap = grownCapacity(size_ + 1);
        T* fresh = allocate(cap);
        T* slot = nullptr;
        try {
            slot = std::construct_at(fresh + size_, std::forward<Args>(args)...);
        } catch (...) {
            deallocate(fresh, cap);
            throw;
        }
        relocateInto(fresh, cap);
        ++size_;
        return *slot;
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    void pop_back() noexcept {
        --size_;
        std::destroy_at(end());
    }

    void resize(size_type n) {
        if (n < size_) {
            std::destroy(begin() + n, end());
            size_ = static_cast<std::uint32_t>(n);
            return;
        }
        reserve(n);
        std::uninitialized_value_construct(end(), begin() + n);
        size_ = static_cast<std::uint32_t>(n);
    }
    void resize(size_type n, const T& value) {
        if (n < size_) {
            resize(n);
            return;
        }
        if (n > capacity()) {
            const T copy = value;  // value may be an element of this list
            reserve(n);
            std::uninitialized_fill(end(), begin() + n, copy);
        } else {
            std::uninitialized_fill(end(), begin() + n, value);
        }
        size_ = static_cast<std::uint32_t>(n);
    }

    void assign(size_type n, const T& value) {
        const T copy = value;
        clear();
        resize(n, copy);
    }
    template <std::input_iterator It>
    void assign(It first, It last) {
        clear();
        if constexpr (std::forward_iterator<It>) reserve(static_cast<size_type>(std::distance(first, last)));
        for (; first != last; ++first) emplace_back(*first);
    }
    void assign(std::initializer_list<T> items) { assign(items.begin(), items.end()); }

    iterator insert(const_iterator pos, const T& value) { return emplace(pos, value); }
    iterator insert(const_iterator pos, T&& value) { return emplace(pos, std::move(value)); }
    template <class... Args>
    iterator emplace(const_iterator pos, Args&&... args) {
        const auto at = pos - begin();
        emplace_back(std::forward<Args>(args)...);
        std::rotate(begin() + at, end() - 1, end());
        return begin() + at;
    }
    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        T* from = begin() + (first - begin());
        T* to = begin() + (last - begin());
        if (from != to) {
            T* newEnd = std::move(to, end(), from);
            std::destroy(newEnd, end());
            size_ -= static_cast<std::uint32_t>(to - from);
        }
        return from;
    }

    friend bool operator==(const SmallVec& a, const SmallVec& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    T* inlineData() noexcept { return std::launder(reinterpret_cast<T*>(inline_)); }
    const T* inlineData() const noexcept { return std::launder(reinterpret_cast<const T*>(inline_)); }

    static T* allocate(size_type n) {
        if (n > UINT32_MAX) throw std::length_error("SmallVec too large");
        return tablemem::Allocator<T>().allocate(n);
    }
    static void deallocate(T* p, size_type n) noexcept { tablemem::Allocator<T>().deallocate(p, n); }
    void freeHeap() noexcept {
        if (heap_) deallocate(heap_, cap_);
        heap_ = nullptr;
        cap_ = 0;
    }
    size_type grownCapacity(size_type needed) const { return std::max<size_type>(needed, 2 * capacity()); }
    // Moves the elements into fresh storage of cap elements, which the list then owns.
    void relocateInto(T* fresh, size_type cap) noexcept {
        std::uninitialized_move(begin(), end(), fresh);
        std::destroy(begin(), end());
        freeHeap();
        heap_ = fresh;
        cap_ = static_cast<std::uint32_t>(cap);
    }
    void moveTo(size_type cap) { relocateInto(allocate(cap), cap); }
    // Takes other's elements: its heap block as it is, or its inline elements one by one. other is left empty.
    void takeFrom(SmallVec& other) noexcept {
        if (other.heap_) {
            heap_ = std::exchange(other.heap_, nullptr);
            cap_ = std::exchange(other.cap_, 0);
            size_ = std::exchange(other.size_, 0);
            return;
        }
        std::uninitialized_move(other.begin(), other.end(), inlineData());
        size_ = other.size_;
        other.clear();
    }

    T* heap_ = nullptr;  // null while the elements are inline
    std::uint32_t size_ = 0;
    std::uint32_t cap_ = 0;  // of the heap block
    alignas(T) unsigned char inline_[N * sizeof(T)];
};

}  // namespace engine
