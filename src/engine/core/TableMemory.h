#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define GAME_TABLEMEM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_TABLEMEM_ASAN 1
#endif
#endif

// Memory for the many small lists a data table's records hold. A full table set makes tens of thousands of them,
// and as separate heap blocks they cost a malloc each to load and a free each to empty, on a heap the freeing
// fragments. While a Scope is open on a thread, the small blocks that containers using Allocator ask for on that
// thread are cut one after another from 64 KiB slabs instead; outside a Scope they come from the heap as usual.
//
// A slab counts the pieces cut from it and goes back once the last of them is freed, whichever thread frees it and
// whenever: a record copied or moved out of a table stays valid after the table is emptied, and the slabs of a
// table set come back as the set is emptied, a few hundred of them rather than a free per list. Apart from the
// slab being cut from, a freed piece's room is not reused before its slab comes back, so a Scope is for building
// what is then kept (a table load), not for work that churns.
//
// Slabs lie in one reserved address range, so telling a slab piece from a heap block is a comparison. Where that
// range cannot be reserved, every block comes from the heap.
namespace engine::tablemem {

// Bytes of one slab; slabs are aligned to it, so a piece finds its slab's count by masking its address.
inline constexpr std::size_t kSlabBytes = 64 * 1024;
// Larger blocks (a big table's entry array) always come from the heap: cut from slabs they would waste the end
// of one.
inline constexpr std::size_t kLargestPiece = 4 * 1024;
// Every piece starts on this boundary, enough for any record.
inline constexpr std::size_t kPieceAlign = 16;

// Opens a slab scope on the calling thread for its lifetime. Scopes nest; the thread keeps its current slab
// between scopes, so consecutive table loads fill it up. A piece freed inside a scope, on the thread that cuts
// from its slab, is reused for the next piece of its size. Never held across a frame task's yield: the tasks that
// run meanwhile would build their lists in slabs too.
class Scope {
public:
    Scope() noexcept;
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// What the slabs hold now, for the benchmarks that weigh the store (slab memory is not in the heap's figures).
struct Usage {
    // Slabs with at least one live piece, or being cut from.
    std::size_t slabsInUse = 0;
    // Slabs given back and kept for reuse.
    std::size_t slabsFree = 0;
};
Usage usage() noexcept;
// Bytes of the slabs in use.
inline std::size_t bytesInUse() noexcept { return usage().slabsInUse * kSlabBytes; }
// Whether a block was cut from a slab.
bool isSlabPiece(const void* p) noexcept;

namespace detail {

// The start of every slab.
struct SlabHeader {
    // Live pieces, plus the hold while a thread cuts from the slab.
    std::atomic<std::uint32_t> live;
    // The next slab on the free list.
    SlabHeader* next;
};

// Piece sizes, in steps of kPieceAlign.
inline constexpr std::size_t kPieceClasses = kLargestPiece / kPieceAlign;

struct ThreadSlab {
    char* cursor = nullptr;
    char* limit = nullptr;
    SlabHeader* slab = nullptr;
    // Pieces cut from `slab` so far, and those of them freed again into `freed` (see the hold in TableMemory.cpp).
    std::uint32_t cut = 0;
    std::uint32_t freedCount = 0;
    std::uint32_t depth = 0;
    // Pieces of `slab` freed inside a scope, by size: a list that grows frees its old block right after taking a
    // larger one, and the next list of that size takes the room again instead of leaving a hole.
    void* freed[kPieceClasses] = {};
};
// Trivially destructible, so that the fast path reads it without a guard; the slow path arranges for the slab to
// be handed back when the thread ends.
inline thread_local ThreadSlab t_slab;

// The reserved range; both 0 until the first scope reserves it. The end is published first and the begin after it
// (release), and a reader takes the begin first (acquire): a thread that sees no begin sees no range, and one that
// sees the begin sees its end, so a heap block freed while another thread reserves is never taken for a piece.
inline std::atomic<std::uintptr_t> g_rangeBegin{0};
inline std::atomic<std::uintptr_t> g_rangeEnd{0};

inline bool inRange(const void* p) noexcept {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t begin = g_rangeBegin.load(std::memory_order_acquire);
    return begin != 0 && a >= begin && a < g_rangeEnd.load(std::memory_order_relaxed);
}

// The scope's slow path: a new slab (or the heap when there is none).
void* cutSlow(std::size_t bytes);
// Takes a slab whose count reached 0 back.
void freeSlab(SlabHeader* slab) noexcept;
// The sanitizer's form of releasePiece: the piece is poisoned first.
void releaseGuardedPiece(void* p, std::size_t bytes) noexcept;

#ifdef GAME_TABLEMEM_ASAN
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
// Under the address sanitizer each piece is followed by a poisoned gap, so a list that overruns its block is
// caught as it would be on the heap.
inline constexpr std::size_t kGuardBytes = kSanitized ? kPieceAlign : 0;

inline std::size_t pieceBytes(std::size_t bytes) noexcept {
    return ((bytes ? bytes : 1) + kPieceAlign - 1) / kPieceAlign * kPieceAlign;
}

inline SlabHeader* slabOf(const void* p) noexcept {
    return reinterpret_cast<SlabHeader*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlabBytes - 1));
}

// n of the slab's count are gone for good: a freed piece, or what is left of a cutting thread's hold.
inline void dropPiece(SlabHeader* slab, std::uint32_t n = 1) noexcept {
    if (slab->live.fetch_sub(n, std::memory_order_acq_rel) == n) freeSlab(slab);
}

}  // namespace detail

// Whether a piece freed inside a scope is reused: not in the sanitizer build, so that a use after free is caught.
inline constexpr bool kReusesFreedPieces = !detail::kSanitized;

namespace detail {

// Drops a piece from its slab's count, or keeps it for reuse when it belongs to the slab this thread cuts from
// inside a scope.
inline void releasePiece(void* p, std::size_t bytes) noexcept {
    if constexpr (!kReusesFreedPieces) {
        releaseGuardedPiece(p, bytes);
    } else {
        SlabHeader* slab = slabOf(p);
        ThreadSlab& t = t_slab;
        if (slab == t.slab && t.depth != 0) {
            void*& head = t.freed[pieceBytes(bytes) / kPieceAlign - 1];
            *static_cast<void**>(p) = head;
            head = p;
            ++t.freedCount;
        } else {
            dropPiece(slab);
        }
    }
}

}  // namespace detail

inline void* allocate(std::size_t bytes, std::size_t alignment = alignof(std::max_align_t)) {
    detail::ThreadSlab& t = detail::t_slab;
    if (t.depth != 0 && bytes <= kLargestPiece && alignment <= kPieceAlign) {
        if constexpr (kReusesFreedPieces) {
            const std::size_t need = detail::pieceBytes(bytes);
            void*& reuse = t.freed[need / kPieceAlign - 1];
            if (void* p = reuse) {
                reuse = *static_cast<void**>(p);
                --t.freedCount;
                return p;
            }
            if (static_cast<std::size_t>(t.limit - t.cursor) >= need) {
                void* p = t.cursor;
                t.cursor += need;
                ++t.cut;
                return p;
            }
        }
        return detail::cutSlow(bytes);
    }
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes, std::align_val_t(alignment));
    return ::operator new(bytes);
}

inline void deallocate(void* p, std::size_t bytes, std::size_t alignment = alignof(std::max_align_t)) noexcept {
    if (!p) return;
    if (detail::inRange(p)) {
        detail::releasePiece(p, bytes);
    } else if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        ::operator delete(p, std::align_val_t(alignment));
    } else {
        ::operator delete(p);
    }
}

// The allocator of the containers that table records hold. Stateless: every instance can free what any other
// made, so containers copy, move and swap exactly as with std::allocator.
template <class T>
struct Allocator {
    using value_type = T;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    Allocator() noexcept = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(tablemem::allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { tablemem::deallocate(p, n * sizeof(T), alignof(T)); }

    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept {
        return true;
    }
};

// A table's list equals a list of the same elements on the heap.
template <class T, class A>
requires(!std::is_same_v<A, Allocator<T>>) bool operator==(const std::vector<T, Allocator<T>>& a,
                                                           const std::vector<T, A>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace engine::tablemem

namespace engine {

// The list type of table records: a std::vector whose blocks come from table memory while a load's scope is open.
template <class T>
using TableVec = std::vector<T, tablemem::Allocator<T>>;

}  // namespace engine
