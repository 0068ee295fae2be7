#include "platform/ZUNFacebook.h"

#include "app/GConst.h"
#include "engine/device/Device.h"
#include "engine/text/Utf.h"
#include "ui/system/UI_Binding.h"
#include "ui/system/UI_Login.h"

#include <functional>
#include <string>
#include <vector>

namespace {

void FacebookLogIn(std::function<void(const std::u16string&)> onSuccess, std::function<void()> onFail) {
    engine::device::device().social().logIn(
        {"public_profile", "email"},
        [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const engine::device::SocialLogin& result) {
            if (result.loggedIn && !result.userId.empty())
                onSuccess(engine::text::toUtf16(result.userId + std::string(GConst::FB_ACCOUNT_STR)));
            else if (onFail)
                onFail();
        });
}

}  // namespace

void ZUNFacebook::FBInit() {
    engine::device::SocialService& social = engine::device::device().social();
    if (social.isInitialized()) {
        social.activate();
        return;
    }
    // The SDK settles later; the activation is reported only once it is up.
    social.init([] {
        engine::device::SocialService& settled = engine::device::device().social();
        if (settled.isInitialized()) settled.activate();
    });
}

void ZUNFacebook::FBLoginByUI_Login() {
    FacebookLogIn(
        [](const std::u16string& account) {
            if (UI_Login::IsExist()) UI_Login::Inst()->LoginWithFB(account);
        },
        [] {
            if (UI_Login::IsExist()) UI_Login::Inst()->CancelLogin();
        });
}

void ZUNFacebook::FBLoginByUI_Binding() {
    FacebookLogIn(
        [](const std::u16string& account) {
            if (UI_Binding::IsExist()) UI_Binding::Inst()->BindAccount(account);
        },
        nullptr);
}

void ZUNFacebook::FBLogout() { engine::device::device().social().logOut(); }

bool ZUNFacebook::IsFBInstalled() { return engine::device::device().social().isInstalled(); }

void ZUNFacebook::FBShare(std::string_view link, std::u16string_view title, std::u16string_view description) {
    engine::device::device().social().shareLink(link, title, description);
}
