/*
 * Keeps the books of a repeat series in static members and connects the series to the rest of the
 * program through StageCalls, filled in while the program initialises. SetStageRound and then
 * SetStageRoundInfo prepare a series. RecieveRoundSN starts or stops it, and must come after them
 * because SetStageRoundInfo replaces the whole round info, serial included. Later replies move the
 * main phase, run down the round and crystal budgets and merge rewards into one total, from which
 * the summary text is worked out. ClearStageRound returns the phases, setting and info to idle.
 */
#include "stage/GStageRound.h"

#include "app/StageCalls.h"
#include "battle/BattleScreenCalls.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "ui/explore/UI_ExploreFinish.h"
#include "ui/system/UI_LoadingLong.h"
#include "ui/system/UI_LoadingShort.h"

#include <algorithm>
#include <memory>

namespace GStageRound_cpp {

// The comma expression registers the hook as a side effect of initialising this constant; its
// value is not otherwise needed.
const bool kHooked = (engine::addResetHook([] { GStageRound::ResetStatics(); }), true);

// The connections, the rules and the battle ask the series through here.
[[maybe_unused]] const bool kStageCallsSet = (
    StageCalls::sIsNowStageRound = &GStageRound::IsNowStageRound,
    StageCalls::sIsOpenStageRound = &GStageRound::IsOpenStageRound,
    StageCalls::sIsLimitStageRound = &GStageRound::IsLimitStageRound,
    StageCalls::sRebornBattle = &GStageRound::RebornBattle, StageCalls::sSetUIPhase = &GStageRound::SetUIPhase,
    StageCalls::sStageFinish = &GStageRound::StageFinish,
    StageCalls::sRecieveBattleReward = [](const TCommItemData& item) { GStageRound::RecieveBattleReward(item); },
    StageCalls::sErrorConnect =
        [](bool isShowMsgBox, std::int32_t boxDepth, bool chkUIPhase, StageCalls::Action yesFunc,
           StageCalls::Action noFunc, bool isSetBtnStr, std::u16string yesBtnStr, std::u16string noBtnStr) {
            // ErrorConnect returns a text, but this hook has no result, so callers through
            // StageCalls do not receive it.
            GStageRound::ErrorConnect(isShowMsgBox, boxDepth, chkUIPhase, std::move(yesFunc), std::move(noFunc),
                                      isSetBtnStr, std::move(yesBtnStr), std::move(noBtnStr));
        },
    true);

}  // namespace GStageRound_cpp

bool GStageRound::StageCallsSet() { return GStageRound_cpp::kStageCallsSet; }

void GStageRound::ResetStatics() {
    (void)GStageRound_cpp::kHooked;
    // Covers the finish task, the phases, the setting and the round info. The members reset below
    // survive a plain ClearStageRound, the cached characters and the time-out accumulator among
    // them.
    ClearStageRound();
    mIsChkAp = false;
    mCacheNewChar.clear();
    mCheckTimeOut = 0.0f;
    mStopCount = 0;
    mLastStop = {};
    mErrorConnectCount = 0;
    mLastErrorConnect = {};
    mEnterStageCount = 0;
    mRebornAnswerCount = 0;
    mLastRebornAnswer = false;
    mUIPhaseCount = 0;
}

// ---- queries ----

std::uint16_t GStageRound::RoundMaxCount() { return GFunction::GetVipData(GData::mRoleData.vipRank).loopTime; }

std::u16string GStageRound::SummaryString() {
    const TStageRoundInfo& i = mRoundInfo;
    // Each figure is the starting amount less what is left: with roundCount 10 and roundLastCount
    // 7 the text reports 3 rounds.
    return GFunction::GetFormatCommStr(StageTexts::RepeatSummary, i.roundCount - i.roundLastCount,
                                       i.recoverApCount - i.recoverApLastCount,
                                       i.rebornBattleCount - i.rebornBattleLastCount);
}

std::u16string GStageRound::ErrorString() {
    // The sub-phase's number picks the text, so CHECK_BAG (3) reads RepeatErrorBase + 3.
    // Renumbering ERoundSubPhase would shift the messages.
    return GFunction::GetCommStr(StageTexts::RepeatErrorBase + static_cast<std::int32_t>(mSubPhase)) + u"\n" +
           SummaryString();
}

bool GStageRound::IsCanStageRound(std::int32_t stageID) {
    // Has to be tested here, since IsLimitStageRound answers false for such ids and would not rule
    // them out.
    if (stageID <= 0) return false;
    return GFunction::GetStageState(stageID) > 0 && GFunction::GetStageData(stageID).clearTimes == 0 &&
           !IsLimitStageRound(stageID);
}

bool GStageRound::IsLimitStageRound(std::int32_t stageID) {
    // Only this bit counts: a flag of 0x05 limits the stage, 0x03 does not.
    return stageID >= 1 && (GFunction::GetStageData(stageID).stageFlag & 0x04) != 0;
}

// ---- set-up ----

void GStageRound::SetStageRound(const TStageRoundSetting& setting) { mRoundSetting = setting; }

void GStageRound::SetStageRoundInfo(const TStageRoundSetting& setting, std::int32_t stageID, std::uint32_t friendId,
                                    std::int32_t teamNum) {
    mRoundInfo = TStageRoundInfo{};
    mRoundInfo.SetData(setting);
    // Read from mRoundSetting, not from the setting passed in, so SetStageRound must have run
    // before. The random pick replaces the caller's friendId.
    if (mRoundSetting.isRandomFriend) friendId = GetRandomFriendId();
    mRoundInfo.stageId = stageID;
    mRoundInfo.friendId = friendId;
    mRoundInfo.nowUseTeam = static_cast<std::uint8_t>(teamNum);
}

void GStageRound::SendServerRoundSN() {
    auto request = std::make_shared<PacketData>();
    GFunction::SendAndWait(request, 7, 4, false);
}

void GStageRound::ClearStageRound() {
    // Stopped before the pointer is dropped, as this is the handle through which the class can
    // stop the task.
    if (mBattleFinishFrameTask) mBattleFinishFrameTask->Stop();
    mBattleFinishFrameTask.reset();
    mMainPhase = ERoundMainPhase::NONE;
    mSubPhase = ERoundSubPhase::NONE;
    mUIPhase = ERoundUIPhase::NONE;
    mRoundSetting = TStageRoundSetting{};
    mRoundInfo = TStageRoundInfo{};
}

// ---- server replies ----

void GStageRound::RecieveRoundSN(std::int32_t sn) {
    mMainPhase = ERoundMainPhase::SETTING;
    // Stored even when it is refused; zero and negative serials both take the stop path below.
    mRoundInfo.roundSN = sn;
    if (sn > 0) {
        StartStageRound();
        return;
    }
    // Nothing would ever leave SETTING: the series is stopped with the usual box instead.
    engine::logf(engine::LogLevel::Warning, "GStageRound", "round serial {}: the series does not start", sn);
    FrameTaskManager::StartFrameTaskEx(
        StopStageRound(false, true, true, GFunction::GetCommStr(StageTexts::RoundMismatch), {}, {}, false, {}, {},
                       kBoxDepth),
        false);
}

void GStageRound::RecieveEnterStage() {
    ++mEnterStageCount;
    mMainPhase = ERoundMainPhase::BATTLE;
    // A round is used up on entry, not on victory, so the summary also counts a round that is then
    // lost.
    if (mRoundInfo.roundLastCount > 0) --mRoundInfo.roundLastCount;
}

void GStageRound::RecieveAp() {
    // With 100 left and a price of 50, 50 remain and the summary reports 50 spent. A budget
    // already used up is left alone.
    if (mRoundInfo.recoverApLastCount > 0)
        mRoundInfo.recoverApLastCount -=
            static_cast<std::int32_t>(GFunction::GetStoreSave(EProductType::APRecover).Price);
}

void GStageRound::RecieveRebornBattle(bool isUseCrystal) {
    ++mRebornAnswerCount;
    mLastRebornAnswer = isUseCrystal;
    // A refused revival is recorded above but costs nothing.
    if (mRoundInfo.rebornBattleLastCount > 0 && isUseCrystal)
        mRoundInfo.rebornBattleLastCount -=
            static_cast<std::int32_t>(GFunction::GetStoreSave(EProductType::BattleReborn).Price);
}

void GStageRound::RecieveBattleReward(const TCommItemData& item) {
    TCommItemData copy;
    copy.itemKind = item.itemKind;
    copy.itemRarity = item.itemRarity;
    // Missing parameters become 0, so an entry added here has two and can be indexed below.
    copy.itemPraAy = {item.itemPraAy.size() > 0 ? item.itemPraAy[0] : 0,
                      item.itemPraAy.size() > 1 ? item.itemPraAy[1] : 0};
    std::vector<TCommItemData>& list = mRoundInfo.grandTotalBattleItem;
    const bool byKind = GFunction::ChkCommItemKindStack(copy.itemKind);
    const bool byItem = !byKind && GFunction::ChkCommItemIDStack(copy.itemKind);
    if (byKind || byItem) {
        // Kind-stacking items match on kind alone, ID-stacking ones also on the first parameter.
        // Rarity is not compared, so the entry found keeps its own.
        const auto same = std::find_if(list.begin(), list.end(), [&](const TCommItemData& e) {
            return e.itemKind == copy.itemKind && e.itemPraAy.size() >= 2 &&
                   (byKind || e.itemPraAy[0] == copy.itemPraAy[0]);
        });
        if (same != list.end()) {
            // The second parameter is the amount: {5, 10} followed by {5, 3} gives {5, 13}.
            same->itemPraAy[1] += copy.itemPraAy[1];
            return;
        }
    }
    // Reached by the first of a stack and by every item that does not stack, so the latter may
    // appear repeatedly.
    list.push_back(std::move(copy));
}

void GStageRound::RecieveBattleReward(const std::vector<TCommItemData>& item) {
    for (const TCommItemData& one : item) RecieveBattleReward(one);
}

void GStageRound::SetNewChar(std::uint16_t npcId) {
    if (std::find(mCacheNewChar.begin(), mCacheNewChar.end(), npcId) == mCacheNewChar.end())
        mCacheNewChar.push_back(npcId);
}

// ---- screens ----

void GStageRound::SetUIPhase() {
    ++mUIPhaseCount;
    // The first match wins, so a visible battle screen hides whatever else is showing from the
    // recorded phase.
    if (BattleScreenCalls::ExistAndVisible())
        mUIPhase = ERoundUIPhase::UI_BATTLE;
    else if (BattleScreenCalls::FinishShown())
        mUIPhase = ERoundUIPhase::UI_BATTLEFINISH;
    else if (UI_ExploreFinish::ExistAndVisible())
        mUIPhase = ERoundUIPhase::UI_EXPLOREFINISH;
    else if (UI_LoadingShort::ExistAndVisible())
        mUIPhase = ERoundUIPhase::UI_SHORTLOADING;
    else if (UI_LoadingLong::ExistAndVisible())
        mUIPhase = ERoundUIPhase::UI_LONGLOADING;
    else
        mUIPhase = ERoundUIPhase::NONE;
}

bool GStageRound::CheckTimeOut(float timeOut) {
    // Compares before adding: with a limit of 3 and frames of 1 second, three calls return false
    // and the fourth true. The accumulator is shared, so waits must not overlap.
    if (timeOut > mCheckTimeOut) {
        mCheckTimeOut += engine::clock().delta();
        return false;
    }
    // Only expiry resets it here; a wait that ends early has to zero it before the next one
    // begins.
    mCheckTimeOut = 0.0f;
    return true;
}
