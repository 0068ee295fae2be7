#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// A shader known to the project by name. Headless there is no program: the name and the default render queue are
// what materials and the draw order read. Main thread.
class Shader {
public:
    static constexpr int kTransparentQueue = 3000;

    // Null for a name the registry does not know.
    static std::shared_ptr<const Shader> find(std::string_view name);
    // Adds a shader to the registry (or changes its queue); the project's settings fill it at start-up.
    static std::shared_ptr<const Shader> registerShader(std::string name, int renderQueue = kTransparentQueue);
    // The built-in names, registered before the first look-up.
    static std::vector<std::string> builtInNames();

    // Interns a property name ("_MainTex", "_AlphaTex", "_Color") into a process-wide id, stable for the run.
    static int propertyId(std::string_view name);
    // The name of an interned id; empty for an id never handed out.
    static std::string propertyName(int id);

    Shader(std::string name, int renderQueue) : name_(std::move(name)), renderQueue_(renderQueue) {}

    const std::string& name() const { return name_; }
    int renderQueue() const { return renderQueue_; }

private:
    std::string name_;
    int renderQueue_;
};

}  // namespace engine::render
