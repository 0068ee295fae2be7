#pragma once

// Counts the heap allocations (operator new, every form) a thread makes, for benchmarks whose point is that a path
// allocates little or nothing. It replaces the program's global operator new and delete, so it is included by
// exactly one source of a benchmark program. The count is per thread and not atomic: it costs the measured code
// next to nothing, and each benchmark measures on one thread.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_alloc {

inline thread_local std::uint64_t t_allocations = 0;

// Allocations made by the calling thread so far.
inline std::uint64_t count() { return t_allocations; }

inline void* allocate(std::size_t n) {
    ++t_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

inline void* allocateAligned(std::size_t n, std::align_val_t alignment) {
    ++t_allocations;
    const auto a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (n + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace bench_alloc

void* operator new(std::size_t n) { return bench_alloc::allocate(n); }
void* operator new[](std::size_t n) { return bench_alloc::allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return bench_alloc::allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return bench_alloc::allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) { return bench_alloc::allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return bench_alloc::allocateAligned(n, a); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
