#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scheduler;

namespace scene {

// One entry of a per-phase list: the component with its identity, so that a dead one is recognised without
// touching it, and its sort key.
struct PhaseEntry {
    int order = 0;
    std::uint64_t serial = 0;
    Component* component = nullptr;
    const ComponentType* type = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool alive() const { return detail::SlotTable::lookup(slot, generation) == component; }
};

// Merges newcomers into a list sorted by `less`, stably (sorted among themselves first, and after the entries
// they tie with). The three lists trade buffers rather than take new ones (std::stable_sort and std::inplace_merge
// take one every call), so once they have grown a steady stream of newcomers allocates nothing.
template <class T, class Less>
void mergeSorted(std::vector<T>& entries, std::vector<T>& incoming, std::vector<T>& scratch, Less less) {
    // An insertion sort: newcomers mostly arrive in creation order already.
    for (std::size_t i = 1; i < incoming.size(); ++i) {
        T item = std::move(incoming[i]);
        std::size_t j = i;
        for (; j > 0 && less(item, incoming[j - 1]); --j) incoming[j] = std::move(incoming[j - 1]);
        incoming[j] = std::move(item);
    }
    scratch.clear();
    // With room to spare: the buffers trade places, and each grows past a new high mark once, not at every mark.
    if (const std::size_t need = entries.size() + incoming.size(); scratch.capacity() < need)
        scratch.reserve(need + need / 2);
    std::merge(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()),
               std::make_move_iterator(incoming.begin()), std::make_move_iterator(incoming.end()),
               std::back_inserter(scratch), less);
    entries.swap(scratch);
    scratch.clear();
    incoming.clear();
}

// The components that override one callback, sorted by (execution order, creation order). Components that join
// wait in a side list until the next phase start, and dead entries are dropped there, so a phase iterates a
// stable snapshot without copying it.
class PhaseList {
public:
    void add(const PhaseEntry& entry) { incoming_.push_back(entry); }
    void markStale() { stale_ = true; }
    // Merges the newcomers, drops the dead; the span stays valid until the next begin().
    std::span<const PhaseEntry> begin();
    std::size_t size() const { return entries_.size() + incoming_.size(); }
    void clear();

private:
    std::vector<PhaseEntry> entries_;
    std::vector<PhaseEntry> incoming_;
    std::vector<PhaseEntry> scratch_;
    bool stale_ = false;
};

// The scene state of one engine: scenes and their objects, the per-phase lists, the start queue, the destroy
// queue and the layer names. The engine owns it and calls its phase functions in frame order; game code uses the
// free functions below and the methods of SceneObject and Component.
class World {
public:
    explicit World(Scheduler& scheduler);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    SceneManager& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }

    // Layer names by number, from the project settings; 0 is "Default" and 5 is "UI" whatever is given.
    void setLayerNames(const std::array<std::string, SceneObject::kLayerCount>& names);
    const std::string& layerName(int layer) const;
    int layerFromName(std::string_view name) const;

    SceneObject* createObject(std::string_view name, SceneObject* parent);
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays);
    void destroy(SceneObject& object);
    void destroy(Component& component);
    void destroyAfter(SceneObject& object, float seconds);
    void destroyImmediate(SceneObject& object);
    void destroyImmediate(Component& component);
    void dontDestroyOnLoad(SceneObject& object);
    SceneObject* find(std::string_view pathOrName) const;

    // Visits every object in pre-order over the roots of the loaded scenes (active scene first), skipping
    // subtrees inactive in the hierarchy when activeOnly. `visit(SceneObject&)` returns true to stop; the
    // visitor must not change the hierarchy.
    template <class F>
    bool visitObjects(F&& visit, bool activeOnly) const;

    // The frame phases, in the order the engine calls them.
    void runStartPass();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void runOverlay();
    // After a camera renders: onPostRender on the camera's object in component order, then onRenderObject on
    // every component that implements it, in execution order.
    void runPostRender(SceneObject& cameraObject, Camera& camera);
    void runRenderObject(Camera& camera);
    // Whether any component implements onRenderObject (dead ones may still count until the next render).
    bool hasRenderObjectHandlers() const { return renderObject_.size() > 0; }
    // The component whose onRenderObject is running, or null.
    const Component* renderingObject() const { return renderingObject_; }
    void flushDestroys();
    void applyPendingLoad();
    void broadcastPause(bool paused);
    void broadcastFocus(bool focused);
    void broadcastQuit();
    // Destroys every object at once, callbacks included (engine shutdown).
    void destroyAll();

    // For tests and benchmarks.
    std::size_t pendingStartCount() const { return pending_.size(); }
    std::size_t queuedDestroyCount() const { return destroyQueue_.size(); }

    // Used by SceneObject, Transform and Component.
    Component* attachComponent(SceneObject& object, Component* component);
    void refreshComponent(Component& component);
    void setActive(SceneObject& object, bool active);
    void setParent(SceneObject& object, SceneObject* parent, bool worldPositionStays);
    void setSiblingIndex(SceneObject& object, int index);

private:
    struct DestroyRequest {
        Ref<SceneObject> object;
        Ref<Component> component;
    };
    class Remap;

    template <class F>
    static bool visit(SceneObject& object, F& f, bool activeOnly);
    static std::vector<SceneObject*>& siblingsOf(SceneObject& object);

    void link(SceneObject& object, SceneObject* parent);
    void unlink(SceneObject& object);
    void refreshActive(SceneObject& root);
    void collectActivityChanges(SceneObject& object, bool parentActive, std::vector<Ref<SceneObject>>& out);
    void markSubtree(SceneObject& object);
    void registerPhases(Component& component);
    void releaseOwned(Component& component);
    void destroyObjectNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void beginDestroy() { ++destroyDepth_; }
    void endDestroy();
    SceneObject* cloneTree(const SceneObject& source, std::vector<std::pair<const SceneObject*, SceneObject*>>& out);
    void runPhase(PhaseList& list, void (Component::*callback)(), const char* what);
    template <class F>
    void broadcast(Callback callback, const char* what, F&& call);

    Scheduler& scheduler_;
    SceneManager scenes_;
    std::array<std::string, SceneObject::kLayerCount> layerNames_;
    PhaseList fixedUpdate_;
    PhaseList update_;
    PhaseList lateUpdate_;
    PhaseList overlay_;
    PhaseList renderObject_;
    const Component* renderingObject_ = nullptr;
    std::vector<PhaseEntry> pending_;   // components waiting for their start, in the order they became pending
    std::vector<PhaseEntry> starting_;  // the batch the start pass is working through
    std::vector<DestroyRequest> destroyQueue_;
    std::vector<DestroyRequest> flushing_;
    // Objects and components destroyed inside a destroy (from a callback) are freed when the outermost one ends,
    // so no destroy frees memory that a caller further up is still using.
    std::vector<SceneObject*> deadObjects_;
    std::vector<Component*> deadComponents_;
    std::vector<SceneObject*> freeingObjects_;
    std::vector<Component*> freeingComponents_;
    struct DestroyScratch {
        std::vector<SceneObject*> subtree;
        std::vector<Ref<Component>> batch;
    };
    std::vector<std::unique_ptr<DestroyScratch>> destroyScratch_;
    int destroyDepth_ = 0;
    struct ActivityScratch {
        std::vector<Ref<SceneObject>> changed;
        std::vector<Ref<Component>> components;
    };
    std::vector<std::unique_ptr<ActivityScratch>> activityScratch_;
    std::size_t activityDepth_ = 0;
    std::uint64_t nextSerial_ = 0;
    bool shuttingDown_ = false;
};

// The running engine's scene state; defined by the runtime.
World& world();

// Creates an object with no components, under `parent` or as a root of the active scene.
SceneObject* createObject(std::string_view name = "New Object", SceneObject* parent = nullptr);

// Copies the subtree with every component's data (through the component copy constructors). References that
// point inside the copied subtree are pointed at the copies, others are kept. The copied root is named
// name + "(Clone)"; own active flags and local transform values are copied (with worldPositionStays and a
// parent, the world pose is kept instead). Then awake and onEnable run in pre-order for the objects that are
// active in the hierarchy. Component copy constructors must copy references straight into members (not
// through temporaries) for the remapping to see them.
SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool worldPositionStays = false);

// Deferred: marked now (no more fixed, update or late callbacks), still listed and findable, carried out at the
// next destroy flush (onDisable, onDestroy, then every Ref reads null). Null and repeated calls are harmless.
void destroy(SceneObject* object);
void destroy(Component* component);
// After `seconds` of scaled time; 0 or less is a plain destroy.
void destroy(SceneObject* object, float seconds);
// All of the above at once, inside the call.
void destroyImmediate(SceneObject* object);
void destroyImmediate(Component* component);
inline bool isMarkedForDestroy(const SceneObject& object) { return object.isMarkedForDestroy(); }

// Moves a root to the persistent scene, which survives scene loads. Only roots move; others log a warning.
void dontDestroyOnLoad(SceneObject* object);
SceneManager& scenes();
inline Scene& activeScene() { return scenes().activeScene(); }

// A path ("a/b/c", leading "/" allowed): the first root of that name (active scene first, then the persistent
// one), then as Transform::find. A bare name: the first object of that name in pre-order over the roots,
// looking only into objects active in the hierarchy. In both cases an object inactive in the hierarchy gives
// null.
SceneObject* find(std::string_view pathOrName);

// The first T (or derived) in pre-order over all roots, on an object active in the hierarchy; the component's
// own enabled flag is not looked at.
template <class T>
T* findObjectOfType();
template <class T>
std::vector<T*> findObjectsOfType();

const std::string& layerName(int layer);
// -1 for an unknown name.
int layerFromName(std::string_view name);

template <class F>
bool World::visit(SceneObject& object, F& f, bool activeOnly) {
    if (activeOnly && !object.activeInHierarchy()) return false;
    if (f(object)) return true;
    for (SceneObject* child : object.children()) {
        if (visit(*child, f, activeOnly)) return true;
    }
    return false;
}

template <class F>
bool World::visitObjects(F&& f, bool activeOnly) const {
    for (Scene* s : scenes_.loaded()) {
        for (SceneObject* root : s->roots()) {
            if (visit(*root, f, activeOnly)) return true;
        }
    }
    return false;
}

template <class T>
T* findObjectOfType() {
    T* found = nullptr;
    world().visitObjects(
        [&](SceneObject& o) {
            found = o.getComponent<T>();
            return found != nullptr;
        },
        true);
    return found;
}

template <class T>
std::vector<T*> findObjectsOfType() {
    std::vector<T*> out;
    world().visitObjects(
        [&](SceneObject& o) {
            for (Component* c : o.components()) {
                if (T* t = detail::componentAs<T>(c)) out.push_back(t);
            }
            return false;
        },
        true);
    return out;
}

}  // namespace scene
}  // namespace engine
