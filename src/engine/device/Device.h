#pragma once

#include "engine/device/MainThreadQueue.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Services.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

enum class Platform : std::uint8_t { Android, IPhone, Desktop };
enum class Orientation : std::uint8_t { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class SleepTimeout : std::uint8_t { NeverSleep, SystemSetting };
enum class Reachability : std::uint8_t { NotReachable, Carrier, LocalNetwork };

// An application life-cycle notice, delivered in the platform-events phase.
struct PlatformEvent {
    enum class Kind : std::uint8_t { Pause, Focus };
    Kind kind = Kind::Pause;
    bool value = false;  // paused, or has focus

    friend bool operator==(const PlatformEvent&, const PlatformEvent&) = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The device the app runs on: screen and application settings, life-cycle requests, platform information,
// clipboard, vibration, addresses, the native bridge, and the outside services with their main-thread queue.
// Headless, everything is stored or recorded. Main thread only.
class Device {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;
    static constexpr int kDefaultFrameRate = 45;

    // Empty service pointers get the null implementations; all are bound to this device's queue.
    explicit Device(Services services = {});
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // ---- screen and application settings ----
    int width() const { return screen_.width; }
    int height() const { return screen_.height; }
    // A size change is announced once through takeScreenSizeChange. Sizes below 1 are refused with a warning.
    void setScreenSize(int width, int height);
    // The size set since the last call, once; the runtime announces it at the end of the platform-events phase.
    std::optional<ScreenSize> takeScreenSizeChange();

    float dpi() const { return dpi_; }
    void setDpi(float dpi);
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation) { orientation_ = orientation; }

    // 0 means as fast as possible; a negative rate counts as 0. Headless it is only stored.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : 0; }
    SleepTimeout sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(SleepTimeout timeout) { sleepTimeout_ = timeout; }
    // The input follows it: the runtime hands it to Input before each frame.
    bool multiTouch() const { return multiTouch_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }
    bool runInBackground() const { return runInBackground_; }
    void setRunInBackground(bool on) { runInBackground_ = on; }

    // ---- life cycle ----
    // The current frame finishes; then the runtime runs the quit broadcast, saves the settings and stops.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuitRequest() { quitRequested_ = false; }

    // From the platform (or a test): the app went to the background or came back, or lost or gained focus.
    void notifyPause(bool paused);
    void notifyFocus(bool focused);
    // Phase 3: hands the queued notices over in arrival order. Notices queued meanwhile wait for the next call.
    void drainPlatformEvents(const std::function<void(const PlatformEvent&)>& deliver);
    bool hasPlatformEvents() const { return !events_.empty(); }
    // As last delivered.
    bool paused() const { return paused_; }
    bool focused() const { return focused_; }

    // ---- platform information ----
    Platform platform() const { return platform_; }
    void setPlatform(Platform platform) { platform_ = platform; }
    bool isEditor() const { return false; }
    bool startedFromWebAddress() const { return false; }
    // Injected like a setting; generating a stable one is the runtime's business.
    const std::string& deviceId() const { return deviceId_; }
    void setDeviceId(std::string id) { deviceId_ = std::move(id); }
    const std::string& deviceModel() const { return deviceModel_; }
    void setDeviceModel(std::string model) { deviceModel_ = std::move(model); }
    const std::string& os() const { return os_; }
    void setOs(std::string os) { os_ = std::move(os); }
    // A culture name such as "zh-TW".
    const std::string& cultureName() const { return cultureName_; }
    void setCultureName(std::string name) { cultureName_ = std::move(name); }
    Reachability reachability() const { return reachability_; }
    void setReachability(Reachability reachability) { reachability_ = reachability; }
    // The device or session string that some requests carry first; empty unless configured.
    const std::string& platformString() const { return platformString_; }
    void setPlatformString(std::string text) { platformString_ = std::move(text); }

    // ---- device services ----
    const std::u16string& clipboard() const { return clipboard_; }
    void setClipboard(std::u16string_view text) { clipboard_ = std::u16string(text); }

    void vibrate() { ++vibrations_; }
    int vibrationCount() const { return vibrations_; }

    // Recorded; a window backend also hands it to the system through the opener. An empty address is refused.
    void openUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

    NativeBridge& nativeBridge() { return bridge_; }

    // ---- outside services ----
    MainThreadQueue& mainThreadQueue() { return queue_; }
    const Services& services() const { return services_; }
    BillingService& billing() { return *services_.billing; }
    StoreKitService& storeKit() { return *services_.storeKit; }
    SignInService& signIn() { return *services_.signIn; }
    SocialService& social() { return *services_.social; }
    ShareService& share() { return *services_.share; }
    AnalyticsService& analytics() { return *services_.analytics; }
    NotificationService& notifications() { return *services_.notifications; }
    WebViewService& webView() { return *services_.webView; }

private:
    ScreenSize screen_{kDefaultWidth, kDefaultHeight};
    bool screenChanged_ = false;
    float dpi_ = 320.0f;
    Orientation orientation_ = Orientation::Portrait;
    int targetFrameRate_ = kDefaultFrameRate;
    SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
    bool multiTouch_ = true;
    bool runInBackground_ = false;

    bool quitRequested_ = false;
    std::vector<PlatformEvent> events_;
    bool paused_ = false;
    bool focused_ = true;

    Platform platform_ = Platform::Desktop;
    std::string deviceId_;
    std::string deviceModel_ = "Headless";
    std::string os_ = "Headless";
    std::string cultureName_ = "zh-TW";
    Reachability reachability_ = Reachability::LocalNetwork;
    std::string platformString_;

    std::u16string clipboard_;
    int vibrations_ = 0;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> urlOpener_;

    NativeBridge bridge_;
    Services services_;
    MainThreadQueue queue_;  // after the services: replies still queued die before the services they point into
};

// The running engine's device; defined by the runtime.
Device& device();

// A plug-in reply by message name, delivered by the scene in the platform-events phase.
void postMessage(std::string_view object, std::string_view method, std::string_view text);

inline void quit() { device().quit(); }

}  // namespace engine::device
