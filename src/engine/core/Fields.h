#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/ForEach.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Authored fields of components, set from layouts by name. The registry only describes types and where each
// field lives; the layout loader (assets module) reads values into them. Filled at static initialisation, never
// changed afterwards.
namespace engine {

class SceneObject;
class Transform;

// What a field holds, as the layout loader sees it.
enum class FieldKind : std::uint8_t {
    Bool,
    Int,  // integers of any width and enums
    Float,
    String,     // UTF-8 std::string
    U16String,  // std::u16string
    Vec2,
    Vec3,
    Vec4,
    Color,
    Curve,  // AnimationCurve
    ObjectRef,
    TransformRef,
    ComponentRef,
    Asset,     // AssetRef<T>; its traits come with AssetRef
    Delegate,  // assets::Delegate; its traits come with Delegate
    Array,     // std::vector of any of the above
};

// A named value of an enum field, so that layouts may write "clampContent" as well as its number.
struct EnumName {
    std::string_view name;
    std::int64_t value = 0;
};

// Specialise for an enum to give its values names: `template <> struct engine::FieldEnum<Overflow> {
// static std::span<const EnumName> names() { return kOverflowNames; } };`
template <class E>
struct FieldEnum {
    static std::span<const EnumName> names() { return {}; }
};

// One C++ type that fields may have: a static instance per type, from FieldTraits<T>::type().
struct FieldType {
    FieldKind kind = FieldKind::Bool;
    // Int: size in bytes and signedness; enumNames for enums that name their values.
    std::uint8_t intSize = 0;
    bool intSigned = false;
    bool isEnum = false;
    std::span<const EnumName> enumNames;
    // ComponentRef: the referenced type.
    const ComponentType& (*componentType)() = nullptr;
    // ObjectRef, TransformRef, ComponentRef: the field seen as a reference.
    detail::RefBase* (*asRef)(void* field) = nullptr;
    // Asset: the payload type (typeid(void) for any asset).
    const std::type_info* assetType = nullptr;
    // Asset and Delegate: copies `value` (an AssetRef<void> or an assets::Delegate) into the field.
    void (*assign)(void* field, const void* value) = nullptr;
    // Array.
    const FieldType* element = nullptr;
    std::size_t (*size)(const void* field) = nullptr;
    void (*resize)(void* field, std::size_t count) = nullptr;
    void* (*at)(void* field, std::size_t index) = nullptr;
};

// "int32", "Vec3", "Ref<Label>", "array of float", for messages.
std::string describe(const FieldType& type);

// Specialised for every type a field may have. Other modules add their own (AssetRef, Delegate).
template <class T, class = void>
struct FieldTraits {
    static_assert(sizeof(T) == 0,
                  "ENGINE_FIELDS takes bool, integers, enums, float, std::string, std::u16string, Vec2/3/4, Color, "
                  "AnimationCurve, Ref<SceneObject | Transform | component>, AssetRef<T>, assets::Delegate and "
                  "std::vector of these");
};

namespace detail {
template <FieldKind K>
const FieldType& simpleFieldType() {
    static const FieldType type = [] {
        FieldType t;
        t.kind = K;
        return t;
    }();
    return type;
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static const FieldType& type() { return detail::simpleFieldType<FieldKind::Bool>(); }
};
template <>
struct FieldTraits<float> {
    static const FieldType& type() { return detail::simpleFieldType<FieldKind::Float>(); }
};
template <>
struct FieldTraits<std::string> {
    static const FieldType& type() { return detail::simpleFieldType<FieldKind::String>(); }
};
template <>
struct FieldTraits<std::u16string> {
    static const FieldType& type() { return detail::simpleFieldType<FieldKind::U16String>(); }
};
template <>
struct FieldTraits<Vec2> {
    static const FieldType& type() { return detail::simpleFieldType<FieldKind::Vec2>(); }
};
template <>
struct FieldTraits<Vec3> {
    static const FieldType& type() { return detail::simpleFieldType<FieldKind::Vec3>(); }
};
template <>
struct FieldTraits<Vec4> {
    static const FieldType& type() { return detail::simpleFieldType<FieldKind::Vec4>(); }
};
template <>
struct FieldTraits<Color> {
    static const FieldType& type() { return detail::simpleFieldType<FieldKind::Color>(); }
};
template <>
struct FieldTraits<AnimationCurve> {
    static const FieldType& type() { return detail::simpleFieldType<FieldKind::Curve>(); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const FieldType& type() {
        static const FieldType t = [] {
            FieldType f;
            f.kind = FieldKind::Int;
            f.intSize = static_cast<std::uint8_t>(sizeof(T));
            f.intSigned = std::is_signed_v<T>;
            return f;
        }();
        return t;
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static const FieldType& type() {
        static const FieldType t = [] {
            FieldType f;
            f.kind = FieldKind::Int;
            f.intSize = static_cast<std::uint8_t>(sizeof(U));
            f.intSigned = std::is_signed_v<U>;
            f.isEnum = true;
            f.enumNames = FieldEnum<T>::names();
            return f;
        }();
        return t;
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static const FieldType& type() {
        static const FieldType t = [] {
            FieldType f;
            if constexpr (std::is_same_v<T, SceneObject>) {
                f.kind = FieldKind::ObjectRef;
            } else if constexpr (std::is_same_v<T, Transform>) {
                f.kind = FieldKind::TransformRef;
            } else {
                f.kind = FieldKind::ComponentRef;
                f.componentType = &T::staticType;
            }
            f.asRef = [](void* field) -> detail::RefBase* { return static_cast<Ref<T>*>(field); };
            return f;
        }();
        return t;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements; use std::vector<int>");
    static const FieldType& type() {
        static const FieldType t = [] {
            FieldType f;
            f.kind = FieldKind::Array;
            f.element = &FieldTraits<E>::type();
            f.size = [](const void* v) { return static_cast<const std::vector<E>*>(v)->size(); };
            f.resize = [](void* v, std::size_t n) { static_cast<std::vector<E>*>(v)->resize(n); };
            f.at = [](void* v, std::size_t i) -> void* { return &(*static_cast<std::vector<E>*>(v))[i]; };
            return f;
        }();
        return t;
    }
};

// One registered field.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    // The type that registered it; `address` takes a component of that type or one derived from it.
    const ComponentType* owner = nullptr;
    void* (*address)(Component& component) = nullptr;
};

namespace fields {
// The fields registered by the type itself, in registration order.
const std::vector<FieldInfo>& own(const ComponentType& type);
// The field of that name on the type or the nearest base that registers one; null when none does.
const FieldInfo* find(const ComponentType& type, std::string_view name);
// A float field addressed as "Type.field" (registered by Type or one of its bases), for clips; null otherwise.
const FieldInfo* findAnimatable(std::string_view qualifiedName);
}  // namespace fields

namespace detail {

template <class M>
struct FieldMemberTraits;
template <class C, class F>
struct FieldMemberTraits<F C::*> {
    using Class = C;
    using Field = F;
};

template <auto M>
void* fieldAddress(Component& component) {
    using Class = typename FieldMemberTraits<decltype(M)>::Class;
    return &(static_cast<Class&>(component).*M);
}

// Filled by ENGINE_FIELDS through the friend function it defines.
class FieldSink {
public:
    explicit FieldSink(const ComponentType& type) : type_(type) {}

    template <auto M>
    void add(const char* name) {
        using Traits = FieldMemberTraits<decltype(M)>;
        static_assert(!std::is_const_v<typename Traits::Field>, "authored fields cannot be const");
        addEntry(name, FieldTraits<typename Traits::Field>::type(), &fieldAddress<M>);
    }

private:
    void addEntry(const char* name, const FieldType& type, void* (*address)(Component&));
    const ComponentType& type_;
};

template <class T>
bool registerFields() {
    FieldSink sink(T::staticType());
    engineDeclareFields_(static_cast<const T*>(nullptr), sink);
    return true;
}

}  // namespace detail
}  // namespace engine

// At namespace scope in the class's own namespace, in its .cpp: `ENGINE_FIELDS(UI_Bag2, mTitle, mCount)`.
// Registers each data member under its own name for layouts; private members work. Float fields are also
// animatable as "UI_Bag2.mCount".
#define ENGINE_FIELDS(Type, ...)                                                             \
    void engineDeclareFields_(const Type*, ::engine::detail::FieldSink& engineSink_) {       \
        ENGINE_FOR_EACH(ENGINE_FIELD_ENTRY_, Type, __VA_ARGS__)                              \
    }                                                                                        \
    [[maybe_unused]] static const bool ENGINE_PP_CAT(engineFieldsRegistered_, __COUNTER__) = \
        ::engine::detail::registerFields<Type>();

#define ENGINE_FIELD_ENTRY_(Type, F) engineSink_.add<&Type::F>(#F);
