#pragma once

// Counts the heap allocations (operator new, every form) a thread makes, for benchmarks whose point is that a path
// allocates little or nothing. It replaces the program's global operator new and delete, so it is included by
// exactly one source of a benchmark program. The count is per thread and not atomic: it costs the measured code
// next to nothing, and each benchmark measures on one thread.
//
// To find where a measured frame allocates, run the program with BENCH_ALLOC_PROBE=N in its environment: the first N
// allocations made inside a `Measured` scope print their size and call stack to standard error (addresses as
// binary(+offset), which `addr2line -f -C -e binary` reads).

#include <execinfo.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench_alloc {

inline thread_local std::uint64_t t_allocations = 0;
inline thread_local bool t_measured = false;

// Allocations made by the calling thread so far.
inline std::uint64_t count() { return t_allocations; }

// Marks the measured code of a benchmark for the probe.
class Measured {
public:
    Measured() : was_(t_measured) { t_measured = true; }
    ~Measured() { t_measured = was_; }
    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;

private:
    bool was_;
};

inline void probe(std::size_t n) {
    static long left = [] {
        const char* value = std::getenv("BENCH_ALLOC_PROBE");
        return value ? std::atol(value) : 0L;
    }();
    if (left <= 0) return;
    --left;
    // The probe's own work must not count nor probe again.
    t_measured = false;
    void* frames[48];
    const int depth = backtrace(frames, 48);
    std::fprintf(stderr, "allocation of %zu bytes in a measured scope:\n", n);
    backtrace_symbols_fd(frames, depth, 2);
    std::fprintf(stderr, "\n");
    t_measured = true;
}

inline void* allocate(std::size_t n) {
    ++t_allocations;
    if (t_measured) probe(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

inline void* allocateAligned(std::size_t n, std::align_val_t alignment) {
    ++t_allocations;
    if (t_measured) probe(n);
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
