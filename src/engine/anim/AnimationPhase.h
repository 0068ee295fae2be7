#pragma once

#include "engine/scene/World.h"

#include <cstddef>
#include <vector>

namespace engine::anim {

// The animation phase of the frame: the components that advance by the scaled delta after the routines and the
// tweens and before the late updates (animators and clip players). A component joins once,
// when it awakes; from then on each frame advances it while it is enabled, active in the hierarchy and not marked
// for destruction, by (execution order, creation order). One that joins during the phase is taken up next frame,
// and a destroyed one is dropped without being touched.
class AnimationPhase {
public:
    using Advance = void (*)(Component& component, float delta);

    void add(Component& component, Advance advance);
    // An exception escaping one component is logged with its type name; the others still advance.
    void run(float delta);
    // Joined components, dead ones not yet dropped included.
    std::size_t size() const { return entries_.size() + incoming_.size(); }
    void clear();

private:
    struct Entry {
        scene::PhaseEntry at;
        Advance advance = nullptr;
    };

    std::vector<Entry> entries_;
    std::vector<Entry> incoming_;
    std::vector<Entry> scratch_;
};

// The running engine's animation phase; defined by the runtime.
AnimationPhase& animationPhase();

}  // namespace engine::anim
