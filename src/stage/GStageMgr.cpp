#include "stage/GStageMgr.h"

#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

void GStageMgr::ReceiveStageResult(PacketData& aMsg) {
    const auto stat = aMsg.Get<std::uint8_t>();
    const auto bossLv = aMsg.Get<std::uint16_t>();
    if (aMsg.CutShort("GStageMgr", "stage result")) return;
    mLastStageStat = stat;
    mCrusadeBossLv = bossLv;
    mIsBattleRunning = false;
}

void GStageMgr::ReceiveBattle() {
    // No adventure map plays its battle effect before the load yet, so the battle loads at once.
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(mNeedPlayChapter));
    mNeedPlayChapter = false;
    mIsBattleRunning = true;
    ++mReceiveBattleCount;
}

void GStageMgr::ChkRewardBagFull(const std::vector<TCommItemData>& rewardList) {
    for (const TCommItemData& reward : rewardList)
        if (GFunction::ChkRewardBagFull(reward)) mShowBagFull = true;
}
