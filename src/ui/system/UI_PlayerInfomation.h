#pragma once

#include "app/FrameTask.h"
#include "data/TStoreReplies.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The player's profile dialog: name, id, level and experience, bag use, the level's limits, money, the prestige
// badge and bar, the main team's leader, the self-introduction and a list of owned special items. The comment is
// changed free of charge; the name is bought as store product 15 at most once per waiting time the server sets.
class UI_PlayerInfomation : public UISingleton<UI_PlayerInfomation> {
    ENGINE_COMPONENT(UI_PlayerInfomation, engine::Component)

public:
    // One labelled row: the row object, its value, its icon and its caption.
    struct mPlayerDataText {
        engine::Ref<engine::SceneObject> rootObj;
        engine::Ref<engine::Label> content;
        engine::Ref<engine::Sprite> imgObj;
        engine::Ref<engine::Label> lblName;
        void setObjReference(engine::SceneObject* obj);
    };

    static constexpr std::size_t kCommentLimit = 29;
    static constexpr std::size_t kNameInputLimit = 8;
    static constexpr std::uint16_t kChangeNameProduct = 15;
    // Item codes listed always, in this order: below 100 a kind with parameter 0, else kind = code / 10 and
    // parameter = code % 10.
    static constexpr std::array<std::int32_t, 16> mResourceKindAy = {21,  24,  201, 203, 204, 205, 321, 322,
                                                                     272, 341, 342, 343, 271, 351, 311, 312};
    // Listed only when owned.
    static constexpr std::array<std::int32_t, 1> mSpResourceKindAy = {202};

    // The name last accepted for a change request; it outlives the screen until the next accepted name.
    inline static std::u16string mNewName;

    // The purchase of the new name was accepted: the player's name becomes it, the open screen shows it, and the
    // player is told.
    static void changeNameSuccess();

    void OnClickCloseUIBtn(engine::SceneObject* obj);
    void OnClick_ChangeName(engine::SceneObject* obj);
    void OnClick_ChangeContent(engine::SceneObject* obj);
    void OnClick_ChangeHelper(engine::SceneObject* obj);
    void OnClickSelfResourceOpen(engine::SceneObject* obj);
    void OnClickSelfResourceClose(engine::SceneObject* obj);
    void OnClickVipBtn(engine::SceneObject* obj);
    void OnClickCrystalBtn(engine::SceneObject* obj);
    void OnClickInputYes(engine::SceneObject* obj);
    void OnClickInputNo(engine::SceneObject* obj);

    // The experience still needed for the next level; none (0) once the level's mark is reached, so the top level
    // never shows a wrapped-around number.
    static std::uint32_t ExpToNextLevel(std::uint32_t levelUpExp, std::uint32_t roleExp);
    // The prestige bar's fill and text for a rank and its points.
    static float VipFill(std::uint8_t vipRank, std::uint32_t vipPoint);
    static std::u16string VipText(std::uint8_t vipRank, std::uint32_t vipPoint);

    // For tests.
    const std::vector<mPlayerDataText>& ResourceRows() const { return mResourceTextList; }
    engine::InputField* InputField() const { return mInputBox_InputObject.get(); }
    engine::SceneObject* InputBox() const { return mInfo_InputBox.get(); }
    // How many rows the last fill used.
    int UsedResourceRows() const { return mUsedResourceRows; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void StartSetData();
    void SetResourceList();
    void SetResourceRow(int& rowIdx, std::uint8_t kind, std::int32_t parameter, std::uint32_t amount);
    // Null only when the layout has no row to copy.
    mPlayerDataText* GetDataText(int dataIdx);
    void Update_ContentPrint(const std::u16string& content);
    void InputBox_ChangeContent(std::u16string content);
    void InputBox_ChangeName(std::u16string Name);
    void OpenInputBox(std::int32_t captionId, const std::u16string& value, std::size_t limit,
                      std::function<void()> yes);
    void HideInputBox();
    static void showBuyChangeNameMsg();
    static void buyChangeName(const std::vector<std::int32_t>& unUse);
    // Sends the comment and keeps it only once the server has answered.
    static FrameTask SendComment(engine::Ref<UI_PlayerInfomation> self, std::u16string content);

    std::function<void()> mInputBox_YesFunction;
    std::function<void()> mInputBox_NoFunction;
    engine::Vec3 cResListTopPos{};
    float cResListGapY = 0.0f;

    mPlayerDataText mText_Id, mText_Lv, mText_Exp, mText_Bag, mText_BP, mText_Food, mText_Water, mText_Money,
        mText_Coin;
    engine::Ref<engine::SceneObject> mSelfResourceWindow;
    std::vector<mPlayerDataText> mResourceTextList;
    int mUsedResourceRows = 0;
    engine::Ref<engine::Label> mPlayerSay;
    engine::Ref<engine::Label> mPlayerName;
    engine::Ref<engine::TextureWidget> mPlayerCharDraw;
    engine::Ref<engine::SceneObject> mButton_ChangeName;
    engine::Ref<engine::SceneObject> mButton_ChangeContent;
    engine::Ref<engine::BoxCollider> mButton_ChangeHelper;
    engine::Ref<engine::Sprite> mImgHeadRarity;
    engine::Ref<engine::TextureWidget> mImgHead;
    engine::Ref<engine::Sprite> mImgVipLv;
    engine::Ref<engine::Sprite> mImgVipExpBar;
    engine::Ref<engine::Label> mLblVipExp;
    engine::Ref<engine::SceneObject> mCrystalInfoObj;
    engine::Ref<engine::Label> mLblFreeCrystalNum;
    engine::Ref<engine::Label> mLblPayCrystalNum;
    engine::Ref<engine::SceneObject> mInfo_InputBox;
    engine::Ref<engine::Label> mInputBox_TopTip;
    engine::Ref<engine::InputField> mInputBox_InputObject;
    engine::Ref<engine::Label> mInputBox_InputLabel;
    engine::Ref<engine::SceneObject> mInputBox_Button_Yes;
    engine::Ref<engine::SceneObject> mInputBox_Button_No;
    ReplyFollow<UI_PlayerInfomation, TNameChanged> mNameChangedFollow{
        this, [](UI_PlayerInfomation&, const TNameChanged&) { changeNameSuccess(); }, EFollowWhen::Shown};
};
