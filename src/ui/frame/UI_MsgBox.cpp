#include "ui/frame/UI_MsgBox.h"

#include <utility>

void UI_MsgBox::ShowOneBtnMsg(std::u16string msgStr, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy) {
    mShown = TShown{};
    mShown.buttonCount = 1;
    mShown.msgStr = std::move(msgStr);
    mOk = {std::move(okEvt), std::move(praAy)};
    mLeft = {};
    mRight = {};
    mIsShow = true;
}

void UI_MsgBox::ShowTwoBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                              MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose, std::vector<std::int32_t> yesEvtPraAy) {
    mShown = TShown{};
    mShown.buttonCount = 2;
    mShown.msgStr = std::move(msgStr);
    mShown.isSetBtnStr = isSetBtnStr;
    if (isSetBtnStr) {
        mShown.btnLStr = std::move(btnLStr);
        mShown.btnRStr = std::move(btnRStr);
    }
    mShown.isClose = isClose;
    mOk = {};
    mRight = {std::move(yesEvt), std::move(yesEvtPraAy)};
    mLeft = {std::move(noEvt), {}};
    mIsShow = true;
}

UI_MsgBox::TAction* UI_MsgBox::ActionOf(EButton button) {
    switch (button) {
        case EButton::Ok:
            return mShown.buttonCount == 1 ? &mOk : nullptr;
        case EButton::Left:
            return mShown.buttonCount == 2 ? &mLeft : nullptr;
        case EButton::Right:
            return mShown.buttonCount == 2 ? &mRight : nullptr;
        case EButton::Third:
            return nullptr;
    }
    return nullptr;
}

bool UI_MsgBox::PressButton(EButton button) {
    if (!mIsShow) return false;
    TAction* action = ActionOf(button);
    if (!action) return false;
    // The action may open the box again, so it runs on a copy after the box has closed.
    TAction run = *action;
    if (mShown.isClose) mIsShow = false;
    if (run.evt) run.evt(run.praAy);
    return true;
}
