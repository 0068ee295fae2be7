#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <string>

// Base of the managers and screens that live as one scene component each, reached by type and created on first
// use. T is the deriving class, registered with ENGINE_COMPONENT(T, engine::Component):
//
//     class AudioSys : public ComponentSingleton<AudioSys> {
//         ENGINE_COMPONENT(AudioSys, engine::Component)
//         ...
//     };
//
// A class that overrides onDestroy calls ComponentSingleton<T>::onDestroy from it.
template <class T>
class ComponentSingleton : public engine::Component {
public:
    // The live instance: a T already active in the loaded scenes (Init is not called for it), or a new one on an
    // object of its own named after ResName, on which Init is called once.
    // An instance already marked for destruction is passed over: whatever is set on it now would vanish at the
    // next destroy flush, so a fresh one takes its place.
    static T* Inst() {
        if (T* live = mInst.get(); live && !live->isMarkedForDestroy()) return live;
        mInst = nullptr;
        for (T* found : engine::scene::findObjectsOfType<T>()) {
            if (found->isMarkedForDestroy()) continue;
            mInst = found;
            return found;
        }
        engine::SceneObject* object = engine::scene::createObject("TempName");
        T* created = object->addComponent<T>();
        mInst = created;
        ComponentSingleton& base = *created;
        object->setName(base.ResName());
        base.Init();
        return created;
    }
    // A component the engine has destroyed counts as absent.
    static bool IsExist() { return static_cast<bool>(mInst); }
    // Destroys the instance's whole object at the next flush; nothing when there is none.
    static void DestroyInst() {
        if (T* live = mInst.get()) engine::scene::destroy(&live->object());
    }

    // The name of the object Inst creates, and of the screen resource a screen loads: the class name by default.
    virtual std::string ResName() const { return std::string(this->typeName()); }

protected:
    ComponentSingleton() = default;
    ComponentSingleton(const ComponentSingleton& other) : engine::Component(other) {}

    virtual void Init() {}
    // A successor made while this one was dying keeps its place.
    void onDestroy() override {
        if (mInst.get() == this) mInst = nullptr;
    }

    inline static engine::Ref<T> mInst;
};
