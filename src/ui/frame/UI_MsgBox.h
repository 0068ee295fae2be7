#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenComponents.h"
#include "rules/texts/CommonTexts.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The message box: one modal box with a message and none to three buttons, each with its own callback. Every
// button's callback gets the one integer array given at opening. A press locks the buttons, plays the closing
// animation and then runs the callback, after the box has hidden (unless the box was told to stay open after a
// button), so the callback may open the next box at once.
//
// One box at a time. A newer box replaces the one shown and drops its callbacks; a box that carries a way on the
// player needs (retry, restart, reconnect, the store, quit; opened through WayOn()) is never replaced: a box asked
// for meanwhile waits and opens once that box has closed and its callback has run. The back key (EscBack) on a
// one-button box runs that button; on other boxes it closes the box without a callback, except that a box with a
// way on stays.
class UI_MsgBox : public UISingleton<UI_MsgBox> {
    ENGINE_COMPONENT(UI_MsgBox, engine::Component)

public:
    // True once this file has set its calls in app/ScreenCalls.h (the connections and the loaders show their boxes).
    static bool ScreenCallsSet();
    // A button's callback; it gets the array given when the box was opened (empty when none was given).
    using MsgBoxEvt = std::function<void(const std::vector<std::int32_t>&)>;

    // Common text ids of the default captions.
    static constexpr std::int32_t BTN_STR_YES = CommonTexts::Ok;
    static constexpr std::int32_t BTN_STR_OK = CommonTexts::Ok;
    static constexpr std::int32_t BTN_STR_NO = CommonTexts::Decline;

    // One button of the layout.
    struct TBtnItem {
        engine::Ref<engine::SceneObject> objBtn;
        engine::Ref<engine::BoxCollider> colliderBtn;
        engine::Ref<engine::Label> lblBtn;
        engine::Ref<engine::SceneObject> transBtn;  // its transform's object
    };

    // No button; the box stays until something closes it or replaces it.
    void ShowNoBtnMsg(std::int32_t strID);
    void ShowNoBtnMsg(std::u16string msgStr);
    // One button, the right one, with the default caption (or btnStr when isSetBtnStr).
    void ShowOneBtnMsg(std::int32_t strID, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy);
    void ShowOneBtnMsg(std::u16string msgStr, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy);
    void ShowOneBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnStr, MsgBoxEvt okEvt,
                       std::vector<std::int32_t> praAy);
    // The usual one-button box, on the box there is: the message by text id or as it stands, the default caption,
    // okEvt on the button (given an empty array).
    static void ShowOk(std::int32_t strID, MsgBoxEvt okEvt = {}) { Inst()->ShowOneBtnMsg(strID, std::move(okEvt), {}); }
    static void ShowOk(std::u16string msgStr, MsgBoxEvt okEvt = {}) {
        Inst()->ShowOneBtnMsg(std::move(msgStr), std::move(okEvt), {});
    }
    // Two buttons: right is yes, left is no. isClose false keeps the box up (shrunk) after a button whose callback
    // is set, so that the callback can show its next message in it.
    void ShowTwoBtnMsg(std::int32_t strID, MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose,
                       std::vector<std::int32_t> yesEvtPraAy);
    void ShowTwoBtnMsg(std::u16string msgStr, MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose,
                       std::vector<std::int32_t> yesEvtPraAy);
    void ShowTwoBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                       MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose, std::vector<std::int32_t> yesEvtPraAy);
    // Three buttons: the third on the left, the left one in the middle, the right one on the right.
    void ShowThreeBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                         std::u16string btnTStr, MsgBoxEvt rightEvt, MsgBoxEvt leftEvt, MsgBoxEvt thirdEvt,
                         bool isClose, std::vector<std::int32_t> evtPraAy);

    // The next opening carries a way on: it is never replaced, and the back key never leaves the player without
    // it. Chains: UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(...).
    UI_MsgBox& WayOn() {
        mNextWayOn = true;
        return *this;
    }

    // Changes the message on screen only.
    void UpdateMsg(std::u16string msgStr);
    // Closes the box without any callback.
    void CloseMsg();
    std::int32_t BtnNum() const { return mBtnNum; }

    // The back key while the box is up.
    void EscBack();

    // The button handlers the layout's buttons are bound to.
    void BtnLeftClick();
    void BtnRightClick();
    void BtnThirdClick();

    // ---- for drivers and tests ----

    enum class EButton { Ok, Left, Right, Third };

    // What the last opening asked for (captions are empty where the box uses its defaults).
    struct TShown {
        std::int32_t buttonCount = 0;
        std::u16string msgStr;
        // The common text id the box was opened with; 0 when opened with a text.
        std::int32_t strID = 0;
        bool isSetBtnStr = false;
        std::u16string btnLStr;
        std::u16string btnRStr;
        std::u16string btnTStr;
        bool isClose = true;
        bool wayOn = false;
    };
    const TShown& Shown() const { return mShown; }
    bool IsShow() const { return Visible(); }
    // The box shown carries a way on (it is held until its callback has run).
    bool HoldsWayOn() const { return mHoldsWayOn; }
    // Boxes waiting for a box with a way on to close.
    std::size_t WaitingCount() const { return mWaiting.size(); }
    // A player's press on that button (Ok: the one button of a one-button box) with the animations run to their
    // end at once: the box closes and the callback runs inside the call. False when the box is hidden, already
    // closing or shrunk after a button, or has no such button.
    bool PressButton(EButton button);
    // Hides the box at once without any callback, and forgets its way on and the boxes waiting behind it.
    void Close();

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    struct TRequest {
        std::u16string msgStr;
        std::int32_t strID = 0;
        std::int32_t btnNum = 2;
        bool isSetBtnLab = false;
        std::u16string btnLStr, btnRStr, btnTStr;
        MsgBoxEvt left, right, third;
        std::vector<std::int32_t> praAy;
        bool isClose = true;
        bool wayOn = false;
    };

    // The two- and three-button boxes: captions left, right, third; events right, left, third.
    void OpenButtons(int btnNum, std::u16string msgStr, bool isSetBtnStr, std::array<std::u16string, 3> captions,
                     std::array<MsgBoxEvt, 3> events, bool isClose, std::vector<std::int32_t> praAy);
    void Open(TRequest request);
    void Apply(TRequest request);
    void OpenNextWaiting();
    void Press(MsgBoxEvt callback);
    void PlayClose();
    // The scale tween one way, the buttons locked and the custom captions dropped meanwhile; ended runs when it has
    // ended, at once when there is nothing to play.
    void PlayTween(bool opening, void (*ended)(UI_MsgBox&));
    void OnCloseEnd();
    void SetButtonsLocked(bool locked);
    void PlaceButtons();
    TBtnItem FindButton(const std::string& name, const std::string& labelName) const;
    engine::TweenScale* Tween() const { return mTweenScale.get(); }

    std::array<engine::Ref<engine::SceneObject>, 3> cBtnPosAy;
    engine::Ref<engine::Label> mLblMsg;
    engine::Ref<engine::TweenScale> mTweenScale;
    TBtnItem mBtnLeft, mBtnRight, mBtnThird;
    std::u16string mBtnLStr, mBtnRStr, mBtnTStr;
    std::u16string mMsgStr;
    std::int32_t mBtnNum = 2;
    MsgBoxEvt mCallBackLeft, mCallBackRight, mCallBackThird;
    MsgBoxEvt mCallBack;
    std::vector<std::int32_t> mCallBackPraAy;
    bool mIsClose = true;
    bool mIsSetBtnLab = false;

    // Between a press and the end of the closing: the buttons are locked and the pressed callback is held.
    bool mIsClosing = false;
    bool mIsLocked = false;
    bool mNextWayOn = false;
    bool mHoldsWayOn = false;
    std::uint64_t mOpenSerial = 0;
    std::deque<TRequest> mWaiting;
    TShown mShown;
    // The panel's own depth and order, read from the layout: the box goes back to them once the tutorial is down.
    int mLayoutDepth = 0;
    int mLayoutOrder = 0;
};

// Whatever includes this screen links the file that sets its calls, and so gets them set.
inline const bool kUI_MsgBoxScreenCallsLinked = UI_MsgBox::ScreenCallsSet();
