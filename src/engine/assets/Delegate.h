#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

#include <string>
#include <vector>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace engine::assets {

// One entry of a handler list (buttons, triggers, tweens, sliders): a target, a method registered with
// ENGINE_METHODS, and an optional argument. Layouts write {"target": T, "method": "Name", "arg": A}:
// - T is "" or "." (the delegate's own object), a path relative to the layout root, or "~TypeName": the nearest
//   component of that type on the own object or its ancestors, looked up at each execution, so that a layout
//   placed under its screen reaches the screen's handlers;
// - A is "self" (the own object), a {"ref": path}, a number, a string, true or false, or absent.
// Copies keep pointing at the same objects, except inside an instantiated subtree, where they are remapped.
class Delegate {
public:
    enum class ArgKind : std::uint8_t { None, Self, Object, Bool, Int, Float, String };

    Delegate() = default;
    Delegate(std::string target, std::string method) : target_(std::move(target)), method_(std::move(method)) {}
    // Straight to one component, as code builds them.
    Delegate(Component& target, std::string method);

    Delegate& withSelf();
    Delegate& withObject(SceneObject* object);
    Delegate& withBool(bool value);
    Delegate& withInt(int value);
    Delegate& withFloat(float value);
    Delegate& withString(std::string value);

    const std::string& target() const { return target_; }
    const std::string& method() const { return method_; }
    ArgKind argKind() const { return argKind_; }

    // Sets the object the delegate belongs to, and resolves a path target against `root` (the layout's root
    // object); a path that leads nowhere logs a warning.
    void bind(SceneObject& self, SceneObject& root);

    // Calls the method once: on the target component, on the nearest "~TypeName" component, or on the first
    // component of the target object whose type has the method. The argument is adapted to what the method takes
    // (int and float into each other, text into UTF-16). False, with a warning, when there was nothing to call.
    bool execute() const;
    // As execute(); a delegate without an argument of its own passes `object` to a method that takes one (the
    // object of the trigger or button that runs the list).
    bool execute(SceneObject* object) const;
    // True when execute() can find a target: bound (or made for a component), with a method, and the target
    // object, component, or for "~" targets the own object, still alive.
    bool isValid() const;

    // Same target (path, type or component, and what it was bound to), method and argument: the duplicate test
    // of handler lists.
    bool operator==(const Delegate& other) const;

private:
    enum class Mode : std::uint8_t { Unbound, Component, Type, Object };

    Component* resolveTarget() const;
    MethodArg argFor(ParamKind param) const;

    std::string target_;
    std::string method_;
    Ref<SceneObject> self_;
    Ref<SceneObject> targetObject_;
    Ref<Component> targetComponent_;
    Ref<SceneObject> argObject_;
    std::string argString_;
    double argNumber_ = 0.0;
    ArgKind argKind_ = ArgKind::None;
    Mode mode_ = Mode::Unbound;
};

// Executes each delegate in order, dropping those that are no longer valid. Returns how many ran.
int execute(std::vector<Delegate>& delegates);

}  // namespace engine::assets

namespace engine {
template <>
struct FieldTraits<assets::Delegate> {
    static const FieldType& type() {
        static const FieldType t = [] {
            FieldType f;
            f.kind = FieldKind::Delegate;
            f.assign = [](void* field, const void* value) {
                *static_cast<assets::Delegate*>(field) = *static_cast<const assets::Delegate*>(value);
            };
            return f;
        }();
        return t;
    }
};
}  // namespace engine
