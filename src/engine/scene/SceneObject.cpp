/*
 * Gives scene objects their own tree queries and hands changes that affect other objects to the
 * World. Setters of purely local data, such as the name and layer, write the field here, while
 * activation, parenting, attaching and destroying go through scene::world(), which keeps links,
 * flags and callbacks consistent. Components reach an object by type or by registered name, and
 * both ways end in attach.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Deleting a child runs this same destructor, so the whole subtree is freed. No life-cycle
    // callback runs here; World delivers onDisable and onDestroy before it deletes an object.
    for (SceneObject* child : children_) delete child;
    for (Component* component : components_) delete component;
}

void SceneObject::setName(std::u16string_view name) { name_ = text::toUtf8(name); }

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    scene::world().setActive(*this, active);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        logf(LogLevel::Warning, typeName(), "layer {} out of range on {}", layer, name_);
        return;
    }
    layer_ = layer;
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    scene::world().setParent(*this, parent, worldPositionStays);
}

SceneObject* SceneObject::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(i)];
}

Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    // Only a root carries scene_, so the walk has to reach the top before reading it.
    return o->scene_;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

SceneObject* SceneObject::findDescendant(std::string_view name, bool includeInactive) const {
    for (SceneObject* c : children_) {
        if (c->name_ == name && (includeInactive || c->activeInHierarchy_)) return c;
    }
    for (SceneObject* c : children_) {
        // Nothing below an inactive object can be active in the hierarchy, so the whole branch can
        // be skipped.
        if (!includeInactive && !c->activeInHierarchy_) continue;
        if (SceneObject* found = c->findDescendant(name, includeInactive)) return found;
    }
    return nullptr;
}

Component* SceneObject::attach(Component* component) { return scene::world().attachComponent(*this, component); }

Component* SceneObject::addComponent(const ComponentType& type) {
    Component* c = type.newInstance();
    if (!c) {
        logf(LogLevel::Warning, typeName(), "component {} cannot be created on {}", type.name(), name_);
        return nullptr;
    }
    // The result may still be null: attaching can run awake, which may destroy the component.
    return attach(c);
}

Component* SceneObject::addComponent(std::string_view typeName) {
    const ComponentType* type = registry::findType(typeName);
    if (!type) {
        logf(LogLevel::Warning, this->typeName(), "unknown component type {} on {}", typeName, name_);
        return nullptr;
    }
    return addComponent(*type);
}

Component* SceneObject::getComponent(const ComponentType& type) const {
    for (Component* c : components_) {
        if (c->componentType().isA(type)) return c;
    }
    return nullptr;
}

void SceneObject::removeComponent(Component& component) {
    // A component of another object is ignored without a message.
    if (component.object_ == this) scene::world().destroy(component);
}

void SceneObject::removeComponentImmediate(Component& component) {
    if (component.object_ == this) scene::world().destroyImmediate(component);
}

int SceneObject::sendMessage(std::string_view method, const MethodArg& arg) {
    // The receivers may add or destroy components, so the list is taken first.
    std::vector<Ref<Component>> receivers;
    for (Component* c : components_) {
        if (c->componentType().findMethod(method)) receivers.emplace_back(c);
    }
    int called = 0;
    for (const Ref<Component>& r : receivers) {
        // Counts the calls for which invokeMethod reports success; a receiver destroyed by an
        // earlier one is skipped.
        if (Component* c = r.get(); c && invokeMethod(*c, method, arg)) ++called;
    }
    if (receivers.empty()) logf(LogLevel::Debug, typeName(), "{}: no receiver for {}", name_, method);
    return called;
}

}  // namespace engine
