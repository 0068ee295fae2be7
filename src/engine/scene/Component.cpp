/*
 * Gives a component its link to its object, its routines and its delayed calls. Routines and calls
 * are filed with the shared scheduler under the component's owner key, and two flags remember that
 * something was filed, so a component that never used them skips the scheduler when stopping,
 * cancelling or asking. Calls by name are looked up in the registered component type, first when
 * scheduled and again in invokeMethod when they fire.
 */
#include "engine/scene/Component.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <exception>
#include <string>

namespace engine {

SceneObject& Component::object() const {
    if (!object_) throw Error("component is not attached to an object");
    return *object_;
}

Transform& Component::transform() const { return object().transform(); }

// The flag is stored before the world refreshes the component, so the refresh sees the new value.
// Unattached, only the flag changes.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) scene::world().refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

bool Component::isMarkedForDestroy() const { return marked_ || dying_ || (object_ && object_->isMarkedForDestroy()); }

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || dying_) {
        logf(LogLevel::Warning, typeName(), "routine not started: object {} is inactive",
             object_ ? object_->name() : std::string("(none)"));
        // The routine never runs; an ended handle keeps callers that await it from hanging.
        return scheduler().start(Routine(), ownerKey(), typeName());
    }
    // Set before the start because the first step runs inside that call: if it calls
    // stopAllRoutines, an unset flag would make that return early.
    ownsRoutines_ = true;
    return scheduler().start(std::move(routine), ownerKey(), typeName());
}

void Component::stopRoutine(const RoutineHandle& handle) {
    RoutineHandle h = handle;
    h.stop();
}

void Component::stopAllRoutines() {
    if (!ownsRoutines_) return;
    scheduler().stopOwner(ownerKey());
    ownsRoutines_ = false;
}

void Component::invoke(std::string_view method, float seconds) { scheduleMethod(method, seconds, -1.0f); }

void Component::invokeRepeating(std::string_view method, float firstSeconds, float periodSeconds) {
    // A period of 0 (or less) repeats once per frame.
    scheduleMethod(method, firstSeconds, periodSeconds > 0.0f ? periodSeconds : 0.0f);
}

void Component::scheduleMethod(std::string_view method, float firstSeconds, float periodSeconds) {
    if (!componentType().findMethod(method)) {
        logf(LogLevel::Debug, typeName(), "invoke: no method named {}", method);
        return;
    }
    if (dying_) return;
    ownsInvokes_ = true;
    // The callback holds a Ref and its own copy of the name, since the component may be gone and
    // the caller's string view invalid by the time it fires.
    Ref<Component> self(this);
    std::string name(method);
    scheduler().schedule(ownerKey(), name, firstSeconds, periodSeconds, [self, name] {
        if (Component* c = self.get()) invokeMethod(*c, name);
    });
}

Component::InvokeId Component::invokeAfter(float seconds, std::function<void()> call) {
    // Id 0 means nothing was scheduled.
    if (dying_) return 0;
    ownsInvokes_ = true;
    return scheduler().schedule(ownerKey(), std::string(), seconds, -1.0f, std::move(call));
}

void Component::cancelInvoke() {
    if (ownsInvokes_) scheduler().cancelAll(ownerKey());
}

void Component::cancelInvoke(std::string_view method) {
    if (ownsInvokes_) scheduler().cancel(ownerKey(), method);
}

void Component::cancelInvoke(InvokeId id) {
    if (ownsInvokes_) scheduler().cancel(id);
}

bool Component::isInvoking() const { return ownsInvokes_ && scheduler().isInvoking(ownerKey()); }

bool Component::isInvoking(std::string_view method) const {
    // Calls from invokeAfter are filed without a name, so an empty query answers false before it
    // reaches the scheduler.
    return ownsInvokes_ && !method.empty() && scheduler().isInvoking(ownerKey(), method);
}

int Component::sendMessage(std::string_view method, const MethodArg& arg) {
    return object_ ? object_->sendMessage(method, arg) : 0;
}

// True means the method was found and took the argument, even if it then threw: exceptions are
// logged here and don't reach the caller.
bool invokeMethod(Component& component, std::string_view name, const MethodArg& arg) {
    const ComponentType& type = component.componentType();
    const std::string_view sender = component.typeName();
    const MethodInfo* method = type.findMethod(name);
    if (!method) {
        logf(LogLevel::Debug, sender, "no method named {}", name);
        return false;
    }
    if (!methodAccepts(method->param, arg)) {
        logf(LogLevel::Warning, sender, "method {} takes {}, not {}", name, paramKindName(method->param),
             paramKindName(argKind(arg)));
        return false;
    }
    try {
        method->call(component, arg);
    } catch (const std::exception& e) {
        logf(LogLevel::Error, sender, "{} failed: {}", name, e.what());
    } catch (...) {
        logf(LogLevel::Error, sender, "{} failed", name);
    }
    return true;
}

}  // namespace engine
