// The crusade and endless-tower requests, the crusade boss list kept between the crusade messages, and the ways
// back into the crusade screen and into a saved endless-tower battle.

#include "app/BattleCalls.h"
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/crusade/UI_Crusade.h"

#include <memory>

namespace {

// The boss list is asked for at most once in this many seconds of real running time.
constexpr double kBossListFreshSecs = 35.0;

}  // namespace

void GFunction::AskCrusadeBossInfo() {
    // Real running time, not the device clock: a changed clock neither blocks nor floods the request.
    const double listTime = GData::mPlayerCrusadeData.bossListUpdateTime;
    if (listTime > 0 && GetRealTimeTotalSecs() <= listTime + kBossListFreshSecs) return;
    SendAndWait(std::make_shared<PacketData>(), 20, 1, false, nullptr);
}

void GFunction::AskInfinityInfo() { SendAndWait(std::make_shared<PacketData>(), 16, 24, true, nullptr); }

TCrusadeData GFunction::GetCrusadeData(std::uint16_t actId) {
    for (const TCrusadeData& crusade : GData::mCrusadeDataList)
        if (crusade.actId == actId) return crusade;
    return TCrusadeData{};
}

void GFunction::RemoveCrusadeBossInfoList(std::int32_t idx) {
    auto& list = GData::mPlayerCrusadeData.mBossInfoList;
    if (idx < 0 || static_cast<std::size_t>(idx) >= list.size()) return;
    auto entry = list.begin() + idx;
    if (IsMe(entry->playerId))
        entry->isEmpty = true;
    else
        list.erase(entry);
}

void GFunction::CrusadeBattleReturn(std::uint8_t openState, std::uint64_t bossSerial) {
    if (openState < 1 || openState > 3) return;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    if (openState == 1) {
        UI_Crusade::ResetShowState();
        UI_Crusade::ShowAndCheckFirstOpen();
        return;
    }
    QuickLoadingEff::LoadingEnd();
    UI_Crusade::SetShowState(openState, bossSerial);
    UI_Crusade::ShowUI();
}

void GFunction::EnterSavedSanctuary(const std::vector<std::int32_t>&) {
    BattleCalls::BattleSysStart();
    BattleCalls::SetSanctuaryRestart();
    FrameTaskManager::StartFrameTaskEx(BattleCalls::LoadBattle(false));
}
