// The stage's own save file: where a stage under way stands, so that a stage cut off by the system comes back at
// the next home entry. The file is sealed by the battle resume files' helper (temporary file, CRC trailer) and is
// trusted on reading only when it matches the resume keys.

#include "app/FrameTaskManager.h"
#include "app/GPlayerPrefs.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_Login.h"

#include <array>
#include <optional>

namespace GStageMgr_Save_cpp {

constexpr std::int32_t kAskText = 10069;
// More events than any step builds: a larger count marks a damaged file.
constexpr std::uint16_t kMaxSavedEvents = 64;

bool KnownProcType(std::int32_t type) {
    constexpr std::array<std::int32_t, 7> known{
        GStageMgr::ProcMapOrAllClear, GStageMgr::ProcStory,       GStageMgr::ProcBattle,    GStageMgr::ProcBattleResult,
        GStageMgr::ProcAdvMap,        GStageMgr::ProcStageResult, GStageMgr::ProcStageClear};
    for (std::int32_t k : known)
        if (k == type) return true;
    return false;
}

void PushEvt(PacketData& pd, const TProcEvt& evt) {
    pd.Push(evt.procType);
    pd.Push(evt.procPra1);
    pd.Push(evt.procPra2);
    pd.Push(evt.itemData);
}

bool Refuse(std::string_view why) {
    engine::logf(engine::LogLevel::Warning, "GStageMgr", "the saved stage is not resumed: {}", why);
    return false;
}

}  // namespace GStageMgr_Save_cpp

bool GStageMgr::IsNeedSave() {
    return StageID != 0 && !mIsStageOver && GData::mNowStoryStageID >= 3 && !QuickLoadingEff::NowIsLoading();
}

void GStageMgr::ChkSaveStage() {
    engine::log(engine::LogLevel::Info, "GStageMgr", "ChkSaveStage");
    if (IsNeedSave()) SaveStageData();
}

std::optional<GStageMgr::EStageSaveState> GStageMgr::SaveState(bool& clearKey) {
    clearKey = false;
    const bool normalBattle = BattleSys::battleMode() == EBattle::Normal;
    if (mNowInAdvMap) {
        if (mBattleWinLose != 0) return EStageSaveState::AdvMapBattleEnd;
        if (mNowInBattle && normalBattle) return EStageSaveState::AdvMapBattle;
        return EStageSaveState::AdvMap;
    }
    if (mProcEvtList.empty()) return EStageSaveState::Start;
    if (mBattleWinLose == 2) {
        clearKey = true;
        return std::nullopt;
    }
    if (mNowInBattle) {
        if (!normalBattle) return std::nullopt;
        return EStageSaveState::Battle;
    }
    return EStageSaveState::ProcList;
}

void GStageMgr::SaveStageData() {
    bool clearKey = false;
    const std::optional<EStageSaveState> state = SaveState(clearKey);
    if (!state) {
        if (clearKey) GPlayerPrefs::UnFinishStageID(0);
        return;
    }
    PacketData pd;
    pd.Push(GData::mPlayerLoginInfo.playerID);
    pd.Push(mStageData.stageID);
    pd.Push(mStageStep);
    pd.Push(mStageSN);
    pd.Push(GData::mTeamUseFriendCardID);
    pd.Push(static_cast<std::uint8_t>(*state));
    std::vector<TProcEvt> events;
    if (*state == EStageSaveState::ProcList || *state == EStageSaveState::Battle) {
        const std::size_t from = static_cast<std::size_t>(std::max(mNowProcEvtIdx, 0));
        if (from < mProcEvtList.size())
            events.assign(mProcEvtList.begin() + static_cast<std::ptrdiff_t>(from), mProcEvtList.end());
        else
            events.push_back(mProcEvtList.back());
    }
    pd.Push(static_cast<std::uint16_t>(events.size()));
    for (const TProcEvt& evt : events) GStageMgr_Save_cpp::PushEvt(pd, evt);
    // The board's file is written first and this one names it by its seal, so that a save cut off between the
    // two leaves a pair that is refused rather than one save's board beside another's stage.
    std::uint32_t mapStamp = 0;
    if (*state >= EStageSaveState::AdvMap) {
        GStageAdvMgr::SaveStageAdvData(static_cast<std::uint8_t>(*state));
        BattleMemory::readSealed(kStageMapSaveFile, &mapStamp);
    }
    pd.Push(mDoStageClearNoWait);
    pd.Push(mapStamp);
    BattleMemory::saveSealed(kStageSaveFile, pd);
    GPlayerPrefs::UnFinishStageID(StageID);
    GPlayerPrefs::UnFinishStageStep(mStageStep);
    GPlayerPrefs::UnFinishStageSN(mStageSN);
}

bool GStageMgr::ReadStageData() {
    std::optional<PacketData> file = BattleMemory::readSealed(kStageSaveFile);
    if (!file) return GStageMgr_Save_cpp::Refuse("no stage save");
    PacketData& pd = *file;
    const auto playerId = pd.Get<std::uint32_t>();
    const auto stageId = pd.Get<std::int32_t>();
    const auto step = pd.Get<std::int32_t>();
    const auto sn = pd.Get<std::uint32_t>();
    if (pd.HasReadError()) return GStageMgr_Save_cpp::Refuse("cut short");
    if (playerId != GData::mPlayerLoginInfo.playerID) return GStageMgr_Save_cpp::Refuse("player id");
    if (!GFunction::ChkStageID(stageId)) return GStageMgr_Save_cpp::Refuse("stage id");
    if (step < 0) return GStageMgr_Save_cpp::Refuse("step");
    if (stageId != GPlayerPrefs::UnFinishStageID()) return GStageMgr_Save_cpp::Refuse("stage id against the key");
    if (sn == 0) return GStageMgr_Save_cpp::Refuse("serial");
    if (step != GPlayerPrefs::UnFinishStageStep()) return GStageMgr_Save_cpp::Refuse("step against the key");
    if (sn != GPlayerPrefs::UnFinishStageSN()) return GStageMgr_Save_cpp::Refuse("serial against the key");

    // The whole file is read and checked before anything changes: a refused save leaves the stage as it was.
    const auto friendCard = pd.Get<std::uint16_t>();
    const auto state = static_cast<EStageSaveState>(pd.Get<std::uint8_t>());
    const auto count = pd.Get<std::uint16_t>();
    if (pd.HasReadError()) return GStageMgr_Save_cpp::Refuse("cut short");
    if (count > GStageMgr_Save_cpp::kMaxSavedEvents) return GStageMgr_Save_cpp::Refuse("event count");
    std::vector<TProcEvt> events(count);
    for (TProcEvt& evt : events) {
        evt.procType = pd.Get<std::int32_t>();
        evt.procPra1 = pd.Get<std::int32_t>();
        evt.procPra2 = pd.Get<std::int32_t>();
        evt.itemData = pd.Get<TCommItemData>();
        if (!GStageMgr_Save_cpp::KnownProcType(evt.procType)) return GStageMgr_Save_cpp::Refuse("event type");
    }
    const bool noWait = pd.Get<bool>();
    const auto mapStamp = pd.Get<std::uint32_t>();
    if (pd.HasReadError()) return GStageMgr_Save_cpp::Refuse("cut short");
    const bool onBoard = state == EStageSaveState::AdvMap || state == EStageSaveState::AdvMapBattle ||
                         state == EStageSaveState::AdvMapBattleEnd;
    if (onBoard) {
        std::uint32_t boardSeal = 0;
        if (!BattleMemory::readSealed(kStageMapSaveFile, &boardSeal)) return GStageMgr_Save_cpp::Refuse("no map save");
        if (boardSeal != mapStamp) return GStageMgr_Save_cpp::Refuse("the map save is not this save's");
    }
    if (state == EStageSaveState::Battle && !BattleMemory::isSaveBattle(EBattle::Normal))
        return GStageMgr_Save_cpp::Refuse("no saved battle");

    GPlayerPrefs::UnFinishStageID(0);
    mStageSN = sn;
    GData::mTeamUseFriendCardID = friendCard;
    BattleMemory::loadBattleFieldAndFriend();
    ClearProcEvtList();
    mProcEvtList = std::move(events);
    switch (state) {
        case EStageSaveState::Battle:
            mNowInBattle = true;
            BattleSys::BattleSysStart();
            BattleMemory::loadBattleFieldAndFriend();
            BattleSys::SetBattleRestart();
            FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
            return true;
        case EStageSaveState::Start:
            ProcEnterStage();
            DoProcEvt();
            return true;
        case EStageSaveState::AdvMap:
        case EStageSaveState::AdvMapBattle:
        case EStageSaveState::AdvMapBattleEnd: return GStageAdvMgr::ReadStageAdvData();
        default:
            mDoStageClearNoWait = noWait;
            if (mProcEvtList.empty()) return true;
            // A saved battle-result event goes on as after a won battle.
            mBattleWinLose = 1;
            DoProcEvt();
            return true;
    }
}

void GStageMgr::AskLoadSavedStage() {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(GStageMgr_Save_cpp::kAskText, EnterSavedStage, GiveUpSavedStage, true, {});
}

void GStageMgr::EnterSavedStage(const std::vector<std::int32_t>&) {
    EnterStage(GPlayerPrefs::UnFinishStageID(), GPlayerPrefs::UnFinishStageSN(), true,
               GPlayerPrefs::UnFinishStageStep());
}

void GStageMgr::GiveUpSavedStage(const std::vector<std::int32_t>&) {
    GPlayerPrefs::UnFinishStageID(0);
    BattleMemory::deleteBattle();
    BattleMemory::deleteBattleFieldAndFriend();
    UI_Login::openHome();
}
