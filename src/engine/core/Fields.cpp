/*
 * Holds the registered fields in one table keyed by the address of a ComponentType, so each type
 * must be represented by a single object. FieldSink::addEntry fills it during static
 * initialisation; own, find and findAnimatable only read it. Lookups by name walk from the type up
 * through its bases, and findAnimatable first splits off the type name and resolves it through the
 * registry.
 */
#include "engine/core/Fields.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <unordered_map>

namespace engine {

namespace Fields_cpp {

// Function-local so that registrations from any translation unit's static initialisers find it ready.
std::unordered_map<const ComponentType*, std::vector<FieldInfo>>& table() {
    static std::unordered_map<const ComponentType*, std::vector<FieldInfo>> t;
    return t;
}

}  // namespace Fields_cpp

std::string describe(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int:
            if (type.isEnum) return "enum";
            // An unsigned 2-byte integer gives "uint16".
            return fmt::format("{}int{}", type.intSigned ? "" : "u", type.intSize * 8);
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::U16String: return "u16string";
        case FieldKind::Vec2: return "Vec2";
        case FieldKind::Vec3: return "Vec3";
        case FieldKind::Vec4: return "Vec4";
        case FieldKind::Color: return "Color";
        case FieldKind::Curve: return "AnimationCurve";
        case FieldKind::ObjectRef: return "Ref<SceneObject>";
        case FieldKind::TransformRef: return "Ref<Transform>";
        case FieldKind::ComponentRef:
            return fmt::format("Ref<{}>", type.componentType ? type.componentType().name() : "?");
        case FieldKind::Asset: return "AssetRef";
        case FieldKind::Delegate: return "Delegate";
        case FieldKind::Array: return type.element ? "array of " + describe(*type.element) : "array";
    }
    return "?";
}

namespace fields {

const std::vector<FieldInfo>& own(const ComponentType& type) {
    // Returned by reference for types without fields, so it must outlive the call.
    static const std::vector<FieldInfo> none;
    const auto& t = Fields_cpp::table();
    auto it = t.find(&type);
    return it == t.end() ? none : it->second;
}

const FieldInfo* find(const ComponentType& type, std::string_view name) {
    const auto& t = Fields_cpp::table();
    // Starting at the type itself lets its field hide a base's field of the same name.
    for (const ComponentType* c = &type; c; c = c->base()) {
        auto it = t.find(c);
        if (it == t.end()) continue;
        for (const FieldInfo& f : it->second) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

const FieldInfo* findAnimatable(std::string_view qualifiedName) {
    // The last dot separates the field, so the type name may contain dots: "a.B.c" looks for field
    // c on type a.B.
    const std::size_t dot = qualifiedName.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const ComponentType* type = registry::findType(qualifiedName.substr(0, dot));
    if (!type) return nullptr;
    const FieldInfo* f = find(*type, qualifiedName.substr(dot + 1));
    return f && f->type->kind == FieldKind::Float ? f : nullptr;
}

}  // namespace fields

namespace detail {

void FieldSink::addEntry(const char* name, const FieldType& type, void* (*address)(Component&)) {
    auto& list = Fields_cpp::table()[&type_];
    for (FieldInfo& f : list) {
        if (f.name == name) {
            logf(LogLevel::Warning, "Registry", "field {}.{} registered twice", type_.name(), name);
            // Overwriting in place keeps one entry per name, at its original position in the
            // registration order.
            f = FieldInfo{name, &type, &type_, address};
            return;
        }
    }
    // This may move the list's entries, so pointers from find stay valid only once the type is
    // fully registered.
    list.push_back(FieldInfo{name, &type, &type_, address});
}

}  // namespace detail
}  // namespace engine
