#include "platform/GAndroidKit.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

void GAndroidKit::InitAndroidPligin() {
    engine::device::NativeBridge& bridge = engine::device::device().nativeBridge();
    const engine::device::Variant activity = bridge.callStatic(ACTIVITY_CLASS, "currentActivity");
    if (activity.isNull()) {
        engine::log(engine::LogLevel::Warning, "GAndroidKit", "InitAndroidPligin: no current activity");
        return;
    }
    bridge.callStatic(PLUGIN_CLASS, "Init", {activity});
}

std::string GAndroidKit::GetKeyHash() {
    const engine::device::Variant hash = engine::device::device().nativeBridge().callStatic(PLUGIN_CLASS, "GetKeyHash");
    return hash.isString() ? hash.toString() : std::string();
}
