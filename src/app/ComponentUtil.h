#pragma once

#include "app/SceneObjectUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <string>
#include <string_view>
#include <typeinfo>

// Getting and adding components of a type on objects found by name. The look-ups by name or path go through the
// engine's scene::find (active objects only) and log a warning when nothing is found.
class ComponentUtil {
public:
    // The T of the descendant FindChildSceneObjectByName finds; null when there is none or it has no T.
    template <class T>
    static T* GetChildComponentByName(const engine::Ref<engine::SceneObject>& gObj, std::string_view childName) {
        engine::SceneObject* child = SceneObjectUtil::FindChildSceneObjectByName(gObj, childName);
        return child ? child->getComponent<T>() : nullptr;
    }

    // The object's T, or else the first T on its active descendants, depth first.
    template <class T>
    static T* GetComponent(std::string_view nameOrPath) {
        engine::SceneObject* object = Find(nameOrPath);
        if (!object) return nullptr;
        if (T* found = object->getComponentInChildren<T>(false)) return found;
        WarnNoComponent(TypeName<T>());
        return nullptr;
    }

    template <class T>
    static T* AddComponent(std::string_view nameOrPath) {
        engine::SceneObject* object = Find(nameOrPath);
        return object ? object->addComponent<T>() : nullptr;
    }

    template <class T>
    static T* AddMissingComponent(std::string_view nameOrPath) {
        engine::SceneObject* object = Find(nameOrPath);
        return object ? object->getOrAddComponent<T>() : nullptr;
    }

    // The simple name of T, without namespaces.
    template <class T>
    static std::string TypeName() {
        if constexpr (engine::detail::RegisteredComponent<T>) {
            return std::string(T::staticType().name());
        } else {
            return SimpleTypeName(typeid(T));
        }
    }
    static std::string SimpleTypeName(const std::type_info& type);

private:
    // scene::find, with the warning "Can not find <name>" on a miss.
    static engine::SceneObject* Find(std::string_view nameOrPath);
    static void WarnNoComponent(const std::string& typeName);
};
