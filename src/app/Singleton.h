#pragma once

#include "engine/runtime/Engine.h"

#include <memory>

// Base of the plain-object managers: one instance of T, made with its default constructor on the first Inst and
// kept to the end of the process (tests reset it through the engine's reset hooks). A T with a private
// constructor befriends Singleton<T>.
template <class T>
class Singleton {
public:
    static T* Inst() {
        if (!mInst) {
            mInst.reset(new T());
            static const bool hooked = (engine::addResetHook([] { mInst.reset(); }), true);
            (void)hooked;
            static_cast<Singleton&>(*mInst).Init();
        }
        return mInst.get();
    }
    static bool IsExist() { return mInst != nullptr; }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    virtual void Init() {}

    inline static std::unique_ptr<T> mInst;
};
