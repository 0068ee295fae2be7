#include "engine/physics/Triggers.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/HierarchyClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>

namespace engine::physics {

namespace {

std::atomic<bool> triggersSkipUnchanged{true};

// Bounds the positions tested along one step's way, so that a body thrown across the world costs a known amount.
constexpr int kMaxSweepSteps = 64;

float triggersDot(const Vec3& a, const Vec3& b) { return Vec3::dot(a, b); }

Vec3 extentOf(const OrientedBox& b) {
    Vec3 e;
    for (int i = 0; i < 3; ++i) {
        e.x += std::fabs(b.axis[i].x) * b.half[i];
        e.y += std::fabs(b.axis[i].y) * b.half[i];
        e.z += std::fabs(b.axis[i].z) * b.half[i];
    }
    return e;
}

float smallestSide(const OrientedBox& b) {
    float s = 0.0f;
    for (float h : b.half) {
        if (h > 0.0f && (s == 0.0f || h < s)) s = h;
    }
    return s;
}

std::array<float, 10> triggersLocals(const Transform& t) {
    const Vec3& p = t.localPosition();
    const Quat& q = t.localRotation();
    const Vec3& s = t.localScale();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
}

// Bit for bit, so that only values that give the very same boxes count as the same.
template <std::size_t N>
bool triggersSameBits(const std::array<float, N>& a, const std::array<float, N>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(float) * N) == 0;
}

bool boundsMeet(const Vec3& alo, const Vec3& ahi, const Vec3& blo, const Vec3& bhi) {
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z && blo.z <= ahi.z;
}

}  // namespace

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
    // The fifteen candidate axes: three of each box and their nine cross products. A small slack on the rotation
    // terms keeps near-parallel edges (whose cross product is almost zero) from reporting a false separation.
    constexpr float kSlack = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = triggersDot(a.axis[i], b.axis[j]);
            absR[i][j] = std::fabs(r[i][j]) + kSlack;
        }
    }
    const Vec3 d = b.center - a.center;
    const float t[3] = {triggersDot(d, a.axis[0]), triggersDot(d, a.axis[1]), triggersDot(d, a.axis[2])};
    const float* ea = a.half;
    const float* eb = b.half;
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

void TriggerSystem::add(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    collider.registryIndex_ = colliders_.size();
    collider.hasLastCenter_ = false;
    colliders_.push_back(&collider);
    rosterChanged_ = true;
}

void TriggerSystem::remove(Collider& collider) {
    if (!collider.registered_) return;
    const std::size_t i = collider.registryIndex_;
    if (i < colliders_.size() && colliders_[i] == &collider) {
        colliders_[i] = colliders_.back();
        colliders_[i]->registryIndex_ = i;
        colliders_.pop_back();
    }
    collider.registered_ = false;
    rosterChanged_ = true;
    std::erase_if(contacts_, [&](const Contact& c) { return c.a == &collider || c.b == &collider; });
}

bool TriggerSystem::touch(const Entry& a, const Entry& b) const {
    if (overlaps(a.box, b.box)) return true;
    const int n = std::max(a.steps, b.steps);
    if (n <= 1) return false;
    // The way between the steps counts only for a pair that was apart: it catches a body that jumped clean over
    // a thin box, and an exit still comes in the step in which the boxes are apart again.
    const bool aFirst = a.serial < b.serial;
    const Entry& p = aFirst ? a : b;
    const Entry& q = aFirst ? b : a;
    const Contact key{p.serial, q.serial, nullptr, nullptr, 0, 0};
    const auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key, [](const Contact& x, const Contact& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    if (it != contacts_.end() && it->first == p.serial && it->second == q.serial && it->epochA == p.epoch &&
        it->epochB == q.epoch) {
        return false;
    }
    // Both ways are cut into the same number of stretches, so two fast bodies are compared where each is at the
    // same moment.
    OrientedBox pa = a.box;
    OrientedBox pb = b.box;
    for (int k = 1; k < n; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(n);
        pa.center = Vec3::lerpUnclamped(a.from, a.box.center, f);
        pb.center = Vec3::lerpUnclamped(b.from, b.box.center, f);
        if (overlaps(pa, pb)) return true;
    }
    return false;
}

std::int32_t TriggerSystem::nodeOf(const Transform& transform) {
    chain_.clear();
    for (const Transform* t = &transform; t; t = t->parent()) chain_.push_back(t);
    // From the root down, so that a parent's node is made before its children's.
    std::int32_t parent = -1;
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        const Transform* t = *it;
        const auto at = std::lower_bound(nodeIndex_.begin(), nodeIndex_.end(), t,
                                         [](const std::pair<const Transform*, std::int32_t>& e, const Transform* key) {
                                             return std::less<const Transform*>{}(e.first, key);
                                         });
        if (at != nodeIndex_.end() && at->first == t) {
            parent = at->second;
            continue;
        }
        const auto index = static_cast<std::int32_t>(nodes_.size());
        nodes_.push_back({t, parent, triggersLocals(*t)});
        nodeIndex_.insert(at, {t, index});
        parent = index;
    }
    return parent;
}

void TriggerSystem::watchAgain() {
    nodes_.clear();
    nodeIndex_.clear();
    watched_.resize(colliders_.size());
    for (std::size_t k = 0; k < colliders_.size(); ++k) watched_[k].node = nodeOf(colliders_[k]->transform());
    moved_.assign(nodes_.size(), 1);
}

bool TriggerSystem::changedSinceLastStep() {
    // Writes from here on belong to the next step.
    const std::uint64_t since = seenEpoch_;
    seenEpoch_ = Transform::beginChangeEpoch();
    bool changed = false;
    const std::uint64_t hierarchy = scene::hierarchyClock();
    if (rosterChanged_ || hierarchy != seenHierarchy_) {
        // The nodes hold transforms by pointer: they are made again before any is read after a change in the
        // hierarchy (a destroyed object leaves it).
        watchAgain();
        rosterChanged_ = false;
        seenHierarchy_ = hierarchy;
        changed = true;
    } else {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            Node& n = nodes_[i];
            bool moved = n.parent >= 0 && moved_[static_cast<std::size_t>(n.parent)];
            // Nothing written at or below a transform since the last step leaves its values as they were seen.
            // Written ones are compared whatever their parent did, so that what is kept is always what they hold.
            if (n.transform->subtreeStamp() >= since) {
                const std::array<float, 10> now = triggersLocals(*n.transform);
                if (!triggersSameBits(now, n.local)) {
                    n.local = now;
                    moved = true;
                }
            }
            moved_[i] = moved ? 1 : 0;
        }
    }
    // The body above a collider changes only with the components or the hierarchy.
    const std::uint64_t components = scene::componentClock();
    const bool bodies = changed || components != seenComponents_;
    seenComponents_ = components;
    for (std::size_t k = 0; k < colliders_.size(); ++k) {
        const Collider& c = *colliders_[k];
        Watched& w = watched_[k];
        const bool part = c.participates();
        const std::array<float, 6> shape = c.shapeFields();
        const RigidBody* body = bodies && c.attached() ? c.object().getComponentInParent<RigidBody>() : w.body;
        // Whether or not it takes part now: a box kept through a step that did not look at it must still be the
        // one its transforms give.
        if (moved_[static_cast<std::size_t>(w.node)] || !triggersSameBits(shape, w.shape)) w.boxKept = false;
        if (part != w.takesPart ||
            (part && (moved_[static_cast<std::size_t>(w.node)] || !triggersSameBits(shape, w.shape) ||
                      c.isTrigger != w.trigger || c.contactEpoch_ != w.epoch || body != w.body)))
            changed = true;
        w.takesPart = part;
        w.shape = shape;
        w.trigger = c.isTrigger;
        w.epoch = c.contactEpoch_;
        w.body = body;
    }
    return changed;
}

bool TriggerSystem::boxOf(std::size_t k, OrientedBox& out) {
    const Collider& c = *colliders_[k];
    if (!watching_) return c.orientedBox(out);
    Watched& w = watched_[k];
    if (!w.boxKept) {
        w.boxMade = c.orientedBox(w.box);
        w.boxKept = true;
    }
    out = w.box;
    return w.boxMade;
}

void TriggerSystem::step() {
    const bool watching = triggersSkipUnchanged.load(std::memory_order_relaxed);
    watching_ = watching;
    if (watching) {
        // Nothing changed: the same pairs would be found again, and none would enter or exit.
        if (!changedSinceLastStep()) {
            ++skipped_;
            return;
        }
    } else {
        // What is watched is seen afresh once skipping is on again.
        rosterChanged_ = true;
    }
    ++passes_;
    entries_.clear();
    bool anyBody = false;
    bool anyTrigger = false;
    for (std::size_t k = 0; k < colliders_.size(); ++k) {
        Collider* c = colliders_[k];
        Entry e;
        if (!c->participates() || !boxOf(k, e.box)) {
            c->hasLastCenter_ = false;
            continue;
        }
        e.collider = c;
        e.serial = c->creationSerial();
        e.epoch = c->contactEpoch_;
        e.trigger = c->isTrigger;
        e.body = watching ? watched_[k].body : c->object().getComponentInParent<RigidBody>();
        e.from = c->hasLastCenter_ && e.body ? c->lastCenter_ : e.box.center;
        const float side = smallestSide(e.box);
        const float travelled = (e.box.center - e.from).magnitude();
        if (side > 0.0f && travelled > side * 0.5f) {
            const float stretches = std::ceil(travelled / (side * 0.5f));
            e.steps = stretches >= static_cast<float>(kMaxSweepSteps) ? kMaxSweepSteps : static_cast<int>(stretches);
        }
        const Vec3 ext = extentOf(e.box);
        e.lo = Vec3::min(e.box.center, e.from) - ext;
        e.hi = Vec3::max(e.box.center, e.from) + ext;
        c->lastCenter_ = e.box.center;
        c->hasLastCenter_ = true;
        anyBody = anyBody || e.body;
        anyTrigger = anyTrigger || e.trigger;
        entries_.push_back(e);
    }

    // Sort and sweep along x: only boxes whose x ranges meet are looked at closer.
    found_.clear();
    if (anyBody && anyTrigger) {
        sweep_.resize(entries_.size());
        for (std::size_t i = 0; i < sweep_.size(); ++i) sweep_[i] = static_cast<std::uint32_t>(i);
        std::sort(sweep_.begin(), sweep_.end(),
                  [this](std::uint32_t x, std::uint32_t y) { return entries_[x].lo.x < entries_[y].lo.x; });
        for (std::size_t i = 0; i < sweep_.size(); ++i) {
            const Entry& a = entries_[sweep_[i]];
            for (std::size_t j = i + 1; j < sweep_.size(); ++j) {
                const Entry& b = entries_[sweep_[j]];
                if (b.lo.x > a.hi.x) break;
                if (!(a.trigger || b.trigger) || !(a.body || b.body)) continue;
                // The colliders of one body do not touch each other.
                if (a.body == b.body) continue;
                if (!boundsMeet(a.lo, a.hi, b.lo, b.hi) || !touch(a, b)) continue;
                const bool aFirst = a.serial < b.serial;
                const Entry& p = aFirst ? a : b;
                const Entry& q = aFirst ? b : a;
                found_.push_back({p.serial, q.serial, p.collider, q.collider, p.epoch, q.epoch});
            }
        }
        std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) {
            return x.first != y.first ? x.first < y.first : x.second < y.second;
        });
    }

    // Walk both sorted lists in pair order: new pairs enter, lost pairs exit. A pair whose collider was switched
    // off and on again since (another epoch) is a new pair; a pair whose collider no longer takes part is
    // forgotten without an exit.
    events_.clear();
    auto before = [](const Contact& x, const Contact& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        const bool takeOld = j == found_.size() || (i < contacts_.size() && !before(found_[j], contacts_[i]));
        const bool takeNew = i == contacts_.size() || (j < found_.size() && !before(contacts_[i], found_[j]));
        if (takeOld && takeNew) {
            const Contact& o = contacts_[i++];
            const Contact& n = found_[j++];
            if (o.epochA == n.epochA && o.epochB == n.epochB) continue;
            events_.push_back({Ref<Collider>(n.a), Ref<Collider>(n.b), true});
        } else if (takeOld) {
            const Contact& o = contacts_[i++];
            const bool same = o.a->participates() && o.b->participates() && o.a->contactEpoch_ == o.epochA &&
                              o.b->contactEpoch_ == o.epochB;
            if (same) events_.push_back({Ref<Collider>(o.a), Ref<Collider>(o.b), false});
        } else {
            const Contact& n = found_[j++];
            events_.push_back({Ref<Collider>(n.a), Ref<Collider>(n.b), true});
        }
    }
    contacts_.swap(found_);

    for (const Event& e : events_) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        deliver(*a, *b, e.enter);
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        deliver(*b, *a, e.enter);
    }
}

void TriggerSystem::deliver(Collider& to, Collider& other, bool enter) {
    const Ref<Collider> alive(&other);
    const Ref<SceneObject> target(&to.object());
    const Callback which = enter ? Callback::TriggerEnter : Callback::TriggerExit;
    for (std::size_t k = 0;; ++k) {
        SceneObject* o = target.get();
        if (!o || !alive) return;
        const std::span<Component* const> list = o->components();
        if (k >= list.size()) return;
        Component* c = list[k];
        if (!c->componentType().overrides(which)) continue;
        try {
            if (enter) {
                c->onTriggerEnter(other);
            } else {
                c->onTriggerExit(other);
            }
        } catch (const std::exception& ex) {
            logf(LogLevel::Error, c->typeName(), "{} failed: {}", enter ? "onTriggerEnter" : "onTriggerExit",
                 ex.what());
        }
    }
}

namespace {
std::unique_ptr<TriggerSystem> g_triggers;
}  // namespace

void skipUnchangedSteps(bool on) { triggersSkipUnchanged = on; }

void startTriggers() { g_triggers = std::make_unique<TriggerSystem>(); }
void stopTriggers() { g_triggers.reset(); }

TriggerSystem& triggers() {
    if (!g_triggers) throw Error("no engine is running");
    return *g_triggers;
}

}  // namespace engine::physics
