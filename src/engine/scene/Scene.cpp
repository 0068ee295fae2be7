/*
 * Keeps scene builders by name and records the requested scene; load only stores the name, without
 * building or destroying anything itself.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"

namespace engine {

// Scene's constructor is private, so std::make_unique couldn't call it; friendship allows new
// here.
SceneManager::SceneManager()
    : active_(new Scene("Default", false)), persistent_(new Scene("DontDestroyOnLoad", true)) {}

void SceneManager::registerBuilder(std::string name, Builder builder) {
    builders_.insert_or_assign(std::move(name), std::move(builder));
}

bool SceneManager::hasBuilder(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool SceneManager::load(std::string_view name) {
    if (!hasBuilder(name)) {
        logf(LogLevel::Warning, "SceneManager", "unknown scene {}", name);
        return false;
    }
    pending_ = std::string(name);
    return true;
}

}  // namespace engine
