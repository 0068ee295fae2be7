#pragma once

#include <functional>
#include <string>

// Google account sign-in through the device's sign-in service.
class GoogleSignInFacade {
public:
    // Configures the sign-in service with the game's web client id.
    static void InitializeGoogleSighIn();
    // The plug-in's comma-separated reply: "Success" first calls mOnSuccess with the sixth field (the account
    // id); anything else, a reply of fewer than six fields included, calls mOnFail with
    // "google signin failed: " and the reply.
    static void AndroidCallBack(const std::string& callback);
    // Asks the device for a sign-in: the account id on success, a reason on failure.
    static void SignIn(std::function<void(const std::string&)> onSuccess,
                       std::function<void(const std::string&)> onFail);
    static void SignOut();

    inline static std::function<void(std::string)> mOnSuccess;
    inline static std::function<void(std::string)> mOnFail;
};
