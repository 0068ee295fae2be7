#pragma once

#include <string_view>

// The social network SDK.
class ZUNFacebook {
public:
    // Initialises the SDK once, then reports the app activation.
    static void FBInit();
    // A login (permissions "public_profile" and "email") for the login screen: its user id followed by "@fb" goes
    // to UI_Login::LoginWithFB, a failure to UI_Login::CancelLogin (both only while the screen exists).
    static void FBLoginByUI_Login();
    // The same login for the binding screen: UI_Binding::BindAccount with the id and "@fb" while it exists.
    static void FBLoginByUI_Binding();
    static void FBLogout();
    static bool IsFBInstalled();
    // The share dialog for a link with its title and description.
    static void FBShare(std::string_view link, std::u16string_view title, std::u16string_view description);
};
