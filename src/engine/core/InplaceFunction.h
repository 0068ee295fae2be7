#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

namespace detail {
template <class F>
inline constexpr bool isStdFunction = false;
template <class S>
inline constexpr bool isStdFunction<std::function<S>> = true;
}  // namespace detail

// A move-only callable holder like std::function, that keeps a callable of up to `Capacity` bytes inside itself
// whatever its captures are (std::function keeps only trivially copyable ones of two pointers there): short-lived
// callbacks made by the hundred, such as a tween's setter capturing a weak reference, then cost no heap
// allocation. Larger callables go to the heap as with std::function. Calling an empty one throws
// std::bad_function_call. A move moves the callable itself (a weak reference's copy is its move), so a holder is
// not for callables copied while an instantiation records the references it copies (component copies).
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InplaceFunction> && std::is_invocable_r_v<R, F&, Args...>)
        InplaceFunction(F&& f) {
        using Stored = std::decay_t<F>;
        // A null function pointer or an empty std::function makes an empty holder, as std::function does.
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored>) {
            if (f == nullptr) return;
        } else if constexpr (detail::isStdFunction<Stored>) {
            if (!f) return;
        }
        if constexpr (fitsInside<Stored>()) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
            ops_ = &inlineOps<Stored>;
        } else {
            ::new (static_cast<void*>(storage_)) Stored*(new Stored(std::forward<F>(f)));
            ops_ = &heapOps<Stored>;
        }
    }

    InplaceFunction(InplaceFunction&& other) { takeFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    bool operator==(std::nullptr_t) const noexcept { return ops_ == nullptr; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* storage, Args&&... args);
        // Moves the callable from `from` into the raw storage `to` and ends it in `from`.
        void (*move)(void* from, void* to);
        void (*destroy)(void* storage) noexcept;
    };

    template <class F>
    static constexpr bool fitsInside() {
        return sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) && std::is_move_constructible_v<F>;
    }

    // A result the signature does not want is dropped, as std::function drops it.
    template <class F>
    static R invokeAs(F& f, Args&&... args) {
        if constexpr (std::is_void_v<R>)
            std::invoke(f, std::forward<Args>(args)...);
        else
            return std::invoke(f, std::forward<Args>(args)...);
    }

    template <class F>
    static constexpr Ops inlineOps{
        [](void* s, Args&&... args) -> R { return invokeAs(*static_cast<F*>(s), std::forward<Args>(args)...); },
        [](void* from, void* to) {
            F* f = static_cast<F*>(from);
            ::new (to) F(std::move(*f));
            f->~F();
        },
        [](void* s) noexcept { static_cast<F*>(s)->~F(); },
    };

    template <class F>
    static constexpr Ops heapOps{
        [](void* s, Args&&... args) -> R { return invokeAs(**static_cast<F**>(s), std::forward<Args>(args)...); },
        [](void* from, void* to) { ::new (to) F*(*static_cast<F**>(from)); },
        [](void* s) noexcept { delete *static_cast<F**>(s); },
    };

    // Leaves both as they were when the callable's move throws.
    void takeFrom(InplaceFunction& other) {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }
    void reset() noexcept {
        if (!ops_) return;
        const Ops* ops = ops_;
        ops_ = nullptr;
        ops->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
