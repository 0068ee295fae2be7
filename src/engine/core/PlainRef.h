#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <type_traits>

namespace engine {

// A weak reference as plain data, for callbacks kept in a std::function. Copying a Ref records the copy for an
// instantiation's remap, so a lambda that captures one is not trivially copyable and std::function keeps it on
// the heap; a lambda capturing a PlainRef fits the function's own storage. A PlainRef is never remapped: it
// resolves as a Ref does, to null once its object has died.
template <class T>
class PlainRef {
public:
    PlainRef() = default;
    explicit PlainRef(T* target) {
        const Ref<T> ref(target);
        slot_ = ref.slot();
        gen_ = ref.generation();
    }

    T* get() const { return static_cast<T*>(detail::SlotTable::lookup(slot_, gen_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw DeadRef();
        return p;
    }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

static_assert(std::is_trivially_copyable_v<PlainRef<Object>>);

}  // namespace engine
