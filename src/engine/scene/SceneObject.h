#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
namespace scene {
class World;
}

// A node of the scene: a name, active flags, a layer, a tag, an embedded Transform, ordered children and
// ordered components. Objects are created through scene::createObject or scene::instantiate and owned by the
// scene; a raw pointer stays valid until the next destroy flush or immediate destroy, a Ref tells when it died.
class SceneObject final : public Object {
public:
    static constexpr int kLayerCount = 32;

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    std::string_view typeName() const override { return "SceneObject"; }

    // UTF-8, compared exactly and case-sensitively.
    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    void setName(std::u16string_view name);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Does nothing when the own flag is unchanged.
    void setActive(bool active);

    int layer() const { return layer_; }
    // 0 to 31; anything else is logged and ignored.
    void setLayer(int layer);
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_ = tag; }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when i is out of range.
    SceneObject* child(int i) const;
    // The scene whose roots this object is under; null while it is being torn down.
    Scene* scene() const;
    SceneObject& root();

    // Excludes the object itself: first every direct child in child order, then each child's subtree in child
    // order, recursively by the same rule. The first match wins.
    SceneObject* findDescendant(std::string_view name, bool includeInactive = true) const;

    // Components. An object may carry several of one type; look-ups go by component order and also find types
    // derived from T.
    template <class T>
    T* addComponent();
    // By registered type (layouts); null with a warning when the type cannot be created.
    Component* addComponent(const ComponentType& type);
    Component* addComponent(std::string_view typeName);
    template <class T>
    T* getOrAddComponent();
    template <class T>
    T* getComponent() const;
    Component* getComponent(const ComponentType& type) const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Itself first, then pre-order depth-first in child order, over objects active in the hierarchy unless
    // includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // Itself, then its ancestors.
    template <class T>
    T* getComponentInParent() const;
    std::span<Component* const> components() const { return components_; }

    // Deferred to the next destroy flush, or at once.
    void removeComponent(Component& component);
    void removeComponentImmediate(Component& component);

    // Marked by a destroy of itself or of an ancestor, to be carried out at the next flush.
    bool isMarkedForDestroy() const { return marked_; }

    // Invokes the registered method on every component of this object that has it, in component order. Returns
    // how many were called.
    int sendMessage(std::string_view method, const MethodArg& arg = {});

private:
    friend class scene::World;
    friend class Transform;
    explicit SceneObject(std::string name);

    Component* attach(Component* component);  // takes ownership
    template <class T, class Out>
    void collectInChildren(bool includeInactive, Out& out, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;              // set on roots only
    std::vector<SceneObject*> children_;  // owned
    std::vector<Component*> components_;  // owned
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once attached under an active chain
    bool marked_ = false;
    bool destroyTarget_ = false;  // queued for the flush
    bool dying_ = false;          // its destruction callbacks are running
};

template <class T>
T* SceneObject::addComponent() {
    static_assert(detail::RegisteredComponent<T>, "addComponent<T> needs T registered with ENGINE_COMPONENT");
    return static_cast<T*>(attach(new T()));
}

template <class T>
T* SceneObject::getOrAddComponent() {
    if (T* existing = getComponent<T>()) return existing;
    return addComponent<T>();
}

template <class T>
T* SceneObject::getComponent() const {
    for (Component* c : components_) {
        if (T* t = detail::componentAs<T>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (T* t = detail::componentAs<T>(c)) out.push_back(t);
    }
    return out;
}

template <class T, class Out>
void SceneObject::collectInChildren(bool includeInactive, Out& out, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (Component* c : components_) {
        if (T* t = detail::componentAs<T>(c)) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (SceneObject* child : children_) {
        child->collectInChildren<T>(includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    // A one-place holder in the place of a list: looking up the first match allocates nothing.
    struct First {
        T* found = nullptr;
        void push_back(T* t) { found = t; }
        bool empty() const { return found == nullptr; }
    } first;
    collectInChildren<T>(includeInactive, first, true);
    return first.found;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren<T>(includeInactive, out, false);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
