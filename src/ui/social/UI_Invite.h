#pragma once

#include "data/TAccountReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <string_view>

// The invitation page: the player's own code with how many entered it and how many of those reached level 20, the
// code copied or shared through LINE or Facebook, somebody else's code entered once, and an information page in a
// web view over the screen. The server opens it with its (2,6) answer; it is destroyed whenever it closes.
class UI_Invite : public UISingleton<UI_Invite> {
    ENGINE_COMPONENT(UI_Invite, engine::Component)

public:
    static constexpr std::u16string_view INVITE_COUNT_STR = u"/20";
    static constexpr std::string_view INVITE_PIC_STR = "BANNER000";
    // Margins declared for the web view; the frame comes from the "WebSize" area alone.
    static constexpr int WEBVIEW_TOP_ERROR_VALUE = 95;
    static constexpr int WEBVIEW_BOTTOM_ERROR_VALUE = 3;
    static constexpr int WEBVIEW_LEFT_ERROR_VALUE = 3;
    static constexpr int WEBVIEW_RIGHT_ERROR_VALUE = 3;

    static void OpenInvite() { Inst()->Show(true); }
    // Takes the web view down, then closes and destroys the screen.
    static void CloseInvite();
    void UpdateInviteUI() {
        LogAction("UpdateInviteUI");
        SetUI();
    }
    // The app's pause and resume.
    void PauseWebView(bool isPause);
    void PauseUniWeb(bool isPause) {
        LogAction(isPause ? "PauseUniWeb true" : "PauseUniWeb false");
        PauseWebView(isPause);
    }

    void B_Copy(engine::SceneObject*);
    void B_Line(engine::SceneObject*);
    void B_Facebook(engine::SceneObject*);
    void B_Send(engine::SceneObject*);
    void B_Close(engine::SceneObject*);
    void B_OpenInfo(engine::SceneObject*);

    // The distances in screen pixels from the screen's edges to the edges of an area of the UI (its centre's local
    // y, its width and height in UI units) under a root showing activeHeight units from bottom to top.
    struct TInsets {
        int top = 0, left = 0, bottom = 0, right = 0;
        friend bool operator==(const TInsets&, const TInsets&) = default;
    };
    static TInsets Insets(int activeHeight, int screenWidth, int screenHeight, float y, int width, int height);
    // The web view's frame over those margins: x and y the left and top margins, the size what they leave.
    static engine::Rect FrameOf(const TInsets& insets, int screenWidth, int screenHeight);
    // The web view's orientation-change notice: the frame set over the "WebSize" area.
    void InsetsForScreenOreitation();

    bool HasWebView() const { return mWebView; }
    bool InfoShown() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void SetUI();
    void InitWebView();
    void LoadWeb();
    void OpenOrHideWebView(bool isShow);
    // Hidden, stopped and forgotten, its object destroyed.
    void TakeWebViewDown();

    engine::Ref<engine::SceneObject> mCopyBtn, mLineBtn, mFacebookBtn, mSendBtn, mCloseBtn, mOpenInfoBtn, mInfoFrame,
        mWebViewObj;
    engine::Ref<engine::TextureWidget> mInvitePic;
    engine::Ref<engine::InputField> mInputCode;
    engine::Ref<engine::Label> mCopyInviteCodeL, mInviteCountL, mInviteLv20CountL, mInviteStateL;
    engine::Ref<engine::UIRoot> mUIRoot;
    engine::Ref<engine::Sprite> mWebSprite;
    // The device's web view is made and its orientation notices come here.
    bool mWebView = false;
    ReplyFollow<UI_Invite, TInviteStored> mInviteFollow{
        this, [](UI_Invite& s, const TInviteStored&) { s.UpdateInviteUI(); }, EFollowWhen::Shown};
};
