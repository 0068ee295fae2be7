/*
 * Runs the scene tree: it creates, clones, reparents, switches and destroys objects and calls
 * their components' callbacks. New and moved objects are attached through link, and refreshActive
 * turns a change of activity into awake, onEnable and onDisable. Enabled components then wait in
 * pending_ for runStartPass, and only started ones are called by the update phases. Deferred
 * destroys collect in destroyQueue_ until flushDestroys; memory is released when the outermost
 * destroy ends. Callbacks may change the tree at nearly any point, so loops hold Refs or recheck
 * their entries.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/scene/HierarchyClock.h"
#include "engine/tasks/Scheduler.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

namespace engine::scene {

namespace {

// Runs one callback; an exception is logged with the component's type name and the frame carries on.
template <class F>
void guarded(std::string_view sender, const char* what, F&& call) {
    // Catching here lets the caller finish its own bookkeeping and go on to the next component
    // after one callback throws.
    try {
        call();
    } catch (const std::exception& e) {
        logf(LogLevel::Error, sender, "{} failed: {}", what, e.what());
    } catch (...) {
        logf(LogLevel::Error, sender, "{} failed", what);
    }
}

namespace World_cpp {
// Lower execution order comes first; equal orders fall back to the serial. Orders and serials (0,
// 9), (5, 2), (5, 7) are already sorted. Serials are handed out by a growing counter, so two
// entries in one list do not tie.
bool before(const PhaseEntry& a, const PhaseEntry& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
}
}  // namespace World_cpp

PhaseEntry entryOf(Component& c, const ComponentType& type) {
    // Slot and generation are stored beside the raw pointer so that an entry can be checked for
    // life before the pointer is followed.
    return PhaseEntry{type.executionOrder(), c.creationSerial(), &c, &type, c.slotIndex(), c.generation()};
}

std::uint64_t identityKey(const Object& o) {
    // The slot fills the upper 32 bits and the generation the lower: slot 3, generation 7 gives
    // 0x0000000300000007. A reused slot with another generation therefore yields another key.
    return (static_cast<std::uint64_t>(o.slotIndex()) << 32) | o.generation();
}

// Collects raw pointers, parents before children; the list holds only as long as nothing in the
// subtree is freed.
void preorder(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (SceneObject* c : o.children()) preorder(*c, out);
}

// Limits loops in which callbacks keep creating or destroying, so that such callbacks cannot hang
// the frame or the shutdown.
constexpr int kMaxFlushRounds = 64;

}  // namespace

// ---- PhaseList

std::span<const PhaseEntry> PhaseList::begin() {
    // Dead entries are swept only after a destroy has marked the list, so a quiet frame does not
    // scan it.
    if (stale_) {
        std::erase_if(entries_, [](const PhaseEntry& e) { return !e.alive(); });
        stale_ = false;
    }
    if (!incoming_.empty()) {
        // A component may die before it was ever merged, so the waiting entries are filtered as
        // well. Merging keeps entries_ in the order given by before.
        std::erase_if(incoming_, [](const PhaseEntry& e) { return !e.alive(); });
        mergeSorted(entries_, incoming_, scratch_, World_cpp::before);
    }
    return entries_;
}

void PhaseList::clear() {
    entries_.clear();
    incoming_.clear();
    stale_ = false;
}

// ---- Instantiation remapping

class World::Remap : public detail::RefRemap {
public:
    void recordCopy(detail::RefBase* copy) override { copies.push_back(copy); }
    void add(const Object& original, const Object& clone) {
        // Objects, transforms and components share this one table, since each has its own slot and
        // generation.
        targets[identityKey(original)] = {clone.slotIndex(), clone.generation()};
    }
    void apply() {
        for (detail::RefBase* ref : copies) {
            // A reference to something outside the cloned tree has no entry and keeps its target;
            // one to something inside is turned to the clone's counterpart.
            auto it = targets.find((static_cast<std::uint64_t>(ref->slot()) << 32) | ref->generation());
            if (it != targets.end()) retarget(*ref, it->second.first, it->second.second);
        }
    }

    std::vector<detail::RefBase*> copies;
    std::unordered_map<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>> targets;
};

// ---- World

World::World(Scheduler& scheduler) : scheduler_(scheduler) {
    layerNames_[0] = "Default";
    layerNames_[5] = "UI";
}

World::~World() { destroyAll(); }

void World::setLayerNames(const std::array<std::string, SceneObject::kLayerCount>& names) {
    // The two fixed names are written back after the copy, so whatever the caller passes for
    // layers 0 and 5 is overridden.
    layerNames_ = names;
    layerNames_[0] = "Default";
    layerNames_[5] = "UI";
}

const std::string& World::layerName(int layer) const {
    // The function returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    if (layer < 0 || layer >= SceneObject::kLayerCount) return none;
    return layerNames_[static_cast<std::size_t>(layer)];
}

int World::layerFromName(std::string_view name) const {
    // Layers without a name hold empty strings, so an empty query would otherwise match the first
    // of them.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < layerNames_.size(); ++i) {
        if (layerNames_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// ---- Hierarchy

// Only for attached objects: a parent's children or a scene's roots.
std::vector<SceneObject*>& World::siblingsOf(SceneObject& object) {
    return object.parent_ ? object.parent_->children_ : object.scene_->roots_;
}

namespace {
// The hierarchy clock moves when an object is linked, unlinked or reordered, the component clock
// when a single component is attached or removed. Cloning a tree or destroying a whole object
// moves only the hierarchy clock, so a cache of components has to compare both.
std::uint64_t g_hierarchyClock = 0;
std::uint64_t g_componentClock = 0;
}  // namespace

std::uint64_t hierarchyClock() { return g_hierarchyClock; }
std::uint64_t componentClock() { return g_componentClock; }

// Appends the object as the last sibling; a null parent makes it a root of the active scene. The
// object must not be in another list at this point. Exactly one of parent_ and scene_ is set
// afterwards, which siblingsOf and Transform::siblingIndex rely on.
void World::link(SceneObject& object, SceneObject* parent) {
    ++g_hierarchyClock;
    if (parent) {
        parent->children_.push_back(&object);
        object.parent_ = parent;
        object.scene_ = nullptr;
    } else {
        Scene& s = scenes_.activeScene();
        s.roots_.push_back(&object);
        object.parent_ = nullptr;
        object.scene_ = &s;
    }
    // The full walk is needed because the object may already carry the current stamp while its new
    // ancestors do not.
    object.transform_.stampUpwards(true);
}

void World::unlink(SceneObject& object) {
    ++g_hierarchyClock;
    // The old parent loses a child and so counts as changed. This has to come before parent_ is
    // cleared, as does the look-up of the sibling list.
    if (object.parent_) object.parent_->transform_.stampChange();
    if (object.parent_ || object.scene_) {
        auto& siblings = siblingsOf(object);
        auto it = std::find(siblings.begin(), siblings.end(), &object);
        if (it != siblings.end()) siblings.erase(it);
    }
    object.parent_ = nullptr;
    object.scene_ = nullptr;
}

SceneObject* World::createObject(std::string_view name, SceneObject* parent) {
    if (parent && parent->dying_) {
        logf(LogLevel::Warning, "SceneObject", "{}: cannot create a child of {} while it is being destroyed", name,
             parent->name());
        // The caller still gets an object: it becomes a root of the active scene instead of
        // joining a tree about to be freed.
        parent = nullptr;
    }
    auto* object = new SceneObject(std::string(name));
    link(*object, parent);
    // A new object has no components or children, so setting the flag directly is enough and no
    // callbacks are due.
    object->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    // The new child will go with its parent at the flush, so it reports the mark from the start.
    if (parent && parent->marked_) object->marked_ = true;
    return object;
}

void World::setParent(SceneObject& object, SceneObject* parent, bool worldPositionStays) {
    // An object without a parent counts as unchanged only if it is already a root; one not yet
    // attached anywhere goes on to be linked.
    if (parent == object.parent_ && (parent || object.scene_)) return;
    // isChildOf also holds for the object itself, so this covers both self-parenting and a cycle
    // through a descendant.
    if (parent && parent->transform_.isChildOf(object.transform_)) {
        logf(LogLevel::Warning, "SceneObject", "{}: cannot become a child of itself or of a descendant", object.name());
        return;
    }
    if (object.dying_ || (parent && parent->dying_)) {
        logf(LogLevel::Warning, "SceneObject", "{}: cannot change parent while being destroyed", object.name());
        return;
    }
    Transform& t = object.transform_;
    // World values are computed through the parent chain, so they have to be read before the
    // object is unlinked.
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    unlink(object);
    link(object, parent);
    if (worldPositionStays) {
        t.setPosition(position);
        t.setRotation(rotation);
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3::one;
        const Vec3 old = t.localScale();
        // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent axis of
        // scale 0 no local value can restore it, so the old one stays.
        t.setLocalScale({parentScale.x != 0.0f ? scale.x / parentScale.x : old.x,
                         parentScale.y != 0.0f ? scale.y / parentScale.y : old.y,
                         parentScale.z != 0.0f ? scale.z / parentScale.z : old.z});
    }
    if (parent && parent->marked_) {
        markSubtree(object);
    } else if (object.marked_ && !object.destroyTarget_) {
        // It left the subtree whose destroy marked it; it still goes at the flush.
        object.destroyTarget_ = true;
        destroyQueue_.push_back({Ref<SceneObject>(&object), {}});
    }
    // Runs last, so callbacks see the object in its new place with its final transform and marks.
    refreshActive(object);
}

void World::setSiblingIndex(SceneObject& object, int index) {
    if (!object.parent_ && !object.scene_) return;
    auto& siblings = siblingsOf(object);
    auto it = std::find(siblings.begin(), siblings.end(), &object);
    if (it == siblings.end()) return;
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. An index
    // past the end, such as INT_MAX, is clamped to the list's size and puts the object last.
    siblings.erase(it);
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, &object);
    ++g_hierarchyClock;
}

void World::dontDestroyOnLoad(SceneObject& object) {
    if (object.parent_ || !object.scene_) {
        logf(LogLevel::Warning, "SceneObject", "{}: only root objects can be kept across scene loads", object.name());
        return;
    }
    // Already kept, so calling this again does not change the object's place among the roots.
    if (object.scene_->isPersistent()) return;
    unlink(object);
    // Linked by hand because link would put a root into the active scene, whose roots
    // applyPendingLoad destroys.
    Scene& p = scenes_.persistentScene();
    p.roots_.push_back(&object);
    object.scene_ = &p;
}

// ---- Activation and the life cycle

void World::setActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    // A dying object keeps the new flag but gets no further enable or disable callbacks from the
    // switch.
    if (!object.dying_) refreshActive(object);
}

// Updates the hierarchy flags of the whole affected subtree before any callback runs, and lists
// the objects that changed, parents first. A child whose own flag is off stays inactive when its
// parent is switched on, so the walk stops there.
void World::collectActivityChanges(SceneObject& object, bool parentActive, std::vector<Ref<SceneObject>>& out) {
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;  // then nothing below changes either
    object.activeInHierarchy_ = now;
    out.emplace_back(&object);
    for (SceneObject* child : object.children_) collectActivityChanges(*child, now, out);
}

void World::refreshActive(SceneObject& root) {
    // A root counts as having an active parent once it is in a scene; an object attached nowhere
    // stays inactive.
    const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : root.scene_ != nullptr;
    // One pair of lists per nesting level (a callback may switch another object), kept from one switch to the
    // next, so that showing and hiding allocates nothing once the lists have grown.
    if (activityScratch_.size() <= activityDepth_) activityScratch_.push_back(std::make_unique<ActivityScratch>());
    // The lists sit behind unique_ptr, so this reference survives when a nested switch makes
    // activityScratch_ grow.
    ActivityScratch& scratch = *activityScratch_[activityDepth_++];
    struct Level {
        std::size_t& depth;
        ActivityScratch& lists;
        // Releases the nesting level on every way out and empties the lists while keeping their
        // capacity.
        ~Level() {
            lists.changed.clear();
            lists.components.clear();
            --depth;
        }
    } level{activityDepth_, scratch};
    std::vector<Ref<SceneObject>>& changed = scratch.changed;
    collectActivityChanges(root, parentActive, changed);
    // Pre-order, then component order. Callbacks may change anything, so every step re-reads the current
    // state; refreshComponent only acts on a real transition.
    std::vector<Ref<Component>>& components = scratch.components;
    for (const Ref<SceneObject>& ref : changed) {
        SceneObject* o = ref.get();
        if (!o || o->dying_) continue;
        // Copied as Refs, because a callback may add or remove components and so change the vector
        // being walked.
        components.assign(o->components_.begin(), o->components_.end());
        for (const Ref<Component>& cref : components) {
            Component* c = cref.get();
            if (!c || c->object_ != o) continue;
            refreshComponent(*c);
            // Deactivating the object stops its components' routines, whereas disabling a
            // component alone does not reach this. The Ref is tested first because onDisable may
            // have destroyed the component.
            if (cref && !o->activeInHierarchy_ && c->ownsRoutines_) {
                scheduler_.stopOwner(c->ownerKey());
                c->ownsRoutines_ = false;
            }
        }
    }
}

// Brings one component in line with its flags, sending at most awake followed by one of onEnable
// or onDisable. Each flag is set before its callback, so a nested call triggered from inside sees
// the step as done and does not repeat it.
void World::refreshComponent(Component& c) {
    if (c.dying_ || !c.object_) return;
    SceneObject& o = *c.object_;
    if (o.dying_) return;
    const ComponentType& type = c.componentType();
    const std::string_view sender = type.name();
    Ref<Component> self(&c);
    if (o.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        if (type.overrides(Callback::Awake)) guarded(sender, "awake", [&] { c.awake(); });
        // awake may have destroyed the component; from here on it would be touched after its end.
        if (!self || c.dying_) return;
    }
    // Read after awake, which may have disabled the component or switched the object off. In that
    // case neither onEnable nor start is due yet.
    const bool wanted = c.enabled_ && o.activeInHierarchy_ && !o.dying_;
    if (wanted && !c.enableDelivered_) {
        c.enableDelivered_ = true;
        // Prevents a second entry: a component enabled, disabled and enabled again before the
        // start pass is listed once.
        if (!c.started_ && !c.pendingStart_) {
            c.pendingStart_ = true;
            pending_.push_back(entryOf(c, type));
        }
        if (type.overrides(Callback::OnEnable)) guarded(sender, "onEnable", [&] { c.onEnable(); });
    } else if (!wanted && c.enableDelivered_) {
        c.enableDelivered_ = false;
        if (type.overrides(Callback::OnDisable)) guarded(sender, "onDisable", [&] { c.onDisable(); });
    }
}

// Puts the component only into the lists of callbacks its type overrides, so the others cost
// nothing per frame. The entry is added whether or not the component is active, since the phases
// check that themselves.
void World::registerPhases(Component& c) {
    const ComponentType& type = c.componentType();
    const PhaseEntry e = entryOf(c, type);
    if (type.overrides(Callback::FixedUpdate)) fixedUpdate_.add(e);
    if (type.overrides(Callback::Update)) update_.add(e);
    if (type.overrides(Callback::LateUpdate)) lateUpdate_.add(e);
    if (type.overrides(Callback::Overlay)) overlay_.add(e);
    if (type.overrides(Callback::RenderObject)) renderObject_.add(e);
}

Component* World::attachComponent(SceneObject& object, Component* component) {
    if (!component) return nullptr;
    // Owner and serial have to be in place before the phase entries are built and before awake can
    // run, since awake may ask for the object or its siblings.
    component->object_ = &object;
    component->serial_ = ++nextSerial_;
    ++g_componentClock;
    object.components_.push_back(component);
    registerPhases(*component);
    Ref<Component> ref(component);
    refreshComponent(*component);
    // awake or onEnable may have destroyed the component at once, in which case the Ref gives null
    // instead of a dangling pointer.
    return ref.get();
}

// ---- Destruction

void World::markSubtree(SceneObject& object) {
    // Stops the update phases for the whole subtree right away, though the objects stay in the
    // tree until the flush.
    object.marked_ = true;
    for (SceneObject* child : object.children_) markSubtree(*child);
}

void World::destroy(SceneObject& object) {
    // An object marked through an ancestor can still be queued on its own. Whichever request runs
    // first destroys it, and the other then finds a dead Ref. During shutdown requests are
    // dropped, as destroyAll takes everything anyway.
    if (object.dying_ || object.destroyTarget_ || shuttingDown_) return;
    object.destroyTarget_ = true;
    markSubtree(object);
    destroyQueue_.push_back({Ref<SceneObject>(&object), {}});
}

void World::destroy(Component& component) {
    if (component.marked_ || component.dying_ || shuttingDown_) return;
    component.marked_ = true;
    destroyQueue_.push_back({{}, Ref<Component>(&component)});
}

void World::destroyAfter(SceneObject& object, float seconds) {
    // Written as a negation so that a NaN delay also takes the immediate branch; that still waits
    // for the next flush.
    if (!(seconds > 0.0f)) {
        destroy(object);
        return;
    }
    Ref<SceneObject> ref(&object);
    // The timer runs under an empty owner key, so ending some component's tasks does not cancel
    // it. It holds a Ref, so an object destroyed earlier makes it do nothing.
    scheduler_.schedule(OwnerKey{}, std::string(), seconds, -1.0f, [this, ref] {
        if (SceneObject* o = ref.get()) destroy(*o);
    });
}

void World::destroyImmediate(SceneObject& object) { destroyObjectNow(object); }

void World::destroyImmediate(Component& component) { destroyComponentNow(component); }

// The flags spare the scheduler a search for components that never started a routine or an invoke.
void World::releaseOwned(Component& c) {
    if (c.ownsRoutines_) scheduler_.stopOwner(c.ownerKey());
    if (c.ownsInvokes_) scheduler_.cancelAll(c.ownerKey());
    c.ownsRoutines_ = false;
    c.ownsInvokes_ = false;
}

void World::endDestroy() {
    // A destroy changes which components the phase lists hold.
    fixedUpdate_.markStale();
    update_.markStale();
    lateUpdate_.markStale();
    overlay_.markStale();
    renderObject_.markStale();
    // Nested destroys only lower the depth. Calls further up the stack may still use the objects,
    // so freeing waits for the outermost one.
    if (--destroyDepth_ > 0) return;
    // Freeing runs the classes' destructors, which may destroy more; keep the depth up meanwhile.
    ++destroyDepth_;
    // The lists trade buffers rather than take new ones, so a steady stream of destroys allocates nothing.
    while (!deadObjects_.empty() || !deadComponents_.empty()) {
        freeingObjects_.swap(deadObjects_);
        freeingComponents_.swap(deadComponents_);
        // Components here were already taken out of their object's list, so the object's
        // destructor does not delete them a second time. Objects queued by these destructors land
        // in the dead lists and are handled by the next pass of the loop.
        for (Component* c : freeingComponents_) delete c;
        for (SceneObject* o : freeingObjects_) delete o;
        freeingComponents_.clear();
        freeingObjects_.clear();
    }
    --destroyDepth_;
}

void World::destroyComponentNow(Component& c) {
    if (c.dying_ || !c.object_) return;
    beginDestroy();
    // Set before the callbacks, so destroying the same component again from inside onDisable or
    // onDestroy returns at once.
    c.dying_ = true;
    const ComponentType& type = c.componentType();
    const std::string_view sender = type.name();
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        if (type.overrides(Callback::OnDisable)) guarded(sender, "onDisable", [&] { c.onDisable(); });
    }
    // A component that never awoke gets no onDestroy, which keeps the two callbacks paired.
    if (c.awoken_ && type.overrides(Callback::OnDestroy)) guarded(sender, "onDestroy", [&] { c.onDestroy(); });
    c.destroyDone_ = true;
    // Comes after the callbacks, so routines and invokes they start are ended too.
    releaseOwned(c);
    SceneObject* o = c.object_;
    auto it = std::find(o->components_.begin(), o->components_.end(), &c);
    // The object may already be gone (destroyed from one of the callbacks) and have released it.
    if (it != o->components_.end()) {
        o->components_.erase(it);
        ++g_componentClock;
        deadComponents_.push_back(&c);
    }
    endDestroy();
}

// Takes a whole subtree down: every component of a round gets onDisable before the first onDestroy
// runs, so onDestroy can count on its neighbours still existing but being disabled. The object
// then leaves the tree and waits in deadObjects_ until the outermost destroy ends.
void World::destroyObjectNow(SceneObject& object) {
    if (object.dying_) return;
    beginDestroy();
    Ref<SceneObject> self(&object);
    // One pair of lists per nesting level (a callback may destroy another object), kept from one destroy to the next.
    const auto level = static_cast<std::size_t>(destroyDepth_ - 1);
    while (destroyScratch_.size() <= level) destroyScratch_.push_back(std::make_unique<DestroyScratch>());
    std::vector<SceneObject*>& subtree = destroyScratch_[level]->subtree;
    std::vector<Ref<Component>>& batch = destroyScratch_[level]->batch;
    // Callbacks may add children or components to the dying subtree; those get their callbacks in a later round.
    for (int round = 0; round < kMaxFlushRounds; ++round) {
        subtree.clear();
        preorder(object, subtree);
        batch.clear();
        for (SceneObject* o : subtree) {
            o->dying_ = true;
            o->marked_ = true;
            for (Component* c : o->components_) {
                if (!c->dying_) {
                    // The whole batch is marked before any callback, so a callback that destroys
                    // another member of it returns at once and nothing is delivered twice.
                    c->dying_ = true;
                    batch.emplace_back(c);
                }
            }
        }
        // Nothing new turned up since the last round. A subtree without components ends here in
        // round one, with its objects already marked as dying.
        if (batch.empty()) break;
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c || !c->enableDelivered_) continue;
            c->enableDelivered_ = false;
            const ComponentType& type = c->componentType();
            if (type.overrides(Callback::OnDisable)) guarded(type.name(), "onDisable", [&] { c->onDisable(); });
        }
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c || !c->awoken_) continue;
            const ComponentType& type = c->componentType();
            if (type.overrides(Callback::OnDestroy)) guarded(type.name(), "onDestroy", [&] { c->onDestroy(); });
        }
        for (const Ref<Component>& ref : batch) {
            if (Component* c = ref.get()) {
                // Done only after the last onDestroy of the batch, because one component's
                // onDestroy may still start work on another.
                c->destroyDone_ = true;
                releaseOwned(*c);
            }
        }
    }
    subtree.clear();
    batch.clear();
    if (self) {
        // If a callback destroyed the parent meanwhile, the parent is waiting in the dead list as
        // well. Unlinking takes this object out of the parent's children, so the two are freed
        // separately and not twice.
        unlink(object);
        deadObjects_.push_back(&object);
    }
    endDestroy();
}

void World::flushDestroys() {
    for (int round = 0; round < kMaxFlushRounds && !destroyQueue_.empty(); ++round) {
        // Destroys requested by callbacks go into the now empty queue and run in the next round of
        // this same flush. Anything left after the last round stays queued for the next flush.
        flushing_.swap(destroyQueue_);
        for (const DestroyRequest& request : flushing_) {
            // Each request fills one of the two Refs. If its target has died since, both give null
            // and the request is skipped.
            if (SceneObject* o = request.object.get()) {
                destroyObjectNow(*o);
            } else if (Component* c = request.component.get()) {
                destroyComponentNow(*c);
            }
        }
        flushing_.clear();
    }
    scheduler_.sweep();
}

void World::destroyAll() {
    // Turns deferred destroys into no-ops while the tree is taken down directly.
    shuttingDown_ = true;
    for (int round = 0; round < kMaxFlushRounds; ++round) {
        // Collected afresh each round, since onDestroy may create new roots; held as Refs, since
        // it may also destroy other roots.
        std::vector<Ref<SceneObject>> roots;
        for (Scene* s : scenes_.loaded()) {
            for (SceneObject* r : s->roots()) roots.emplace_back(r);
        }
        if (roots.empty()) break;
        for (const Ref<SceneObject>& r : roots) {
            if (SceneObject* o = r.get()) destroyObjectNow(*o);
        }
    }
    // Whatever destruction callbacks kept creating goes without callbacks.
    for (Scene* s : scenes_.loaded()) {
        if (!s->roots_.empty()) {
            logf(LogLevel::Warning, "SceneManager", "{} objects created during shutdown freed without callbacks",
                 s->roots_.size());
        }
        std::vector<SceneObject*> roots;
        // The scene's list is emptied first, so it does not show pointers to freed roots while the
        // destructors run.
        roots.swap(s->roots_);
        for (SceneObject* r : roots) delete r;
    }
    // The phase lists and pending_ hold raw component pointers, and nothing they point to is left.
    destroyQueue_.clear();
    pending_.clear();
    fixedUpdate_.clear();
    update_.clear();
    lateUpdate_.clear();
    overlay_.clear();
    renderObject_.clear();
    shuttingDown_ = false;
}

// ---- Instantiation

SceneObject* World::cloneTree(const SceneObject& source,
                              std::vector<std::pair<const SceneObject*, SceneObject*>>& out) {
    // Copies plain data and structure only; instantiate adds the components later. The copy starts
    // unattached, inactive and unmarked, even when the source is active or waiting to be
    // destroyed, and running instance state is not taken over.
    auto* copy = new SceneObject(source.name_);
    copy->activeSelf_ = source.activeSelf_;
    copy->layer_ = source.layer_;
    copy->tag_ = source.tag_;
    copy->transform_.localPosition_ = source.transform_.localPosition_;
    copy->transform_.localRotation_ = source.transform_.localRotation_;
    copy->transform_.localScale_ = source.transform_.localScale_;
    // Each pair is recorded before the children are visited, so the list is in pre-order and its
    // first entry is the root.
    out.emplace_back(&source, copy);
    for (const SceneObject* child : source.children_) {
        if (child->dying_) continue;
        SceneObject* c = cloneTree(*child, out);
        // Linked directly instead of through link, because the clone is not in a scene yet;
        // linking its root later announces the whole tree.
        c->parent_ = copy;
        copy->children_.push_back(c);
    }
    return copy;
}

// Works in stages: clone the tree, copy the components, redirect their references, attach, place,
// then activate. No life-cycle callback runs before the last stage, so the first awake already
// finds the complete clone with its references pointing inside it.
SceneObject* World::instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    if (original.dying_ || (parent && parent->dying_)) {
        logf(LogLevel::Warning, "SceneObject", "{}: cannot instantiate while being destroyed", original.name());
        return nullptr;
    }
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
    SceneObject* root = cloneTree(original, objects);
    root->name_ += "(Clone)";

    Remap remap;
    for (const auto& [from, to] : objects) {
        remap.add(*from, *to);
        remap.add(from->transform_, to->transform_);
    }
    std::vector<std::pair<SceneObject*, Component*>> components;
    {
        struct Install {
            // The previous remapper is put back on leaving the block, even by an exception, so
            // references copied afterwards are not recorded in a table that is about to go.
            detail::RefRemap* previous = detail::RefRemap::active();
            explicit Install(detail::RefRemap* r) { detail::RefRemap::setActive(r); }
            ~Install() { detail::RefRemap::setActive(previous); }
        } install(&remap);
        for (const auto& [from, to] : objects) {
            for (const Component* c : from->components_) {
                if (c->dying_) continue;
                const ComponentType& type = c->componentType();
                // Remembers how many references were recorded so far. If 10 were there and a copy
                // fails after adding 3, the list is cut back to 10.
                const std::size_t recorded = remap.copies.size();
                Component* copy = nullptr;
                try {
                    copy = type.newCopy(*c);
                } catch (const std::exception& e) {
                    logf(LogLevel::Error, type.name(), "copy failed: {}", e.what());
                } catch (...) {
                    logf(LogLevel::Error, type.name(), "copy failed");
                }
                if (!copy) {
                    // A failed copy's references died with it.
                    remap.copies.resize(recorded);
                    // Separates a type that does not support copying from a copy that threw, which
                    // has been logged above.
                    if (!type.canClone()) {
                        logf(LogLevel::Warning, type.name(), "cannot be copied; left out of the clone of {}",
                             original.name());
                    }
                    continue;
                }
                remap.add(*c, *copy);
                components.emplace_back(to, copy);
            }
        }
    }
    // Has to wait until all components are copied, since a reference may point to one that comes
    // later in the tree.
    remap.apply();

    for (const auto& [to, copy] : components) {
        copy->object_ = to;
        // Serials follow tree order and then component order, so among equal execution orders the
        // clone's components update in that sequence.
        copy->serial_ = ++nextSerial_;
        to->components_.push_back(copy);
        registerPhases(*copy);
    }
    Transform& t = root->transform_;
    // Without a parent the local values stand. An original at local x 1 under a parent at x 10
    // yields a root clone at x 1, not 11.
    if (worldPositionStays && parent) {
        const Vec3 position = original.transform_.position();
        const Quat rotation = original.transform_.rotation();
        const Vec3 scale = original.transform_.lossyScale();
        link(*root, parent);
        t.setPosition(position);
        t.setRotation(rotation);
        const Vec3 ps = parent->transform_.lossyScale();
        // On an axis where the parent's scale is 0, the original's world scale is used as the
        // local one.
        t.setLocalScale({ps.x != 0.0f ? scale.x / ps.x : scale.x, ps.y != 0.0f ? scale.y / ps.y : scale.y,
                         ps.z != 0.0f ? scale.z / ps.z : scale.z});
    } else {
        link(*root, parent);
    }
    // A clone placed under a parent awaiting destruction shares its fate and is marked with it.
    if (parent && parent->marked_) markSubtree(*root);
    // awake or onEnable may destroy the clone; the caller then receives null.
    Ref<SceneObject> result(root);
    refreshActive(*root);
    return result.get();
}

// ---- Look-ups

SceneObject* World::find(std::string_view path) const {
    // A bare name is looked for among all visited objects at whatever depth, while a path with a
    // slash starts at a root.
    if (path.find('/') == std::string_view::npos) {
        if (path.empty()) return nullptr;
        SceneObject* found = nullptr;
        visitObjects(
            [&](SceneObject& o) {
                if (o.name_ != path) return false;
                found = &o;
                return true;
            },
            true);
        return found;
    }
    if (path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // For "/Menu" the rest is empty and Transform::find returns the root itself. "Menu/Play" gives
    // first "Menu" and rest "Play".
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (first.empty()) return nullptr;
    for (Scene* s : scenes_.loaded()) {
        for (SceneObject* root : s->roots()) {
            if (root->name_ != first) continue;
            Transform* t = root->transform_.find(rest);
            // The first root of that name decides. A later root with the same name is not tried,
            // even if it has the rest of the path.
            if (!t) return nullptr;
            SceneObject& o = t->object();
            // Transform::find also steps through inactive objects, so the result is tested here.
            // An inactive match gives null even when an active sibling shares its name.
            return o.activeInHierarchy_ ? &o : nullptr;
        }
    }
    return nullptr;
}

// ---- Frame phases

void World::runStartPass() {
    // Components that become pending during the pass (added by a start) start in the same pass.
    while (!pending_.empty()) {
        starting_.swap(pending_);
        // Starts run in the order in which the components became pending, not by execution order.
        for (const PhaseEntry& e : starting_) {
            if (!e.alive()) continue;
            Component& c = *e.component;
            // Cleared before the checks below, so a component skipped now can be listed again when
            // it is next enabled.
            c.pendingStart_ = false;
            if (c.started_ || c.dying_) continue;
            // One that was disabled meanwhile joins again at its next onEnable.
            if (!c.enabled_ || !c.object_->activeInHierarchy_ || c.isMarkedForDestroy()) continue;
            // Set before the call, so a start that throws is not repeated.
            c.started_ = true;
            if (e.type->overrides(Callback::Start)) guarded(e.type->name(), "start", [&] { c.start(); });
        }
        starting_.clear();
    }
}

// Calls one callback on each eligible component in list order. The conditions are read just before
// every call, because an earlier callback may have disabled, switched off or destroyed a later
// component. One that has not been through the start pass is skipped.
void World::runPhase(PhaseList& list, void (Component::*callback)(), const char* what) {
    for (const PhaseEntry& e : list.begin()) {
        if (!e.alive()) continue;
        Component& c = *e.component;
        if (!c.started_ || !c.enabled_ || c.marked_ || c.dying_) continue;
        const SceneObject& o = *c.object_;
        // The object's own mark is checked too: destroying an object marks the objects of its
        // subtree but not their components.
        if (!o.activeInHierarchy_ || o.marked_) continue;
        guarded(e.type->name(), what, [&] { (c.*callback)(); });
    }
}

void World::runFixedUpdate() { runPhase(fixedUpdate_, &Component::fixedUpdate, "fixedUpdate"); }
void World::runUpdate() { runPhase(update_, &Component::update, "update"); }
void World::runLateUpdate() { runPhase(lateUpdate_, &Component::lateUpdate, "lateUpdate"); }
void World::runOverlay() { runPhase(overlay_, &Component::onOverlay, "onOverlay"); }

void World::runPostRender(SceneObject& cameraObject, Camera& camera) {
    // The list keeps its room between frames, so that a camera with post-render work (the figures' cameras) costs
    // no allocation a frame; a post render that renders again takes a list of its own.
    static thread_local std::vector<Ref<Component>> kept;
    static thread_local bool inUse = false;
    std::vector<Ref<Component>> nested;
    // The first call on a thread takes the kept list; a call made from within a callback finds
    // inUse set and uses its local one, leaving the list being walked alone.
    const bool outer = !inUse;
    std::vector<Ref<Component>>& targets = outer ? kept : nested;
    inUse = true;
    targets.clear();
    for (Component* c : cameraObject.components_) {
        if (c->componentType().overrides(Callback::PostRender)) targets.emplace_back(c);
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Component* c = targets[i].get();
        if (!c || !c->isActiveAndEnabled() || c->isMarkedForDestroy()) continue;
        guarded(c->typeName(), "onPostRender", [&] { c->onPostRender(camera); });
    }
    targets.clear();
    // Only the call that took the kept list gives it back; a nested call must leave the flag set.
    if (outer) inUse = false;
}

void World::runRenderObject(Camera& camera) {
    for (const PhaseEntry& e : renderObject_.begin()) {
        if (!e.alive()) continue;
        Component& c = *e.component;
        if (!c.isActiveAndEnabled() || c.isMarkedForDestroy()) continue;
        // Names the component being served for the length of its callback. The reset is reached
        // even when the callback throws, as guarded swallows the exception.
        renderingObject_ = &c;
        guarded(e.type->name(), "onRenderObject", [&] { c.onRenderObject(camera); });
        renderingObject_ = nullptr;
    }
}

template <class F>
void World::broadcast(Callback callback, const char* what, F&& call) {
    // Receivers are gathered before the first call because a callback may change the tree while it
    // is being visited.
    std::vector<Ref<Component>> targets;
    visitObjects(
        [&](SceneObject& o) {
            for (Component* c : o.components_) {
                if (c->componentType().overrides(callback)) targets.emplace_back(c);
            }
            return false;
        },
        true);
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        // Awake and an active object are enough here; unlike the update phases, a disabled or not
        // yet started component is also told.
        if (!c || !c->awoken_ || c->dying_ || !c->object_->activeInHierarchy_) continue;
        guarded(c->typeName(), what, [&] { call(*c); });
    }
}

void World::broadcastPause(bool paused) {
    broadcast(Callback::ApplicationPause, "onApplicationPause",
              [paused](Component& c) { c.onApplicationPause(paused); });
}

void World::broadcastFocus(bool focused) {
    broadcast(Callback::ApplicationFocus, "onApplicationFocus",
              [focused](Component& c) { c.onApplicationFocus(focused); });
}

void World::broadcastQuit() {
    broadcast(Callback::ApplicationQuit, "onApplicationQuit", [](Component& c) { c.onApplicationQuit(); });
}

void World::applyPendingLoad() {
    if (!scenes_.pending_) return;
    // The request is taken out before anything runs, so a load asked for by a callback or by the
    // builder is kept as a new request instead of being erased.
    std::string name = std::move(*scenes_.pending_);
    scenes_.pending_.reset();
    auto it = scenes_.builders_.find(name);
    if (it == scenes_.builders_.end()) {
        logf(LogLevel::Warning, "SceneManager", "unknown scene {}", name);
        // An unknown name drops the request and leaves the current scene untouched.
        return;
    }
    // Objects created by onDestroy callbacks land in the outgoing scene and go with it.
    Scene& outgoing = scenes_.activeScene();
    for (int round = 0; round < kMaxFlushRounds && !outgoing.roots_.empty(); ++round) {
        // Refs again, since destroying one root may destroy others from its callbacks.
        std::vector<Ref<SceneObject>> roots(outgoing.roots_.begin(), outgoing.roots_.end());
        for (const Ref<SceneObject>& r : roots) {
            if (SceneObject* o = r.get()) destroyObjectNow(*o);
        }
    }
    auto incoming = std::unique_ptr<Scene>(new Scene(name, false));
    for (SceneObject* leftover : outgoing.roots_) {
        // Roots still present after the last round move to the new scene; otherwise scene_ would
        // point to a scene that is gone.
        leftover->scene_ = incoming.get();
        incoming->roots_.push_back(leftover);
    }
    // Replaces and frees the old scene, so outgoing must not be used after this.
    scenes_.active_ = std::move(incoming);
    // Copied, so the function being run stays valid even if the build changes the registered
    // builders.
    SceneManager::Builder builder = it->second;
    guarded("SceneManager", "scene build", [&] { builder(*scenes_.active_); });
}

// ---- Free functions

SceneObject* createObject(std::string_view name, SceneObject* parent) { return world().createObject(name, parent); }

SceneObject* instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    return world().instantiate(original, parent, worldPositionStays);
}

// The pointer forms here ignore null, so callers need not test before destroying.
void destroy(SceneObject* object) {
    if (object) world().destroy(*object);
}

void destroy(Component* component) {
    if (component) world().destroy(*component);
}

void destroy(SceneObject* object, float seconds) {
    if (object) world().destroyAfter(*object, seconds);
}

// On return the pointer must be treated as dead, unlike with destroy, where it holds until the
// next flush.
void destroyImmediate(SceneObject* object) {
    if (object) world().destroyImmediate(*object);
}

void destroyImmediate(Component* component) {
    if (component) world().destroyImmediate(*component);
}

void dontDestroyOnLoad(SceneObject* object) {
    if (object) world().dontDestroyOnLoad(*object);
}

SceneManager& scenes() { return world().scenes(); }

SceneObject* find(std::string_view pathOrName) { return world().find(pathOrName); }

const std::string& layerName(int layer) { return world().layerName(layer); }

int layerFromName(std::string_view name) { return world().layerFromName(name); }

}  // namespace engine::scene
