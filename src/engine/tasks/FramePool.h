#pragma once

#include <cstddef>

namespace engine {

// Coroutine frames (routines and the game's frame tasks) come from per-thread free lists of a few size classes,
// so that the routines a battle starts turn after turn reuse frames instead of taking new ones from the heap.
// Frames larger than the largest class, and frames beyond what a list keeps, go to the heap as usual.
void* allocateRoutineFrame(std::size_t size);
void freeRoutineFrame(void* frame, std::size_t size) noexcept;

// The same lists for the records that live beside a frame (a routine's state, a game task), made with
// std::allocate_shared: a routine started on every touch or turn then reaches the heap only while more of them are
// alive at once than ever before.
template <class T>
struct FramePoolAllocator {
    using value_type = T;
    FramePoolAllocator() = default;
    template <class U>
    FramePoolAllocator(const FramePoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the lists' blocks have the heap's alignment");
        return static_cast<T*>(allocateRoutineFrame(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { freeRoutineFrame(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const FramePoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
