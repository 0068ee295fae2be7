// The stage's own save file: where a stage under way stands, so that a stage cut off by the system comes back at
// the next home entry. The file is sealed by the battle resume files' helper (temporary file, CRC trailer) and is
// trusted on reading only when it matches the resume keys; a save is committed by its keys.

#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_Login.h"

#include <array>
#include <optional>

namespace GStageMgr_Save_cpp {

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

// A save as its file holds it, read whole and checked against the keys before anything is taken from it.
struct TStageSave {
    std::uint32_t sn = 0;
    std::uint16_t friendCard = 0;
    GStageMgr::EStageSaveState state = GStageMgr::EStageSaveState::Start;
    std::vector<TProcEvt> events;
    bool noWait = false;
    std::uint32_t mapStamp = 0;

    bool OnBoard() const {
        return state == GStageMgr::EStageSaveState::AdvMap || state == GStageMgr::EStageSaveState::AdvMapBattle ||
               state == GStageMgr::EStageSaveState::AdvMapBattleEnd;
    }
};

// The save in that file when it is this player's and the resume keys name it; else none, and why in `why`.
std::optional<TStageSave> ReadKeyedSave(std::string_view fileName, std::string_view& why) {
    std::optional<PacketData> file = BattleMemory::readSealed(fileName);
    if (!file) {
        why = "no stage save";
        return std::nullopt;
    }
    PacketData& pd = *file;
    const auto playerId = pd.Get<std::uint32_t>();
    const auto stageId = pd.Get<std::int32_t>();
    const auto step = pd.Get<std::int32_t>();
    const auto sn = pd.Get<std::uint32_t>();
    why = {};
    if (pd.HasReadError())
        why = "cut short";
    else if (playerId != GData::mPlayerLoginInfo.playerID)
        why = "player id";
    else if (!GFunction::ChkStageID(stageId))
        why = "stage id";
    else if (step < 0)
        why = "step";
    else if (stageId != GPlayerPrefs::UnFinishStageID())
        why = "stage id against the key";
    else if (sn == 0)
        why = "serial";
    else if (step != GPlayerPrefs::UnFinishStageStep())
        why = "step against the key";
    else if (sn != GPlayerPrefs::UnFinishStageSN())
        why = "serial against the key";
    if (!why.empty()) return std::nullopt;

    TStageSave save;
    save.sn = sn;
    save.friendCard = pd.Get<std::uint16_t>();
    save.state = static_cast<GStageMgr::EStageSaveState>(pd.Get<std::uint8_t>());
    const auto count = pd.Get<std::uint16_t>();
    if (pd.HasReadError()) {
        why = "cut short";
        return std::nullopt;
    }
    if (count > kMaxSavedEvents) {
        why = "event count";
        return std::nullopt;
    }
    save.events.resize(count);
    for (TProcEvt& evt : save.events) {
        evt.procType = pd.Get<std::int32_t>();
        evt.procPra1 = pd.Get<std::int32_t>();
        evt.procPra2 = pd.Get<std::int32_t>();
        evt.itemData = pd.Get<TCommItemData>();
        if (!KnownProcType(evt.procType)) {
            why = "event type";
            return std::nullopt;
        }
    }
    save.noWait = pd.Get<bool>();
    save.mapStamp = pd.Get<std::uint32_t>();
    if (pd.HasReadError()) {
        why = "cut short";
        return std::nullopt;
    }
    return save;
}

// The board file whose seal the save names.
bool IsBoardOf(std::string_view fileName, const TStageSave& save) {
    std::uint32_t seal = 0;
    return BattleMemory::readSealed(fileName, &seal) && seal == save.mapStamp;
}

// Moves a written file into place: whole or not at all, and again after a kill between the write and the removal.
void MoveSaveFile(std::string_view from, std::string_view to) {
    const std::string source = BattleMemory::savePath(from);
    std::optional<std::vector<std::uint8_t>> bytes = engine::io::readAll(source);
    if (!bytes) return;
    if (engine::io::writeAtomic(BattleMemory::savePath(to), *bytes)) engine::io::remove(source);
}

bool StopsAt(GStageMgr::ESaveStep step) { return GStageMgr::mSaveStopsAt && GStageMgr::mSaveStopsAt(step); }

// The keys are the commit of a save: once they are written the new files are the save, whether or not they were
// moved into place before the process went. A new save the keys do not name was cut off before its commit and is
// dropped, leaving the kept pair.
void SettleNextSave() {
    std::string_view why;
    const std::optional<TStageSave> next = ReadKeyedSave(GStageMgr::kStageSaveNextFile, why);
    const bool boardReady = next && (!next->OnBoard() || IsBoardOf(GStageMgr::kStageMapSaveNextFile, *next) ||
                                     IsBoardOf(GStageMgr::kStageMapSaveFile, *next));
    if (!boardReady) {
        if (BattleMemory::readSealed(GStageMgr::kStageSaveNextFile))
            engine::logf(engine::LogLevel::Info, "GStageMgr", "a stage save cut off before its keys is dropped: {}",
                         why.empty() ? std::string_view("its board is missing") : why);
        engine::io::remove(BattleMemory::savePath(GStageMgr::kStageSaveNextFile));
        engine::io::remove(BattleMemory::savePath(GStageMgr::kStageMapSaveNextFile));
        return;
    }
    engine::log(engine::LogLevel::Info, "GStageMgr", "a stage save whose keys were written is moved into place");
    if (next->OnBoard() && IsBoardOf(GStageMgr::kStageMapSaveNextFile, *next))
        MoveSaveFile(GStageMgr::kStageMapSaveNextFile, GStageMgr::kStageMapSaveFile);
    MoveSaveFile(GStageMgr::kStageSaveNextFile, GStageMgr::kStageSaveFile);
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
    // What a resume compares is the stage file, the board file it names by its seal and the three keys. They are
    // written as one unit: the new files beside the kept ones, then the keys in one flush (the commit), then the
    // files moved into place; a resume finishes a move cut off after the commit (SettleNextSave).
    using GStageMgr_Save_cpp::StopsAt;
    std::uint32_t mapStamp = 0;
    if (*state >= EStageSaveState::AdvMap) {
        GStageAdvMgr::SaveStageAdvData(static_cast<std::uint8_t>(*state), kStageMapSaveNextFile);
        BattleMemory::readSealed(kStageMapSaveNextFile, &mapStamp);
    } else {
        engine::io::remove(BattleMemory::savePath(kStageMapSaveNextFile));
    }
    if (StopsAt(ESaveStep::BoardWritten)) return;
    pd.Push(mDoStageClearNoWait);
    pd.Push(mapStamp);
    BattleMemory::saveSealed(kStageSaveNextFile, pd);
    if (StopsAt(ESaveStep::StageWritten)) return;
    GPlayerPrefs::UnFinishStage(StageID, mStageStep, mStageSN);
    if (StopsAt(ESaveStep::KeysWritten)) return;
    if (mapStamp != 0) GStageMgr_Save_cpp::MoveSaveFile(kStageMapSaveNextFile, kStageMapSaveFile);
    if (StopsAt(ESaveStep::BoardMoved)) return;
    GStageMgr_Save_cpp::MoveSaveFile(kStageSaveNextFile, kStageSaveFile);
    StopsAt(ESaveStep::StageMoved);
}

bool GStageMgr::ReadStageData() {
    GStageMgr_Save_cpp::SettleNextSave();
    // The whole file is read and checked before anything changes: a refused save leaves the stage as it was.
    std::string_view why;
    std::optional<GStageMgr_Save_cpp::TStageSave> read = GStageMgr_Save_cpp::ReadKeyedSave(kStageSaveFile, why);
    if (!read) return GStageMgr_Save_cpp::Refuse(why);
    GStageMgr_Save_cpp::TStageSave& saved = *read;
    const EStageSaveState state = saved.state;
    if (saved.OnBoard()) {
        if (!BattleMemory::readSealed(kStageMapSaveFile)) return GStageMgr_Save_cpp::Refuse("no map save");
        if (!GStageMgr_Save_cpp::IsBoardOf(kStageMapSaveFile, saved))
            return GStageMgr_Save_cpp::Refuse("the map save is not this save's");
    }
    if (state == EStageSaveState::Battle && !BattleMemory::isSaveBattle(EBattle::Normal))
        return GStageMgr_Save_cpp::Refuse("no saved battle");

    GPlayerPrefs::UnFinishStageID(0);
    mStageSN = saved.sn;
    GData::mTeamUseFriendCardID = saved.friendCard;
    BattleMemory::loadBattleFieldAndFriend();
    ClearProcEvtList();
    mProcEvtList = std::move(saved.events);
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
            mDoStageClearNoWait = saved.noWait;
            if (mProcEvtList.empty()) return true;
            // A saved battle-result event goes on as after a won battle.
            mBattleWinLose = 1;
            DoProcEvt();
            return true;
    }
}

void GStageMgr::AskLoadSavedStage() {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(StageTexts::ResumeSavedAsk, EnterSavedStage, GiveUpSavedStage, true, {});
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
