#pragma once

#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The message box with a title line, which can show a character's picture beside the message. One or two buttons
// (right: yes, left: no). It grows in and shrinks out (0.1 s each way), hides, and then runs the pressed button's
// callback with an empty array; its buttons are not locked during the animations.
class UI_MsgBoxTitle : public UISingleton<UI_MsgBoxTitle> {
    ENGINE_COMPONENT(UI_MsgBoxTitle, engine::Component)

public:
    using MsgBoxEvt = std::function<void(const std::vector<std::int32_t>&)>;

    // The widgets of the character panel.
    struct TCharPic {
        engine::Ref<engine::Label> msgL;
        engine::Ref<engine::Sprite> rarityS;
        engine::Ref<engine::Sprite> professionS;
        engine::Ref<engine::TextureWidget> mainPicture;
    };

    static constexpr float ANIM_SECONDS = 0.1f;

    void ShowOneBtnMsg(std::u16string titleStr, std::u16string msgStr, MsgBoxEvt yesCallbackEvt);
    void ShowOneBtnMsg(std::int32_t titleCommStrId, std::int32_t msgCommStrId, MsgBoxEvt yesCallbackEvt);
    void ShowTitleMsgBox(std::u16string titleStr, std::u16string msgStr, MsgBoxEvt yesCallbackEvt,
                         MsgBoxEvt noCallbackEvt);
    void ShowTitleMsgBox(std::int32_t titleCommStrId, std::int32_t msgCommStrId, MsgBoxEvt yesCallbackEvt,
                         MsgBoxEvt noCallbackEvt);
    void ShowCharPicTitleMsgBox(std::u16string titleStr, std::u16string msgStr, std::uint16_t cardId,
                                MsgBoxEvt yesCallbackEvt, MsgBoxEvt noCallbackEvt);
    // The message of the box last opened.
    const std::u16string& MsgStr() const { return mMsgStr; }

    void LeftBtnEvt();
    void RightBtnEvt();
    // Hides the box, then runs the pressed button's callback once.
    void CloseUI();
    // The back key: a one-button box goes and runs its button; a two-button box goes without an answer.
    void EscBack();

    bool IsTwoBtn() const { return mIsTwoBtn; }
    bool IsShowCharPic() const { return mIsShowCharPic; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void Open(std::u16string titleStr, std::u16string msgStr, bool isTwoBtn, bool isShowCharPic, std::uint16_t cardId,
              MsgBoxEvt yes, MsgBoxEvt no);
    void Press(const MsgBoxEvt& callback);
    void PlaceButtons();

    engine::Ref<engine::Label> mTitleL;
    engine::Ref<engine::Label> mMsgL;
    engine::Ref<engine::SceneObject> mLeftBtn, mRightBtn;
    engine::Ref<engine::SceneObject> mTransLeftBtn, mTransRightBtn;
    std::array<engine::Ref<engine::SceneObject>, 3> mPosAy;
    engine::Ref<engine::SceneObject> mCharPic;
    TCharPic mCharPicWidgets;
    MsgBoxEvt mCallBackLeft, mCallBackRight;
    MsgBoxEvt mCallBack;
    std::u16string mTitleStr, mMsgStr;
    std::uint16_t mCardId = 0;
    bool mIsTwoBtn = true;
    bool mIsShowCharPic = false;
};
