// A cleared mission's prize shown, and a claim-all's prizes gathered and shown together: the mission rules that
// open the prize screens, kept with the screens.

#include "rules/GMissionMgr.h"

#include "app/BattleCalls.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_Reward.h"

#include <span>
#include <utility>
#include <vector>

namespace GMissionMgr_Rewards_cpp {

// A normal mission's prize asks for new normal missions once seen; the others refresh the mission screen.
void AfterRewardClosed(bool normal) {
    if (normal)
        GMissionMgr::LvUpGetMission();
    else
        GUIUpdate::UpdateMission();
}

// The gathered prizes of a claim-all shown together once every awaited one has arrived.
void ShowAllGetRewardsWhenGathered() {
    if (static_cast<std::int32_t>(GMissionMgr::mAllGetRewardList.size()) < GMissionMgr::mAllGetRewardCount) return;
    const bool normal = std::exchange(GMissionMgr::mAllGetHasNormal, false);
    BattleCalls::ShowRewardList(std::exchange(GMissionMgr::mAllGetRewardList, {}), [normal] {
        AfterRewardClosed(normal);
        GMissionMgr::mIsAllGetMission = false;
    });
    GMissionMgr::mAllGetRewardCount = 0;
}

}  // namespace GMissionMgr_Rewards_cpp

void GMissionMgr::ReceiveClearMission(std::int32_t mKind, std::int32_t mIdx, std::int32_t mId) {
    auto clearSlot = [&] {
        const std::span<TMission> slots = MissionSlots(mKind);
        if (!GFunction::ChkIdxInAyRange(mIdx, slots)) return false;
        TMission& m = slots[static_cast<std::size_t>(mIdx)];
        m.mID = 0;
        m.nowVal = 0;
        m.endTimeUNIX = 0;
        m.isNew = false;
        GFunction::SetBit0_7(GData::mHasMissionDone, mKind, 0);
        return true;
    };
    switch (mKind) {
        case 1:
        case 2: clearSlot(); break;
        case 3:
            if (clearSlot()) {
                ++GData::mDailyClearNum;
                ++GData::mDailyClearNumWeek;
                // Bit 7 of the daily count says the bonus was taken; the count itself is the rest.
                UpdateMissionCond(EMissionCond::ClearDailyMNum, 0, GetDailyBonusNowVal());
                UpdateMissionCond(EMissionCond::ClearDailyMNumWeek, 0, GData::mDailyClearNumWeek);
            }
            break;
        case 4:
            if (clearSlot()) ++GData::mWeeklyClearNum;
            break;
        case 99:
        case 100: {
            if (mKind == 99)
                GData::mDailyClearNum |= 0x80;
            else
                GData::mWeeklyClearNum |= 0x80;
            TCommItemData bonus;
            bonus.itemKind = 2;
            bonus.itemRarity = 5;
            bonus.itemPraAy = {0, 1};
            UI_Reward::Inst()->ShowReward(bonus, [] { GUIUpdate::UpdateMission(); });
            return;
        }
        default: break;
    }

    if (ChkMissionID(mId)) SetMissionClearMark(mId, 1);
    const TMissionData row = GetMissionData(mId);
    if (row.ID != mId) {
        DropAllGetReward();
        return;
    }
    const bool normal = mKind == 1;
    if (mIsAllGetMission) {
        mAllGetRewardList.push_back(row.PrizeAy[0]);
        mAllGetHasNormal = mAllGetHasNormal || normal;
        GMissionMgr_Rewards_cpp::ShowAllGetRewardsWhenGathered();
        return;
    }
    UI_Reward::Inst()->ShowReward(row.PrizeAy[0], [normal] { GMissionMgr_Rewards_cpp::AfterRewardClosed(normal); });
}

void GMissionMgr::DropAllGetReward() {
    if (!mIsAllGetMission) return;
    if (mAllGetRewardCount > 0) --mAllGetRewardCount;
    if (!mAllGetRewardList.empty()) {
        GMissionMgr_Rewards_cpp::ShowAllGetRewardsWhenGathered();
        return;
    }
    if (mAllGetRewardCount > 0) return;
    // Nothing was gathered and nothing more is awaited: the claim-all is over, and the next claim shows its own
    // prize.
    mIsAllGetMission = false;
    mAllGetHasNormal = false;
    GUIUpdate::UpdateMission();
}
