#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The message box: one instance, with up to three buttons and a callback each. For now it keeps what it was asked
// to show and runs the callbacks when a button is pressed; its layout fills it in later.
class UI_MsgBox : public UISingleton<UI_MsgBox> {
    ENGINE_COMPONENT(UI_MsgBox, engine::Component)

public:
    // A button's action; it gets the parameter array given when the box was opened.
    using MsgBoxEvt = std::function<void(const std::vector<std::int32_t>&)>;

    enum class EButton { Ok, Left, Right, Third };

    // What the box shows. Button captions are empty where the box uses its default captions.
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
    };

    // One button with the default caption; the button closes the box, then calls okEvt with praAy.
    void ShowOneBtnMsg(std::u16string msgStr, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy);
    // The same with the common text of strID.
    void ShowOneBtnMsg(std::int32_t strID, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy);
    // Two buttons, with the given captions when isSetBtnStr: the right one calls yesEvt with yesEvtPraAy, the left
    // one noEvt; isClose: a click closes the box first.
    void ShowTwoBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                       MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose, std::vector<std::int32_t> yesEvtPraAy);
    // Two buttons with the default captions and the common text of strID.
    void ShowTwoBtnMsg(std::int32_t strID, MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose,
                       std::vector<std::int32_t> yesEvtPraAy);
    // Three buttons (left, right, third), with the given captions when isSetBtnStr; each calls its action with
    // evtPraAy.
    void ShowThreeBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                         std::u16string btnTStr, MsgBoxEvt rightEvt, MsgBoxEvt leftEvt, MsgBoxEvt thirdEvt,
                         bool isClose, std::vector<std::int32_t> evtPraAy);

    bool IsShow() const { return IsVisible(); }
    const TShown& Shown() const { return mShown; }
    // Hides the box without running any action.
    void Close() { Hide(); }
    // Acts as a click on that button of the box shown (Ok for the one-button box): closes the box when it closes
    // on click, then runs the action. False when the box is hidden or has no such button.
    bool PressButton(EButton button);

private:
    struct TAction {
        MsgBoxEvt evt;
        std::vector<std::int32_t> praAy;
    };
    TAction* ActionOf(EButton button);
    void Open(TShown shown);

    TShown mShown;
    TAction mOk, mLeft, mRight, mThird;
};
