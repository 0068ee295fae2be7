/*
 * Turns a target, a method name and an optional argument into a call on a live component. A
 * delegate made from target text must go through bind first, which fixes its mode and, for a path,
 * its object; one made for a component can run at once. execute then finds the component with
 * resolveTarget, shapes the stored argument to the method's parameter with argFor and hands both
 * to invokeMethod. Objects are held through Ref, so a target that has gone gives a warning and
 * false.
 */
#include "engine/assets/Delegate.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf.h"

#include <cmath>

namespace engine::assets {

namespace {

constexpr std::string_view kDelegateSender = "Delegate";

bool isTypeTarget(std::string_view target) { return target.starts_with('~'); }
bool isSelfTarget(std::string_view target) { return target.empty() || target == "."; }

}  // namespace

// Starts in Component mode, so target_ stays empty and a later bind changes only self_.
Delegate::Delegate(Component& target, std::string method)
    : method_(std::move(method)), targetComponent_(&target), mode_(Mode::Component) {}

Delegate& Delegate::withSelf() {
    argKind_ = ArgKind::Self;
    return *this;
}

Delegate& Delegate::withObject(SceneObject* object) {
    argKind_ = ArgKind::Object;
    argObject_ = Ref<SceneObject>(object);
    return *this;
}

// Numbers and bools share argNumber_, and argKind_ tells argFor how to read it back. An int is
// held exactly by a double.
Delegate& Delegate::withBool(bool value) {
    argKind_ = ArgKind::Bool;
    argNumber_ = value ? 1.0 : 0.0;
    return *this;
}

Delegate& Delegate::withInt(int value) {
    argKind_ = ArgKind::Int;
    argNumber_ = value;
    return *this;
}

Delegate& Delegate::withFloat(float value) {
    argKind_ = ArgKind::Float;
    argNumber_ = value;
    return *this;
}

Delegate& Delegate::withString(std::string value) {
    argKind_ = ArgKind::String;
    argString_ = std::move(value);
    return *this;
}

// Has to run before execute for a delegate made from text. It may run again: the mode is worked
// out afresh from target_, which is never changed here.
void Delegate::bind(SceneObject& self, SceneObject& root) {
    self_ = Ref<SceneObject>(&self);
    if (mode_ == Mode::Component) return;
    if (isTypeTarget(target_)) {
        mode_ = Mode::Type;
        return;
    }
    mode_ = Mode::Object;
    if (isSelfTarget(target_)) {
        targetObject_ = Ref<SceneObject>(&self);
        return;
    }
    // The path is looked up once, here. Objects created at that path later are not found unless
    // bind runs again.
    Transform* t = root.transform().find(target_);
    if (!t) {
        logf(LogLevel::Warning, kDelegateSender, "{}.{}: no object at \"{}\" under {}", self.name(), method_, target_,
             root.name());
        targetObject_ = nullptr;
        return;
    }
    targetObject_ = Ref<SceneObject>(&t->object());
}

Component* Delegate::resolveTarget() const {
    switch (mode_) {
        case Mode::Unbound:
            logf(LogLevel::Warning, kDelegateSender, "{}: not bound to an object", method_);
            return nullptr;
        case Mode::Component:
            if (Component* c = targetComponent_.get()) return c;
            logf(LogLevel::Warning, kDelegateSender, "{}: the target component is gone", method_);
            return nullptr;
        case Mode::Type: {
            SceneObject* self = self_.get();
            if (!self) {
                logf(LogLevel::Warning, kDelegateSender, "{}: its object is gone", method_);
                return nullptr;
            }
            // Drops the leading "~": "~Panel" looks up the type "Panel".
            const std::string_view typeName = std::string_view(target_).substr(1);
            const ComponentType* type = registry::findType(typeName);
            if (!type) {
                logf(LogLevel::Warning, kDelegateSender, "{}.{}: unknown component type {}", self->name(), method_,
                     typeName);
                return nullptr;
            }
            // Starts at the own object, so a component there wins over one on a parent.
            for (SceneObject* o = self; o; o = o->parent()) {
                if (Component* c = o->getComponent(*type)) return c;
            }
            logf(LogLevel::Warning, kDelegateSender, "{}.{}: no {} on it or its parents", self->name(), method_,
                 typeName);
            return nullptr;
        }
        case Mode::Object: {
            SceneObject* object = targetObject_.get();
            if (!object) {
                logf(LogLevel::Warning, kDelegateSender, "{}: the target \"{}\" is gone", method_, target_);
                return nullptr;
            }
            // The first component whose type has the method wins, so component order decides when
            // several have it.
            for (Component* c : object->components()) {
                if (c->componentType().findMethod(method_)) return c;
            }
            logf(LogLevel::Warning, kDelegateSender, "{}: no component of {} has that method", method_, object->name());
            return nullptr;
        }
    }
    return nullptr;
}

// Adapts the stored argument to what the method takes; a pair with no conversion here is passed in
// its own type.
MethodArg Delegate::argFor(ParamKind param) const {
    switch (argKind_) {
        case ArgKind::None: return {};
        case ArgKind::Self: return self_.get();
        case ArgKind::Object: return argObject_.get();
        case ArgKind::Bool: return argNumber_ != 0.0;
        case ArgKind::Int:
        case ArgKind::Float:
            if (param == ParamKind::Float) return static_cast<float>(argNumber_);
            // A number becomes an int only when it is whole and in range: 3.0 gives 3, while 2.5
            // goes on to the last return and stays a float. The range test comes before the cast
            // because casting an out-of-range double to int is undefined.
            if (param == ParamKind::Int && std::trunc(argNumber_) == argNumber_ &&
                std::fabs(argNumber_) < 2147483648.0) {
                return static_cast<int>(argNumber_);
            }
            if (argKind_ == ArgKind::Int) return static_cast<int>(argNumber_);
            return static_cast<float>(argNumber_);
        case ArgKind::String:
            if (param == ParamKind::U16String) return text::toUtf16(argString_);
            return argString_;
    }
    return {};
}

bool Delegate::execute() const { return execute(nullptr); }

bool Delegate::execute(SceneObject* object) const {
    if (method_.empty()) return false;
    Component* target = resolveTarget();
    if (!target) return false;
    const MethodInfo* info = target->componentType().findMethod(method_);
    // The caller's object is only a fallback: a delegate with its own argument keeps it, and a
    // method without an object parameter never sees the caller's.
    if (argKind_ == ArgKind::None && object && info && info->param == ParamKind::Object) {
        return invokeMethod(*target, method_, object);
    }
    // Without a method of that name invokeMethod says so itself.
    return invokeMethod(*target, method_, argFor(info ? info->param : ParamKind::None));
}

bool Delegate::operator==(const Delegate& other) const {
    return mode_ == other.mode_ && target_ == other.target_ && method_ == other.method_ && argKind_ == other.argKind_ &&
           self_ == other.self_ && targetObject_ == other.targetObject_ && targetComponent_ == other.targetComponent_ &&
           argObject_ == other.argObject_ && argString_ == other.argString_ && argNumber_ == other.argNumber_;
}

bool Delegate::isValid() const {
    if (method_.empty()) return false;
    switch (mode_) {
        case Mode::Unbound: return false;
        case Mode::Component: return static_cast<bool>(targetComponent_);
        // Checks only the own object. The search up the parents happens in resolveTarget, so a
        // valid "~" delegate can still fail to run.
        case Mode::Type: return static_cast<bool>(self_);
        case Mode::Object: return static_cast<bool>(targetObject_);
    }
    return false;
}

int execute(std::vector<Delegate>& delegates) {
    // Pruned before the copy, so dropped delegates do not log a warning at each run. One whose
    // target goes during the run is still tried, warns and is not counted.
    std::erase_if(delegates, [](const Delegate& d) { return !d.isValid(); });
    int ran = 0;
    // Copied, since a handler may change the list it was called from.
    const std::vector<Delegate> snapshot = delegates;
    for (const Delegate& d : snapshot) {
        if (d.execute()) ++ran;
    }
    return ran;
}

}  // namespace engine::assets
