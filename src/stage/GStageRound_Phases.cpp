// The steps of a series between its start and its stop: the round's stage start, the finish screens driven by
// themselves, the checks between rounds and the action-point refill.

#include "app/FrameTaskManager.h"
#include "app/PhoneInfo.h"
#include "battle/BattleScreenCalls.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "ui/character/UI_LoveValUp.h"
#include "ui/explore/UI_ExploreFinish.h"
#include "ui/shop/UI_ApAdd.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace GStageRound_Phases_cpp {

bool Finish() { return BattleScreenCalls::FinishShown(); }
UI_LoveValUp* LoveValUp() { return UI_LoveValUp::ExistAndVisible() ? UI_LoveValUp::Inst() : nullptr; }

FrameTask Wait(float secs) {
    GStageRound::mCheckTimeOut = 0.0f;
    while (!GStageRound::CheckTimeOut(secs)) co_yield nullptr;
}

FrameTask StopHere() {
    co_yield GStageRound::StopStageRound(false, false, true, {}, {}, {}, false, {}, {}, GStageRound::kBoxDepth);
}

// Step 6.4: whether the team of the series has reached the level stop of the setting.
bool TeamAtLevelStop(std::uint8_t stopKind, std::uint8_t team) {
    if (team >= GData::BattleTeam.size()) return stopKind != 0;
    std::int32_t empty = 0;
    std::int32_t capped = 0;
    for (std::int32_t idx : GData::BattleTeam[team].charIdx) {
        if (idx < 1) {
            ++empty;
            continue;
        }
        const TCharacterData card = GFunction::FindCharacterByIndex(idx);
        const std::uint8_t cap = GFunction::GetCharLevelMax(GFunction::GetBattleCharData(card.CardID).rareVal, 0);
        if (card.Level >= cap) ++capped;
    }
    if (stopKind == 1) return capped > 0;
    if (stopKind == 2) return capped >= 10 - empty;
    return false;
}

// Frames the stage's result must have been in, with no finish screen, before the round goes on: the result's own
// task polls once a frame and opens the clear page on one of them.
constexpr int kResultSettleFrames = 3;

// The stage's own road after its battle has reached its end: its result step has run and the clear request is
// answered. A stage on an adventure map goes on through the map instead, so nothing is waited for there.
bool StageResultDone() {
    if (GStageAdvMgr::HasAdvMap()) return true;
    const std::vector<TProcEvt>& list = GStageMgr::mProcEvtList;
    const auto result = std::find_if(list.begin(), list.end(),
                                     [](const TProcEvt& e) { return e.procType == GStageMgr::ProcStageResult; });
    if (result == list.end()) return true;
    return GStageMgr::mNowProcEvtIdx > static_cast<std::int32_t>(result - list.begin()) && GStageMgr::mIsStageOver &&
           !GStageMgr::mWaitStageResult;
}

}  // namespace GStageRound_Phases_cpp

void GStageRound::StartStageRound() {
    if (mRoundSetting.roundCount == 0) {
        FrameTaskManager::StartFrameTaskEx(StageRoundFinish());
        return;
    }
    engine::device::device().setSleepTimeout(engine::device::SleepTimeout::NeverSleep);
    mCheckTimeOut = 0.0f;
    if (GFunction::HasStoreSave(EProductType::APRecover) && GFunction::HasStoreSave(EProductType::BattleReborn))
        SendServerStartStage();
    else
        GFunction::CheckAskProduct(EProductType::All, [] { SendServerStartStage(); });
}

void GStageRound::SendServerStartStage() {
    GData::mRoleData.BattleTeamUse = mRoundInfo.nowUseTeam;
    PacketData request;
    request.Push(PhoneInfo::GetStageCheckStr());
    request.Push(mRoundInfo.stageId);
    request.Push(mRoundInfo.friendId);
    request.Push(static_cast<std::uint8_t>(mRoundInfo.nowUseTeam + 1));
    request.Push(mRoundInfo.roundSN);
    GFunction::SendAndWait(request, 7, 6);
}

std::uint32_t GStageRound::GetRandomFriendId() {
    if (GData::mParnterDataList.empty()) return 0;
    const std::vector<TFriendData>& list =
        GData::mFriendDataList.empty() ? GData::mParnterDataList : GData::mFriendDataList;
    return list[static_cast<std::size_t>(engine::random().next(static_cast<int>(list.size())))].friendId;
}

// ---- the battle finish screen ----

void GStageRound::BattleFinish(bool isWin, float chestOpenTime) {
    if (mBattleFinishFrameTask) mBattleFinishFrameTask->Stop();
    mBattleFinishFrameTask = FrameTaskManager::StartFrameTaskEx(BattleFinishPhase(isWin, chestOpenTime));
}

FrameTask GStageRound::BattleFinishPhase(bool isWin, float chestOpenTime) {
    mCheckTimeOut = 0.0f;
    mMainPhase = ERoundMainPhase::BATTLE_FINISH;
    co_yield GStageRound_Phases_cpp::Wait(1.0f);
    const bool allClear = GStageMgr::IsGetAllClearReward();
    if (!isWin) chestOpenTime = 0.0f;
    // The experience bars.
    mCheckTimeOut = 0.0f;
    while (GStageRound_Phases_cpp::Finish() && !BattleScreenCalls::FinishIsExpFinish()) {
        if (CheckTimeOut(kExpTimeOut)) BattleScreenCalls::FinishClickNextStep();
        co_yield nullptr;
    }
    co_yield GStageRound_Phases_cpp::Wait(1.0f);
    // The affection page.
    const std::size_t lovePages = GStageRound_Phases_cpp::Finish() ? BattleScreenCalls::FinishLoveValUpCount() : 0;
    if (GStageRound_Phases_cpp::Finish()) BattleScreenCalls::FinishClickNextStep();
    if (lovePages > 0) {
        mCheckTimeOut = 0.0f;
        while (!GStageRound_Phases_cpp::LoveValUp() && GStageRound_Phases_cpp::Finish()) {
            if (CheckTimeOut(kPageTimeOut)) BattleScreenCalls::FinishClickNextStep();
            co_yield nullptr;
        }
        if (GStageRound_Phases_cpp::LoveValUp()) co_yield LoveValPhase(lovePages);
    }
    if (isWin) {
        if (GStageRound_Phases_cpp::Finish() && BattleScreenCalls::FinishIsPlayerLvUp()) {
            co_yield GStageRound_Phases_cpp::Wait(kPageTimeOut);
            if (GStageRound_Phases_cpp::Finish()) BattleScreenCalls::FinishClickNextStep();
        }
        if (chestOpenTime > 0.0f) {
            co_yield GStageRound_Phases_cpp::Wait(chestOpenTime + 1.0f);
            if (GStageRound_Phases_cpp::Finish()) BattleScreenCalls::FinishClickNextStep();
        }
    }
    mCheckTimeOut = 0.0f;
    while (GStageRound_Phases_cpp::Finish()) {
        if (CheckTimeOut(kPageTimeOut)) BattleScreenCalls::FinishClickNextStep();
        co_yield nullptr;
    }
    if (!isWin && mRoundSetting.stopWhenBattleLose) {
        SetUIPhase();
        FrameTaskManager::StartFrameTaskEx(GStageRound_Phases_cpp::StopHere());
        co_return;
    }
    // A won battle with the all-clear reward goes on through the exploration finish screen.
    if (isWin && allClear) co_return;
    if (isWin) {
        // The stage's own result (its clear request and its clear page) comes after the battle's pages: the next
        // round may not start before it, or its start meets the old clear page, whose showing would clear the new
        // stage. When the clear page shows, its own finish phase replaces this one and goes on from there.
        mCheckTimeOut = 0.0f;
        int settled = 0;
        while (settled < GStageRound_Phases_cpp::kResultSettleFrames) {
            if (!GStageRound_Phases_cpp::StageResultDone() || BattleScreenCalls::FinishExist()) {
                settled = 0;
                if (CheckTimeOut(kStageResultTimeOut)) {
                    engine::log(engine::LogLevel::Warning, "GStageRound", "the stage's result never came");
                    FrameTaskManager::StartFrameTaskEx(GStageRound_Phases_cpp::StopHere());
                    co_return;
                }
            } else {
                ++settled;
            }
            co_yield nullptr;
        }
        if (!IsNowStageRound()) co_return;
    }
    FrameTaskManager::StartFrameTaskEx(Next());
}

FrameTask GStageRound::LoveValPhase(std::size_t pages) {
    mCheckTimeOut = 0.0f;
    for (std::size_t page = 0; page < pages && GStageRound_Phases_cpp::LoveValUp(); ++page) {
        while (GStageRound_Phases_cpp::LoveValUp() && GStageRound_Phases_cpp::LoveValUp()->IsCharLoading) {
            if (CheckTimeOut(kCharLoadTimeOut)) GStageRound_Phases_cpp::LoveValUp()->IsCharLoading = false;
            co_yield nullptr;
        }
        co_yield GStageRound_Phases_cpp::Wait(kPageTimeOut);
        if (GStageRound_Phases_cpp::LoveValUp()) GStageRound_Phases_cpp::LoveValUp()->ClickNextStep();
    }
}

// ---- the exploration finish screen ----

void GStageRound::StageFinish() { FrameTaskManager::StartFrameTaskEx(StageFinishPhase()); }

FrameTask GStageRound::StageFinishPhase() {
    mMainPhase = ERoundMainPhase::STAGE_FINISH;
    // A window that closed by itself may close no more: the series goes on all the same.
    while (UI_ExploreFinish::IsExist() && !UI_ExploreFinish::Inst()->IsCanClose()) co_yield nullptr;
    co_yield GStageRound_Phases_cpp::Wait(0.5f);
    if (UI_ExploreFinish::IsExist()) UI_ExploreFinish::Inst()->ClickNextStep();
    co_yield Next();
}

// ---- between rounds ----

FrameTask GStageRound::Next() {
    mCheckTimeOut = 0.0f;
    mIsChkAp = false;
    mMainPhase = ERoundMainPhase::NEXT;
    SetUIPhase();
    if (mRoundInfo.roundLastCount == 0) {
        co_yield StageRoundFinish();
        co_return;
    }
    mSubPhase = ERoundSubPhase::CHECK_BAG;
    for (EBagType kind : {EBagType::Character, EBagType::Weapon, EBagType::Armor, EBagType::Other}) {
        if (GFunction::ChkBagFullEX(kind, 0, 1)) {
            co_yield GStageRound_Phases_cpp::StopHere();
            co_return;
        }
    }
    if (!IsNowStageRound()) co_return;
    if (mRoundSetting.stopWhenCharLvMax != 0) {
        mSubPhase = ERoundSubPhase::CHECK_TEAM;
        if (GStageRound_Phases_cpp::TeamAtLevelStop(mRoundSetting.stopWhenCharLvMax, mRoundInfo.nowUseTeam)) {
            co_yield GStageRound_Phases_cpp::StopHere();
            co_return;
        }
    }
    if (!IsNowStageRound()) co_return;
    if (GFunction::ChkStageCost(mRoundInfo.stageId)) {
        NextRound();
        co_return;
    }
    co_yield ApPhase();
    if (mIsChkAp && IsNowStageRound()) NextRound();
}

FrameTask GStageRound::ApPhase() {
    mCheckTimeOut = 0.0f;
    mSubPhase = ERoundSubPhase::CHECK_AP;
    mIsChkAp = false;
    const std::uint32_t price = GFunction::GetStoreSave(EProductType::APRecover).Price;
    if (!mRoundSetting.autoRecoverAp ||
        static_cast<std::int64_t>(mRoundInfo.recoverApLastCount) < static_cast<std::int64_t>(price) ||
        !GFunction::CheckCrystalEnough(price)) {
        co_yield GStageRound_Phases_cpp::StopHere();
        co_return;
    }
    UI_ApAdd::openApAdd(nullptr, nullptr);
    co_yield GStageRound_Phases_cpp::Wait(1.0f);
    if (UI_ApAdd::IsExist()) UI_ApAdd::Inst()->UseApCrystal();
    mCheckTimeOut = 0.0f;
    while (!GFunction::ChkStageCost(mRoundInfo.stageId)) {
        if (CheckTimeOut(kApWaitTimeOut)) {
            engine::log(engine::LogLevel::Warning, "GStageRound", "the action points never came after the refill");
            if (UI_ApAdd::IsExist()) UI_ApAdd::Inst()->ClickClose();
            co_yield GStageRound_Phases_cpp::StopHere();
            co_return;
        }
        co_yield nullptr;
    }
    mSubPhase = ERoundSubPhase::CHECK_AP;
    if (UI_ApAdd::IsExist()) UI_ApAdd::Inst()->ClickClose();
    mIsChkAp = true;
}

void GStageRound::RecieveStartApShort() {
    if (!IsNowStageRound()) return;
    if (GFunction::ChkStageCost(mRoundInfo.stageId)) {
        engine::log(engine::LogLevel::Warning, "GStageRound", "the stage start wants action points the player has");
        mSubPhase = ERoundSubPhase::CHECK_AP;
        FrameTaskManager::StartFrameTaskEx(GStageRound_Phases_cpp::StopHere());
        return;
    }
    FrameTaskManager::StartFrameTaskEx(RefillAndStartAgain());
}

FrameTask GStageRound::RefillAndStartAgain() {
    co_yield ApPhase();
    if (mIsChkAp && IsNowStageRound()) NextRound();
}

void GStageRound::NextRound() {
    mSubPhase = ERoundSubPhase::NONE;
    if (mRoundSetting.isRandomFriend) mRoundInfo.friendId = GetRandomFriendId();
    FrameTaskManager::StartFrameTaskEx(WaitFriend());
}

FrameTask GStageRound::WaitFriend() {
    PacketData request;
    request.Push(mRoundInfo.friendId);
    GFunction::SendAndWait(request, 15, 25);
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (!IsNowStageRound()) co_return;
    SendServerStartStage();
    while (GFunction::IsWaitServer()) co_yield nullptr;
}
