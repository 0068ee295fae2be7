#include "engine/core/TableMemory.h"

#include <sys/mman.h>

#include <thread>

#ifdef GAME_TABLEMEM_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::tablemem {

namespace detail {

namespace {

// Pieces start after the header.
constexpr std::size_t kHeaderBytes = 16;
static_assert(sizeof(SlabHeader) <= kHeaderBytes && kHeaderBytes % kPieceAlign == 0);
// The reserved range: address space only, 16,384 slabs; pages are made usable a stretch at a time, so a table
// set's few hundred slabs cost a few calls, not one each.
constexpr std::size_t kRangeBytes = std::size_t{1} << 30;
constexpr std::size_t kCommitBytes = 2 * 1024 * 1024;
static_assert(kCommitBytes % kSlabBytes == 0);
// The count a cutting thread adds to its slab so that it cannot reach 0 while pieces are still being cut: more
// than a slab can hold. Giving the slab up subtracts what was not handed out, in one operation, so cutting a piece
// touches no atomic.
constexpr std::uint32_t kHold = 1u << 30;
static_assert(kSlabBytes / kPieceAlign < kHold);
// Free slabs beyond this many give their pages back to the system (they stay in the range for reuse). Enough for
// a full table set (some 530 slabs), so that the load after the store was emptied cuts from pages it has
// already, instead of faulting a few thousand of them in again.
constexpr std::size_t kKeepFree = 640;

// Plain data, constant-initialised and never destroyed: records in static tables free their pieces while the
// program's statics are destroyed, in any order.
struct Slabs {
    std::atomic_flag lock;
    SlabHeader* freeHead = nullptr;
    std::size_t freeCount = 0;
    std::size_t inUse = 0;
    std::uintptr_t fresh = 0;   // the first slab never handed out
    std::uintptr_t usable = 0;  // the end of the usable pages
    std::uintptr_t end = 0;
    bool reserved = false;
};
constinit Slabs g_slabs;

class Lock {
public:
    Lock() noexcept {
        while (g_slabs.lock.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    ~Lock() { g_slabs.lock.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

void poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) noexcept {
#ifdef GAME_TABLEMEM_ASAN
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) noexcept {
#ifdef GAME_TABLEMEM_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

// Under the lock. A range that cannot be reserved leaves every block to the heap.
void reserveRange() noexcept {
    g_slabs.reserved = true;
    void* base =
        ::mmap(nullptr, kRangeBytes + kSlabBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) return;
    const std::uintptr_t begin =
        (reinterpret_cast<std::uintptr_t>(base) + kSlabBytes - 1) & ~static_cast<std::uintptr_t>(kSlabBytes - 1);
    g_slabs.fresh = g_slabs.usable = begin;
    g_slabs.end = begin + kRangeBytes;
    g_rangeEnd.store(g_slabs.end, std::memory_order_relaxed);
    g_rangeBegin.store(begin, std::memory_order_release);
}

// Under the lock: a free slab, else a fresh one; null when the range is used up or missing.
SlabHeader* takeSlab() noexcept {
    if (!g_slabs.reserved) reserveRange();
    SlabHeader* slab = g_slabs.freeHead;
    if (slab) {
        g_slabs.freeHead = slab->next;
        --g_slabs.freeCount;
    } else {
        if (g_slabs.fresh == g_slabs.end) return nullptr;
        if (g_slabs.fresh == g_slabs.usable) {
            auto* stretch = reinterpret_cast<void*>(g_slabs.usable);
            if (::mprotect(stretch, kCommitBytes, PROT_READ | PROT_WRITE) != 0) return nullptr;
#ifdef GAME_TABLEMEM_ASAN
            // Records in slabs hold the only pointers to some heap blocks (a list's buffer of texts): the leak
            // checker has to look through slabs as it does through heap blocks.
            __lsan_register_root_region(stretch, kCommitBytes);
#endif
            g_slabs.usable += kCommitBytes;
        }
        slab = reinterpret_cast<SlabHeader*>(g_slabs.fresh);
        g_slabs.fresh += kSlabBytes;
    }
    ++g_slabs.inUse;
    return slab;
}

// Gives up the thread's slab: the hold, less the pieces handed out and still out, and the freed pieces kept for
// reuse, which never left the count.
void retire(ThreadSlab& t) noexcept {
    if (t.slab) dropPiece(t.slab, kHold - t.cut + t.freedCount);
    const std::uint32_t depth = t.depth;
    t = ThreadSlab{};
    t.depth = depth;
}

// Hands the thread's slab back when the thread ends.
struct ThreadSlabReturn {
    ~ThreadSlabReturn() { retire(t_slab); }
};

}  // namespace

void* cutSlow(std::size_t bytes) {
    ThreadSlab& t = t_slab;
    const std::size_t need = pieceBytes(bytes) + kGuardBytes;
    if (!t.slab || static_cast<std::size_t>(t.limit - t.cursor) < need) {
        retire(t);
        SlabHeader* slab;
        {
            Lock lock;
            slab = takeSlab();
        }
        if (!slab) return ::operator new(bytes);
        static thread_local ThreadSlabReturn returnAtExit;
        (void)&returnAtExit;
        slab->live.store(kHold, std::memory_order_relaxed);
        slab->next = nullptr;
        t.slab = slab;
        t.cut = 0;
        t.cursor = reinterpret_cast<char*>(slab) + kHeaderBytes;
        t.limit = reinterpret_cast<char*>(slab) + kSlabBytes;
        poison(t.cursor, static_cast<std::size_t>(t.limit - t.cursor));
    }
    void* p = t.cursor;
    t.cursor += need;
    ++t.cut;
    unpoison(p, bytes);
    return p;
}

void freeSlab(SlabHeader* slab) noexcept {
    Lock lock;
    --g_slabs.inUse;
    // The sanitizer build always clears a free slab, so that stale pointers in it do not hide leaks, and keeps all
    // of it but the header poisoned until it is cut from again, so that a stale pointer into it is reported.
    if (kSanitized || g_slabs.freeCount >= kKeepFree) ::madvise(slab, kSlabBytes, MADV_DONTNEED);
    poison(reinterpret_cast<char*>(slab) + kHeaderBytes, kSlabBytes - kHeaderBytes);
    slab->next = g_slabs.freeHead;
    g_slabs.freeHead = slab;
    ++g_slabs.freeCount;
}

void releaseGuardedPiece(void* p, std::size_t bytes) noexcept {
    poison(p, bytes ? bytes : 1);
    dropPiece(slabOf(p));
}

}  // namespace detail

Scope::Scope() noexcept { ++detail::t_slab.depth; }
Scope::~Scope() { --detail::t_slab.depth; }

Usage usage() noexcept {
    detail::Lock lock;
    return {detail::g_slabs.inUse, detail::g_slabs.freeCount};
}

bool isSlabPiece(const void* p) noexcept { return detail::inRange(p); }

}  // namespace engine::tablemem
