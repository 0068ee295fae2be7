#pragma once

#include "data/TCommRecords.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <vector>

// The list of what can be won, in up to five groups chosen by tabs: each group has an info text (a tower variant
// with a star mark on its rows) and a column of rows with a title, the reward and a got mark. Rows are made on
// demand and reused when the player switches groups; the screen is destroyed when it closes, so every opening
// starts afresh.
class UI_CommonRewardList : public UISingleton<UI_CommonRewardList> {
    ENGINE_COMPONENT(UI_CommonRewardList, engine::Component)

public:
    static constexpr float BTN_START_X_POS = -333.0f;
    // The tabs are their caption's width plus this.
    static constexpr float BTN_EXTRA_WIDTH = 86.0f;
    static constexpr float ROW_PITCH = 175.0f;
    static constexpr std::size_t TAB_COUNT = 5;

    // Stores the groups and shows the list with group startIdx open.
    void OpenCommonRewardList(std::int32_t startIdx, std::vector<TCommRewardGrp> rewardGrp);
    // Destroys the rows, then closes and destroys the screen.
    void CloseUI();
    // A tab's click: its object's name is its group index.
    void ClickedTopButton(engine::SceneObject* obj);

    // The title of a row: the value, or its range when getValue2 is set and differs.
    static std::u16string ValueText(const TCommReward& reward);

    std::int32_t NowIdx() const { return mNowIdx; }
    const std::vector<TCommRewardGrp>& Groups() const { return mRewardGrpAry; }
    const std::vector<engine::Ref<engine::SceneObject>>& Rows() const { return mRewardObjList; }
    engine::SceneObject* Tab(std::size_t i) const { return i < mTopBtn.size() ? mTopBtn[i].get() : nullptr; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void LayoutTabs();
    void OpenGroup(std::int32_t idx);
    void ClearRows();

    std::array<engine::Ref<engine::SceneObject>, TAB_COUNT> mTopBtn;
    engine::Ref<engine::SceneObject> mObjInfo;
    engine::Ref<engine::Label> mInfoLabel;
    engine::Ref<engine::SceneObject> mObjInfoTower;
    engine::Ref<engine::Label> mInfoTowerLabel;
    engine::Ref<engine::SceneObject> mRewardObj;
    engine::Ref<engine::ScrollBar> mRewardScrollBar;
    std::int32_t mStartIdx = 0;
    std::int32_t mNowIdx = -1;
    std::vector<TCommRewardGrp> mRewardGrpAry;
    std::vector<engine::Ref<engine::SceneObject>> mRewardObjList;
};
