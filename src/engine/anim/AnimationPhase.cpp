/*
 * Advances the registered components once per frame in a stable order, so that one component's
 * exception doesn't stop the rest. A new component waits in a pending list until the next run,
 * which drops dead entries from both lists, merges the pending ones in and then walks the result.
 */
#include "engine/anim/AnimationPhase.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine::anim {

namespace {

namespace AnimationPhase_cpp {
// Lower execution order runs first. Creation serial breaks ties, so equal orders still give a
// repeatable sequence.
bool before(const scene::PhaseEntry& a, const scene::PhaseEntry& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
}
}  // namespace AnimationPhase_cpp

}  // namespace

void AnimationPhase::add(Component& c, Advance advance) {
    if (!advance) return;
    const ComponentType& type = c.componentType();
    // The sort keys are copied here, so merging compares entries without touching the components.
    incoming_.push_back(
        {scene::PhaseEntry{type.executionOrder(), c.creationSerial(), &c, &type, c.slotIndex(), c.generation()},
         advance});
}

void AnimationPhase::run(float delta) {
    std::erase_if(entries_, [](const Entry& e) { return !e.at.alive(); });
    if (!incoming_.empty()) {
        std::erase_if(incoming_, [](const Entry& e) { return !e.at.alive(); });
        auto order = [](const Entry& a, const Entry& b) { return AnimationPhase_cpp::before(a.at, b.at); };
        scene::mergeSorted(entries_, incoming_, scratch_, order);
    }
    // Newcomers go to incoming_, so this walks the list as it stood at the phase start.
    for (const Entry& e : entries_) {
        // Checked again because a component advanced earlier in this walk may have destroyed this
        // one.
        if (!e.at.alive()) continue;
        Component& c = *e.at.component;
        if (!c.isActiveAndEnabled() || c.isMarkedForDestroy()) continue;
        try {
            e.advance(c, delta);
        } catch (const std::exception& ex) {
            logf(LogLevel::Error, e.at.type->name(), "animation failed: {}", ex.what());
        } catch (...) {
            logf(LogLevel::Error, e.at.type->name(), "animation failed");
        }
    }
}

void AnimationPhase::clear() {
    entries_.clear();
    incoming_.clear();
}

}  // namespace engine::anim
