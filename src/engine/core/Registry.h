#pragma once

#include "engine/core/ForEach.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

// Process-wide registries of component types and of their methods by name. Both are filled during static
// initialisation and never change afterwards, so they are the one piece of static state that outlives engines.
namespace engine {

class Component;
class SceneObject;
namespace detail {
class MethodSink;
class FieldSink;
}  // namespace detail

// The callbacks a component class can override; a component enters only the phase lists of those it does.
enum class Callback : std::uint32_t {
    Awake = 1u << 0,
    OnEnable = 1u << 1,
    Start = 1u << 2,
    FixedUpdate = 1u << 3,
    Update = 1u << 4,
    LateUpdate = 1u << 5,
    OnDisable = 1u << 6,
    OnDestroy = 1u << 7,
    TriggerEnter = 1u << 8,
    TriggerExit = 1u << 9,
    ApplicationPause = 1u << 10,
    ApplicationFocus = 1u << 11,
    ApplicationQuit = 1u << 12,
    Overlay = 1u << 13,
    PostRender = 1u << 14,
    RenderObject = 1u << 15,
};
using CallbackMask = std::uint32_t;
constexpr CallbackMask bit(Callback c) { return static_cast<CallbackMask>(c); }

// The one argument a method called by name can receive. A `const char*` becomes std::string; pass floats as `1.5f`.
using MethodArg = std::variant<std::monostate, SceneObject*, bool, int, float, std::string, std::u16string>;

// What a registered method takes, in the order of MethodArg's alternatives.
enum class ParamKind { None, Object, Bool, Int, Float, String, U16String };
std::string_view paramKindName(ParamKind kind);
// The kind of argument held by `arg` (None for the empty alternative).
ParamKind argKind(const MethodArg& arg);

struct MethodInfo {
    std::string name;
    ParamKind param = ParamKind::None;
    void (*call)(Component&, const MethodArg&) = nullptr;
};

class ComponentType {
public:
    std::string_view name() const { return name_; }
    // The registered base class; null only for Component itself.
    const ComponentType* base() const { return base_; }
    CallbackMask callbacks() const { return callbacks_; }
    bool overrides(Callback c) const { return (callbacks_ & bit(c)) != 0; }
    int executionOrder() const { return executionOrder_; }

    // False for abstract classes and those without a default constructor.
    bool canCreate() const { return create_ != nullptr; }
    // A new, unattached component that the caller owns, or null when the type cannot be created. Game code adds
    // components through SceneObject::addComponent instead.
    Component* newInstance() const { return create_ ? create_() : nullptr; }
    // False when the class has no copy constructor; instantiation then skips such components.
    bool canClone() const { return clone_ != nullptr; }
    // An unattached copy that the caller owns, or null.
    Component* newCopy(const Component& original) const { return clone_ ? clone_(original) : nullptr; }

    // True when this type is `other` or derives from it.
    bool isA(const ComponentType& other) const;

    // The method of that name on this type or the nearest base that registers one; null when none does.
    const MethodInfo* findMethod(std::string_view method) const;
    // Methods registered on this type itself, in registration order.
    const std::vector<MethodInfo>& ownMethods() const { return methods_; }

    struct Init {
        const char* name = "";
        const ComponentType* base = nullptr;
        CallbackMask callbacks = 0;
        int executionOrder = 0;
        Component* (*create)() = nullptr;
        Component* (*clone)(const Component&) = nullptr;
    };
    explicit ComponentType(const Init& init);

private:
    friend class detail::MethodSink;

    std::string name_;
    const ComponentType* base_;
    CallbackMask callbacks_;
    int executionOrder_;
    Component* (*create_)();
    Component* (*clone_)(const Component&);
    std::vector<MethodInfo> methods_;
};

namespace registry {
// The registered type of that name (the class name, as written in ENGINE_COMPONENT), or null.
const ComponentType* findType(std::string_view name);
// Every registered type, in registration order.
std::vector<const ComponentType*> types();
}  // namespace registry

// Calls the method `name` of the component's type (or a base) with `arg`. A method that takes a SceneObject* gets
// the object argument; one that takes nothing is called when the argument is empty or an object. Any other
// mismatch logs a warning and calls nothing; an unknown name returns false with a debug line. An exception from
// the method is logged with the component's type name. Never throws; true when the method ran. (Defined with
// Component, in the scene module.)
bool invokeMethod(Component& component, std::string_view name, const MethodArg& arg = {});
// True when `kind` can take `arg` by the rules above.
bool methodAccepts(ParamKind kind, const MethodArg& arg);

namespace detail {

// The root of every base chain.
const ComponentType& componentRootType();
const ComponentType& registerComponentType(const ComponentType::Init& init);

// Filled by ENGINE_METHODS through the friend function it defines.
class MethodSink {
public:
    explicit MethodSink(const ComponentType& type) : type_(type) {}

    template <auto M>
    void add(const char* name);

private:
    void addEntry(const char* name, ParamKind kind, void (*call)(Component&, const MethodArg&));
    const ComponentType& type_;
};

template <class M>
struct MethodTraits {
    static constexpr bool supported = false;
};
template <class C, class... A>
struct MethodTraits<void (C::*)(A...)> {
    using Class = C;
    static constexpr bool supported = sizeof...(A) <= 1;
    using Param = std::tuple_element_t<0, std::tuple<A..., void>>;
};
template <class C, class... A>
struct MethodTraits<void (C::*)(A...) const> : MethodTraits<void (C::*)(A...)> {};

template <class P>
constexpr ParamKind paramKindOf() {
    if constexpr (std::is_void_v<P>)
        return ParamKind::None;
    else if constexpr (std::is_same_v<P, SceneObject*>)
        return ParamKind::Object;
    else if constexpr (std::is_same_v<P, bool>)
        return ParamKind::Bool;
    else if constexpr (std::is_same_v<P, int>)
        return ParamKind::Int;
    else if constexpr (std::is_same_v<P, float>)
        return ParamKind::Float;
    else if constexpr (std::is_same_v<P, const std::string&> || std::is_same_v<P, std::string>)
        return ParamKind::String;
    else if constexpr (std::is_same_v<P, const std::u16string&> || std::is_same_v<P, std::u16string>)
        return ParamKind::U16String;
    else
        static_assert(sizeof(P) == 0,
                      "methods by name take nothing, SceneObject*, bool, int, float, const std::string& or "
                      "const std::u16string&");
}

template <auto M>
void methodThunk(Component& component, const MethodArg& arg) {
    using Traits = MethodTraits<decltype(M)>;
    using C = typename Traits::Class;
    C& target = static_cast<C&>(component);
    constexpr ParamKind kind = paramKindOf<typename Traits::Param>();
    if constexpr (kind == ParamKind::None) {
        (target.*M)();
    } else if constexpr (kind == ParamKind::Object) {
        auto* p = std::get_if<SceneObject*>(&arg);
        (target.*M)(p ? *p : nullptr);
    } else if constexpr (kind == ParamKind::Bool) {
        if (auto* p = std::get_if<bool>(&arg)) (target.*M)(*p);
    } else if constexpr (kind == ParamKind::Int) {
        if (auto* p = std::get_if<int>(&arg)) (target.*M)(*p);
    } else if constexpr (kind == ParamKind::Float) {
        if (auto* p = std::get_if<float>(&arg)) (target.*M)(*p);
    } else if constexpr (kind == ParamKind::String) {
        if (auto* p = std::get_if<std::string>(&arg)) (target.*M)(*p);
    } else {
        if (auto* p = std::get_if<std::u16string>(&arg)) (target.*M)(*p);
    }
}

template <auto M>
void MethodSink::add(const char* name) {
    using Traits = MethodTraits<decltype(M)>;
    static_assert(Traits::supported, "methods by name return void and take at most one argument");
    addEntry(name, paramKindOf<typename Traits::Param>(), &methodThunk<M>);
}

// Specialised for every registered class in engine/scene/Component.h; declared here so that the registration
// macro can befriend it (the callback probe must see private overrides).
template <class T>
struct ComponentTraits;

template <class T>
bool registerMethods() {
    MethodSink sink(T::staticType());
    engineDeclareMethods_(static_cast<const T*>(nullptr), sink);
    return true;
}

}  // namespace detail
}  // namespace engine

// clang reports the two registration hooks befriended by a class in an anonymous namespace as unused when the
// class registers no methods or fields (and does not count the call through the registration template).
#if defined(__clang__)
#define ENGINE_IGNORE_UNUSED_FUNCTION_BEGIN_ \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wunused-function\"")
#define ENGINE_IGNORE_UNUSED_FUNCTION_END_ _Pragma("clang diagnostic pop")
#else
#define ENGINE_IGNORE_UNUSED_FUNCTION_BEGIN_
#define ENGINE_IGNORE_UNUSED_FUNCTION_END_
#endif

// Placed inside the body of every component class: `class Hero : public engine::Component {
// ENGINE_COMPONENT(Hero, engine::Component) ... };`. Registers the type name, a factory (when the class is
// default-constructible and not abstract), the base chain, the overridden callbacks (found at compile time, so
// private overrides count), a clone through the copy constructor and `kExecutionOrder`. Leaves the access at
// private; the trailing semicolon is optional. Not for local classes (C++ gives them no static members).
#define ENGINE_COMPONENT(Type, Base)                                                                       \
public:                                                                                                    \
    using EngineSelf_ = Type;                                                                              \
    using EngineBase_ = Base;                                                                              \
    static const ::engine::ComponentType& staticType() {                                                   \
        static const ::engine::ComponentType& type = ::engine::detail::ComponentTraits<Type>::make(#Type); \
        return type;                                                                                       \
    }                                                                                                      \
    const ::engine::ComponentType& componentType() const override { return staticType(); }                 \
    std::string_view typeName() const override { return #Type; }                                           \
                                                                                                           \
private:                                                                                                   \
    template <class>                                                                                       \
    friend struct ::engine::detail::ComponentTraits;                                                       \
    ENGINE_IGNORE_UNUSED_FUNCTION_BEGIN_                                                                   \
    friend void engineDeclareMethods_(const Type*, ::engine::detail::MethodSink&);                         \
    friend void engineDeclareFields_(const Type*, ::engine::detail::FieldSink&);                           \
    ENGINE_IGNORE_UNUSED_FUNCTION_END_                                                                     \
    [[maybe_unused]] static inline const bool engineRegistered_ = (staticType(), true);

// At namespace scope in the class's own namespace, in its .cpp: `ENGINE_METHODS(UI_Bag2, BtnCloseClick,
// OnItemClick)`. Registers each member by name; accepted signatures are void(), void(SceneObject*), void(bool),
// void(int), void(float), void(const std::string&) and void(const std::u16string&). Private members work.
#define ENGINE_METHODS(Type, ...)                                                             \
    void engineDeclareMethods_(const Type*, ::engine::detail::MethodSink& engineSink_) {      \
        ENGINE_FOR_EACH(ENGINE_METHOD_ENTRY_, Type, __VA_ARGS__)                              \
    }                                                                                         \
    [[maybe_unused]] static const bool ENGINE_PP_CAT(engineMethodsRegistered_, __COUNTER__) = \
        ::engine::detail::registerMethods<Type>();

#define ENGINE_METHOD_ENTRY_(Type, M) engineSink_.add<&Type::M>(#M);
