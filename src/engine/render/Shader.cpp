/*
 * Keeps one process-wide registry of shaders, found by name, and of property names interned as
 * small integer ids. Look-ups and registrations reach it through one accessor, so whichever comes
 * first builds it with the built-in shaders already in place. A registration swaps the shared
 * pointer in the list and leaves the shader behind it untouched.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace engine::render {

namespace {

// The opaque shader draws in the geometry queue; the rest are transparent.
constexpr std::pair<std::string_view, int> kBuiltIns[] = {
    {"Unlit/Texture", 2000},
    {"Unlit/Transparent", Shader::kTransparentQueue},
    {"Unlit/Transparent Colored", Shader::kTransparentQueue},
    {"Sprites/Default", Shader::kTransparentQueue},
    {"Custom/Unlit/RGB&A Combine", Shader::kTransparentQueue},
};

struct Registry {
    std::vector<std::shared_ptr<const Shader>> shaders;
    // Maps a name to its index in propertyNames; the two grow together and nothing is removed.
    std::unordered_map<std::string, int> propertyIds;
    std::vector<std::string> propertyNames;

    Registry() {
        for (const auto& [name, queue] : kBuiltIns)
            shaders.push_back(std::make_shared<Shader>(std::string(name), queue));
    }
};

// Built on first use, so that statics of other files may intern property names during their own start.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::shared_ptr<const Shader> Shader::find(std::string_view name) {
    for (const auto& shader : registry().shaders)
        if (shader->name() == name) return shader;
    return nullptr;
}

std::shared_ptr<const Shader> Shader::registerShader(std::string name, int renderQueue) {
    auto& shaders = registry().shaders;
    // The name is copied, not moved, because the search below still compares against it.
    auto shader = std::make_shared<const Shader>(name, renderQueue);
    const auto it = std::find_if(shaders.begin(), shaders.end(), [&](const auto& s) { return s->name() == name; });
    if (it != shaders.end())
        *it = shader;  // materials made earlier keep the shader they were made with
    else
        shaders.push_back(shader);
    return shader;
}

// Reads the constant table, not the registry, so shaders registered later do not appear.
std::vector<std::string> Shader::builtInNames() {
    std::vector<std::string> names;
    for (const auto& entry : kBuiltIns) names.emplace_back(entry.first);
    return names;
}

int Shader::propertyId(std::string_view name) {
    Registry& r = registry();
    // The id offered is the current count: the first name gets 0, the second 1. A name already
    // present keeps its old id.
    const auto [it, added] = r.propertyIds.try_emplace(std::string(name), static_cast<int>(r.propertyNames.size()));
    if (added) r.propertyNames.emplace_back(name);
    return it->second;
}

std::string Shader::propertyName(int id) {
    const Registry& r = registry();
    if (id < 0 || static_cast<std::size_t>(id) >= r.propertyNames.size()) return {};
    return r.propertyNames[static_cast<std::size_t>(id)];
}

}  // namespace engine::render
