#include "engine/tasks/FramePool.h"

#include <array>
#include <new>

// Under AddressSanitizer every frame goes to the heap, so that a frame used after its end is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_FRAME_POOL 0
#endif
#endif
#ifndef ENGINE_FRAME_POOL
#define ENGINE_FRAME_POOL 1
#endif

namespace engine {

namespace FramePool_cpp {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB
// Enough for the routines alive at once in a busy battle; more go back to the heap.
constexpr std::size_t kKeptPerClass = 64;

struct FreeFrame {
    FreeFrame* next;
};

// Set once the thread's lists are gone (a frame may still end during the thread's or the program's exit).
thread_local bool t_listsGone = false;

struct FreeLists {
    std::array<FreeFrame*, kClasses> head{};
    std::array<std::size_t, kClasses> count{};

    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists() {
        t_listsGone = true;
        for (FreeFrame* f : head) {
            while (f) {
                FreeFrame* next = f->next;
                ::operator delete(f);
                f = next;
            }
        }
    }
};

thread_local FreeLists t_lists;

// 1-based: class c holds frames of up to c granules; 0 means "not pooled".
std::size_t classOf(std::size_t size) {
    const std::size_t c = (size + kGranule - 1) / kGranule;
    return c == 0 || c > kClasses ? 0 : c;
}

}  // namespace FramePool_cpp

void* allocateRoutineFrame(std::size_t size) {
    const std::size_t c = ENGINE_FRAME_POOL && !FramePool_cpp::t_listsGone ? FramePool_cpp::classOf(size) : 0;
    if (c == 0) return ::operator new(size);
    FramePool_cpp::FreeFrame*& head = FramePool_cpp::t_lists.head[c - 1];
    if (FramePool_cpp::FreeFrame* f = head) {
        head = f->next;
        --FramePool_cpp::t_lists.count[c - 1];
        return f;
    }
    const std::size_t bytes = c * FramePool_cpp::kGranule;
    return ::operator new(bytes);
}

void freeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ENGINE_FRAME_POOL && !FramePool_cpp::t_listsGone ? FramePool_cpp::classOf(size) : 0;
    if (c == 0 || FramePool_cpp::t_lists.count[c - 1] >= FramePool_cpp::kKeptPerClass) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FramePool_cpp::FreeFrame*>(frame);
    f->next = FramePool_cpp::t_lists.head[c - 1];
    FramePool_cpp::t_lists.head[c - 1] = f;
    ++FramePool_cpp::t_lists.count[c - 1];
}

}  // namespace engine
