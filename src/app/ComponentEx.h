#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

// A component that caches its object and transform, with shortcuts to the transform's values.
class ComponentEx : public engine::Component {
    ENGINE_COMPONENT(ComponentEx, engine::Component)

public:
    ComponentEx() = default;
    // A copy starts with empty caches: the cached object is the original's.
    ComponentEx(const ComponentEx& other) : engine::Component(other) {}
    ComponentEx& operator=(const ComponentEx&) { return *this; }

    // Fetched on first use and again when the cached one has been destroyed.
    engine::SceneObject& sceneObject() const;
    engine::Transform& transform() const;

    engine::Vec3 localPosition() const { return transform().localPosition(); }
    engine::Vec3 position() const { return transform().position(); }
    engine::Vec3 localScale() const { return transform().localScale(); }
    engine::Vec3 lossyScale() const { return transform().lossyScale(); }
    engine::Quat localRotation() const { return transform().localRotation(); }
    engine::Quat rotation() const { return transform().rotation(); }
    // The world rotation as Euler angles in degrees.
    engine::Vec3 angle() const { return transform().eulerAngles(); }

protected:
    mutable engine::Ref<engine::SceneObject> cachedSceneObject;
    mutable engine::Ref<engine::Transform> cachedTransform;
};
