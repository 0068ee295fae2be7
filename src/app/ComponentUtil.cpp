/*
 * Holds the non-template half of ComponentUtil: shortening type names, and finding objects with a
 * warning on a miss.
 */
#include "app/ComponentUtil.h"

#include "app/DLog.h"
#include "engine/core/Log.h"

#include <string_view>

std::string ComponentUtil::SimpleTypeName(const std::type_info& type) {
    std::string name = DLog::TypeName(type);
    // Drop the namespaces of the outermost name; template arguments keep theirs.
    const std::size_t args = name.find('<');
    // Searching only before the '<' keeps a "::" among the arguments from being taken for the
    // scope. "a::B<c::D>" gives head "a::B" and ends as "B<c::D>"; without a '<', head is the
    // whole name.
    const std::string_view head = std::string_view(name).substr(0, args);
    const std::size_t scope = head.rfind("::");
    if (scope != std::string_view::npos) name.erase(0, scope + 2);
    return name;
}

engine::SceneObject* ComponentUtil::Find(std::string_view nameOrPath) {
    engine::SceneObject* object = engine::scene::find(nameOrPath);
    if (!object) engine::log(engine::LogLevel::Warning, "ComponentUtil", "Can not find " + std::string(nameOrPath));
    return object;
}

void ComponentUtil::WarnNoComponent(const std::string& typeName) {
    engine::log(engine::LogLevel::Warning, "ComponentUtil", "can not get component " + typeName);
}
