/*
 * Takes the player from the title through the choice of an account to a logged-in game. A tap on
 * the title leads to showAccount, which connects at once with a saved account or shows the user
 * rules and login buttons. Each way of signing in sets mLoginMode and then calls startConnect,
 * which only opens the connection. ConnectComplete later reads the mode to settle the account
 * name, and LoginServer builds and sends the login packet. mIsClick locks the buttons during an
 * attempt, so a path that ends without a login has to release it.
 */
#include "ui/system/UI_Login.h"

#include "app/GConst.h"
#include "app/GDefine.h"
#include "app/PlatformCalls.h"
#include "app/ScreenCalls.h"
#include "app/Secrets.h"
#include "app/StageCalls.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/codec/Hash.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TweenComponents.h"
#include "engine/widgets/Widget.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/system/UI_CharacterCreate.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <fmt/format.h>

#include <utility>

namespace UI_Login_cpp {

// Main and sub numbers of the packets: 1/1 sends the login and 1/0 is the result waited for, while
// 1/5 and 1/20 ask about an account name.
constexpr std::uint8_t kMain = 1;
constexpr std::uint8_t kSub = 1;
constexpr std::uint8_t kResultSub = 0;
constexpr std::uint8_t kAccountFreeSub = 5;
constexpr std::uint8_t kAccountUseSub = 20;
constexpr float kWhiteFadeSecs = 1.0f;

// Names are lower-cased before they are sent, hashed or used to derive a password, so "Abc12" and
// "abc12" lead to the same account.
std::u16string LowerAccount(std::u16string_view text) { return engine::text::toLowerRoot(text); }

// A free function, so that a message box can hold it as its callback. The player may answer the
// box after the screen is gone, hence the check.
void ResetLoginClick(const std::vector<std::int32_t>& unUse) {
    if (UI_Login::IsExist()) UI_Login::Inst()->ResetClick(unUse);
}

// The automatic login waits while this screen is up: the player is signing in by hand.
[[maybe_unused]] const bool kLoginShownHooked = (
    ScreenCalls::sLoginShown = [] { return UI_Login::ExistAndVisible(); }, true);

}  // namespace UI_Login_cpp

// Upper-case hex of the first three bytes of HMAC-SHA1 over the account name's UTF-8 bytes, keyed with the
// setting the game server shares; so the text is not guessable from the name alone.
std::u16string UI_Login::GetAccountPassword(std::u16string_view lowerAccountName) {
    const std::string key = engine::text::toUtf8(Secrets::Get().ACCOUNT_PASSWORD_KEY);
    const engine::codec::Sha1Digest digest = engine::codec::hmacSha1(key, engine::text::toUtf8(lowerAccountName));
    // Each byte is padded to two digits, so the result is six characters long: the bytes 0A, FF
    // and 03 give "0AFF03".
    return engine::text::toUtf16(fmt::format("{:02X}{:02X}{:02X}", digest[0], digest[1], digest[2]));
}

void UI_Login::Init() {
    UISingleton::Init();
    // Auto is the resting mode, to which a cancelled or failed platform sign-in also returns.
    mLoginMode = ELoginMode::Auto;
    mIsClick = false;
    mIsClickLogo = false;
}

void UI_Login::onDestroy() { UISingleton<UI_Login>::onDestroy(); }

void UI_Login::OnLoadComplete() {
    if (engine::SceneObject* white = FindInLayout("WhiteScreen")) {
        mWhiteScreenWidget = white->getComponent<engine::Widget>();
        if (engine::Widget* w = mWhiteScreenWidget.get()) w->setAlpha(0.0f);
        // The white cover stays inactive except during the change from title to account page, so
        // that it does not lie over the buttons.
        white->setActive(false);
    }
    mObj_Title = FindInLayout("Title");
    if (engine::SceneObject* title = mObj_Title.get()) {
        mAnimator_Title = title->getComponent<engine::TweenAlpha>();
        // Hidden until showGameLogo, which first waits for the quick loading indicator to end.
        title->setActive(false);
    }
    mLblVer = FindInLayout<engine::Label>("Title/LblVer");
    if (engine::Label* l = mLblVer.get()) l->setText(u"V " + engine::text::toUtf16(GConst::BUNDLE_VERSION));
    mAccountObj = FindInLayout("AccountPage");
    mMenuObj = FindInLayout("AccountPage/Grp_1");
    mOldLoginObj = FindInLayout("AccountPage/Grp_2");
    mNewLoginObj = FindInLayout("AccountPage/Grp_3");
    mOldUserName = FindInLayout<engine::InputField>("AccountPage/Grp_2/InputLabel/InputUserName");
    mOldPassWord = FindInLayout<engine::InputField>("AccountPage/Grp_2/InputLabel/InputPassWord");
    mNewUserName = FindInLayout<engine::InputField>("AccountPage/Grp_3/InputLabel/InputUserName");
    mNewPassWord = FindInLayout<engine::InputField>("AccountPage/Grp_3/InputLabel/InputPassWord");
    mNewPassWordCheck = FindInLayout<engine::InputField>("AccountPage/Grp_3/InputLabel/InputPassWordCheck");
    if (engine::SceneObject* ip = FindInLayout("AccountPage/InputIP")) {
        // The server address can only be edited in a debug build. startConnect checks the same
        // flag before it uses the field.
        ip->setActive(GDefine::_Debug);
        mEdtIp = ip->getComponent<engine::InputField>();
    }
    if (engine::InputField* ip = mEdtIp.get()) ip->setValue(engine::text::toUtf16(GDefine::GAME_SERVER_IP));
    SetActive(mAccountObj, false);
    mOfficialLoginPageObj = FindInLayout("LoginPage");
    mUserRuleObj = FindInLayout("LoginPage/Grp_1");
    mOfficialLoginObj = FindInLayout("LoginPage/Grp_2");
    mLbl_UserRuleText = FindInLayout<engine::Label>("LoginPage/Grp_1/L_Text");
    mBtn_AgreeForUserRule = FindInLayout("LoginPage/Grp_1/B1");
    mSBar_UserRuleText = FindInLayout<engine::ScrollBar>("LoginPage/Grp_1/SlideBar");
    if (engine::ScrollBar* s = mSBar_UserRuleText.get()) {
        const engine::Ref<UI_Login> self(this);
        // This handler is what brings up the agree button, both when the player scrolls and when
        // showUserRuleFromTop moves the bar itself.
        s->onChange.add([self] {
            if (UI_Login* login = self.get()) login->ScrollBarOnChange();
        });
    }
    SetActive(mOfficialLoginPageObj, false);
    mEffectObj = FindInLayout("Effect");
    SetActive(mEffectObj, false);

    AddBtnEvent(mObj_Title.get(), "ClickedGameLogo", 0);
    AddBtnEvent(mBtn_AgreeForUserRule.get(), "clickUserRuleOk", 0);
    // Handlers are named by string and have to match the names in ENGINE_METHODS at the end of the
    // file. The fast, FB and Google logins have a button on each of the two pages.
    static constexpr std::pair<std::string_view, std::string_view> kButtons[] = {
        {"LoginPage/Grp_2/B1", "clickedFastLogin"},
        {"LoginPage/Grp_2/B2", "clickFB"},
        {"LoginPage/Grp_2/B3", "clickGoogle"},
        {"LoginPage/Grp_1/B2", "clickUserRuleNotOk"},
        {"AccountPage/Grp_1/B1", "clickedFastLogin"},
        {"AccountPage/Grp_1/B2", "clickedOldLogin"},
        {"AccountPage/Grp_1/B3", "clickedNewLogin"},
        {"AccountPage/Grp_1/B4", "clickFB"},
        {"AccountPage/Grp_1/B5", "clickGoogle"},
        {"AccountPage/Grp_2/LoginButton", "clickedOldLoginOkBtn"},
        {"AccountPage/Grp_2/CancelButton", "clickedBack"},
        {"AccountPage/Grp_3/B_Return", "clickedBack"},
        {"AccountPage/Grp_3/B_Register", "clickedNewLoginOkBtn"},
    };
    for (const auto& [path, handler] : kButtons) AddBtnEvent(FindInLayout(path), handler, 0);
}

void UI_Login::OnShow(bool isShow) {
    if (isShow) showLogin();
}

void UI_Login::SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) const {
    if (engine::SceneObject* o = obj.get()) o->setActive(on);
}

std::u16string UI_Login::InputText(const engine::Ref<engine::InputField>& input) const {
    const engine::InputField* field = input.get();
    return field ? field->value() : std::u16string();
}

// ---- title and account choice ----

void UI_Login::showLogin() { FrameTaskManager::StartFrameTaskEx(waitLoading(engine::Ref<UI_Login>(this))); }

// Checks once a frame until the quick loading indicator is gone. The screen may be destroyed in
// the meantime, so the Ref is looked up again before the title is shown.
FrameTask UI_Login::waitLoading(engine::Ref<UI_Login> self) {
    while (QuickLoadingEff::NowIsLoading()) co_yield nullptr;
    if (UI_Login* login = self.get()) login->showGameLogo();
}

void UI_Login::showGameLogo() {
    // Both flags are cleared because the title can come back after the rules are refused, and it
    // must then fade in and accept one tap again.
    mIsClickLogo = false;
    IsShowLogoOK = false;
    SetActive(mObj_Title, true);
    if (engine::TweenAlpha* title = mAnimator_Title.get()) {
        const engine::Ref<UI_Login> self(this);
        // The tween may stand at its end from an earlier showing, and without the rewind the title
        // would not fade in again.
        title->resetToBeginning();
        title->setOnFinished([self] {
            if (UI_Login* login = self.get()) login->TitleIn();
        });
        title->playForward();
    } else {
        // Without a tween no fade would ever report its end, and taps on the title would stay
        // ignored.
        TitleIn();
    }
    SetActive(mEffectObj, true);
}

void UI_Login::TitleIn() {
    IsShowLogoOK = true;
    engine::log(engine::LogLevel::Info, "UI_Login", "title in: waiting for a tap");
}

void UI_Login::ClickedGameLogo() {
    // A tap counts only after the title has faded in, and only once. A second tap would start
    // another fade and call showAccount twice.
    if (!IsShowLogoOK || mIsClickLogo) return;
    mIsClickLogo = true;
    engine::Widget* white = mWhiteScreenWidget.get();
    if (!white) {
        showAccount();
        return;
    }
    white->object().setActive(true);
    const engine::Ref<UI_Login> self(this);
    // The cover fades to full white in one second, and showAccount then swaps the pages behind it
    // and fades it out again.
    TweenUtil::FadeAlpha(*white, 0.0f, 1.0f, UI_Login_cpp::kWhiteFadeSecs, 0.0f, TweenUtil::Ease::Linear, [self] {
        if (UI_Login* login = self.get()) login->showAccount();
    });
}

void UI_Login::closeWhiteScreen() {
    if (engine::Widget* white = mWhiteScreenWidget.get()) white->object().setActive(false);
}

void UI_Login::showAccount() {
    SetActive(mObj_Title, false);
    if (engine::SceneObject* effect = mEffectObj.get()) {
        for (const char* child : {"Fan", "2"})
            if (engine::Transform* t = effect->transform().find(child)) t->object().setActive(false);
    }
    if (engine::Widget* white = mWhiteScreenWidget.get()) {
        const engine::Ref<UI_Login> self(this);
        TweenUtil::FadeAlpha(*white, 1.0f, 0.0f, UI_Login_cpp::kWhiteFadeSecs, 0.0f, TweenUtil::Ease::Linear, [self] {
            // Made inactive only after the fade-out, since an invisible but active cover would
            // still be in the layout above the page.
            if (UI_Login* login = self.get()) login->closeWhiteScreen();
        });
    }
    if constexpr (GDefine::_Debug) {
        SetActive(mAccountObj, true);
        SetActive(mMenuObj, false);
        SetActive(mNewLoginObj, true);
        SetActive(mOfficialLoginPageObj, false);
        // clickedOldLogin runs last and decides which group shows: it turns the new-account group
        // off again and the old-account group on.
        clickedOldLogin();
        if (engine::SceneObject* ip = FindInLayout("AccountPage/InputIP")) ip->setActive(true);
        return;
    }
    // Both name and password must be saved for the automatic login. With either one missing the
    // player gets the login page.
    if (!GPlayerPrefs::AccountName().empty() && !GPlayerPrefs::Password().empty()) {
        mLoginMode = ELoginMode::Auto;
        SetActive(mObj_Title, false);
        SetActive(mEffectObj, false);
        startConnect();
        return;
    }
    SetActive(mOfficialLoginPageObj, true);
    // After an account reset the rules are skipped and the login buttons show directly.
    if (GData::mIsResetAccount) {
        SetActive(mOfficialLoginObj, true);
        SetActive(mUserRuleObj, false);
        return;
    }
    SetActive(mOfficialLoginObj, false);
    SetActive(mUserRuleObj, true);
    engine::log(engine::LogLevel::Info, "UI_Login", "user rules shown");
    if (engine::Label* text = mLbl_UserRuleText.get()) text->setText(GData::mUserRuleText);
    // The agree button is hidden and the bar set back to 0 at each showing, so rules refused
    // earlier have to be read to the end again.
    SetActive(mBtn_AgreeForUserRule, false);
    if (engine::ScrollBar* bar = mSBar_UserRuleText.get()) bar->setValue(0.0f);
    showUserRuleFromTop();
}

// The text is read from its top. A text that fits its view is read to its end as soon as it shows: its bar is
// then at the end, which lets the player agree.
void UI_Login::showUserRuleFromTop() {
    engine::Label* text = mLbl_UserRuleText.get();
    engine::ScrollView* view = text ? text->object().getComponent<engine::ScrollView>() : nullptr;
    engine::ScrollBar* bar = mSBar_UserRuleText.get();
    if (!view || !bar) return;
    view->resetPosition();
    // The bar's size is read below, so it has to be brought up to date with the new text first.
    view->updateScrollbars(true);
    if (bar->barSize() >= 1.0f) bar->setValue(1.0f);
}

bool UI_Login::IsChoosingAccount() const {
    const auto shown = [](const engine::Ref<engine::SceneObject>& obj) {
        const engine::SceneObject* o = obj.get();
        // Looks at the whole hierarchy, so a page that is active itself but lies under an inactive
        // parent does not count as shown.
        return o && o->activeInHierarchy();
    };
    return shown(mOfficialLoginPageObj) || shown(mAccountObj);
}

void UI_Login::ScrollBarOnChange() {
    const engine::ScrollBar* bar = mSBar_UserRuleText.get();
    // Only the exact end value counts; at 0.99 the button stays hidden. Once shown, it stays when
    // the player scrolls back up.
    if (!bar || bar->value() != 1.0f) return;
    const engine::SceneObject* agree = mBtn_AgreeForUserRule.get();
    if (agree && !agree->activeSelf()) engine::log(engine::LogLevel::Info, "UI_Login", "user rules read to the end");
    SetActive(mBtn_AgreeForUserRule, true);
}

void UI_Login::clickUserRuleOk() {
    SetActive(mOfficialLoginObj, true);
    SetActive(mUserRuleObj, false);
    engine::log(engine::LogLevel::Info, "UI_Login", "user rules agreed: login buttons shown");
}

void UI_Login::clickUserRuleNotOk() {
    SetActive(mOfficialLoginPageObj, false);
    // Refusing the rules leads back to the title, from where a tap opens them again.
    showGameLogo();
}

void UI_Login::clickedFastLogin() {
    if (mIsClick) return;
    const engine::Ref<UI_Login> self(this);
    // The lock is not taken until the player confirms in DoFastLogin, so declining leaves the
    // buttons usable.
    UI_MsgBox::Inst()->ShowTwoBtnMsg(SystemTexts::GuestLoginAsk,
                                     [self](const std::vector<std::int32_t>&) {
                                         if (UI_Login* login = self.get()) login->DoFastLogin();
                                     },
                                     nullptr, true, {});
}

void UI_Login::DoFastLogin() {
    mLoginMode = ELoginMode::Fast;
    mIsClick = true;
    startConnect();
}

void UI_Login::clickFB() {
    if (mIsClick) return;
    // The mode is set before the platform is called, because LoginWithFB does not set it and
    // ConnectComplete depends on it.
    mLoginMode = ELoginMode::Fackbook;
    mIsClick = true;
    PlatformCalls::FBLoginByUI_Login();
}

void UI_Login::LoginWithFB(const std::u16string& userId) {
    mAccountName = UI_Login_cpp::LowerAccount(userId);
    startConnect();
}

void UI_Login::CancelLogin() {
    mLoginMode = ELoginMode::Auto;
    mIsClick = false;
}

void UI_Login::clickGoogle() {
    if (mIsClick) return;
    mLoginMode = ELoginMode::Google;
    mIsClick = true;
    PlatformCalls::GoogleSignIn(
        [](const std::string& id) {
            // The answer can come after the screen has been destroyed, and it is then dropped.
            if (UI_Login::IsExist()) UI_Login::Inst()->GoogleSignInSuccessCallback(engine::text::toUtf16(id));
        },
        [](const std::string& reason) {
            if (UI_Login::IsExist()) UI_Login::Inst()->GoogleSignInFailCallback(engine::text::toUtf16(reason));
        });
}

void UI_Login::GoogleSignInSuccessCallback(const std::u16string& id) {
    // The suffix is part of the account name and is lower-cased with it, so the derived password
    // and the hash depend on it too.
    mAccountName = UI_Login_cpp::LowerAccount(id + engine::text::toUtf16(GConst::GOOGLE_ACCOUNT_STR));
    startConnect();
}

void UI_Login::GoogleSignInFailCallback(const std::u16string&) {
    mLoginMode = ELoginMode::Auto;
    mIsClick = false;
}

// The saved password is never put into a field: the old-account page starts with an empty, masked password, and
// LoginServer falls back on the saved one when the field is left empty for the saved account.
void UI_Login::clickedOldLogin() {
    if (engine::InputField* name = mOldUserName.get())
        name->setValue(GDefine::_Debug ? GPlayerPrefs::AccountName() : std::u16string());
    if (engine::InputField* pw = mOldPassWord.get()) {
        pw->inputType = engine::InputType::Password;
        pw->setValue(u"");
    }
    SetActive(mMenuObj, false);
    SetActive(mOldLoginObj, true);
    SetActive(mNewLoginObj, false);
}

void UI_Login::clickedNewLogin() {
    for (const auto* input : {&mNewUserName, &mNewPassWord, &mNewPassWordCheck})
        if (engine::InputField* field = input->get()) field->setValue(u"");
    SetActive(mMenuObj, false);
    SetActive(mOldLoginObj, false);
    SetActive(mNewLoginObj, true);
}

void UI_Login::clickedBack() {
    if (mIsClick) return;
    SetActive(mMenuObj, true);
    SetActive(mOldLoginObj, false);
    SetActive(mNewLoginObj, false);
}

void UI_Login::clickedOldLoginOkBtn() {
    if (mIsClick) return;
    std::u16string password = InputText(mOldPassWord);
    // The typed name is compared in lower case, so "Player1" matches a saved "player1". For
    // another name the password stays empty and goes to the form check as it is.
    if (password.empty() && UI_Login_cpp::LowerAccount(InputText(mOldUserName)) == GPlayerPrefs::AccountName())
        password = GPlayerPrefs::Password();
    if (!ChkCanLogin(InputText(mOldUserName), password)) return;
    mLoginMode = ELoginMode::OldAccount;
    mIsClick = true;
    startConnect();
}

void UI_Login::clickedNewLoginOkBtn() {
    if (mIsClick) return;
    // The form is checked before the two passwords are compared, so a malformed entry gets that
    // message first. The lock is not taken yet, so neither message has to release it.
    if (!ChkCanLogin(InputText(mNewUserName), InputText(mNewPassWord))) return;
    if (InputText(mNewPassWord) != InputText(mNewPassWordCheck)) {
        UI_MsgBox::ShowOk(SystemTexts::PasswordMismatch);
        return;
    }
    mLoginMode = ELoginMode::NewAccount;
    mIsClick = true;
    startConnect();
}

bool UI_Login::ChkCanLogin(std::u16string_view userName, std::u16string_view passWord) {
    // Name and password have to meet the same limits, letters and digits from kAccountMin to
    // kAccountMax characters.
    if (GFunction::ChkAlphaNumeric(userName, kAccountMin, kAccountMax) &&
        GFunction::ChkAlphaNumeric(passWord, kAccountMin, kAccountMax))
        return true;
    // LoginServer also calls this with the lock already taken, so the button of the message
    // releases it.
    UI_MsgBox::Inst()->ShowOneBtnMsg(SystemTexts::AccountForm, &UI_Login_cpp::ResetLoginClick, {});
    return false;
}

// ---- connecting ----

void UI_Login::startConnect() {
    QEVSocket* game = GData::mQEVSocket.get();
    const std::u16string typed = InputText(mEdtIp);
    // A typed address replaces the configured one only in a debug build, and only if it is not
    // empty and differs. The second server then moves to the same address.
    if (GDefine::_Debug && !typed.empty() && engine::text::toUtf8(typed) != GDefine::GAME_SERVER_IP) {
        GDefine::GAME_SERVER_IP = engine::text::toUtf8(typed);
        GDefine::LUR_SERVER_IP = GDefine::GAME_SERVER_IP;
    }
    if (game) game->SocketConnect(GDefine::GAME_SERVER_IP, GDefine::GAME_SERVER_PORT);
    ++sLobbyTasks;
    // The second connection depends on the login, so it is left to a task that outlasts this call.
    FrameTaskManager::StartFrameTaskEx(WaitForGSConnectedAndConnectLobby());
}

// Runs on the game clock (engine time), like every wait of the screens, also after the screen is gone.
FrameTask UI_Login::WaitForGSConnectedAndConnectLobby() {
    while (true) {
        // The socket is fetched anew each frame, since it may be missing or replaced while the
        // task waits.
        const QEVSocket* game = GData::mQEVSocket.get();
        if (game && game->NowIsLogin()) break;
        co_yield nullptr;
    }
    co_yield engine::seconds(kLobbyDelaySecs);
    if (QEVSocket* lobby = GData::mLURSocket.get())
        lobby->SocketConnect(GDefine::LUR_SERVER_IP, GDefine::LUR_SERVER_PORT);
}

void UI_Login::ConnectComplete() {
    switch (mLoginMode) {
        case ELoginMode::Fast:
            // A guest has no name yet: one is drawn and the server asked about it, and LoginServer
            // follows from CreateAccountAfterCheck.
            RandomAccount();
            AskServerToCheckRandomAccount();
            break;
        case ELoginMode::OldAccount:
        case ELoginMode::Auto:
            // In a debug build LoginServer replaces this name with the typed one for OldAccount.
            mAccountName = GPlayerPrefs::AccountName();
            LoginServer();
            break;
        case ELoginMode::NewAccount:
        case ELoginMode::Fackbook:
        // The FB and Google names were set by their sign-in callbacks before the connection was
        // started.
        case ELoginMode::Google: LoginServer(); break;
    }
}

void UI_Login::RandomAccount() {
    mAccountName = UI_Login_cpp::LowerAccount(GFunction::GetRandomAlphaNumericStr(kGuestNameLength));
}

void UI_Login::AskServerToCheckRandomAccount() {
    auto request = std::make_shared<PacketData>();
    request->Push(mAccountName);
    GFunction::SendAndWait(request, UI_Login_cpp::kMain, UI_Login_cpp::kAccountFreeSub, true);
}

void UI_Login::CreateAccountAfterCheck(std::uint8_t checkres) {
    // A result of 1 draws another name and asks again, which repeats until the server answers 0.
    // Other values are ignored.
    if (checkres == 1) {
        RandomAccount();
        AskServerToCheckRandomAccount();
    } else if (checkres == 0) {
        LoginServer();
    }
}

void UI_Login::LoginServer() {
    mAccountName = UI_Login_cpp::LowerAccount(mAccountName);
    std::u16string account;
    std::u16string password;
    std::uint8_t kind = 0;
    // Sets the name and the password computed from it, so such an account needs no password typed
    // or saved.
    auto derived = [&] {
        account = mAccountName;
        password = GetAccountPassword(account);
    };
    switch (mLoginMode) {
        case ELoginMode::Fast: derived(); break;
        case ELoginMode::OldAccount:
            if constexpr (GDefine::_Debug) {
                account = UI_Login_cpp::LowerAccount(InputText(mOldUserName));
                password = InputText(mOldPassWord);
                // Same fallback as in clickedOldLoginOkBtn, needed again because the fields are
                // read afresh here and the password found there was not kept.
                if (password.empty() && account == GPlayerPrefs::AccountName()) password = GPlayerPrefs::Password();
            } else {
                derived();
            }
            break;
        case ELoginMode::NewAccount:
            if constexpr (GDefine::_Debug) {
                account = UI_Login_cpp::LowerAccount(InputText(mNewUserName));
                password = InputText(mNewPassWord);
            } else {
                derived();
            }
            break;
        case ELoginMode::Auto:
            account = mAccountName;
            password = GPlayerPrefs::Password();
            // With a name but no saved password, the login uses the derived one.
            if (password.empty()) password = GetAccountPassword(account);
            break;
        case ELoginMode::Fackbook:
            derived();
            // The kind tells the server where the account comes from: 1 for FB, 2 for Google and 0
            // for the other modes.
            kind = 1;
            break;
        case ELoginMode::Google:
            derived();
            kind = 2;
            break;
    }
    if (account.empty()) {
        // No message is shown here, so no callback would release the lock and it has to be done
        // directly.
        mIsClick = false;
        return;
    }
    if (!ChkCanLogin(account, password)) return;
    // Cleared before sending, so that the flag of an earlier login does not stand for this one.
    GData::mIsLoginServer = false;
    PacketData login;
    // The order and types of these values form the packet: version as a 32-bit integer, account,
    // password, hash of the account, and the kind as one byte. A change has to be matched by the
    // server.
    login.Push(std::int32_t{GDefine::VERSION});
    login.Push(account);
    login.Push(password);
    login.Push(GFunction::GetHash(account));
    login.Push(kind);
    login.SendMsg(UI_Login_cpp::kMain, UI_Login_cpp::kSub, false);
    if (QEVSocket* game = GData::mQEVSocket.get())
        game->StartWaitServer(UI_Login_cpp::kMain, UI_Login_cpp::kResultSub, [] {
            // Releases the lock for another attempt. The screen may be gone by then, so it is
            // looked up again.
            if (UI_Login::IsExist()) UI_Login::Inst()->mIsClick = false;
        });
}

void UI_Login::wrongPassword() {
    // Only the two modes in which the player enters an account get this message, and its button
    // releases the lock.
    if (mLoginMode == ELoginMode::NewAccount || mLoginMode == ELoginMode::OldAccount)
        UI_MsgBox::Inst()->ShowOneBtnMsg(SystemTexts::WrongPassword, &UI_Login_cpp::ResetLoginClick, {});
}

void UI_Login::checkAccountUse(const std::u16string& userName) {
    PacketData ask;
    // Lower-cased like the name in the login packet, so the question is about the account that
    // will be used.
    ask.Push(UI_Login_cpp::LowerAccount(userName));
    GFunction::SendAndWait(ask, UI_Login_cpp::kMain, UI_Login_cpp::kAccountUseSub);
}

void UI_Login::checkAccountUseReturn(bool isUse) {
    if (mLoginMode == ELoginMode::OldAccount) {
        // For an old account the name has to be in use already; if not, the message's button
        // releases the lock for another try.
        if (isUse)
            LoginServer();
        else
            UI_MsgBox::Inst()->ShowOneBtnMsg(SystemTexts::NoSuchAccount, &UI_Login_cpp::ResetLoginClick, {});
    } else if (mLoginMode == ELoginMode::NewAccount) {
        if (isUse)
            RandomAccount();
        else
            LoginServer();
    }
}

// The list is not used; it is there because the message box callbacks pass one.
void UI_Login::ResetClick(const std::vector<std::int32_t>&) { mIsClick = false; }

// ---- after login ----

void UI_Login::openHome() {
    engine::log(engine::LogLevel::Info, "UI_Login", "openHome");
    UI_CharacterCreate::CloseAndDestroy();
    // The novice check comes first, and if it returns false neither the saved stage nor the home
    // page is opened here.
    if (!UI_NoviceTeaching::CheckNoviceCompletion(true)) return;
    // An unfinished stage goes before the home page: an id other than 0 asks for that stage to be
    // loaded and ends here.
    if (GPlayerPrefs::UnFinishStageID() != 0) {
        StageCalls::AskLoadSavedStage();
        return;
    }
    // The page is given one function that shows the home screen and one that destroys it, so
    // neither runs directly from here.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
        GFunction::GetHometownNameByStageClear(), true, 1, true, true);
}

ENGINE_METHODS(UI_Login, ClickedGameLogo, clickUserRuleOk, clickUserRuleNotOk, clickedFastLogin, clickFB, clickGoogle,
               clickedOldLogin, clickedNewLogin, clickedBack, clickedOldLoginOkBtn, clickedNewLoginOkBtn)
