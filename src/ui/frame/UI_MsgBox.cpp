#include "ui/frame/UI_MsgBox.h"

#include "rules/GFunction.h"

#include <utility>

void UI_MsgBox::Open(TShown shown) {
    mShown = std::move(shown);
    // Every opening is a showing of its own, also over a box that is open already.
    Hide();
    Show();
}

void UI_MsgBox::ShowOneBtnMsg(std::u16string msgStr, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy) {
    TShown shown;
    shown.buttonCount = 1;
    shown.msgStr = std::move(msgStr);
    mOk = {std::move(okEvt), std::move(praAy)};
    mLeft = {};
    mRight = {};
    mThird = {};
    Open(std::move(shown));
}

void UI_MsgBox::ShowOneBtnMsg(std::int32_t strID, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy) {
    ShowOneBtnMsg(GFunction::GetCommStr(strID), std::move(okEvt), std::move(praAy));
    mShown.strID = strID;
}

void UI_MsgBox::ShowTwoBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                              MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose, std::vector<std::int32_t> yesEvtPraAy) {
    TShown shown;
    shown.buttonCount = 2;
    shown.msgStr = std::move(msgStr);
    shown.isSetBtnStr = isSetBtnStr;
    if (isSetBtnStr) {
        shown.btnLStr = std::move(btnLStr);
        shown.btnRStr = std::move(btnRStr);
    }
    shown.isClose = isClose;
    mOk = {};
    mRight = {std::move(yesEvt), std::move(yesEvtPraAy)};
    mLeft = {std::move(noEvt), {}};
    mThird = {};
    Open(std::move(shown));
}

void UI_MsgBox::ShowTwoBtnMsg(std::int32_t strID, MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose,
                              std::vector<std::int32_t> yesEvtPraAy) {
    ShowTwoBtnMsg(GFunction::GetCommStr(strID), false, {}, {}, std::move(yesEvt), std::move(noEvt), isClose,
                  std::move(yesEvtPraAy));
    mShown.strID = strID;
}

void UI_MsgBox::ShowThreeBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                                std::u16string btnTStr, MsgBoxEvt rightEvt, MsgBoxEvt leftEvt, MsgBoxEvt thirdEvt,
                                bool isClose, std::vector<std::int32_t> evtPraAy) {
    TShown shown;
    shown.buttonCount = 3;
    shown.msgStr = std::move(msgStr);
    shown.isSetBtnStr = isSetBtnStr;
    if (isSetBtnStr) {
        shown.btnLStr = std::move(btnLStr);
        shown.btnRStr = std::move(btnRStr);
        shown.btnTStr = std::move(btnTStr);
    }
    shown.isClose = isClose;
    mOk = {};
    mRight = {std::move(rightEvt), evtPraAy};
    mLeft = {std::move(leftEvt), evtPraAy};
    mThird = {std::move(thirdEvt), std::move(evtPraAy)};
    Open(std::move(shown));
}

UI_MsgBox::TAction* UI_MsgBox::ActionOf(EButton button) {
    switch (button) {
        case EButton::Ok:
            return mShown.buttonCount == 1 ? &mOk : nullptr;
        case EButton::Left:
            return mShown.buttonCount >= 2 ? &mLeft : nullptr;
        case EButton::Right:
            return mShown.buttonCount >= 2 ? &mRight : nullptr;
        case EButton::Third:
            return mShown.buttonCount == 3 ? &mThird : nullptr;
    }
    return nullptr;
}

bool UI_MsgBox::PressButton(EButton button) {
    if (!IsVisible()) return false;
    TAction* action = ActionOf(button);
    if (!action) return false;
    // The action may open the box again, so it runs on a copy after the box has closed.
    TAction run = *action;
    if (mShown.isClose) Hide();
    if (run.evt) run.evt(run.praAy);
    return true;
}
