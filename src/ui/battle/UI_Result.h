#pragma once

#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The pop-up that lists a batch of rewards (a claim of several missions at once), three to a row in a vertical
// list, rewards of one kind or one item merged into one entry. The list keeps at most five row objects and reuses
// them while the player scrolls: a row that leaves the view at one end moves to the other and takes the data row
// coming into view. It closes with OK (or the back key), runs its close callback once and is destroyed.
class UI_Result : public UISingleton<UI_Result> {
    ENGINE_COMPONENT(UI_Result, engine::Component)

public:
    static constexpr std::int32_t HORIZONTAL_COUNT = 3;
    static constexpr std::int32_t VERTICAL_COUNT = 5;
    static constexpr float BOX_SPACING_Y = 200.0f;
    static constexpr float BOX_SPACING_X = 190.0f;
    static constexpr float LIST_ORI_POSITION_Y = 310.0f;
    static constexpr float LIST_ORI_POSITION_X = -190.0f;
    static constexpr std::int32_t SOUND_LIST_SHOWN = 8;
    static constexpr std::int32_t DETAIL_DEPTH = 499;

    // One cell: its object, its high-rarity effect "EF_R5" and the reward it shows.
    struct TReward {
        engine::Ref<engine::SceneObject> rewardObj;
        engine::Ref<engine::SceneObject> spEff;
        TCommItemData itemData;

        // Shows data in the cell, named idx, with the effect for a character, weapon or armour of rarity 5 up.
        void SetReward(const TCommItemData& data, std::int32_t idx);
    };
    // One row object of the pool and its three cells, left to right.
    struct THorizontalObect {
        std::array<TReward, HORIZONTAL_COUNT> cardAy;
        engine::Ref<engine::SceneObject> groupObj;
    };

    // Merges the rewards (copied at once: the caller may empty its list), keeps the callback and shows.
    void ShowRewardList(std::vector<TCommItemData> commItemList, std::function<void()> closeCallBack);
    // Sets the screen's call of app/BattleCalls.h (its own file does it when the program starts); true.
    static bool BattleCallsSet();
    // Runs the close callback once, then closes and destroys the pop-up; the back key calls it directly.
    void CloseUI();
    void B_Ok();
    // A cell's click: the reward's detail, except for characters and lucky bags, whose pop-ups are elsewhere.
    void B_Reward(const TReward& reward);

    // The merged rewards, in order of first appearance.
    std::vector<TCommItemData> mRewardList;
    std::function<void()> mCloseCallBack;

    // For tests.
    const std::vector<THorizontalObect>& RowPool() const { return mRewardGroupList; }
    std::int32_t NowDataIdx() const { return mNowDataIdx; }
    std::int32_t TopPoolRow() const { return mObjListIdx; }
    std::int32_t DataRows() const { return mVerticalCount; }
    // How many times a row was filled with a data row since the pop-up was made.
    std::int32_t RowFills() const { return mRowFills; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void SetData(const std::vector<TCommItemData>& commItemList);
    void SetRewardObj();
    void SetRewardListData(THorizontalObect& row, std::int32_t dataIdx);
    void UpdateObjList();
    void ClearReference();

    std::vector<THorizontalObect> mRewardGroupList;
    std::int32_t mVerticalCount = 0;
    std::int32_t mNowDataIdx = 0;
    std::int32_t mObjListIdx = 0;
    std::int32_t mListIdx = 0;
    std::int32_t mLastListIdx = 0;
    float mMoveSpacing = BOX_SPACING_Y;
    float mOriClipOffset = 0.0f;
    float mChkDragClipOffset = 0.0f;
    bool mIsDragUp = false;
    std::int32_t mRowFills = 0;

    engine::Ref<engine::SceneObject> mOkBtn;
    engine::Ref<engine::SceneObject> mTemplate;
    engine::Ref<engine::Panel> mPanel;
    engine::Ref<engine::ScrollView> mScrollView;
    engine::Ref<engine::SceneObject> mBouns;
    engine::Ref<engine::SceneObject> mResultPanel;
};

// Whoever includes this screen links the file that sets its call.
inline const bool kUI_ResultBattleCallsLinked = UI_Result::BattleCallsSet();
