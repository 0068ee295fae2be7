#include "app/SceneObjectUtil.h"

#include "engine/text/Parse.h"

#include <vector>

namespace {

engine::SceneObject* FindActiveNamed(engine::SceneObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (engine::SceneObject* child : object.children()) {
        if (engine::SceneObject* found = FindActiveNamed(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::SceneObject* SceneObjectUtil::FindChildSceneObjectByName(const engine::Ref<engine::SceneObject>& g,
                                                                 std::string_view name) {
    engine::SceneObject* root = g.get();
    return root ? root->findDescendant(name, true) : nullptr;
}

engine::SceneObject* SceneObjectUtil::FindBoxInChildSceneObjectByName(const engine::Ref<engine::SceneObject>& parent) {
    engine::SceneObject* root = parent.get();
    return root ? FindActiveNamed(*root, "BOX") : nullptr;
}

std::string SceneObjectUtil::GetPathName(const engine::Ref<engine::SceneObject>& g) {
    const engine::SceneObject* object = g.get();
    if (!object) return {};
    if (const engine::SceneObject* parent = object->parent()) return parent->name() + "/" + object->name();
    return object->name();
}

std::string SceneObjectUtil::GetFullPathName(const engine::Ref<engine::SceneObject>& g) {
    const engine::SceneObject* object = g.get();
    if (!object) return {};
    std::vector<const engine::SceneObject*> chain;
    for (const engine::SceneObject* o = object; o; o = o->parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '/';
        path += (*it)->name();
    }
    return path;
}

void SceneObjectUtil::SetGobjActive(const engine::Ref<engine::SceneObject>& gObj, bool isActive) {
    engine::SceneObject* object = gObj.get();
    if (object && object->activeSelf() != isActive) object->setActive(isActive);
}

std::int32_t SceneObjectUtil::GetIDFromObjName(const engine::Ref<engine::SceneObject>& gObj) {
    const engine::SceneObject* object = gObj.get();
    if (!object) return -1;
    const std::string_view name = object->name();
    const std::size_t cut = name.rfind('_');
    const std::string_view piece = cut == std::string_view::npos ? name : name.substr(cut + 1);
    return engine::text::parseInt<std::int32_t>(piece).value_or(-1);
}
