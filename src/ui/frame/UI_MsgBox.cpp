#include "ui/frame/UI_MsgBox.h"

#include "app/SceneObjectUtil.h"
#include "app/ScreenCalls.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TweenComponents.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <utility>

namespace UI_MsgBox_ScreenCalls {

// The connections and the loaders show their boxes here, always in the way-on form the player cannot lose.
[[maybe_unused]] const bool kScreenCallsSet = (
    ScreenCalls::sMsgBoxShown = [] { return UI_MsgBox::ExistAndVisible(); },
    ScreenCalls::sShowOneBtnMsg =
        [](std::u16string text, ScreenCalls::BoxEvent okEvt) {
            UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(std::move(text), std::move(okEvt), {});
        },
    ScreenCalls::sShowTwoBtnMsg =
        [](std::u16string text, std::u16string leftLabel, std::u16string rightLabel, ScreenCalls::BoxEvent yesEvt,
           ScreenCalls::BoxEvent noEvt) {
            UI_MsgBox::Inst()->WayOn().ShowTwoBtnMsg(std::move(text), true, std::move(leftLabel), std::move(rightLabel),
                                                     std::move(yesEvt), std::move(noEvt), true, {});
        },
    true);

}  // namespace UI_MsgBox_ScreenCalls

bool UI_MsgBox::ScreenCallsSet() { return UI_MsgBox_ScreenCalls::kScreenCallsSet; }

namespace {

// Runs a layout tween to the end of its current direction at once, with its finished handlers, as its own update
// does at the end.
void FinishMsgBoxTween(engine::UITweener& tween) {
    const float end = tween.forward() ? 1.0f : 0.0f;
    tween.setTweenFactor(end);
    tween.sample(end, true);
    tween.setEnabled(false);
    tween.onFinished.execute();
}

}  // namespace

// ---- the entry points ----

namespace UI_MsgBox_cpp {

// Above everything the tutorial's overlay raises (its lifted widgets, arrows and talk box): a box asked for while
// the tutorial runs is its player's to read and answer.
constexpr int kAboveTheTutorial = 500;

// The box draws above the tutorial's mask while the tutorial's screen is up, and in its layout's place otherwise.
void DrawAboveTheTutorial(engine::SceneObject& box, int layoutDepth, int layoutOrder) {
    engine::Panel* panel = box.getComponent<engine::Panel>();
    if (!panel) return;
    const bool tutorial = UI_NoviceTeaching::ExistAndVisible();
    panel->setDepth(tutorial ? kAboveTheTutorial : layoutDepth);
    panel->setSortingOrder(tutorial ? kAboveTheTutorial : layoutOrder);
}

}  // namespace UI_MsgBox_cpp

void UI_MsgBox::ShowNoBtnMsg(std::int32_t strID) {
    ShowNoBtnMsg(GFunction::GetCommStr(strID));
    mShown.strID = strID;
}

void UI_MsgBox::ShowNoBtnMsg(std::u16string msgStr) {
    TRequest r;
    r.msgStr = std::move(msgStr);
    r.btnNum = 0;
    Open(std::move(r));
}

void UI_MsgBox::ShowOneBtnMsg(std::int32_t strID, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy) {
    TRequest r;
    r.msgStr = GFunction::GetCommStr(strID);
    r.strID = strID;
    r.btnNum = 1;
    r.right = std::move(okEvt);
    r.praAy = std::move(praAy);
    Open(std::move(r));
}

void UI_MsgBox::ShowOneBtnMsg(std::u16string msgStr, MsgBoxEvt okEvt, std::vector<std::int32_t> praAy) {
    ShowOneBtnMsg(std::move(msgStr), false, {}, std::move(okEvt), std::move(praAy));
}

void UI_MsgBox::ShowOneBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnStr, MsgBoxEvt okEvt,
                              std::vector<std::int32_t> praAy) {
    TRequest r;
    r.msgStr = std::move(msgStr);
    r.btnNum = 1;
    r.isSetBtnLab = isSetBtnStr;
    if (isSetBtnStr) r.btnRStr = std::move(btnStr);
    r.right = std::move(okEvt);
    r.praAy = std::move(praAy);
    Open(std::move(r));
}

void UI_MsgBox::ShowTwoBtnMsg(std::int32_t strID, MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose,
                              std::vector<std::int32_t> yesEvtPraAy) {
    ShowTwoBtnMsg(GFunction::GetCommStr(strID), false, {}, {}, std::move(yesEvt), std::move(noEvt), isClose,
                  std::move(yesEvtPraAy));
    mShown.strID = strID;
}

void UI_MsgBox::ShowTwoBtnMsg(std::u16string msgStr, MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose,
                              std::vector<std::int32_t> yesEvtPraAy) {
    ShowTwoBtnMsg(std::move(msgStr), false, {}, {}, std::move(yesEvt), std::move(noEvt), isClose,
                  std::move(yesEvtPraAy));
}

void UI_MsgBox::ShowTwoBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                              MsgBoxEvt yesEvt, MsgBoxEvt noEvt, bool isClose, std::vector<std::int32_t> yesEvtPraAy) {
    OpenButtons(2, std::move(msgStr), isSetBtnStr, {std::move(btnLStr), std::move(btnRStr), {}},
                {std::move(yesEvt), std::move(noEvt), nullptr}, isClose, std::move(yesEvtPraAy));
}

void UI_MsgBox::ShowThreeBtnMsg(std::u16string msgStr, bool isSetBtnStr, std::u16string btnLStr, std::u16string btnRStr,
                                std::u16string btnTStr, MsgBoxEvt rightEvt, MsgBoxEvt leftEvt, MsgBoxEvt thirdEvt,
                                bool isClose, std::vector<std::int32_t> evtPraAy) {
    OpenButtons(3, std::move(msgStr), isSetBtnStr, {std::move(btnLStr), std::move(btnRStr), std::move(btnTStr)},
                {std::move(rightEvt), std::move(leftEvt), std::move(thirdEvt)}, isClose, std::move(evtPraAy));
}

void UI_MsgBox::OpenButtons(int btnNum, std::u16string msgStr, bool isSetBtnStr, std::array<std::u16string, 3> captions,
                            std::array<MsgBoxEvt, 3> events, bool isClose, std::vector<std::int32_t> praAy) {
    TRequest r;
    r.msgStr = std::move(msgStr);
    r.btnNum = btnNum;
    // Without captions the defaults show: the flag of an earlier box never carries over to this one.
    r.isSetBtnLab = isSetBtnStr;
    if (isSetBtnStr) {
        r.btnLStr = std::move(captions[0]);
        r.btnRStr = std::move(captions[1]);
        r.btnTStr = std::move(captions[2]);
    }
    r.right = std::move(events[0]);
    r.left = std::move(events[1]);
    r.third = std::move(events[2]);
    r.isClose = isClose;
    r.praAy = std::move(praAy);
    Open(std::move(r));
}

void UI_MsgBox::UpdateMsg(std::u16string msgStr) {
    if (engine::Label* label = mLblMsg.get()) label->setText(std::move(msgStr));
}

void UI_MsgBox::CloseMsg() {
    if (!Visible()) return;
    mCallBack = nullptr;
    mHoldsWayOn = false;
    mIsClosing = true;
    PlayClose();
}

// ---- one box at a time ----

void UI_MsgBox::Open(TRequest request) {
    request.wayOn = request.wayOn || std::exchange(mNextWayOn, false);
    // A box with a way on is held until its callback has run; what is asked for meanwhile waits its turn. A
    // newer plain box replaces an older one still waiting, as it would replace it on screen.
    if (mHoldsWayOn) {
        if (!request.wayOn) std::erase_if(mWaiting, [](const TRequest& w) { return !w.wayOn; });
        mWaiting.push_back(std::move(request));
        return;
    }
    Apply(std::move(request));
}

void UI_MsgBox::Apply(TRequest request) {
    ++mOpenSerial;
    mShown = {};
    mShown.buttonCount = request.btnNum;
    mShown.msgStr = request.msgStr;
    mShown.strID = request.strID;
    mShown.isSetBtnStr = request.isSetBtnLab;
    mShown.btnLStr = request.btnLStr;
    mShown.btnRStr = request.btnRStr;
    mShown.btnTStr = request.btnTStr;
    mShown.isClose = request.isClose;
    mShown.wayOn = request.wayOn;

    mMsgStr = std::move(request.msgStr);
    mBtnNum = request.btnNum;
    mIsSetBtnLab = request.isSetBtnLab;
    mBtnLStr = std::move(request.btnLStr);
    mBtnRStr = std::move(request.btnRStr);
    mBtnTStr = std::move(request.btnTStr);
    mCallBackLeft = std::move(request.left);
    mCallBackRight = std::move(request.right);
    mCallBackThird = std::move(request.third);
    mCallBackPraAy = std::move(request.praAy);
    mIsClose = request.isClose;
    mHoldsWayOn = request.wayOn;
    // A new message while the box closes takes the closing's place: the callback pressed before is dropped.
    mCallBack = nullptr;
    mIsClosing = false;
    // A box without its layout has no opening to wait for; a loaded one locks again in OnShow.
    mIsLocked = false;
    Show(true);
}

void UI_MsgBox::OpenNextWaiting() {
    if (mWaiting.empty()) return;
    TRequest next = std::move(mWaiting.front());
    mWaiting.pop_front();
    Apply(std::move(next));
}

// ---- the layout ----

UI_MsgBox::TBtnItem UI_MsgBox::FindButton(const std::string& name, const std::string& labelName) const {
    TBtnItem item;
    engine::SceneObject* btn = FindInLayout("TweenParent/" + name);
    if (!btn) return item;
    item.objBtn = btn;
    item.transBtn = btn;
    item.colliderBtn = btn->getComponent<engine::BoxCollider>();
    if (engine::Transform* lbl = btn->transform().find(labelName))
        item.lblBtn = lbl->object().getComponent<engine::Label>();
    return item;
}

void UI_MsgBox::OnLoadComplete() {
    if (engine::SceneObject* root = LayoutRoot())
        if (const engine::Panel* panel = root->getComponent<engine::Panel>()) {
            mLayoutDepth = panel->depth();
            mLayoutOrder = panel->sortingOrder();
        }
    mTweenScale = FindInLayout<engine::TweenScale>("TweenParent");
    mLblMsg = FindInLayout<engine::Label>("TweenParent/L_Msg");
    mBtnLeft = FindButton("B_Left", "L_Left");
    mBtnRight = FindButton("B_Right", "L_Right");
    mBtnThird = FindButton("B_Third", "L_Third");
    AddBtnEvent(mBtnLeft.objBtn.get(), "BtnLeftClick", 0);
    AddBtnEvent(mBtnRight.objBtn.get(), "BtnRightClick", 0);
    AddBtnEvent(mBtnThird.objBtn.get(), "BtnThirdClick", 0);
    for (int i = 0; i < 3; ++i)
        cBtnPosAy[static_cast<std::size_t>(i)] = FindInLayout("TweenParent/G_Pos_" + std::to_string(i));
}

void UI_MsgBox::OnShow(bool isShow) {
    if (!isShow) return;
    if (engine::SceneObject* root = LayoutRoot())
        UI_MsgBox_cpp::DrawAboveTheTutorial(*root, mLayoutDepth, mLayoutOrder);
    if (engine::Label* label = mLblMsg.get()) label->setText(mMsgStr);

    struct Slot {
        TBtnItem* item;
        const std::u16string* own;
        std::int32_t defaultStr;
    };
    const Slot left{&mBtnLeft, &mBtnLStr, BTN_STR_NO};
    const Slot right{&mBtnRight, &mBtnRStr, BTN_STR_YES};
    const Slot third{&mBtnThird, &mBtnTStr, BTN_STR_OK};
    auto shown = [this](const Slot& s, bool on) {
        if (engine::SceneObject* btn = s.item->objBtn.get()) btn->setActive(on);
        if (!on) return;
        if (engine::Label* caption = s.item->lblBtn.get())
            caption->setText(mIsSetBtnLab ? *s.own : GFunction::GetCommStr(s.defaultStr));
    };
    if (mBtnNum >= 0 && mBtnNum <= 3) {
        shown(left, mBtnNum >= 2);
        shown(right, mBtnNum >= 1);
        shown(third, mBtnNum == 3);
        PlaceButtons();
    }

    // The opening: the buttons take no press until it has ended.
    PlayTween(true, [](UI_MsgBox& box) { box.SetButtonsLocked(false); });
}

void UI_MsgBox::PlayTween(bool opening, void (*ended)(UI_MsgBox&)) {
    SetButtonsLocked(true);
    mIsSetBtnLab = false;
    mBtnLStr.clear();
    mBtnRStr.clear();
    mBtnTStr.clear();
    engine::TweenScale* tween = Tween();
    if (!tween || (!opening && !IsLoaded())) {
        ended(*this);
        return;
    }
    const engine::Ref<UI_MsgBox> self(this);
    tween->setOnFinished([self, ended] {
        if (UI_MsgBox* box = self.get()) ended(*box);
    });
    if (opening)
        tween->playForward();
    else
        tween->playReverse();
}

void UI_MsgBox::SetButtonsLocked(bool locked) {
    mIsLocked = locked;
    for (TBtnItem* item : {&mBtnLeft, &mBtnRight, &mBtnThird}) {
        if (engine::BoxCollider* collider = item->colliderBtn.get()) collider->setEnabled(!locked);
    }
}

void UI_MsgBox::PlaceButtons() {
    // Slots by number of buttons: left, right, third (-1: hidden).
    static constexpr int kSlots[4][3] = {{-1, -1, -1}, {-1, 1, -1}, {0, 2, -1}, {1, 2, 0}};
    if (mBtnNum < 1 || mBtnNum > 3) return;
    const int* slots = kSlots[mBtnNum];
    TBtnItem* items[3] = {&mBtnLeft, &mBtnRight, &mBtnThird};
    for (int i = 0; i < 3; ++i) {
        if (slots[i] < 0) continue;
        engine::SceneObject* btn = items[i]->transBtn.get();
        engine::SceneObject* slot = cBtnPosAy[static_cast<std::size_t>(slots[i])].get();
        if (!btn || !slot) continue;
        const engine::Vec3 target = slot->transform().localPosition();
        if (!engine::exactlyEqual(btn->transform().localPosition(), target)) btn->transform().setLocalPosition(target);
    }
}

void UI_MsgBox::update() {
    // Something may move the buttons (an animation of the layout); they always go back to their slots.
    if (IsLoaded()) PlaceButtons();
}

// ---- pressing and closing ----

void UI_MsgBox::BtnLeftClick() { Press(mCallBackLeft); }
void UI_MsgBox::BtnRightClick() { Press(mCallBackRight); }
void UI_MsgBox::BtnThirdClick() { Press(mCallBackThird); }

void UI_MsgBox::Press(MsgBoxEvt callback) {
    // Locked while opening and closing: a press that reaches a button then (a click sent past its collider)
    // does nothing.
    if (mIsLocked || mIsClosing) return;
    mCallBack = std::move(callback);
    mIsClosing = true;
    PlayClose();
}

void UI_MsgBox::PlayClose() {
    PlayTween(false, [](UI_MsgBox& box) { box.OnCloseEnd(); });
}

void UI_MsgBox::OnCloseEnd() {
    const engine::Ref<UI_MsgBox> self(this);
    const std::uint64_t serial = mOpenSerial;
    MsgBoxEvt callback = std::exchange(mCallBack, nullptr);
    mIsClosing = false;
    mHoldsWayOn = false;
    if (mIsClose || !callback) Show(false);
    if (callback) {
        const std::vector<std::int32_t> praAy = mCallBackPraAy;
        callback(praAy);
    }
    // A box that waited opens now, unless the callback has opened one itself (the waiting one then waits on).
    if (self && mOpenSerial == serial) OpenNextWaiting();
}

// ---- the back key and the driver ----

void UI_MsgBox::EscBack() {
    if (mBtnNum == 1) {
        // Closed as the back key closes every box, then its one way on runs; a box that waited opens after it.
        if (mIsClosing) return;
        MsgBoxEvt callback = mCallBackRight;
        const std::vector<std::int32_t> praAy = mCallBackPraAy;
        std::deque<TRequest> waiting = std::exchange(mWaiting, {});
        mHoldsWayOn = false;
        CloseAndDestroy();
        if (callback) callback(praAy);
        if (waiting.empty()) return;
        UI_MsgBox* next = Inst();
        for (TRequest& w : waiting) next->Open(std::move(w));
        return;
    }
    // Two or three buttons, or none: the box goes without an answer, unless it is the player's way on.
    if (mHoldsWayOn) return;
    CloseAndDestroy();
}

bool UI_MsgBox::PressButton(EButton button) {
    if (!Visible() || mIsClosing) return false;
    void (UI_MsgBox::*handler)() = nullptr;
    switch (button) {
        case EButton::Ok:
            if (mBtnNum == 1) handler = &UI_MsgBox::BtnRightClick;
            break;
        case EButton::Left:
            if (mBtnNum >= 2) handler = &UI_MsgBox::BtnLeftClick;
            break;
        case EButton::Right:
            if (mBtnNum >= 1) handler = &UI_MsgBox::BtnRightClick;
            break;
        case EButton::Third:
            if (mBtnNum == 3) handler = &UI_MsgBox::BtnThirdClick;
            break;
    }
    if (!handler) return false;
    engine::TweenScale* tween = Tween();
    // The player waits for the opening to end before pressing.
    if (mIsLocked && tween && tween->enabled() && tween->forward()) FinishMsgBoxTween(*tween);
    if (mIsLocked) return false;  // shrunk after a button, waiting for its next message
    const engine::Ref<UI_MsgBox> self(this);
    (this->*handler)();
    if (!self) return true;  // its callback took the box away (a restart clears the whole UI)
    tween = Tween();
    if (mIsClosing && tween && tween->enabled() && !tween->forward()) FinishMsgBoxTween(*tween);
    return true;
}

void UI_MsgBox::Close() {
    mCallBack = nullptr;
    mIsClosing = false;
    mHoldsWayOn = false;
    mWaiting.clear();
    Show(false);
}

ENGINE_METHODS(UI_MsgBox, BtnLeftClick, BtnRightClick, BtnThirdClick)
