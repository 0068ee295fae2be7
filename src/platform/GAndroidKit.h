#pragma once

#include <string>
#include <string_view>

// The game's own Android plug-in, reached through the native bridge.
class GAndroidKit {
public:
    // The plug-in class, and the class that hands out the running activity.
    static constexpr std::string_view PLUGIN_CLASS = "com.game.plugin.GAndroidKit";
    static constexpr std::string_view ACTIVITY_CLASS = "com.game.plugin.GameActivity";

    // Hands the current activity to the plug-in; nothing when there is none.
    static void InitAndroidPligin();
    // The application's key hash; "" when the call fails.
    static std::string GetKeyHash();
};
