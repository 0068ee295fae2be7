/*
 * Shows whether the saved login account belongs to an outside provider and lets an unbound player
 * bind it to one. The state is not stored separately: SetUIData derives it from the mark inside
 * the saved account name. A press passes TakeClick and starts the provider's sign-in; for Google,
 * the id that comes back gets its mark and goes to the server through BindAccount. The server's
 * answer returns through the reply followers, which either save the new account and refresh the
 * page or sign out of the provider noted in BindStr.
 */
#include "ui/system/UI_Binding.h"

#include "app/GConst.h"
#include "app/PlatformCalls.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_Login.h"

#include <memory>
#include <utility>

namespace {

const std::u16string kFbMark = engine::text::toUtf16(GConst::FB_ACCOUNT_STR);
const std::u16string kGoogleMark = engine::text::toUtf16(GConst::GOOGLE_ACCOUNT_STR);

// Every value but true gives the other provider's name, so callers first make sure that one of the
// two flags is set.
std::u16string BoundText(bool facebook) {
    return GFunction::GetFormatCommStr(
        SystemTexts::BoundWith, GFunction::GetCommStr(facebook ? SystemTexts::BoundFacebook : SystemTexts::BoundOther));
}

}  // namespace

void UI_Binding::OnLoadComplete() {
    mLabel_Message = FindInLayout<engine::Label>("L_Info");
    mSprite_FBBind = FindInLayout<engine::Sprite>("B1/Background");
    mSprite_GoogleBind = FindInLayout<engine::Sprite>("B2/Background");
    engine::SceneObject* google = FindInLayout("B2");
    if (google) google->setActive(true);
    AddBtnEvent(FindInLayout("B1"), "Btn_FBBind_Click", 0);
    AddBtnEvent(google, "Btn_GoogleBind_Click", 0);
}

void UI_Binding::OnShow(bool isShow) {
    if (isShow) SetUIData();
}

void UI_Binding::SetUIData() {
    const std::u16string account = GPlayerPrefs::AccountName();
    // The mark is searched for anywhere in the name, not just at its end.
    FBBind = account.find(kFbMark) != std::u16string::npos;
    GoogleBind = account.find(kGoogleMark) != std::u16string::npos;
    engine::Label* message = mLabel_Message.get();
    const bool bound = FBBind || GoogleBind;
    if (message) {
        message->setText(bound ? BoundText(FBBind) : GFunction::GetCommStr(SystemTexts::NotBound));
        message->setColor(bound ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color::white);
    }
    // Both buttons follow the same state: an account bound to one provider cannot be bound to the
    // other from here.
    for (engine::Sprite* sprite : {mSprite_FBBind.get(), mSprite_GoogleBind.get()})
        if (sprite) UIWidgetOps::EnableBtn(sprite, nullptr, !bound);
    BindStr.clear();
}

bool UI_Binding::TakeClick() {
    if (FBBind || GoogleBind) return false;
    const double now = engine::clock().time();
    if (mClickTime != 0.0 && now - mClickTime < kClickSecs) return false;
    mClickTime = now;
    return true;
}

void UI_Binding::Btn_FBBind_Click() {
    if (!TakeClick()) return;
    PlatformCalls::FBLoginByUI_Binding();
    // Kept for SignOutOfBinding, which has no other way to tell which provider to leave.
    BindStr = kFbMark;
}

void UI_Binding::Btn_GoogleBind_Click() {
    if (!TakeClick()) return;
    PlatformCalls::GoogleSignIn(
        [](const std::string& id) {
            // The answer comes back later, when the page may be gone, so it is looked up again
            // instead of being captured.
            if (UI_Binding::IsExist()) UI_Binding::Inst()->GoogleSignInSuccessCallback(engine::text::toUtf16(id));
        },
        [](const std::string& reason) {
            if (UI_Binding::IsExist()) UI_Binding::Inst()->GoogleSignInFailCallback(engine::text::toUtf16(reason));
        });
    BindStr = kGoogleMark;
}

void UI_Binding::GoogleSignInSuccessCallback(const std::u16string& id) {
    BindAccount(engine::text::toLowerRoot(id) + kGoogleMark);
}

void UI_Binding::GoogleSignInFailCallback(const std::u16string&) {
    FBBind = false;
    GoogleBind = false;
    // Lets the player try again at once instead of waiting out the rest of the second.
    mClickTime = 0.0;
    BindStr.clear();
}

void UI_Binding::BindAccount(const std::u16string& userId) {
    // Lower-cased once and used for both fields, so that the password is derived from exactly the
    // account text that is sent.
    const std::u16string account = engine::text::toLowerRoot(userId);
    auto request = std::make_shared<PacketData>();
    request->Push(account);
    request->Push(UI_Login::GetAccountPassword(account));
    GFunction::SendAndWait(request, 2, 9, true);
}

void UI_Binding::SignOutOfBinding(const TBindSignedOut&) {
    if (BindStr == u"@fb")
        engine::device::device().social().logOut();
    else if (BindStr == u"@goo")
        engine::device::device().signIn().signOut();
}

void UI_Binding::BindAccountCallBack(std::u16string accname, std::u16string pwd) {
    // Saved before SetUIData, which reads the account name back from the preferences; the other
    // way round the page would show the old state. The message below then depends on the new name
    // carrying a mark.
    GPlayerPrefs::AccountName(accname);
    GPlayerPrefs::Password(pwd);
    SetUIData();
    if (FBBind || GoogleBind) UI_MsgBox::ShowOk(BoundText(FBBind));
}

ENGINE_METHODS(UI_Binding, Btn_FBBind_Click, Btn_GoogleBind_Click)
