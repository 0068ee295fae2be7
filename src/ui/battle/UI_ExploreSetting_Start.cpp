/*
 * Takes the player from a start or quick-clear press to the request that goes to the server. A
 * start stores the round setting, then ChkTeamState tests stage limit, cost and reach, and
 * GoOnStart picks the request by mSettingType. A quick clear has its own chain: the stage fully
 * cleared, its cost, then a question about tickets. Both questions answer through callbacks, so
 * the sending part may run long after the press. The requests read their content from mStart,
 * mFriendCard and mNowTeamNumber at the moment they are sent.
 */
#include "app/PhoneInfo.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "stage/GStageRound.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/explore/UI_StageLimit.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <memory>

namespace UI_ExploreSetting_Start_cpp {

// Saved teams count from 0 here and from 1 in the requests: team 0 goes out as 1.
std::uint8_t WireTeam(std::int32_t teamNum) { return static_cast<std::uint8_t>(teamNum + 1); }

}  // namespace UI_ExploreSetting_Start_cpp

// ---- the checks ----

void UI_ExploreSetting::StartStage() {
    // Types other than NORMAL store a default setting, which replaces whatever round setting
    // GStageRound held before. This happens ahead of the wait test below, so a press turned away
    // there has still stored it.
    const TStageRoundSetting setting =
        mSettingType == ESettingType::NORMAL ? mStart.mStageRoundSetting : TStageRoundSetting{};
    GStageRound::SetStageRound(setting);
    if (setting.isOpenRoundMode)
        GStageRound::SetStageRoundInfo(setting, mStart.mStageId, mFriendCard.mFriendId, mNowTeamNumber);
    // While a request waits for its answer or mIsEnterStage is set, a second press ends here and
    // sends nothing.
    if (GFunction::IsWaitServer() || mIsEnterStage) return;
    ChkTeamState(mSettingType == ESettingType::NORMAL);
}

void UI_ExploreSetting::ChkTeamState(bool isGoStage) {
    bool ok = true;
    if (isGoStage) {
        if (GFunction::HasStageLimit(mStart.mStageId)) {
            // A negative mNpcIdx means the partner is a friend, whose record is looked up;
            // otherwise the limit check gets an empty record.
            const bool hasFriend = mStart.mNpcIdx < 0;
            const TFriendData friendData = hasFriend ? GFunction::GetParnterDataFromId(mChooseFriendId) : TFriendData{};
            std::array<std::uint8_t, 6> limitState{};
            if (!GFunction::CheckStageLimit(mStart.mStageId, mNowTeamNumber, hasFriend, friendData, limitState)) {
                UI_StageLimit::OpenStageLimit(mStart.mStageId, limitState);
                return;
            }
        }
        // ChkStageCost reports through ok, which goes in as true; if it comes back false the start
        // ends without a message from here.
        GFunction::ChkStageCost(mStart.mStageId, ok, {}, {});
    }
    if (!ok) return;
    if (ChkRangeEnough()) {
        GoOnStart(isGoStage);
        return;
    }
    // The box may be answered after this screen is gone, so the callback holds a Ref and tests it.
    // Declining has no callback, and nothing is sent.
    engine::Ref<UI_ExploreSetting> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(StageTexts::ExploreOutOfRange,
                                     [self, isGoStage](const std::vector<std::int32_t>&) {
                                         if (UI_ExploreSetting* s = self.get()) s->GoOnStart(isGoStage);
                                     },
                                     nullptr, true, {});
}

void UI_ExploreSetting::GoOnStart(bool isGoStage) {
    if (isGoStage) {
        // With the auto-loop button on and a round open, the start goes through the loop's own
        // check and SendServerRoundSN in place of SendServerStartStage.
        if (mStart.mAutoLoopBtn.mBtnState && GStageRound::IsOpenStageRound()) {
            UI_AutoLoop::OpenCheckUI([] { GStageRound::SendServerRoundSN(); }, nullptr);
            return;
        }
        SendServerStartStage();
        return;
    }
    switch (mSettingType) {
        case ESettingType::DEFEND: SendServerDefendBattle(); return;
        case ESettingType::CRUSADE: SendServerCrusade(); return;
        case ESettingType::INFINITY_TYPE: SendServerInfinity(); return;
        case ESettingType::TOWER: SendServerTower(); return;
        // A type without a case of its own enters a room.
        default: SendServerEnterRoom(); return;
    }
}

void UI_ExploreSetting::QuickStage() {
    if (GFunction::IsWaitServer() || mIsEnterStage) return;
    if (!GFunction::ChkStageAllClear(mStart.mStageId)) {
        UI_MsgBox::ShowOk(StageTexts::ExploreNotAllClear);
        return;
    }
    ChkQuickStage();
}

void UI_ExploreSetting::ChkQuickStage() {
    bool ok = true;
    GFunction::ChkStageCost(mStart.mStageId, ok, {}, {});
    if (!ok) return;
    engine::Ref<UI_ExploreSetting> self(this);
    const std::u16string text = GFunction::GetFormatCommStr(
        StageTexts::QuickClearAsk, engine::text::format(u"{0}", GData::mRoleData.InstructionTicket));
    UI_MsgBox::Inst()->ShowTwoBtnMsg(text,
                                     [self](const std::vector<std::int32_t>&) {
                                         UI_ExploreSetting* s = self.get();
                                         if (!s) return;
                                         // Tickets are tested when the player confirms, not when
                                         // the question opens, so the text may show 0 and the
                                         // refusal follows the yes.
                                         if (GFunction::ChkQuickStageCost())
                                             s->SendServerQuickStage();
                                         else
                                             UI_MsgBox::ShowOk(StageTexts::ExploreNoTicket);
                                     },
                                     nullptr, true, {});
}

// ---- the requests ----

void UI_ExploreSetting::SendServerStartStage() {
    // This check can stop the start. The two on the next line cannot: the one for 220 runs when
    // the one for 206 answers false, and its result is not used.
    if (UI_NoviceTeaching::CheckNovice(205, 521)) return;
    if (!UI_NoviceTeaching::CheckNovice(206, 606)) UI_NoviceTeaching::CheckNovice(220, 220010);
    // A round still running is dropped first, since this request stands for a single start and
    // carries 0 as its serial.
    if (GStageRound::IsNowStageRound()) GStageRound::ClearStageRound();
    // The choice is recorded locally before the request goes out, so it is in place when the
    // answer arrives.
    mGotoStage = mStart.mStageId;
    GData::mRoleData.BattleTeamUse = static_cast<std::uint8_t>(mNowTeamNumber);
    GData::mTeamUseFriendCardID = mFriendCard.mFriendCardId;
    auto request = std::make_shared<PacketData>();
    // The order of the Push calls is the field order of the request; a field moved or left out
    // shifts those after it.
    request->Push(PhoneInfo::GetStageCheckStr());
    request->Push(mStart.mStageId);
    request->Push(mFriendCard.mFriendId);
    request->Push(UI_ExploreSetting_Start_cpp::WireTeam(mNowTeamNumber));
    // Where a repeat series puts its serial; a start from this screen runs no series.
    request->Push(std::int32_t{0});
    GFunction::SendAndWait(request, 7, 6, false);
}

void UI_ExploreSetting::SendServerQuickStage() {
    mGotoStage = mStart.mStageId;
    GData::mRoleData.BattleTeamUse = static_cast<std::uint8_t>(mNowTeamNumber);
    GData::mTeamUseFriendCardID = mFriendCard.mFriendCardId;
    // Marks the run as a quick clear until CloseExploreSetting takes the mark back.
    mIsQuickStage = true;
    auto request = std::make_shared<PacketData>();
    request->Push(mStart.mStageId);
    request->Push(mFriendCard.mFriendId);
    request->Push(UI_ExploreSetting_Start_cpp::WireTeam(mNowTeamNumber));
    GFunction::SendAndWait(request, 7, 12, false);
}

void UI_ExploreSetting::SendServerDefendBattle() {
    // Asked again, because the out-of-range question may have stood open since StartStage tested
    // it.
    if (GFunction::IsWaitServer()) return;
    GData::mRoleData.BattleTeamUse = static_cast<std::uint8_t>(mNowTeamNumber);
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint16_t>(mStart.mStageId));
    request->Push(UI_ExploreSetting_Start_cpp::WireTeam(mNowTeamNumber));
    GFunction::SendAndWait(request, 19, 1, true);
}

void UI_ExploreSetting::SendServerCrusade() {
    if (GFunction::IsWaitServer()) return;
    GData::mRoleData.BattleTeamUse = static_cast<std::uint8_t>(mNowTeamNumber);
    auto request = std::make_shared<PacketData>();
    // No team number goes into this request; the chosen team is noted on this side, in
    // BattleTeamUse.
    request->Push(mStart.mCrusadeSN);
    request->Push(mStart.mCrusadeKind);
    request->Push(mFriendCard.mFriendId);
    GFunction::SendAndWait(request, 20, 4, true);
}

void UI_ExploreSetting::SendServerInfinity() {
    // Stage ids start at 1; below that nothing is sent and no message appears.
    if (mStart.mStageId < 1) return;
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint16_t>(GData::mInFinityActID));
    request->Push(static_cast<std::uint16_t>(mStart.mStageId));
    GFunction::SendAndWait(request, 16, 25, true);
}

void UI_ExploreSetting::SendServerTower() {
    if (mStart.mStageId < 1) return;
    auto request = std::make_shared<PacketData>();
    // One byte carries the stage id, so it has to lie between 1 and 255.
    request->Push(static_cast<std::uint8_t>(mStart.mStageId));
    GFunction::SendAndWait(request, 17, 2, true);
}

void UI_ExploreSetting::SendServerEnterRoom() {
    GData::mRoleData.BattleTeamUse = static_cast<std::uint8_t>(mNowTeamNumber);
    GData::mTeamUseFriendCardID = mFriendCard.mFriendCardId;
    const std::uint8_t team = UI_ExploreSetting_Start_cpp::WireTeam(GData::mRoleData.BattleTeamUse);
    // The master's call makes a room from stage, requirement, message and password; a guest's call
    // names an existing one by mRoomSN. Neither passes the friend card, which is just recorded
    // above.
    if (mStart.mIsRoomMaster)
        GFunction::AskConnOpenRoom(team, static_cast<std::uint16_t>(mStart.mStageId), mStart.mRequire, mStart.mRoomMsg,
                                   mStart.mRoomPw);
    else
        GFunction::AskConnAddRoom(mStart.mRoomSN, mStart.mRoomPw, team);
}

void UI_ExploreSetting::SendServerFriendCard() {
    auto request = std::make_shared<PacketData>();
    request->Push(mFriendCard.mFriendId);
    GFunction::SendAndWait(request, 15, 2, false);
}
