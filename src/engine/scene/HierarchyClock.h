#pragma once

#include <cstdint>

namespace engine::scene {

// Ticks whenever an object is created, destroyed or re-parented, or a sibling order changes, in any engine of
// the process. Readers (the widget layout) keep the value they last saw and compare; it only grows.
std::uint64_t hierarchyClock();

// Ticks whenever a component is added to or removed from an object, in any engine of the process (the objects an
// instantiation copies bring theirs without it: the hierarchy clock ticks for them). It only grows; nothing in the
// engine reacts to it, so it is for measurements that need "nothing was made in this frame".
std::uint64_t componentClock();

}  // namespace engine::scene
