#pragma once

#include <cstdint>

namespace engine::scene {

// Ticks whenever an object is created, destroyed or re-parented, or a sibling order changes, in any engine of
// the process. Readers (the widget layout) keep the value they last saw and compare; it only grows.
std::uint64_t hierarchyClock();

}  // namespace engine::scene
