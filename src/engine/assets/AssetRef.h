#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/core/Error.h"
#include "engine/core/Fields.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

namespace assets::detail {

// One loaded asset, shared by every reference to it. Unloading clears `alive`; the payload goes with the last
// reference.
struct AssetSlot {
    std::string name;
    AssetKind kind = AssetKind::None;
    const std::type_info* type = &typeid(void);
    std::shared_ptr<void> payload;
    bool alive = true;
};

}  // namespace assets::detail

// A shared reference to an asset that also knows whether the asset is still loaded: once it is unloaded
// (Bundle::unload(true), assets::unloadUnused) every reference reads null, while the memory stays until the last
// reference lets go. AssetRef<> (void) refers to an asset of any kind; is<T>() and as<T>() test and convert.
template <class T = void>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    // Refers to the slot when it holds a T (any slot for AssetRef<>); null otherwise.
    explicit AssetRef(std::shared_ptr<assets::detail::AssetSlot> slot) {
        if (slot && (std::is_void_v<T> || *slot->type == typeid(T))) slot_ = std::move(slot);
    }
    template <class U>
    requires std::is_void_v<T> &&(!std::is_void_v<U>)AssetRef(const AssetRef<U>& other) : slot_(other.slot()) {}

    // An asset made at run time rather than loaded (a texture built by code, a test's fixture).
    static AssetRef make(std::string name, std::shared_ptr<T> payload) requires(!std::is_void_v<T>) {
        auto slot = std::make_shared<assets::detail::AssetSlot>();
        slot->name = std::move(name);
        slot->kind = assets::kindOfType(typeid(T));
        slot->type = &typeid(T);
        slot->payload = std::move(payload);
        return AssetRef(std::move(slot));
    }

    T* get() const { return slot_ && slot_->alive ? static_cast<T*>(slot_->payload.get()) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw Error("use of an unloaded or empty asset reference");
        return p;
    }
    std::add_lvalue_reference_t<T> operator*() const requires(!std::is_void_v<T>) { return *operator->(); }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // The same asset; two null references are equal.
    template <class U>
    bool operator==(const AssetRef<U>& other) const {
        return get() == other.get() && (!get() || slot_ == other.slot());
    }

    // True when the asset is loaded and is a U.
    template <class U>
    bool is() const {
        return get() != nullptr && (std::is_void_v<U> || *slot_->type == typeid(U));
    }
    // The same asset as a U; null when it is not one.
    template <class U>
    AssetRef<U> as() const {
        return is<U>() ? AssetRef<U>(slot_) : AssetRef<U>();
    }

    // The name it was loaded under; kept after an unload.
    const std::string& name() const {
        static const std::string none;
        return slot_ ? slot_->name : none;
    }
    assets::AssetKind kind() const { return slot_ ? slot_->kind : assets::AssetKind::None; }
    void reset() { slot_.reset(); }

    const std::shared_ptr<assets::detail::AssetSlot>& slot() const { return slot_; }

private:
    std::shared_ptr<assets::detail::AssetSlot> slot_;
};

template <class T>
struct FieldTraits<AssetRef<T>> {
    static const FieldType& type() {
        static const FieldType t = [] {
            FieldType f;
            f.kind = FieldKind::Asset;
            f.assetType = &typeid(T);
            f.assign = [](void* field, const void* value) {
                *static_cast<AssetRef<T>*>(field) = AssetRef<T>(static_cast<const AssetRef<>*>(value)->slot());
            };
            return f;
        }();
        return t;
    }
};

}  // namespace engine
