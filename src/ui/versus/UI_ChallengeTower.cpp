/*
 * Takes in the two tower messages, keeps progress and stars in GData and opens the tower page.
 * Each handler reads its message into locals and checks it before touching shared state, so a
 * cut-short message changes nothing. Tower data replaces the stored stars as a whole, while a
 * battle result adds stars one by one and then leaves the battle.
 */
#include "ui/versus/UI_ChallengeTower.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GTowerMgr.h"
#include "ui/battle/UI_Battle.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"

#include <algorithm>
#include <vector>

void UI_ChallengeTower::OpenTowerPage() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::TOWER, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, 1, true, false);
}

namespace {

// Accepted results and results for an unknown floor both leave this way, so a rejected floor does
// not keep the player in the battle.
void LeaveTowerBattle() {
    UI_Battle::CloseAndDestroy();
    QuickLoadingEff::LoadingEnd();
    UI_ChallengeTower::OpenTowerPage();
}

}  // namespace

void UI_ChallengeTower::ReceiveTowerData(PacketData& aMsg) {
    const auto floor = aMsg.Get<std::uint8_t>();
    const std::vector<std::uint8_t> flags = aMsg.GetBytes(static_cast<std::int32_t>(GData::mTowerStarFlagAy.size()));
    // Flags that do not fit leave the read error, so the sizes agree past this check.
    if (aMsg.CutShort("UI_ChallengeTower", "tower data")) return;
    if (floor > GTowerMgr::MAX_STAR_FLOOR) {
        engine::logf(engine::LogLevel::Error, "UI_ChallengeTower", "tower data for unknown floor {}; dropped", floor);
        return;
    }
    GData::mNowTowerFloor = floor;
    std::copy(flags.begin(), flags.end(), GData::mTowerStarFlagAy.begin());
    // The star total is not in the message; it is recounted from the flags just stored.
    GData::mRoleTowerStarNum = GFunction::GetValueBitCount0_n(GData::mTowerStarFlagAy);
    OpenTowerPage();
}

void UI_ChallengeTower::ReceiveTowerResult(PacketData& aMsg) {
    const auto cleared = aMsg.Get<std::uint8_t>();
    const auto floor = aMsg.Get<std::uint8_t>();
    if (aMsg.CutShort("UI_ChallengeTower", "tower result")) return;
    // The conditions are there only when the message goes on past the floor.
    std::array<std::uint8_t, 3> met{};
    const bool hasConditions = aMsg.Index() < aMsg.Size();
    if (hasConditions) {
        for (std::uint8_t& m : met) m = aMsg.Get<std::uint8_t>();
        if (aMsg.CutShort("UI_ChallengeTower", "tower result conditions")) return;
    }
    // A floor the star bits cannot hold is no floor of the tower: nothing is kept, but the battle still ends.
    if (!GTowerMgr::ChkStarFloor(floor)) {
        engine::logf(engine::LogLevel::Error, "UI_ChallengeTower", "tower result for unknown floor {}; dropped", floor);
        mGetStarStatAy = {};
        mNeedShowGetStar = false;
        LeaveTowerBattle();
        return;
    }
    mFloor = floor;
    // Progress moves up only on a win: at floor 12, winning floor 9 leaves 12, and losing floor 13
    // does too.
    if (cleared == 1 && GData::mNowTowerFloor < floor) GData::mNowTowerFloor = floor;
    mNeedShowGetStar = false;
    mGetStarStatAy = {};
    if (hasConditions) {
        for (std::int32_t i = 0; i < 3; ++i) {
            // A star counts as new when it was not held before, so the test must precede the set
            // below. Held 1,0,0 with met 1,1,0 gives 0,1,0.
            if (!GTowerMgr::GetTowerConditionStat(floor, i) && met[static_cast<std::size_t>(i)] == 1) {
                mGetStarStatAy[static_cast<std::size_t>(i)] = 1;
                mNeedShowGetStar = true;
                GTowerMgr::SetTowerConditionStat(floor, i, 1);
            }
        }
    }
    if (mNeedShowGetStar) GData::mRoleTowerStarNum = GFunction::GetValueBitCount0_n(GData::mTowerStarFlagAy);
    LeaveTowerBattle();
}
