#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

// Google account sign-in through the device's sign-in service.
class GoogleSignInFacade {
public:
    // Sets the calls of app/PlatformCalls.h (its own file does it when the program starts); true.
    static bool PlatformCallsSet();
    using TextAction = std::function<void(const std::string&)>;

    // Configures the sign-in service with the game's web client id.
    static void InitializeGoogleSighIn();
    // The plug-in's comma-separated reply: "Success" first calls mSuccessCallBack with the sixth field (the
    // account id); anything else, a reply of fewer than six fields included, calls mFailCallBack with
    // "google signin failed: " and the reply.
    static void AndroidCallBack(const std::string& callback);
    // Asks the device for a sign-in: the account id on success, a reason on failure. A reply by message reaches
    // AndroidCallBack and the same actions.
    static void SignIn(TextAction onSuccess, TextAction onFail);
    static void SignOut();

    inline static TextAction mSuccessCallBack;
    inline static TextAction mFailCallBack;
    // The last status texts, oldest first: held for display, never shown.
    static constexpr std::size_t kMaxMessages = 5;
    inline static std::deque<std::string> messages;
    static void AddStatusText(std::string_view text);
};

// Whatever includes GoogleSignInFacade links the file that sets its calls.
inline const bool kGoogleSignInFacadePlatformCallsLinked = GoogleSignInFacade::PlatformCallsSet();
