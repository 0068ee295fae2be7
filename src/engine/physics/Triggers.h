#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class RigidBody;

namespace physics {

// A box in world space: centre, three unit axes and the half extent along each (0 for a flat side).
struct OrientedBox {
    Vec3 center;
    Vec3 axis[3] = {Vec3::right, Vec3::up, Vec3::forward};
    float half[3] = {0.0f, 0.0f, 0.0f};
};

// Separating-axis test; touching boxes overlap.
bool overlaps(const OrientedBox& a, const OrientedBox& b);

// The trigger contacts of one engine. Every collider that has woken joins; each fixed step after the fixed
// updates, step() finds the pairs that overlap now, compares them with the previous step's and sends
// onTriggerEnter / onTriggerExit in pair order. A collider whose body travelled more than half its smallest half
// extent since the previous step is also tested at centres along the way, at most that far apart (up to 64), for
// pairs that were apart: a fast body cannot jump over a thin box unseen, and it leaves in the step in which it is
// clear again. The per-step storage is kept between steps, so a steady scene
// allocates nothing.
class TriggerSystem {
public:
    void add(Collider& collider);
    // Forgets the collider and its pairs, without exits (a destroyed collider).
    void remove(Collider& collider);
    void step();

    // Pairs that overlapped at the last step.
    std::size_t contactCount() const { return contacts_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    struct Entry {
        Collider* collider = nullptr;
        const RigidBody* body = nullptr;
        std::uint64_t serial = 0;
        std::uint32_t epoch = 0;
        bool trigger = false;
        int steps = 1;  // positions tested along the way since the previous step
        Vec3 from;      // the centre at the previous step
        OrientedBox box;
        Vec3 lo, hi;  // world bounds of the whole way
    };
    struct Contact {
        std::uint64_t first = 0;  // creation serials, earlier first
        std::uint64_t second = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint32_t epochA = 0;
        std::uint32_t epochB = 0;
    };
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        bool enter = true;
    };

    bool touch(const Entry& a, const Entry& b) const;
    static void deliver(Collider& to, Collider& other, bool enter);

    std::vector<Collider*> colliders_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> sweep_;
    std::vector<Contact> contacts_;
    std::vector<Contact> found_;
    std::vector<Event> events_;
};

// The running engine's; throws engine::Error when no engine runs.
TriggerSystem& triggers();
// Called by the engine around the life of its world.
void startTriggers();
void stopTriggers();

}  // namespace physics
}  // namespace engine
