/*
 * Edits scene transforms and child lists through checked references, so a call on a missing object
 * does nothing or gives null or an empty list. The coordinate setters share three helpers that
 * read a whole vector, let a small lambda overwrite one component and write the vector back. The
 * object functions work on direct children, except the look-up by name, which asks the engine to
 * search the descendants.
 */
#include "app/TransformUtil.h"

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace {

// The vector is a local copy, so the change takes effect only through the setter call at the end.
// A template parameter takes each lambda directly, without a std::function wrapper.
template <class Change>
void ChangePosition(const engine::Ref<engine::Transform>& ref, Change change) {
    if (engine::Transform* t = ref.get()) {
        engine::Vec3 p = t->position();
        change(p);
        t->setPosition(p);
    }
}

template <class Change>
void ChangeLocalPosition(const engine::Ref<engine::Transform>& ref, Change change) {
    if (engine::Transform* t = ref.get()) {
        engine::Vec3 p = t->localPosition();
        change(p);
        t->setLocalPosition(p);
    }
}

template <class Change>
void ChangeLocalScale(const engine::Ref<engine::Transform>& ref, Change change) {
    if (engine::Transform* t = ref.get()) {
        engine::Vec3 s = t->localScale();
        change(s);
        t->setLocalScale(s);
    }
}

}  // namespace

void TransformUtil::SetPositionX(const engine::Ref<engine::Transform>& rootTrans, float posX) {
    ChangePosition(rootTrans, [posX](engine::Vec3& p) { p.x = posX; });
}
void TransformUtil::SetPositionY(const engine::Ref<engine::Transform>& rootTrans, float posY) {
    ChangePosition(rootTrans, [posY](engine::Vec3& p) { p.y = posY; });
}
void TransformUtil::SetPositionZ(const engine::Ref<engine::Transform>& rootTrans, float posZ) {
    ChangePosition(rootTrans, [posZ](engine::Vec3& p) { p.z = posZ; });
}

void TransformUtil::SetLocalPositionX(const engine::Ref<engine::Transform>& rootTrans, float posX) {
    ChangeLocalPosition(rootTrans, [posX](engine::Vec3& p) { p.x = posX; });
}
void TransformUtil::SetLocalPositionY(const engine::Ref<engine::Transform>& rootTrans, float posY) {
    ChangeLocalPosition(rootTrans, [posY](engine::Vec3& p) { p.y = posY; });
}
void TransformUtil::SetLocalPositionZ(const engine::Ref<engine::Transform>& rootTrans, float posZ) {
    ChangeLocalPosition(rootTrans, [posZ](engine::Vec3& p) { p.z = posZ; });
}

void TransformUtil::SetLocalScaleX(const engine::Ref<engine::Transform>& rootTrans, float scaleX) {
    ChangeLocalScale(rootTrans, [scaleX](engine::Vec3& s) { s.x = scaleX; });
}
void TransformUtil::SetLocalScaleY(const engine::Ref<engine::Transform>& rootTrans, float scaleY) {
    ChangeLocalScale(rootTrans, [scaleY](engine::Vec3& s) { s.y = scaleY; });
}
void TransformUtil::SetLocalScaleZ(const engine::Ref<engine::Transform>& rootTrans, float scaleZ) {
    ChangeLocalScale(rootTrans, [scaleZ](engine::Vec3& s) { s.z = scaleZ; });
}

void TransformUtil::SetLocalRotationY(const engine::Ref<engine::Transform>& rootTrans, float rotateY) {
    if (engine::Transform* t = rootTrans.get()) {
        // The three angles are read and written as one set, so x and z go back exactly as
        // localEulerAngles reported them.
        engine::Vec3 angles = t->localEulerAngles();
        angles.y = rotateY;
        t->setLocalEulerAngles(angles);
    }
}

void TransformUtil::SetParent(const engine::Ref<engine::SceneObject>& rootObj,
                              const engine::Ref<engine::SceneObject>& parentObj) {
    engine::SceneObject* object = rootObj.get();
    if (!object) return;
    // Must be read before the parent changes, because the world scale depends on the chain of
    // parents.
    const engine::Vec3 worldScale = object->transform().lossyScale();
    engine::SceneObject* parent = parentObj.get();
    object->transform().setParent(parent ? &parent->transform() : nullptr, true);
    // Replaces whatever local scale the re-parenting left. For example, an object of world scale 2
    // moved under a parent of scale 3 gets local scale 2 and so appears at 6.
    object->transform().setLocalScale(worldScale);
}

void TransformUtil::CleanAllChild(const engine::Ref<engine::SceneObject>& rootObj) {
    engine::SceneObject* object = rootObj.get();
    if (!object) return;
    // The loop can walk the live child list because destruction waits until the end of the frame
    // and removes nothing during the walk.
    for (engine::SceneObject* child : object->children()) engine::scene::destroy(child);
}

void TransformUtil::SetChildActive(const engine::Ref<engine::SceneObject>& rootObj, bool isShow) {
    engine::SceneObject* object = rootObj.get();
    if (!object) return;
    // A child's activation callbacks may change the hierarchy: walk a copy that notices destroyed children.
    const std::vector<engine::Ref<engine::SceneObject>> children(object->children().begin(), object->children().end());
    for (const engine::Ref<engine::SceneObject>& ref : children) {
        engine::SceneObject* child = ref.get();
        // The reference is resolved only when its turn comes, since a callback of an earlier
        // sibling may have destroyed this child. Children already in the wanted state are skipped.
        if (child && child->activeSelf() != isShow) child->setActive(isShow);
    }
}

std::vector<engine::SceneObject*> TransformUtil::GetAllChild(const engine::Ref<engine::SceneObject>& rootObj,
                                                             bool onlyOpened) {
    // The result holds plain pointers that own nothing and is a snapshot: children added later are
    // not in it, and pointers to destroyed ones must not be used. Children awaiting destruction
    // are still included.
    std::vector<engine::SceneObject*> out;
    const engine::SceneObject* object = rootObj.get();
    if (!object) return out;
    out.reserve(object->children().size());
    for (engine::SceneObject* child : object->children()) {
        if (!onlyOpened || child->activeSelf()) out.push_back(child);
    }
    return out;
}

engine::Transform* TransformUtil::GetChildTransByName(const engine::Ref<engine::Transform>& rootTrans,
                                                      std::string_view childName) {
    const engine::Transform* root = rootTrans.get();
    if (!root) return nullptr;
    engine::SceneObject* found = root->object().findDescendant(childName, true);
    // Null stands both for a missing root and for a name that was not found; callers cannot tell
    // the two apart.
    return found ? &found->transform() : nullptr;
}
