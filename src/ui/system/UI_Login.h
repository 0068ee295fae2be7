#pragma once

#include "data/TLoginReplies.h"
#include "engine/core/Ref.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/TweenComponents.h"
#include "engine/widgets/Widget.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The login kind under way.
enum class ELoginMode : std::int32_t {
    Fast = 0,        // guest, with a random account name made on the spot
    OldAccount = 1,  // typed existing account (debug builds)
    NewAccount = 2,  // typed new account (debug builds)
    Auto = 3,        // saved account name and password
    Fackbook = 4,
    Google = 5,
};

// The title and login screen: title animation, user rules, the choice of a guest, Facebook or Google account
// (typed accounts and a server address in debug builds), the game connection and, once logged in, the second
// connection, the login request and the server's account answers. openHome decides where a logged-in player
// resumes.
//
// Account names and passwords are secrets: no log line carries them, and a saved password never shows in a field.
class UI_Login : public UISingleton<UI_Login> {
    ENGINE_COMPONENT(UI_Login, engine::Component)

public:
    static constexpr std::int32_t kAccountMin = 4;
    static constexpr std::int32_t kAccountMax = 30;
    // The second connection opens this long (engine time) after the game connection has logged in.
    static constexpr float kLobbyDelaySecs = 1.0f;
    static constexpr std::int32_t kGuestNameLength = 8;

    // The title animation has played to its end (the back key then offers to quit).
    bool IsShowLogoOK = false;

    // The password of an account whose password the player never types: 6 upper-case hexadecimal characters made
    // from the lower-case account name, as the game server makes them. The only place that derives it.
    static std::u16string GetAccountPassword(std::u16string_view lowerAccountName);

    // Destroys the login screen if it exists; the argument is ignored (it serves as an end callback).
    static void CloseLogin(std::int32_t unUse) {
        (void)unUse;
        CloseAndDestroy();
    }
    // After login: the tutorial, an unfinished stage, or the home page with both bars.
    static void openHome();

    // ---- called by the handlers and the outside sign-in ----
    void ConnectComplete();
    void CreateAccountAfterCheck(std::uint8_t checkres);
    void LoginServer();
    void RandomAccount();
    static void AskServerToCheckRandomAccount();
    void wrongPassword();
    void checkAccountUse(const std::u16string& userName);
    void checkAccountUseReturn(bool isUse);
    void ResetClick(const std::vector<std::int32_t>& unUse);
    void LoginWithFB(const std::u16string& userId);
    void CancelLogin();
    void GoogleSignInSuccessCallback(const std::u16string& id);
    void GoogleSignInFailCallback(const std::u16string& reason);

    // ---- button handlers (bound by name) ----
    void ClickedGameLogo();
    void ScrollBarOnChange();
    void clickUserRuleOk();
    void clickUserRuleNotOk();
    void clickedFastLogin();
    void DoFastLogin();
    void clickFB();
    void clickGoogle();
    void clickedOldLogin();
    void clickedNewLogin();
    void clickedBack();
    void clickedOldLoginOkBtn();
    void clickedNewLoginOkBtn();

    // ---- state, for the start-up and for tests ----
    ELoginMode LoginMode() const { return mLoginMode; }
    bool IsClick() const { return mIsClick; }
    bool IsClickLogo() const { return mIsClickLogo; }
    static const std::u16string& AccountNameUnderWay() { return mAccountName; }
    // The account choice is up: the official login page (user rules or login buttons) or the debug account page.
    bool IsChoosingAccount() const;
    // How many second-connection tasks startConnect has started.
    static int LobbyTasksStarted() { return sLobbyTasks; }

    // Account rules: 4 to 30 characters of A-Z, a-z, 0-9, "@" and "+" for both; otherwise box 70003 (its button
    // clears the busy lock) and false.
    bool ChkCanLogin(std::u16string_view userName, std::u16string_view passWord);

protected:
    void Init() override;
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void showLogin();
    void showGameLogo();
    void TitleIn();
    void showAccount();
    void showUserRuleFromTop();
    void closeWhiteScreen();
    void startConnect();
    static FrameTask waitLoading(engine::Ref<UI_Login> self);
    static FrameTask WaitForGSConnectedAndConnectLobby();
    void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) const;
    std::u16string InputText(const engine::Ref<engine::InputField>& input) const;

    ELoginMode mLoginMode = ELoginMode::Auto;
    bool mIsClick = false;
    bool mIsClickLogo = false;
    inline static std::u16string mAccountName;
    inline static int sLobbyTasks = 0;

    engine::Ref<engine::Widget> mWhiteScreenWidget;
    engine::Ref<engine::SceneObject> mObj_Title;
    engine::Ref<engine::TweenAlpha> mAnimator_Title;
    engine::Ref<engine::Label> mLblVer;
    engine::Ref<engine::SceneObject> mAccountObj, mMenuObj, mOldLoginObj, mNewLoginObj;
    engine::Ref<engine::InputField> mOldUserName, mOldPassWord, mNewUserName, mNewPassWord, mNewPassWordCheck;
    engine::Ref<engine::InputField> mEdtIp;
    engine::Ref<engine::SceneObject> mOfficialLoginPageObj, mUserRuleObj, mOfficialLoginObj;
    engine::Ref<engine::Label> mLbl_UserRuleText;
    engine::Ref<engine::SceneObject> mBtn_AgreeForUserRule;
    engine::Ref<engine::ScrollBar> mSBar_UserRuleText;
    engine::Ref<engine::SceneObject> mEffectObj;

    // A wrong password and the greeting reach the page while it is shown; the guest-name answer whenever it exists.
    ReplyFollow<UI_Login, TLoginWrongPassword> mWrongPasswordFollow{
        this, [](UI_Login& s, const TLoginWrongPassword&) { s.wrongPassword(); }, EFollowWhen::Shown};
    ReplyFollow<UI_Login, TGameServerGreeted> mGreetedFollow{
        this, [](UI_Login& s, const TGameServerGreeted&) { s.ConnectComplete(); }, EFollowWhen::Shown};
    ReplyFollow<UI_Login, TGuestNameAnswer> mGuestNameFollow{
        this, [](UI_Login& s, const TGuestNameAnswer& answer) { s.CreateAccountAfterCheck(answer.result); }};
    ReplyFollow<UI_Login, TLoginRefusalRead> mRefusalFollow{
        this, [](UI_Login& s, const TLoginRefusalRead& read) { s.ResetClick(read.buttons); }, EFollowWhen::Shown};
    ReplyFollow<UI_Login, TAccountInUse> mAccountUseFollow{
        this, [](UI_Login& s, const TAccountInUse& answer) { s.checkAccountUseReturn(answer.inUse); }};
};
