#pragma once

#include "data/TOfferReplies.h"
#include "data/TRewardData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// The level presents: a series bought once pays out one reward per player level step. The series are tabs, the
// steps of the shown one a list of six pooled rows (steps still to collect first), with the buy button while the
// series is not bought and a claim button on the one step that can be collected now.
class UI_LvPresent : public UISingleton<UI_LvPresent> {
    ENGINE_COMPONENT(UI_LvPresent, engine::Component)

public:
    static constexpr float BOX_INIT_POS_Y = 175.0f;
    static constexpr float BOX_SPACING = 160.0f;
    static constexpr int SHOW_BOX_COUNT = 6;
    static constexpr std::int32_t SE_GET = 8;

    struct TPresentInfo {
        std::uint8_t presentSN = 0;
        std::int32_t commStrId = 0;
        std::int32_t buyPoint = 0;
    };
    struct TButton {
        engine::Ref<engine::SceneObject> mBtnObj;
        engine::Ref<engine::Sprite> mBtnBak;
        engine::Ref<engine::Label> mBtnLabel;
        bool mBtnState = false;
        void SetBtnState(bool isOpen);
        void SetBtnLabel(const std::u16string& text);
    };
    struct TRewardBox {
        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::SceneObject> boxMask;
        engine::Ref<engine::SceneObject> getBtn;
        engine::Ref<engine::Label> getBtnL;
        engine::Ref<engine::Label> mStateL;
        engine::Ref<engine::Label> rewardInfoL;
        engine::Ref<engine::SceneObject> rewardObj;
    };

    // Opens on the first series that has collected a step (series 1 when none has).
    static void OpenLvPresent();
    // The claim reply (14,6): true when the server gave the step.
    void ReceiveGetReward(bool isSuccess);
    // A series was bought.
    void ReveiveBuy();

    void B_SwitchPage(engine::SceneObject* obj);
    void B_BuyProduct(engine::SceneObject* = nullptr);
    void B_GetReward(engine::SceneObject* obj);

    // For tests.
    std::uint8_t NowSN() const { return mNowSN; }
    const std::vector<TRewardBox>& RewardBoxList() const { return mRewardBoxList; }
    const std::vector<TLvPresent>& RewardDataList() const { return mRewardDataList; }
    const std::vector<TButton>& Tabs() const { return mPersentBtn; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void InitUI();
    void SetList();
    void FillRow(TRewardBox& box, std::size_t entry);
    void UpdateObjList();

    std::vector<TPresentInfo> mPresentInfo;
    std::vector<TRewardBox> mRewardBoxList;
    std::vector<TLvPresent> mRewardDataList;
    std::vector<TButton> mPersentBtn;
    engine::Ref<engine::SceneObject> mBoxSample;
    engine::Ref<engine::SceneObject> mBottomObj;
    engine::Ref<engine::SceneObject> mBuyBtn;
    engine::Ref<engine::Label> mPriceL;
    engine::Ref<engine::Label> mInfoL;
    engine::Ref<engine::Panel> mListPanel;
    engine::Ref<engine::ScrollView> mListPanelView;
    std::uint8_t mNowSN = 1;
    std::uint8_t mBuySN = 0;
    std::int32_t mChooseNowLv = 0;
    std::int32_t mIsGetLv = 0;
    std::int32_t mNowUpdateListCount = 0;
    std::int32_t mListIdx = 0;
    std::int32_t mLastListIdx = 0;
    std::int32_t mNowDataIdx = 0;
    std::int32_t mObjListIdx = 0;
    float mOriClipOffset = 0.0f;
    float mNowClipOffset = 0.0f;
    float mChkDragClipOffset = 0.0f;
    bool mIsDragUp = false;
    bool mIsUpdateList = true;
    float mMoveSpacing = 160.0f;
    ReplyFollow<UI_LvPresent, TLvPresentClaim> mClaimFollow{
        this, [](UI_LvPresent& s, const TLvPresentClaim& claim) { s.ReceiveGetReward(claim.result == 1); },
        EFollowWhen::Shown};
    ReplyFollow<UI_LvPresent, TLvPresentBought> mBoughtFollow{
        this, [](UI_LvPresent& s, const TLvPresentBought&) { s.ReveiveBuy(); }, EFollowWhen::Shown};
};
