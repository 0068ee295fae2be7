#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class RigidBody;
class Transform;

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
//
// A step in which nothing a contact depends on changed finds the pairs of the step before, and so sends nothing:
// it is skipped. Each collider's transform and those above it are watched (their change stamps, then their local
// values, so a write of the same value is no change), with its shape's fields, trigger flag, switching off and on,
// whether it takes part and the body above it; any difference, and any collider joining, leaving or moving in the
// hierarchy, runs the whole step. A step that runs works out again only the boxes of the colliders whose transform
// chain or shape changed; the others keep the box of the step that last worked it out.
class TriggerSystem {
public:
    void add(Collider& collider);
    // Forgets the collider and its pairs, without exits (a destroyed collider).
    void remove(Collider& collider);
    void step();

    // Pairs that overlapped at the last step.
    std::size_t contactCount() const { return contacts_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    // Steps that tested the colliders, and steps skipped because nothing had changed.
    std::uint64_t passesRun() const { return passes_; }
    std::uint64_t passesSkipped() const { return skipped_; }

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

    // A transform that a collider sits on or below, its parent's node before it, with its local values as last
    // seen.
    struct Node {
        const Transform* transform = nullptr;
        std::int32_t parent = -1;
        std::array<float, 10> local{};
    };
    // What a collider's contacts depend on, as last seen; parallel to colliders_. The box is the one its transform
    // chain and shape, as seen, give (boxKept), so that a collider nothing moved is not worked out again.
    struct Watched {
        std::int32_t node = -1;
        std::array<float, 6> shape{};
        const RigidBody* body = nullptr;
        std::uint32_t epoch = 0;
        bool trigger = false;
        bool takesPart = false;
        bool boxKept = false;
        bool boxMade = false;  // what orientedBox() answered
        OrientedBox box;
    };

    bool touch(const Entry& a, const Entry& b) const;
    static void deliver(Collider& to, Collider& other, bool enter);
    // Whether anything a contact depends on changed since the last step; brings what is watched up to date.
    bool changedSinceLastStep();
    void watchAgain();
    // Collider k's box for this step: the kept one while nothing it depends on changed.
    bool boxOf(std::size_t k, OrientedBox& out);
    std::int32_t nodeOf(const Transform& transform);

    std::vector<Collider*> colliders_;
    std::vector<Watched> watched_;
    std::vector<Node> nodes_;
    std::vector<char> moved_;
    // (transform, node) sorted by transform, to find a node while the nodes are made.
    std::vector<std::pair<const Transform*, std::int32_t>> nodeIndex_;
    std::vector<const Transform*> chain_;
    std::uint64_t seenEpoch_ = 0;
    std::uint64_t seenHierarchy_ = 0;
    std::uint64_t seenComponents_ = 0;
    bool rosterChanged_ = true;
    bool watching_ = false;  // this step's: whether what is watched (and so the kept boxes) is up to date
    std::uint64_t passes_ = 0;
    std::uint64_t skipped_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> sweep_;
    std::vector<Contact> contacts_;
    std::vector<Contact> found_;
    std::vector<Event> events_;
};

// Whether a step in which nothing changed is skipped (on by default). Both ways send the same contacts; the switch is
// there to compare them.
void skipUnchangedSteps(bool on);

// The running engine's; throws engine::Error when no engine runs.
TriggerSystem& triggers();
// Called by the engine around the life of its world.
void startTriggers();
void stopTriggers();

}  // namespace physics
}  // namespace engine
