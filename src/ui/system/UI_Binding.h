#pragma once

#include "data/TAccountReplies.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <string>

// The account binding page: binds the saved guest account to a Facebook or Google account, so that the player can
// later log in with that outside account. The account and the password a binding answer carries are secrets:
// saved as the login account, never logged.
class UI_Binding : public UISingleton<UI_Binding> {
    ENGINE_COMPONENT(UI_Binding, engine::Component)

public:
    // A second press of a bind button within this much engine time is ignored.
    static constexpr double kClickSecs = 1.0;

    // The saved login account is bound to Facebook ("@fb") or to Google ("@goo").
    bool FBBind = false;
    bool GoogleBind = false;
    // The binding under way: "@fb", "@goo" or empty.
    std::u16string BindStr;

    // Refreshes the bound flags, the message and the buttons; forgets the binding under way.
    void SetUIData();
    void Btn_FBBind_Click();
    void Btn_GoogleBind_Click();
    void GoogleSignInSuccessCallback(const std::u16string& id);
    void GoogleSignInFailCallback(const std::u16string& reason);
    // Sends the binding request (2,9) for the outside account id with its suffix.
    void BindAccount(const std::u16string& userId);
    // The binding succeeded: the outside account becomes the saved login account.
    void BindAccountCallBack(std::u16string accname, std::u16string pwd);

    double ClickTime() const { return mClickTime; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    // Nothing while bound or within a second of the last accepted press; otherwise takes the press.
    bool TakeClick();
    // The server refused the binding under way as signed out: the page signs out of its provider.
    void SignOutOfBinding(const TBindSignedOut&);

    double mClickTime = 0.0;
    engine::Ref<engine::Label> mLabel_Message;
    engine::Ref<engine::Sprite> mSprite_FBBind;
    engine::Ref<engine::Sprite> mSprite_GoogleBind;
    ReplyFollow<UI_Binding, TBindAnswer> mBoundFollow{
        this, [](UI_Binding& s, const TBindAnswer& bound) { s.BindAccountCallBack(bound.account, bound.password); }};
    ReplyFollow<UI_Binding, TBindSignedOut> mSignedOutFollow{this, &UI_Binding::SignOutOfBinding};
};
