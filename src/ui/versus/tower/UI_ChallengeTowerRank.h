#pragma once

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

// The challenge tower's ranking: the players by tower stars in the server's order, through a ring of nine rows,
// the own row's rank picture tinted. The list is asked at most once a minute of game clock and held in the store.
class UI_ChallengeTowerRank : public UISingleton<UI_ChallengeTowerRank> {
    ENGINE_COMPONENT(UI_ChallengeTowerRank, engine::Component)

public:
    static constexpr double ASK_SVR_TIMESEC = 60.0;
    static constexpr int OBJ_COUNT = 9;

    // The tower screen's rank button: asks for the ranking at most once a minute, else shows the one held.
    static void OpenRank();
    // Opens the ranking's page.
    static void OpenUI();
    static void ResetStatics();

    // Result 0: the serial and the rows into GData::mTowerRankList (the names into the name cache), which results 0
    // and 1 empty first. Any result opens the ranking.
    void ReceiveRank(TTowerRanking ranking);

    void ResetObjList();
    void SetData(int objIdx, int dataIdx);

    // For tests.
    const std::array<TowerRankRow, OBJ_COUNT>& Rows() const { return mObjListAy; }
    engine::Panel* ListPanel() const;
    float GapY() const { return mRing.gapY; }

    // Game-clock second of the last ranking reply; 0 = none yet.
    inline static std::uint32_t& mOpenTime = TTowerState::mRankOpenTime;
    inline static std::u16string cStr_50184;
    inline static std::u16string cStr_10173;
    inline static std::u16string cStr_50028;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    std::array<TowerRankRow, OBJ_COUNT> mObjListAy;
    TowerRingPanel<OBJ_COUNT> mRing;
    engine::Ref<engine::SceneObject> mEmptyMsgObj;
};
