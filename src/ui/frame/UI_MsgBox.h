#pragma once

#include "app/ComponentSingleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The message box: one instance, with up to three buttons and a callback each. For now it keeps what it was asked
// to show and runs the callbacks when a button is pressed; its screen fills it in later.
class UI_MsgBox : public ComponentSingleton<UI_MsgBox> {
    ENGINE_COMPONENT(UI_MsgBox, engine::Component)

public:
    // A button's action; it gets the parameter array given when the box was opened.
    using MsgBoxEvt = std::function<void(const std::vector<std::int32_t>&)>;

    enum class EButton { Ok, Left, Right, Third };

    // What the box shows. Button captions are empty where the box uses its default captions.
    struct TShown {
        std::int32_t buttonCount = 0;
        std::u16string msgStr;
        bool isSetBtnStr = false;
        std::u16string btnLStr;
        std::u16string btnRStr;
        std::u16string btnTStr;
        bool isClose = true;
    };

    // One button with the default caption; the button closes the box, then calls okEvt with praAy.
    void ShowOneBtnMsg(std::u16string msgStr, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy);
    // Two buttons, with the given captions when isSetBtnStr: the right one calls yesEvt with yesEvtPraAy, the left
    // one noEvt; isClose: a click closes the box first.
    void ShowTwoBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                       MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose, std::vector<std::int32_t> yesEvtPraAy);

    // The box exists and is shown.
    static bool ExistAndVisible() { return IsExist() && Inst()->mIsShow; }

    bool IsShow() const { return mIsShow; }
    const TShown& Shown() const { return mShown; }
    // Hides the box without running any action.
    void Close() { mIsShow = false; }
    // Acts as a click on that button of the box shown (Ok for the one-button box). False when the box is hidden or
    // has no such button.
    bool PressButton(EButton button);

private:
    struct TAction {
        MsgBoxEvt evt;
        std::vector<std::int32_t> praAy;
    };
    TAction* ActionOf(EButton button);

    bool mIsShow = false;
    TShown mShown;
    TAction mOk, mLeft, mRight;
};
