#pragma once

#include "data/TStageData.h"

#include <vector>

// The adventure board's buffs and gathered items, kept below the stages so that the board's screens read them
// without the stages; the board's manager names each by reference (GStageAdvMgr::mBuffList, …).
struct AdvBoardState {
    inline static std::vector<TStageBuff> mBuffList;
    inline static std::vector<TStageBuff> mDebuffList;
    inline static std::vector<TStageGotReward> mItemGotList;
};
