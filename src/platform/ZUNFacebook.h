#pragma once

#include "engine/device/Services.h"

#include <string>
#include <string_view>

// The social network SDK.
class ZUNFacebook {
public:
    // Sets the calls of app/PlatformCalls.h (its own file does it when the program starts); true.
    static bool PlatformCallsSet();
    static constexpr std::string_view DIAMOND_STR = "Crystal";
    static constexpr std::string_view PLAYERID_STR = "PlayerID";
    static constexpr std::string_view LOGINUI = "login";
    static constexpr std::string_view BINDINGUI = "Binding";
    inline static bool mIsShowLog = true;
    // Which screen asked for the running login: LOGINUI or BINDINGUI.
    inline static std::string mCallingUI;

    // Initialises the SDK once, then reports the app activation.
    static void FBInit();
    // A login for the login screen: its user id followed by "@fb" goes to UI_Login::LoginWithFB, a cancelled one
    // to UI_Login::CancelLogin.
    static void FBLoginByUI_Login();
    // The same login for the binding screen: UI_Binding::BindAccount with the id and "@fb".
    static void FBLoginByUI_Binding();
    // Login with the permissions "public_profile" and "email"; the result goes to AuthCallback.
    static void FBLogin();
    // A login that succeeds after its screen has gone shows message 50200, so the player knows it did not take.
    static void AuthCallback(const engine::device::SocialLogin& result);
    static void InitCallback();
    static void FBLogout();
    static bool IsFBInstalled();
    // The share dialog for a link with its title and description.
    static void FBShare(std::string_view link, std::u16string_view title, std::u16string_view description);
    // A purchase app event: "PlayerID" and "Crystal" (the third "m"-separated part of the product id).
    static void PurchasedLog(float price, std::string_view currency, std::string_view productId);
    static void ShowLog(std::string_view) {}
};

// Whatever includes ZUNFacebook links the file that sets its calls.
inline const bool kZUNFacebookPlatformCallsLinked = ZUNFacebook::PlatformCallsSet();
