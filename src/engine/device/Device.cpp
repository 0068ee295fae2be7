#include "engine/device/Device.h"

#include "engine/core/Log.h"

#include <cmath>
#include <exception>
#include <utility>

namespace engine::device {

Device::Device(Services services) : services_(std::move(services)) {
    services_.fillDefaults();
    services_.bind(&queue_);
}

// Services shared with a test outlive this device; they must not reply into a dead queue.
Device::~Device() { services_.unbindFrom(&queue_); }

void Device::setScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        logf(LogLevel::Warning, "Device", "screen size {}x{} refused", width, height);
        return;
    }
    const ScreenSize size{width, height};
    if (size == screen_) return;
    screen_ = size;
    screenChanged_ = true;
}

std::optional<ScreenSize> Device::takeScreenSizeChange() {
    if (!screenChanged_) return std::nullopt;
    screenChanged_ = false;
    return screen_;
}

void Device::setDpi(float dpi) {
    if (std::isfinite(dpi) && dpi > 0.0f) dpi_ = dpi;
}

void Device::notifyPause(bool paused) { events_.push_back({PlatformEvent::Kind::Pause, paused}); }

void Device::notifyFocus(bool focused) { events_.push_back({PlatformEvent::Kind::Focus, focused}); }

void Device::drainPlatformEvents(const std::function<void(const PlatformEvent&)>& deliver) {
    if (events_.empty()) return;
    std::vector<PlatformEvent> batch;
    batch.swap(events_);
    for (const PlatformEvent& e : batch) {
        (e.kind == PlatformEvent::Kind::Pause ? paused_ : focused_) = e.value;
        if (!deliver) continue;
        try {
            deliver(e);
        } catch (const std::exception& ex) {
            logf(LogLevel::Error, "Device", "platform event delivery failed: {}", ex.what());
        } catch (...) {
            log(LogLevel::Error, "Device", "platform event delivery failed");
        }
    }
}

void Device::openUrl(std::string_view url) {
    if (url.empty()) {
        log(LogLevel::Warning, "Device", "openUrl with an empty address ignored");
        return;
    }
    openedUrls_.emplace_back(url);
    if (!urlOpener_) return;
    try {
        urlOpener_(std::string(url));
    } catch (const std::exception& e) {
        logf(LogLevel::Error, "Device", "opening an address failed: {}", e.what());
    } catch (...) {
        log(LogLevel::Error, "Device", "opening an address failed");
    }
}

}  // namespace engine::device
