/*
 * Connects the game's login, binding, sharing and purchase logging to the device's social service.
 * A login starts from one of two screens, which is noted in mCallingUI; FBLogin then asks the
 * service, and AuthCallback uses the note to hand the account to the right screen. Function
 * pointers in PlatformCalls are set during static initialisation, so that screens can start these
 * calls without including this class.
 */
#include "platform/ZUNFacebook.h"

#include "app/GConst.h"
#include "app/PlatformCalls.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/device/Device.h"
#include "engine/text/Utf.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_Binding.h"
#include "ui/system/UI_Login.h"

#include <functional>
#include <string>
#include <vector>

namespace ZUNFacebook_cpp {

// Login and binding both build the account name here, so an account bound under a user id is found
// again under the same name at the next login.
std::u16string FacebookAccount(const std::string& userId) {
    return engine::text::toUtf16(userId + std::string(GConst::FB_ACCOUNT_STR));
}

// The screens below the platform reach the social network through the calls set here.
[[maybe_unused]] const bool kPlatformCallsSet =
    (PlatformCalls::sFBLoginByUI_Login = &ZUNFacebook::FBLoginByUI_Login,
     PlatformCalls::sFBLoginByUI_Binding = &ZUNFacebook::FBLoginByUI_Binding,
     PlatformCalls::sIsFBInstalled = &ZUNFacebook::IsFBInstalled, PlatformCalls::sFBShare = &ZUNFacebook::FBShare,
     true);

}  // namespace ZUNFacebook_cpp

bool ZUNFacebook::PlatformCallsSet() { return ZUNFacebook_cpp::kPlatformCallsSet; }

void ZUNFacebook::FBInit() {
    engine::device::SocialService& social = engine::device::device().social();
    if (social.isInitialized()) {
        social.activate();
        return;
    }
    // The SDK settles later; the activation is reported only once it is up.
    social.init(InitCallback);
}

// Asks again whether the service is initialised, because the callback carries no result; if it is
// not, no activation is reported.
void ZUNFacebook::InitCallback() {
    engine::device::SocialService& settled = engine::device::device().social();
    if (settled.isInitialized()) settled.activate();
}

void ZUNFacebook::FBLoginByUI_Login() {
    // Must be set before FBLogin, as the result carries no hint of the screen that asked. A later
    // login overwrites it, so a result is routed by the latest request.
    mCallingUI = LOGINUI;
    FBLogin();
}

void ZUNFacebook::FBLoginByUI_Binding() {
    mCallingUI = BINDINGUI;
    FBLogin();
}

void ZUNFacebook::FBLogin() { engine::device::device().social().logIn({"public_profile", "email"}, AuthCallback); }

void ZUNFacebook::AuthCallback(const engine::device::SocialLogin& result) {
    // A result without a user id counts as a failure even when it says logged in, since no account
    // name could be built from it. Only the login screen is told; for the binding screen nothing
    // happens.
    if (!result.loggedIn || result.userId.empty()) {
        if (mCallingUI == LOGINUI && UI_Login::IsExist()) UI_Login::Inst()->CancelLogin();
        return;
    }
    if (mCallingUI == LOGINUI) {
        // The screen may have been closed while the player was in the login dialog, so its
        // existence is checked before Inst() is used.
        if (UI_Login::IsExist()) {
            UI_Login::Inst()->LoginWithFB(ZUNFacebook_cpp::FacebookAccount(result.userId));
        } else {
            UI_MsgBox::ShowOk(SystemTexts::AccountLinkFailed);
        }
    } else if (mCallingUI == BINDINGUI) {
        if (UI_Binding::IsExist()) {
            UI_Binding::Inst()->BindAccount(ZUNFacebook_cpp::FacebookAccount(result.userId));
        } else {
            UI_MsgBox::ShowOk(SystemTexts::AccountLinkFailed);
        }
    }
}

void ZUNFacebook::FBLogout() { engine::device::device().social().logOut(); }

bool ZUNFacebook::IsFBInstalled() { return engine::device::device().social().isInstalled(); }

void ZUNFacebook::FBShare(std::string_view link, std::u16string_view title, std::u16string_view description) {
    engine::device::device().social().shareLink(link, title, description);
}

void ZUNFacebook::PurchasedLog(float price, std::string_view currency, std::string_view productId) {
    // "...m<crystal>m..." ids carry the crystal count as their third part; an id without one logs 0.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t m = productId.find('m', start);
        parts.push_back(productId.substr(start, m == std::string_view::npos ? std::string_view::npos : m - start));
        if (m == std::string_view::npos) break;
        start = m + 1;
    }
    // With "packm5m300m1" the parts are "pack", "5", "300" and "1", so 300 is logged. With "pack"
    // there is a single part and the count is 0.
    const std::int32_t crystal = parts.size() > 2 ? StringUtil::ToInt(parts[2]) : 0;
    const engine::device::EventParams params = {
        {std::string(PLAYERID_STR), static_cast<std::int32_t>(GData::mPlayerLoginInfo.playerID)},
        {std::string(DIAMOND_STR), crystal}};
    engine::device::device().social().logPurchase(price, currency, params);
}
