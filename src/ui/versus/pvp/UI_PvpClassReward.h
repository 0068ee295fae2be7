#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <vector>

// The class ladder's four reward lists, read from the reward tables: the class-level rewards with those above them,
// the lucky bags for a win and for a loss by board range, and the ranking rewards by range. They only inform.
class UI_PvpClassReward : public UISingleton<UI_PvpClassReward> {
    ENGINE_COMPONENT(UI_PvpClassReward, engine::Component)

public:
    enum class EClassRewardPage : std::int32_t { None = 0, Rank = 1, Win = 2, Lose = 3, Ranking = 4 };

    static constexpr float RANK_OBJ_HEIGHT = 175.0f;
    static constexpr float RANK_TITLE_HEIGHT = 120.0f;
    static constexpr float RANK_TITLE_FIX = 115.0f;
    static constexpr float WIN_LOSE_START_HEIGHT = 350.0f;
    static constexpr float WIN_LOSE_TITLE_OBJ_HEIGHT = 100.0f;
    static constexpr float WIN_LOSE_OBJ_TITLE_HEIGHT = 110.0f;
    static constexpr float WIN_LOSE_OBJ_HEIGHT = 175.0f;
    static constexpr float RANKING_STEP = 210.0f;

    EClassRewardPage rewardPage = EClassRewardPage::None;

    void openPvpClassReward(EClassRewardPage newPage);

    // For tests: the objects the page made, in the order made.
    const std::vector<engine::Ref<engine::SceneObject>>& Made() const { return mRewardObjList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void ClearRows();
    void OpenRewardRank();
    void OpenRewardWinLose(bool win);
    void OpenRewardRanking();
    engine::SceneObject* Clone(engine::SceneObject* tmpl, const engine::Vec3& pos);

    std::vector<engine::Ref<engine::SceneObject>> mRewardObjList;
    engine::Ref<engine::Label> mInfoLabel;
    engine::Ref<engine::ScrollBar> mSlideBar;
    engine::Ref<engine::SceneObject> mRankGrp;
    engine::Ref<engine::SceneObject> mRankRow;
    engine::Ref<engine::SceneObject> mTopTitle;
    engine::Ref<engine::SceneObject> mTopRow;
    engine::Ref<engine::SceneObject> mWinLoseGrp;
    engine::Ref<engine::SceneObject> mTitle;
    engine::Ref<engine::SceneObject> mRow;
};
