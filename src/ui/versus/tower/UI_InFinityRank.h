#pragma once

#include "data/TBoardData.h"
#include "data/TTowerReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"
#include "ui/versus/tower/TowerRankRow.h"
#include "ui/versus/tower/TowerRingPanel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The infinity tower's ranking in two views, the top hundred and the player's friends with the player, switched by
// one button; each row with its floor and when it was reached. Each view's list is asked at most once a minute of
// game clock and held in the store.
class UI_InFinityRank : public UISingleton<UI_InFinityRank> {
    ENGINE_COMPONENT(UI_InFinityRank, engine::Component)

public:
    static constexpr double ASK_SVR_TIMESEC = 60.0;
    static constexpr int OBJ_COUNT = 9;

    // The top ranking: asked, or shown from what is held.
    static void OpenTop100();
    // The friends' ranking: asked, or shown from what is held.
    static void OpenFriendRank();
    static void ResetStatics();
    // The row's time line: the date reached ("yy/MM/dd HH:mm:ss ") and the floor.
    static std::u16string TimeLine(const TInFinityRankData& row);

    // Mode 0: the top ranking; 1: the friends'. A view already shown is not shown again.
    void OpenUI(std::int32_t mode);
    // The friends who arrived somewhere, and the player when on a floor, sorted; then the friends' view.
    void ReceiveFriendRankList(TInFinityRanking ranking);
    // Result 0: the rows into GData::mInFinityRank100List, which results 0 and 1 empty first. Any result opens the
    // top view.
    void ReceiveTop100RankList(TInFinityRanking ranking);
    void BtnRankSwitchClick(engine::SceneObject* = nullptr);

    void ResetObjList();
    void SetData(int objIdx, int dataIdx);

    // For tests.
    const std::array<TowerRankRow, OBJ_COUNT>& Rows() const { return mObjListAy; }
    bool SwitchLocked() const { return mLockSwitchBtn; }

    std::int32_t mMode = -1;
    // Game-clock seconds of the last replies of the two views; 0 = none yet.
    inline static std::uint32_t m100Time = 0;
    inline static std::uint32_t mFriendTime = 0;
    inline static std::u16string STR_10092;
    inline static std::u16string STR_10093;
    inline static std::u16string STR_50028;
    inline static std::u16string STR_10094;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    static void LoadTexts();
    const std::vector<TInFinityRankData>& DataList() const;

    bool mLockSwitchBtn = false;
    std::array<TowerRankRow, OBJ_COUNT> mObjListAy;
    TowerRingPanel<OBJ_COUNT> mRing;
    engine::Ref<engine::SceneObject> mEmptyMsgObj;
    engine::Ref<engine::Label> mLblBtnText;
};
