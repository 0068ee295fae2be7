/*
 * Connects the game to its Android plug-in and to a few device services. InitAndroidPligin fetches
 * the running activity and initialises the plug-in with it, keeping both results in static members
 * that an engine reset clears. Plug-in queries go through one helper that checks for the class
 * first, and their callers turn an unusable answer into false or an empty text. The web view and
 * notification methods go to the device services directly and need no initialisation.
 */
#include "platform/GAndroidKit.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/runtime/Engine.h"

namespace GAndroidKit_cpp {

constexpr std::string_view kSender = "GAndroidKit";

engine::device::NativeBridge& Bridge() { return engine::device::device().nativeBridge(); }

void HookReset() {
    // A function-local static runs its initialiser once, so repeated calls add a single hook. The
    // comma expression supplies the bool that the static stores.
    static const bool hooked = (engine::addResetHook([] {
                                    // After a reset the next InitAndroidPligin fetches the
                                    // activity anew instead of using one from the earlier run.
                                    GAndroidKit::mContext = {};
                                    GAndroidKit::mAndroidClass = false;
                                }),
                                true);
    (void)hooked;
}

// A call into the plug-in; null, with the reason logged, when the plug-in or its method is absent.
engine::device::Variant Call(std::string_view method, const engine::device::VariantList& args = {}) {
    engine::device::NativeBridge& bridge = Bridge();
    if (!bridge.hasClass(GAndroidKit::PLUGIN_CLASS)) {
        engine::logf(engine::LogLevel::Warning, kSender, "{}: the plug-in is absent", method);
        return {};
    }
    return bridge.callStatic(GAndroidKit::PLUGIN_CLASS, method, args);
}

}  // namespace GAndroidKit_cpp

// Works in two stages that are remembered separately: an activity found while the plug-in class is
// absent is kept, and a later call only has to retry the plug-in.
void GAndroidKit::InitAndroidPligin() {
    GAndroidKit_cpp::HookReset();
    engine::device::NativeBridge& bridge = GAndroidKit_cpp::Bridge();
    if (mContext.isNull()) {
        mContext = bridge.callStatic(ACTIVITY_CLASS, "currentActivity");
        if (!mContext.isNull())
            engine::log(engine::LogLevel::Info, GAndroidKit_cpp::kSender, "Context : " + mContext.toString());
    }
    if (mAndroidClass) return;
    // Without an activity the plug-in has nothing to work on: a later call tries again.
    if (mContext.isNull()) {
        engine::log(engine::LogLevel::Warning, GAndroidKit_cpp::kSender, "Exception : no current activity");
        return;
    }
    if (!bridge.hasClass(PLUGIN_CLASS)) {
        engine::log(engine::LogLevel::Warning, GAndroidKit_cpp::kSender, "Tarvo plugin null");
        return;
    }
    bridge.callStatic(PLUGIN_CLASS, "InitPlugin", {mContext});
    // Set only once InitPlugin has been called, so each early return above leaves the way open for
    // another attempt.
    mAndroidClass = true;
    engine::log(engine::LogLevel::Info, GAndroidKit_cpp::kSender, "Tarvo plugin init");
}

bool GAndroidKit::IsPackageInstalled(std::string_view packageName) {
    const engine::device::Variant answer = GAndroidKit_cpp::Call("IsPackageInstalled", {packageName});
    // An absent plug-in gives an empty variant, which is not a bool either. False can thus mean
    // "not installed" or "could not ask"; only the log tells them apart.
    if (!answer.isBool()) {
        engine::logf(engine::LogLevel::Warning, GAndroidKit_cpp::kSender, "IsPackageInstalled({}) failed", packageName);
        return false;
    }
    return answer.toBool();
}

std::string GAndroidKit::GetKeyHash() {
    const engine::device::Variant hash = GAndroidKit_cpp::Call("GetKeyHash");
    if (!hash.isString()) {
        engine::log(engine::LogLevel::Warning, GAndroidKit_cpp::kSender, "GetKeyHash failed");
        return {};
    }
    return hash.toString();
}

void GAndroidKit::SetClipboardStr(std::string_view valueStr) {
    // Either half missing is reason enough to initialise. The call below goes ahead even if that
    // fails, since Call checks for the class itself.
    if (mContext.isNull() || !mAndroidClass) InitAndroidPligin();
    GAndroidKit_cpp::Call("SetClipboardStr", {valueStr});
}

std::string GAndroidKit::GetClipboardStr() {
    const engine::device::Variant text = GAndroidKit_cpp::Call("GetClipboardStr");
    // Any answer other than text reads as an empty clipboard, with no warning from here.
    return text.isString() ? text.toString() : std::string();
}

void GAndroidKit::ShowWebPage(std::string_view, std::string_view pageUrl) {
    engine::device::WebViewService& view = engine::device::device().webView();
    view.load(pageUrl);
    view.show(false, engine::device::WebViewEdge::None, 0.0f);
}

// The time is a delay counted from now, not a clock time. Keep the returned id: CancelNotification
// takes one to withdraw a notification.
int GAndroidKit::ScheduleNotification(std::int64_t secondsFromNow, std::u16string_view titleStr,
                                      std::u16string_view subTitle, std::u16string_view tickerText, std::string_view) {
    return engine::device::device().notifications().schedule(secondsFromNow, titleStr, subTitle, tickerText, {});
}

void GAndroidKit::CancelNotification(int notificationId) {
    engine::device::device().notifications().cancel(notificationId);
}
