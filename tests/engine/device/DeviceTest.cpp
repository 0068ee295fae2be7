/*
 * Checks a Device built on its own, with no engine loop around it, so each test plays the loop's
 * part by hand. Setters take effect at once, while pause and focus notices are queued and change
 * the device's state when drainPlatformEvents delivers them. Screen size changes and quit requests
 * stay in the device until the caller takes or clears them. Refused input and throwing callbacks
 * end up in the log, so LogCapture has to exist before the calls whose messages a test looks for.
 */
#include "engine/device/Device.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::device {
namespace {

using test::LogCapture;

TEST(DeviceSettings, HeadlessDefaults) {
    Device d;
    EXPECT_EQ(d.width(), 720);
    EXPECT_EQ(d.height(), 1280);
    EXPECT_EQ(d.targetFrameRate(), 45);
    EXPECT_EQ(d.orientation(), Orientation::Portrait);
    EXPECT_TRUE(d.multiTouch());
    EXPECT_FALSE(d.runInBackground());
    EXPECT_EQ(d.platform(), Platform::Desktop);
    EXPECT_FALSE(d.isEditor());
    EXPECT_FALSE(d.startedFromWebAddress());
    EXPECT_EQ(d.platformString(), "");
    EXPECT_EQ(d.deviceId(), "");
    EXPECT_EQ(d.reachability(), Reachability::LocalNetwork);
    EXPECT_FALSE(d.quitRequested());
    EXPECT_FALSE(d.takeScreenSizeChange().has_value());
}

TEST(DeviceSettings, SettersKeepValuesSane) {
    LogCapture log;
    Device d;
    d.setTargetFrameRate(0);
    EXPECT_EQ(d.targetFrameRate(), 0);
    d.setTargetFrameRate(-1);
    EXPECT_EQ(d.targetFrameRate(), 0);
    d.setTargetFrameRate(60);
    EXPECT_EQ(d.targetFrameRate(), 60);

    // Zero and NaN are both refused. One check after the two calls covers both, since NaN > 0 is
    // false as well.
    d.setDpi(0.0f);
    d.setDpi(std::numeric_limits<float>::quiet_NaN());
    EXPECT_GT(d.dpi(), 0.0f);
    d.setDpi(480.0f);
    EXPECT_EQ(d.dpi(), 480.0f);

    // One bad side is enough to refuse a size, and a refused size leaves no change to take.
    d.setScreenSize(0, 1280);
    d.setScreenSize(720, -5);
    EXPECT_EQ(d.width(), 720);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "screen size 0x1280 refused"));
    EXPECT_FALSE(d.takeScreenSizeChange().has_value());

    d.setScreenSize(720, 1280);  // no change, nothing to announce
    EXPECT_FALSE(d.takeScreenSizeChange().has_value());
    d.setScreenSize(1080, 1920);
    d.setScreenSize(1280, 720);
    EXPECT_EQ(d.width(), 1280);
    EXPECT_EQ(d.takeScreenSizeChange(), (ScreenSize{1280, 720}));  // announced once, with the latest size
    EXPECT_FALSE(d.takeScreenSizeChange().has_value());

    d.setPlatformString("sess-1");
    d.setDeviceId("abc");
    d.setCultureName("ja-JP");
    d.setReachability(Reachability::NotReachable);
    EXPECT_EQ(d.platformString(), "sess-1");
    EXPECT_EQ(d.deviceId(), "abc");
    EXPECT_EQ(d.cultureName(), "ja-JP");
    EXPECT_EQ(d.reachability(), Reachability::NotReachable);
}

TEST(DeviceLifeCycle, PauseAndFocusWaitForTheDrainAndKeepTheirOrder) {
    Device d;
    d.notifyFocus(false);
    d.notifyPause(true);
    EXPECT_TRUE(d.hasPlatformEvents());
    EXPECT_FALSE(d.paused());  // nothing happens before the platform-events phase

    std::vector<PlatformEvent> got;
    d.drainPlatformEvents([&](const PlatformEvent& e) {
        got.push_back(e);
        // Only the first delivery queues this notice. Were it delivered within the same drain, got
        // would hold three events below instead of two.
        if (got.size() == 1) d.notifyPause(false);  // arrives during delivery: next drain
    });
    EXPECT_EQ(got,
              (std::vector<PlatformEvent>{{PlatformEvent::Kind::Focus, false}, {PlatformEvent::Kind::Pause, true}}));
    // The state follows the last delivered notice: the notifyPause(false) from inside the receiver
    // is still queued, so the device counts as paused until the next drain.
    EXPECT_TRUE(d.paused());
    EXPECT_FALSE(d.focused());

    got.clear();
    d.drainPlatformEvents([&](const PlatformEvent& e) { got.push_back(e); });
    EXPECT_EQ(got, (std::vector<PlatformEvent>{{PlatformEvent::Kind::Pause, false}}));
    EXPECT_FALSE(d.paused());
    EXPECT_FALSE(d.hasPlatformEvents());
}

TEST(DeviceLifeCycle, AThrowingReceiverDoesNotLoseTheOtherEvents) {
    LogCapture log;
    Device d;
    d.notifyPause(true);
    d.notifyPause(false);
    int delivered = 0;
    d.drainPlatformEvents([&](const PlatformEvent&) {
        ++delivered;
        // Both deliveries throw and the drain still returns normally; delivered reaches 2 only
        // because a failure in one event does not end the loop over the rest.
        throw std::runtime_error("boom");
    });
    EXPECT_EQ(delivered, 2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "boom"));
}

TEST(DeviceLifeCycle, QuitIsARequest) {
    Device d;
    d.quit();
    EXPECT_TRUE(d.quitRequested());
    d.clearQuitRequest();
    EXPECT_FALSE(d.quitRequested());
}

TEST(DeviceServices, AddressesVibrationAndClipboardAreRecorded) {
    LogCapture log;
    Device d;
    std::vector<std::string> opened;
    // No opener is set yet, so this address is recorded but handed to nobody, and setting an
    // opener afterwards does not replay it.
    d.openUrl("https://example.com/a?b=1");
    d.setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    d.openUrl("line://msg/text/hi");
    d.openUrl("");
    EXPECT_EQ(d.openedUrls(), (std::vector<std::string>{"https://example.com/a?b=1", "line://msg/text/hi"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"line://msg/text/hi"}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "empty address"));

    d.setUrlOpener([](const std::string&) { throw std::runtime_error("no browser"); });
    d.openUrl("x://y");  // a failing opener is logged, not thrown at the game
    EXPECT_TRUE(log.contains(LogLevel::Error, "no browser"));

    d.vibrate();
    d.vibrate();
    EXPECT_EQ(d.vibrationCount(), 2);

    d.setClipboard(u"\u9080\u8acb\u78bc 1234");
    EXPECT_EQ(d.clipboard(), u"\u9080\u8acb\u78bc 1234");
}

}  // namespace
}  // namespace engine::device
