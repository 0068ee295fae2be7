/*
 * Every way of opening the box ends in Open, which stores texts, flags and callbacks in members
 * and then shows the screen. OnShow fills the widgets from those members, places the buttons and
 * starts a scale tween to 1. A press notes its callback and tweens the scale to 0, and the end of
 * that tween calls CloseUI. The back key takes a separate path that destroys the box without the
 * tween.
 */
#include "ui/frame/UI_MsgBoxTitle.h"

#include "app/SceneObjectUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"

#include <utility>

namespace {}  // namespace

void UI_MsgBoxTitle::Open(std::u16string titleStr, std::u16string msgStr, bool isTwoBtn, bool isShowCharPic,
                          std::uint16_t cardId, MsgBoxEvt yes, MsgBoxEvt no) {
    mTitleStr = std::move(titleStr);
    mMsgStr = std::move(msgStr);
    mIsTwoBtn = isTwoBtn;
    mIsShowCharPic = isShowCharPic;
    mCardId = cardId;
    mCallBackRight = std::move(yes);
    mCallBackLeft = std::move(no);
    // Must stay last: OnShow reads the members set above.
    Show(true);
}

void UI_MsgBoxTitle::ShowOneBtnMsg(std::u16string titleStr, std::u16string msgStr, MsgBoxEvt yesCallbackEvt) {
    // The card id 0 is never read, since OnShow uses the id only with the picture on. The left
    // callback can be null because the left button is hidden.
    Open(std::move(titleStr), std::move(msgStr), false, false, 0, std::move(yesCallbackEvt), nullptr);
}

void UI_MsgBoxTitle::ShowOneBtnMsg(std::int32_t titleCommStrId, std::int32_t msgCommStrId, MsgBoxEvt yesCallbackEvt) {
    ShowOneBtnMsg(GFunction::GetCommStr(titleCommStrId), GFunction::GetCommStr(msgCommStrId),
                  std::move(yesCallbackEvt));
}

void UI_MsgBoxTitle::ShowTitleMsgBox(std::u16string titleStr, std::u16string msgStr, MsgBoxEvt yesCallbackEvt,
                                     MsgBoxEvt noCallbackEvt) {
    Open(std::move(titleStr), std::move(msgStr), true, false, 0, std::move(yesCallbackEvt), std::move(noCallbackEvt));
}

void UI_MsgBoxTitle::ShowTitleMsgBox(std::int32_t titleCommStrId, std::int32_t msgCommStrId, MsgBoxEvt yesCallbackEvt,
                                     MsgBoxEvt noCallbackEvt) {
    ShowTitleMsgBox(GFunction::GetCommStr(titleCommStrId), GFunction::GetCommStr(msgCommStrId),
                    std::move(yesCallbackEvt), std::move(noCallbackEvt));
}

void UI_MsgBoxTitle::ShowCharPicTitleMsgBox(std::u16string titleStr, std::u16string msgStr, std::uint16_t cardId,
                                            MsgBoxEvt yesCallbackEvt, MsgBoxEvt noCallbackEvt) {
    Open(std::move(titleStr), std::move(msgStr), true, true, cardId, std::move(yesCallbackEvt),
         std::move(noCallbackEvt));
}

void UI_MsgBoxTitle::OnLoadComplete() {
    mLeftBtn = FindInLayout("B_Left");
    mRightBtn = FindInLayout("B_Right");
    // PlaceButtons moves the buttons through these two refs, which name the same objects as
    // mLeftBtn and mRightBtn.
    mTransLeftBtn = mLeftBtn;
    mTransRightBtn = mRightBtn;
    mCharPic = FindInLayout("CharPic");
    // The order must follow the fields of TCharPic. The rarity and profession sprites have the
    // same type, so swapping them would still compile.
    mCharPicWidgets = {
        FindInLayout<engine::Label>("CharPic/L_Msg"), FindInLayout<engine::Sprite>("CharPic/RaritySprite"),
        FindInLayout<engine::Sprite>("CharPic/Profession"), FindInLayout<engine::TextureWidget>("CharPic/MainPicture")};
    mTitleL = FindInLayout<engine::Label>("Top_Label");
    // The box's own message label, right below the layout root (the picture panel has one of its own).
    mMsgL = FindInLayout<engine::Label>("L_Msg");
    for (int i = 0; i < 3; ++i) mPosAy[static_cast<std::size_t>(i)] = FindInLayout("G_Pos_" + std::to_string(i));
    // The handlers are bound by name, so these strings must match the methods listed in
    // ENGINE_METHODS below.
    AddBtnEvent(mLeftBtn.get(), "LeftBtnEvt", 0);
    AddBtnEvent(mRightBtn.get(), "RightBtnEvt", 0);
}

void UI_MsgBoxTitle::OnShow(bool isShow) {
    if (!isShow) return;
    if (engine::Label* title = mTitleL.get()) title->setText(mTitleStr);
    engine::SceneObject* charPic = mCharPic.get();
    if (mIsShowCharPic) {
        if (charPic) {
            charPic->setActive(true);
            const TCharPic& pic = mCharPicWidgets;
            if (engine::Label* l = pic.msgL.get()) l->setText(mMsgStr);
            if (engine::Sprite* s = pic.rarityS.get()) s->setSpriteName(GFunction::GetCharacterRarityPic(mCardId));
            if (engine::Sprite* s = pic.professionS.get())
                s->setSpriteName(GFunction::GetCharacterProfessionPic(mCardId));
            if (engine::TextureWidget* t = pic.mainPicture.get()) GTextureSys::SetCharHeadTexEX(t, mCardId);
        }
        // The picture panel's own label carries the message here, so this one is hidden to avoid
        // showing the text twice.
        if (engine::Label* msg = mMsgL.get()) msg->object().setActive(false);
    } else {
        if (charPic) charPic->setActive(false);
        if (engine::Label* msg = mMsgL.get()) {
            // An earlier opening with a picture may have switched this label off.
            msg->object().setActive(true);
            msg->setText(mMsgStr);
        }
    }
    if (engine::SceneObject* left = mLeftBtn.get()) left->setActive(mIsTwoBtn);
    PlaceButtons();
    // A press leaves the scale at 0, so a box shown again needs this to become visible.
    TweenUtil::LocalSize(transform(), 1.0f, ANIM_SECONDS, engine::tween::Ease::Linear, nullptr, 0.0f);
}

// Copies the position of a layout slot to each button in use: slots 0 and 2 for two buttons, slot
// 1 for the right button alone. A missing button or slot is skipped.
void UI_MsgBoxTitle::PlaceButtons() {
    auto put = [this](const engine::Ref<engine::SceneObject>& btn, int slot) {
        engine::SceneObject* b = btn.get();
        engine::SceneObject* s = mPosAy[static_cast<std::size_t>(slot)].get();
        if (!b || !s) return;
        const engine::Vec3 target = s->transform().localPosition();
        // update() runs this again and again, so the transform is written only when the position
        // really differs.
        if (!engine::exactlyEqual(b->transform().localPosition(), target)) b->transform().setLocalPosition(target);
    };
    if (mIsTwoBtn) {
        put(mTransLeftBtn, 0);
        put(mTransRightBtn, 2);
    } else {
        put(mTransRightBtn, 1);
    }
}

void UI_MsgBoxTitle::update() {
    if (IsLoaded()) PlaceButtons();
}

void UI_MsgBoxTitle::LeftBtnEvt() { Press(mCallBackLeft); }
void UI_MsgBoxTitle::RightBtnEvt() { Press(mCallBackRight); }

void UI_MsgBoxTitle::Press(const MsgBoxEvt& callback) {
    // Kept in a member because the callback runs only after the tween, from CloseUI.
    mCallBack = callback;
    if (!IsLoaded()) {
        CloseUI();
        return;
    }
    // The tween may outlast the box, so the lambda holds a Ref and checks it instead of capturing
    // a bare pointer.
    const engine::Ref<UI_MsgBoxTitle> self(this);
    TweenUtil::LocalSize(
        transform(), 0.0f, ANIM_SECONDS, engine::tween::Ease::Linear,
        [self] {
            if (UI_MsgBoxTitle* box = self.get()) box->CloseUI();
        },
        0.0f);
}

void UI_MsgBoxTitle::CloseUI() {
    Show(false);
    // The member is emptied before the call, so a further CloseUI runs nothing. Hiding comes
    // first, so a callback that opens this box again does not have it hidden right afterwards.
    MsgBoxEvt callback = std::exchange(mCallBack, nullptr);
    if (callback) callback({});
}

void UI_MsgBoxTitle::EscBack() {
    if (mIsTwoBtn) {
        CloseAndDestroy();
        return;
    }
    // Copied to a local first, because the box's members must not be touched after
    // CloseAndDestroy.
    MsgBoxEvt callback = mCallBackRight;
    CloseAndDestroy();
    if (callback) callback({});
}

ENGINE_METHODS(UI_MsgBoxTitle, LeftBtnEvt, RightBtnEvt)
