#pragma once

#include "engine/device/NativeBridge.h"

#include <cstdint>
#include <string>
#include <string_view>

// The bridge from the game to the device: the game's own Android plug-in (package queries, the key hash, the
// clipboard) and the device services (local notifications, a web view).
class GAndroidKit {
public:
    // The plug-in class, and the class that hands out the running activity.
    static constexpr std::string_view PLUGIN_CLASS = "com.tarvo.plugin.Entrance";
    static constexpr std::string_view ACTIVITY_CLASS = "com.game.plugin.GameActivity";
    // How the plug-in's boxed answers turn into a bool or a text.
    static constexpr std::string_view BOOLEAN_METHOD_NAME = "booleanValue";
    static constexpr std::string_view STRING_METHOD_NAME = "toString";

    // The running activity and whether the plug-in class was found and initialised with it.
    inline static engine::device::Variant mContext;
    inline static bool mAndroidClass = false;

    // Holds the current activity and initialises the plug-in with it, once: a later call keeps both.
    static void InitAndroidPligin();
    // False when the plug-in is absent or the call fails.
    static bool IsPackageInstalled(std::string_view packageName);
    // The application's key hash; "" when the call fails.
    static std::string GetKeyHash();
    // Initialises the bridge first when start-up has not.
    static void SetClipboardStr(std::string_view valueStr);
    // "" without the plug-in.
    static std::string GetClipboardStr();
    static void ShowWebPage(std::string_view pageTitle, std::string_view pageUrl);
    static int ScheduleNotification(std::int64_t secondsFromNow, std::u16string_view titleStr,
                                    std::u16string_view subTitle, std::u16string_view tickerText,
                                    std::string_view extraData);
    static void CancelNotification(int notificationId);
};

namespace Uni {

// The clipboard as one text property over the plug-in.
class Clipboard {
public:
    class Android {
    public:
        static void SetTextToClipboard(std::string_view text) { GAndroidKit::SetClipboardStr(text); }
        static std::string GetTextFromClipboard() { return GAndroidKit::GetClipboardStr(); }
    };

    static std::string value() { return Android::GetTextFromClipboard(); }
    static void value(std::string_view text) { Android::SetTextToClipboard(text); }
};

}  // namespace Uni
