#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Camera;
class Collider;
class SceneObject;
class Transform;
namespace scene {
class World;
}

// Base of every behaviour attached to a scene object. Concrete classes register with ENGINE_COMPONENT, which
// also supplies typeName() and componentType(). A component is created by SceneObject::addComponent (or by
// instantiation) and deleted by the scene; raw pointers to it stay valid until the next destroy flush.
//
// Copying (used by instantiate) gives a new, unattached component with the same data and enabled flag.
class Component : public Object {
public:
    // Lower runs first in the fixed, update, late and overlay phases; ties go by creation order.
    static constexpr int kExecutionOrder = 0;

    using EngineSelf_ = Component;
    static const ComponentType& staticType() { return detail::componentRootType(); }
    virtual const ComponentType& componentType() const = 0;

    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    // Assignment copies no identity, attachment or life-cycle state: only the derived classes' data moves.
    Component& operator=(const Component&) { return *this; }
    ~Component() override = default;

    // The object this component is on; throws engine::Error for a component that is not attached.
    SceneObject& object() const;
    Transform& transform() const;
    bool attached() const { return object_ != nullptr; }

    bool enabled() const { return enabled_; }
    // onEnable / onDisable follow when (enabled ∧ object active in the hierarchy) changes. Routines keep running.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Destroyed at the next flush, itself or through its object.
    bool isMarkedForDestroy() const;

    // The life-cycle callbacks. Override only those needed: a component joins only the phase lists of the
    // callbacks its class overrides.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationQuit() {}
    virtual void onOverlay() {}
    virtual void onPostRender(Camera&) {}
    virtual void onRenderObject(Camera&) {}
    // Whether this frame's onPostRender may draw. One that draws nothing at times (no figure listening) answers
    // false then, so that a backend keeping its picture need not draw the camera's whole view again.
    virtual bool drawsAfterRender() const { return true; }

    // Starts a routine owned by this component; its first step runs inside the call. The routines stop when the
    // object becomes inactive in the hierarchy or the component is destroyed, not when it is disabled. On an
    // object that is inactive in the hierarchy nothing starts: a warning, and an ended handle.
    RoutineHandle startRoutine(Routine routine);
    // Keeps the callable (a coroutine lambda with its captures) alive for as long as the routine runs.
    template <class F>
    requires std::is_invocable_r_v<Routine, F&> RoutineHandle startRoutine(F body) {
        return startRoutine(makeRoutine(std::move(body)));
    }
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed calls of registered methods (ENGINE_METHODS) on scaled time. They fire whether or not the object
    // is active, and are cancelled when the component is destroyed. An unregistered name schedules nothing and
    // logs a debug line.
    using InvokeId = Scheduler::InvokeId;
    void invoke(std::string_view method, float seconds);
    void invokeRepeating(std::string_view method, float firstSeconds, float periodSeconds);
    InvokeId invokeAfter(float seconds, std::function<void()> call);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    void cancelInvoke(InvokeId id);
    bool isInvoking() const;
    bool isInvoking(std::string_view method) const;

    // sendMessage on this component's object.
    int sendMessage(std::string_view method, const MethodArg& arg = {});

    OwnerKey ownerKey() const { return {slotIndex(), generation()}; }
    // Grows with every component created, clones included; the tie-break of the execution order.
    std::uint64_t creationSerial() const { return serial_; }

private:
    friend class scene::World;
    friend class SceneObject;

    void scheduleMethod(std::string_view method, float firstSeconds, float periodSeconds);

    SceneObject* object_ = nullptr;
    std::uint64_t serial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // onEnable ran without a matching onDisable yet
    bool started_ = false;
    bool pendingStart_ = false;
    bool marked_ = false;       // destroy() was called on the component itself
    bool dying_ = false;        // its destruction callbacks are running
    bool destroyDone_ = false;  // onDisable/onDestroy delivered during destruction
    bool ownsRoutines_ = false;
    bool ownsInvokes_ = false;
};

namespace detail {

// Builds the registry entry of a class registered with ENGINE_COMPONENT. Every registered class befriends it, so
// the callback probe sees private overrides, also those of registered bases.
template <class T>
struct ComponentTraits {
    static CallbackMask callbacks() {
        using C = Component;
        CallbackMask m = 0;
        auto probe = [&m](bool overridden, Callback c) {
            if (overridden) m |= bit(c);
        };
        probe(!std::is_same_v<decltype(&T::awake), void (C::*)()>, Callback::Awake);
        probe(!std::is_same_v<decltype(&T::onEnable), void (C::*)()>, Callback::OnEnable);
        probe(!std::is_same_v<decltype(&T::start), void (C::*)()>, Callback::Start);
        probe(!std::is_same_v<decltype(&T::fixedUpdate), void (C::*)()>, Callback::FixedUpdate);
        probe(!std::is_same_v<decltype(&T::update), void (C::*)()>, Callback::Update);
        probe(!std::is_same_v<decltype(&T::lateUpdate), void (C::*)()>, Callback::LateUpdate);
        probe(!std::is_same_v<decltype(&T::onDisable), void (C::*)()>, Callback::OnDisable);
        probe(!std::is_same_v<decltype(&T::onDestroy), void (C::*)()>, Callback::OnDestroy);
        probe(!std::is_same_v<decltype(&T::onTriggerEnter), void (C::*)(Collider&)>, Callback::TriggerEnter);
        probe(!std::is_same_v<decltype(&T::onTriggerExit), void (C::*)(Collider&)>, Callback::TriggerExit);
        probe(!std::is_same_v<decltype(&T::onApplicationPause), void (C::*)(bool)>, Callback::ApplicationPause);
        probe(!std::is_same_v<decltype(&T::onApplicationFocus), void (C::*)(bool)>, Callback::ApplicationFocus);
        probe(!std::is_same_v<decltype(&T::onApplicationQuit), void (C::*)()>, Callback::ApplicationQuit);
        probe(!std::is_same_v<decltype(&T::onOverlay), void (C::*)()>, Callback::Overlay);
        probe(!std::is_same_v<decltype(&T::onPostRender), void (C::*)(Camera&)>, Callback::PostRender);
        probe(!std::is_same_v<decltype(&T::onRenderObject), void (C::*)(Camera&)>, Callback::RenderObject);
        return m;
    }

    static const ComponentType& make(const char* name) {
        using Base = typename T::EngineBase_;
        static_assert(std::is_base_of_v<Component, T>, "ENGINE_COMPONENT is for classes derived from Component");
        static_assert(std::is_base_of_v<Base, T>, "ENGINE_COMPONENT(Type, Base): Base must be a base of Type");
        static_assert(std::is_same_v<typename Base::EngineSelf_, Base>,
                      "ENGINE_COMPONENT(Type, Base): Base must be Component or a registered component");
        ComponentType::Init init;
        init.name = name;
        init.base = &Base::staticType();
        init.callbacks = callbacks();
        init.executionOrder = T::kExecutionOrder;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            init.create = []() -> Component* { return new T(); };
        }
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
            init.clone = [](const Component& original) -> Component* { return new T(static_cast<const T&>(original)); };
        }
        return registerComponentType(init);
    }
};

// True when T is a class registered with ENGINE_COMPONENT itself (not merely derived from one).
template <class T>
concept RegisteredComponent = requires {
    typename T::EngineSelf_;
}
&&std::is_same_v<typename T::EngineSelf_, T>;

// Whether `c` is a T: through the base chain for registered classes, dynamic_cast for any other class.
template <class T>
T* componentAs(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (RegisteredComponent<T>) {
        return c->componentType().isA(T::staticType()) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace detail
}  // namespace engine
