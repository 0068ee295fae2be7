#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string_view>
#include <vector>

// One-coordinate changes of a transform, re-parenting, and the direct children of an object. A missing transform
// or object is ignored (the look-ups give null).
class TransformUtil {
public:
    // One coordinate of the world position; the other two are kept.
    static void SetPositionX(const engine::Ref<engine::Transform>& rootTrans, float posX);
    static void SetPositionY(const engine::Ref<engine::Transform>& rootTrans, float posY);
    static void SetPositionZ(const engine::Ref<engine::Transform>& rootTrans, float posZ);
    static void SetLocalPositionX(const engine::Ref<engine::Transform>& rootTrans, float posX);
    static void SetLocalPositionY(const engine::Ref<engine::Transform>& rootTrans, float posY);
    static void SetLocalPositionZ(const engine::Ref<engine::Transform>& rootTrans, float posZ);
    static void SetLocalScaleX(const engine::Ref<engine::Transform>& rootTrans, float scaleX);
    static void SetLocalScaleY(const engine::Ref<engine::Transform>& rootTrans, float scaleY);
    static void SetLocalScaleZ(const engine::Ref<engine::Transform>& rootTrans, float scaleZ);
    // The local rotation's angle about y, in degrees; its angles about x and z are kept.
    static void SetLocalRotationY(const engine::Ref<engine::Transform>& rootTrans, float rotateY);

    // Re-parents keeping the world position and rotation, then sets the local scale to the former world scale,
    // so the object's size becomes its former world size times the new parent's scale. A missing parent moves it
    // to the top of the scene.
    static void SetParent(const engine::Ref<engine::SceneObject>& rootObj,
                          const engine::Ref<engine::SceneObject>& parentObj);
    // Destroys every direct child at the end of the frame; until then they are still listed.
    static void CleanAllChild(const engine::Ref<engine::SceneObject>& rootObj);
    // Sets every direct child's own active flag that differs from isShow.
    static void SetChildActive(const engine::Ref<engine::SceneObject>& rootObj, bool isShow);
    // The direct children in child order; with onlyOpened only those whose own active flag is set.
    static std::vector<engine::SceneObject*> GetAllChild(const engine::Ref<engine::SceneObject>& rootObj,
                                                         bool onlyOpened);
    // The transform that SceneObjectUtil::FindChildSceneObjectByName finds under rootTrans's object, or null.
    static engine::Transform* GetChildTransByName(const engine::Ref<engine::Transform>& rootTrans,
                                                  std::string_view childName);
};
