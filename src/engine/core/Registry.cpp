#include "engine/core/Registry.h"

#include "engine/core/Log.h"
#include "engine/core/StringMap.h"

#include <deque>

namespace engine {

namespace Registry_cpp {

// Function-local so that registrations from any translation unit's static initialisers find it ready.
struct Types {
    std::deque<ComponentType> all;  // stable addresses
    StringMap<const ComponentType*> byName;
};
Types& table() {
    static Types t;
    return t;
}

}  // namespace Registry_cpp

ComponentType::ComponentType(const Init& init)
    : name_(init.name),
      base_(init.base),
      callbacks_(init.callbacks),
      executionOrder_(init.executionOrder),
      create_(init.create),
      clone_(init.clone) {}

bool ComponentType::isA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base_) {
        if (t == &other) return true;
    }
    return false;
}

const MethodInfo* ComponentType::findMethod(std::string_view method) const {
    for (const ComponentType* t = this; t; t = t->base_) {
        for (const MethodInfo& m : t->methods_) {
            if (m.name == method) return &m;
        }
    }
    return nullptr;
}

std::string_view paramKindName(ParamKind kind) {
    switch (kind) {
        case ParamKind::None: return "nothing";
        case ParamKind::Object: return "SceneObject*";
        case ParamKind::Bool: return "bool";
        case ParamKind::Int: return "int";
        case ParamKind::Float: return "float";
        case ParamKind::String: return "std::string";
        case ParamKind::U16String: return "std::u16string";
    }
    return "?";
}

ParamKind argKind(const MethodArg& arg) {
    // The alternatives are declared in ParamKind's order.
    return static_cast<ParamKind>(arg.index());
}

bool methodAccepts(ParamKind kind, const MethodArg& arg) {
    const ParamKind given = argKind(arg);
    if (kind == ParamKind::None) return given == ParamKind::None || given == ParamKind::Object;
    return kind == given;
}

namespace registry {

const ComponentType* findType(std::string_view name) {
    auto& t = Registry_cpp::table();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> types() {
    std::vector<const ComponentType*> out;
    for (const ComponentType& type : Registry_cpp::table().all) out.push_back(&type);
    return out;
}

}  // namespace registry

namespace detail {

const ComponentType& componentRootType() {
    static const ComponentType& root = registerComponentType(ComponentType::Init{"Component"});
    return root;
}

const ComponentType& registerComponentType(const ComponentType::Init& init) {
    auto& t = Registry_cpp::table();
    const ComponentType& type = t.all.emplace_back(init);
    // The first registration of a name wins the look-up by name; a second is a build mistake worth seeing.
    if (!t.byName.emplace(std::string(type.name()), &type).second) {
        logf(LogLevel::Warning, "Registry", "component type {} registered twice", type.name());
    }
    return type;
}

void MethodSink::addEntry(const char* name, ParamKind kind, void (*call)(Component&, const MethodArg&)) {
    // Types are only ever created by the registry, which hands them out const once built.
    auto& methods = const_cast<ComponentType&>(type_).methods_;
    for (MethodInfo& m : methods) {
        if (m.name == name) {
            m = MethodInfo{name, kind, call};
            return;
        }
    }
    methods.push_back(MethodInfo{name, kind, call});
}

}  // namespace detail
}  // namespace engine
