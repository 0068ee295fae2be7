// The invitation page: its counts and state, the copy and the two shares, the code sent, and the information page's
// web view, which lives only while that page is up (or from the show on the phones) and goes down with a pause.

#include "ui/social/UI_Invite.h"

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/PlatformCalls.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UIRoot.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <cmath>
#include <memory>

namespace UI_Invite_cpp {

// This pair names the code message both when it is sent and when B_Send starts waiting for the
// answer, so both uses must change together.
constexpr std::uint8_t kAccountMain = 2;
constexpr std::uint8_t kSubEnterCode = 11;
// Duration handed to the web view for showing as well as for hiding.
constexpr float kWebViewSeconds = 0.4f;
// Shown for a share whose app is missing; not a text of the table.
constexpr std::u16string_view kNoApp = u"No App";

// Decides where the web view exists at all: on other platforms OnShow does not create it and
// B_OpenInfo does nothing.
bool OnPhone() {
    const engine::device::Platform p = engine::device::device().platform();
    return p == engine::device::Platform::Android || p == engine::device::Platform::IPhone;
}

std::u16string Count(std::uint8_t n) {
    return engine::text::format(u"{0}", n) + std::u16string(UI_Invite::INVITE_COUNT_STR);
}

}  // namespace UI_Invite_cpp

// OnLoadComplete binds the buttons by these names as strings, so a renamed handler has to be
// changed here and there.
ENGINE_METHODS(UI_Invite, B_Copy, B_Line, B_Facebook, B_Send, B_Close, B_OpenInfo)

void UI_Invite::OnLoadComplete() {
    // The root supplies the layout's active height for placing the web view; without it
    // InsetsForScreenOreitation falls back to the screen height.
    if (engine::SceneObject* root = engine::scene::find("UI Root (2D)")) mUIRoot = root->getComponent<engine::UIRoot>();
    const engine::SceneObject* layout = LayoutRoot();
    mCopyBtn = FindUnder(layout, "B_Copy");
    mLineBtn = FindUnder(layout, "B_Line");
    mFacebookBtn = FindUnder(layout, "B_Facebook");
    mSendBtn = FindUnder(layout, "B_Send");
    mCloseBtn = FindUnder(layout, "B_Close");
    mOpenInfoBtn = FindUnder(layout, "B_OpenInfo");
    mInfoFrame = FindUnder(layout, "InfoFlame");
    // The same object is both the button that opens the information page and the picture SetUI
    // fills, hence the second lookup by widget type.
    mInvitePic = FindUnder<engine::TextureWidget>(layout, "B_OpenInfo");
    mInputCode = FindUnder<engine::InputField>(layout, "I_InviteCode");
    mCopyInviteCodeL = FindUnder<engine::Label>(layout, "CopyInviteCode");
    mInviteCountL = FindUnder<engine::Label>(layout, "L_InviteCount");
    mInviteLv20CountL = FindUnder<engine::Label>(layout, "L_InviteLv20Count");
    mInviteStateL = FindUnder<engine::Label>(layout, "L_InviteState");
    // Searched below the information frame, so mInfoFrame has to be found first. Its size and
    // position define the area of the web view.
    mWebSprite = FindUnder<engine::Sprite>(mInfoFrame.get(), "WebSize");
    for (auto [obj, method] : {std::pair{mCopyBtn.get(), "B_Copy"},
                               {mLineBtn.get(), "B_Line"},
                               {mFacebookBtn.get(), "B_Facebook"},
                               {mSendBtn.get(), "B_Send"},
                               {mCloseBtn.get(), "B_Close"},
                               {mOpenInfoBtn.get(), "B_OpenInfo"}})
        if (obj) AddBtnEvent(obj, method, 0);
}

void UI_Invite::OnShow(bool isShow) {
    if (!isShow) return;
    // On phones the page starts loading as soon as the invitation page shows, before the player
    // opens the information frame.
    if (UI_Invite_cpp::OnPhone()) {
        InitWebView();
        LoadWeb();
    }
    SceneObjectUtil::SetGobjActive(mInfoFrame, false);
    SetUI();
}

void UI_Invite::SetUI() {
    kit::SetText(mCopyInviteCodeL, GData::mInviteCode);
    kit::SetText(mInviteCountL, UI_Invite_cpp::Count(GData::mInviteCount));
    kit::SetText(mInviteLv20CountL, UI_Invite_cpp::Count(GData::mInviteLv20Count));
    // The picture is set by a frame task, so the rest of the page is filled without waiting for
    // it.
    FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(mInvitePic.get(), std::string(INVITE_PIC_STR)));
    if (engine::InputField* input = mInputCode.get()) input->setValue(u"");
    kit::SetText(mInviteStateL,
                 GFunction::GetCommStr(GInviteState::InputedInviteCode() ? FriendTexts::InviteEntered
                                                                         : FriendTexts::InviteNotEntered));
    // Once a code has been entered, the input field and the send button are both hidden and only
    // the state text remains.
    if (engine::InputField* input = mInputCode.get())
        SceneObjectUtil::SetGobjActive(&input->object(), !GInviteState::InputedInviteCode());
    SceneObjectUtil::SetGobjActive(mSendBtn, !GInviteState::InputedInviteCode());
}

bool UI_Invite::InfoShown() const { return mInfoFrame && mInfoFrame->activeSelf(); }

// ---- the web view ----

void UI_Invite::InitWebView() {
    // Can be called repeatedly: the object and the view are tested separately, and whatever
    // already exists is kept. The object comes first because the view is created under its name.
    if (!mWebViewObj) {
        engine::SceneObject* obj = engine::scene::createObject("UniWebView", &object());
        obj->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        mWebViewObj = obj;
    }
    if (mWebView) return;
    engine::device::WebViewService& view = engine::device::device().webView();
    view.create(mWebViewObj->name());
    view.setFullScreen(true);
    view.setBackButtonEnabled(false);
    // Asks the view for its orientation notices; each sets the frame again (InsetsForScreenOreitation).
    view.onOrientationChanged();
    mWebView = true;
}

void UI_Invite::LoadWeb() {
    if (!mWebView) InitWebView();
    engine::device::device().webView().load(GFunction::GetWebUrl(GConst::WEB_INVITE));
}

void UI_Invite::OpenOrHideWebView(bool isShow) {
    engine::device::WebViewService& view = engine::device::device().webView();
    if (mWebView) {
        // Cache and cookies are cleared on showing and on hiding alike, so nothing of the visited
        // page is carried into the next showing.
        view.cleanCache();
        view.clearCookies();
    }
    if (isShow) {
        view.show(false, engine::device::WebViewEdge::None, UI_Invite_cpp::kWebViewSeconds);
        return;
    }
    // Hiding is a full teardown, not a pause of the view. Whoever shows it again must first call
    // InitWebView and LoadWeb, as B_OpenInfo does.
    TakeWebViewDown();
    SceneObjectUtil::SetGobjActive(mInfoFrame, false);
}

// May run twice: the flag guards the view and the cleared reference guards the object. The
// object's removal stands outside the first test, so it also goes when no view is up.
void UI_Invite::TakeWebViewDown() {
    if (mWebView) {
        engine::device::WebViewService& view = engine::device::device().webView();
        view.hide(false, engine::device::WebViewEdge::None, UI_Invite_cpp::kWebViewSeconds);
        view.stop();
        mWebView = false;
    }
    if (engine::SceneObject* obj = mWebViewObj.get()) engine::scene::destroy(obj);
    mWebViewObj = nullptr;
}

// Turns the area, given in layout units around the screen centre, into pixel margins. For
// activeHeight 1280, a 1440 by 2560 screen, y 40 and an area of 600 by 1000, H is 1280 and W 720.
// That gives top 200, bottom 360, and left and right 120.
UI_Invite::TInsets UI_Invite::Insets(int activeHeight, int screenWidth, int screenHeight, float y, int width,
                                     int height) {
    TInsets out;
    // Sizes of zero or less would end in a division by zero further down, so the margins are
    // returned as they start out.
    if (screenWidth <= 0 || screenHeight <= 0 || activeHeight <= 0) return out;
    const double s = static_cast<double>(activeHeight) / screenHeight;
    const double H = std::ceil(s * screenHeight);
    const double W = std::ceil(s * screenWidth);
    // Integer halves: an odd width or height loses half a unit on each side.
    const int h = height / 2;
    const int w = width / 2;
    // y grows upward, so raising the area shrinks the top margin and widens the bottom one by the
    // same amount.
    out.top = static_cast<int>(screenHeight * (H * 0.5 - (y + h)) / H);
    out.left = static_cast<int>(screenWidth * (W * 0.5 - w) / W);
    out.bottom = static_cast<int>(screenHeight * (H * 0.5 - (h - y)) / H);
    out.right = static_cast<int>(screenWidth * (W * 0.5 - w) / W);
    return out;
}

// With margins left 120, top 200, right 120 and bottom 360 on a 1440 by 2560 screen, the frame
// starts at 120, 200 and measures 1200 by 2000. Margins larger than the screen give a size of 0,
// not a negative one.
engine::Rect UI_Invite::FrameOf(const TInsets& insets, int screenWidth, int screenHeight) {
    // The margins are distances from the edges: the rectangle starts at the left and top ones and keeps what all
    // four leave of the screen.
    return {static_cast<float>(insets.left), static_cast<float>(insets.top),
            static_cast<float>(std::max(0, screenWidth - insets.left - insets.right)),
            static_cast<float>(std::max(0, screenHeight - insets.top - insets.bottom))};
}

void UI_Invite::InsetsForScreenOreitation() {
    const engine::Sprite* area = mWebSprite.get();
    // The frame can only be set while a view is up and the sprite that marks its area was found.
    if (!mWebView || !area) return;
    engine::device::Device& device = engine::device::device();
    const int activeHeight = mUIRoot ? mUIRoot->activeHeight() : device.height();
    const TInsets insets = Insets(activeHeight, device.width(), device.height(), area->transform().localPosition().y,
                                  area->width(), area->height());
    device.webView().setFrame(FrameOf(insets, device.width(), device.height()));
}

void UI_Invite::PauseWebView(bool isPause) {
    if (!InfoShown()) return;
    if (isPause) {
        // The view goes down before the page is closed. Should closing the page hide the view once
        // more, TakeWebViewDown finds nothing left to do.
        OpenOrHideWebView(false);
        B_Close(nullptr);
        return;
    }
    InitWebView();
    LoadWeb();
    OpenOrHideWebView(true);
}

void UI_Invite::CloseInvite() {
    // The view belongs to the device and not to the widget tree, so it is taken down before the
    // page is destroyed. The test keeps Inst from being used when there is no page.
    if (IsExist()) Inst()->TakeWebViewDown();
    CloseAndDestroy();
}

// ---- buttons ----

void UI_Invite::B_OpenInfo(engine::SceneObject*) {
    if (!UI_Invite_cpp::OnPhone()) return;
    // Both callbacks are kept by the page frame and may run after this page is destroyed, so they
    // hold a checked reference instead of a bare this.
    engine::Ref<UI_Invite> self(this);
    UI_MainBottom::Inst()->openLvBPage(
        EPage::INVITE,
        [self] {
            if (!self) return;
            // The view made in OnShow is gone after the information page was closed once, so it is
            // created again here if needed and the page loaded anew.
            self->InitWebView();
            SceneObjectUtil::SetGobjActive(self->mInfoFrame, true);
            self->LoadWeb();
            self->OpenOrHideWebView(true);
        },
        [self] {
            if (self) self->OpenOrHideWebView(false);
        },
        GFunction::getPageTitle(EPage::INVITE), true, true);
}

void UI_Invite::B_Close(engine::SceneObject*) { UI_MainBottom::Inst()->closeLvBPage(); }

void UI_Invite::B_Copy(engine::SceneObject*) {
    // Copies exactly the code on display and uses the stored one only if the label was not found.
    const std::u16string code = mCopyInviteCodeL ? mCopyInviteCodeL->text() : GData::mInviteCode;
    engine::device::device().setClipboard(code);
    UI_MsgBox::ShowOk(FriendTexts::InviteCopied);
}

void UI_Invite::B_Line(engine::SceneObject*) {
    // The missing app is reported on every platform, while the post itself goes out only on
    // phones.
    if (!PlatformCalls::IsLineInstalled()) {
        UI_MsgBox::ShowOk(std::u16string(UI_Invite_cpp::kNoApp));
        return;
    }
    if (UI_Invite_cpp::OnPhone())
        PlatformCalls::LinePostText(GFunction::GetFormatCommStr(FriendTexts::InviteLineText, GData::mInviteCode));
}

void UI_Invite::B_Facebook(engine::SceneObject*) {
    if (!PlatformCalls::IsFBInstalled()) {
        UI_MsgBox::ShowOk(std::u16string(UI_Invite_cpp::kNoApp));
        return;
    }
    if (engine::device::device().platform() == engine::device::Platform::IPhone)
        PlatformCalls::FBShare(GFunction::GetWebUrl(GConst::WEB_OFFICIAL),
                               GFunction::GetFormatCommStr(FriendTexts::InviteFbTitle, GData::mInviteCode), u"");
}

void UI_Invite::B_Send(engine::SceneObject*) {
    PacketData request;
    // The code is sent as typed, with no check here; a missing input field sends an empty text.
    request.Push(mInputCode ? mInputCode->value() : std::u16string());
    request.SendMsg(UI_Invite_cpp::kAccountMain, UI_Invite_cpp::kSubEnterCode, false);
    // Waiting starts after the message is sent and names the same message pair. Without a socket
    // the wait is skipped.
    if (QEVSocket* socket = GData::mQEVSocket.get())
        socket->StartWaitServer(UI_Invite_cpp::kAccountMain, UI_Invite_cpp::kSubEnterCode, {});
}
