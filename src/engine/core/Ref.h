#pragma once

#include "engine/core/Error.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;

namespace detail {

// Process-wide table of live engine objects. A slot is reused after its object dies, with a new
// generation, so a stale reference never reaches the new occupant. Main thread only.
struct SlotTable {
    static std::uint32_t acquire(Object* object, std::uint32_t& generation);
    static void release(std::uint32_t slot);
    static Object* lookup(std::uint32_t slot, std::uint32_t generation);
};

class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other);

    bool alive() const { return SlotTable::lookup(slot_, gen_) != nullptr; }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return gen_; }

protected:
    void assign(const Object* object);
    Object* raw() const { return SlotTable::lookup(slot_, gen_); }

    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;

    friend class RefRemap;
};

// While an instantiation copies a subtree, every reference copied is recorded so that those
// pointing inside the original subtree can be pointed at the copies once all copies exist.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual void recordCopy(RefBase* copy) = 0;

    static RefRemap* active();
    static void setActive(RefRemap* remap);

protected:
    static void retarget(RefBase& ref, std::uint32_t slot, std::uint32_t generation) {
        ref.slot_ = slot;
        ref.gen_ = generation;
    }
};

}  // namespace detail

// Base of scene objects and components: the identity that weak references resolve through.
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own identity
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // Type name used as the sender of log lines and by the developer inspector.
    virtual std::string_view typeName() const = 0;

    std::uint32_t slotIndex() const { return slot_; }
    std::uint32_t generation() const { return gen_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

// Weak reference to a scene object or component: null once the target is destroyed.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(other) {}

    T* get() const { return static_cast<T*>(raw()); }
    explicit operator bool() const { return raw() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw DeadRef();
        return p;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(std::nullptr_t) const { return raw() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* p) const { return get() == p; }
};

// Checked downcast of a reference; null when the target is not a U.
template <class U, class T>
Ref<U> refCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine
