#pragma once

#include <cstddef>

namespace engine {

// Coroutine frames (routines and the game's frame tasks) come from per-thread free lists of a few size classes,
// so that the routines a battle starts turn after turn reuse frames instead of taking new ones from the heap.
// Frames larger than the largest class, and frames beyond what a list keeps, go to the heap as usual.
void* allocateRoutineFrame(std::size_t size);
void freeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine
