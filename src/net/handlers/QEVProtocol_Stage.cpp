// Main 7: map points, the stage round's serial, entering, leaving and finishing a stage, the stage battle and the
// quick stage.

#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GNovicePlace.h"
#include "data/GPlayerPrefs.h"
#include "data/GStageListPlaces.h"
#include "data/ReplyNotice.h"
#include "data/TBattleFinishData.h"
#include "data/TStageEntry.h"
#include "data/TStageReplies.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "net/handlers/AskedReply.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "platform/EventAnalysis.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/StageTexts.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/event/UI_EventSquare.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_TeamChange.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/pvp/UI_Fight.h"

#include <array>
#include <optional>
#include <vector>

namespace QEVProtocol_Stage_cpp {

// Last argument of the round's stop below, so a box shown by any stop started from this file gets
// the same depth.
constexpr std::int32_t kRoundBoxDepth = 495;

void MsgBox(std::int32_t textId) { UI_MsgBox::ShowOk(textId); }

// The stop is handed to the frame task manager as a task, so a caller must not count on the round
// being over when this returns. Refusal passes true and its text for the round's own box; the
// battle handlers pass false and an empty text, because they have already shown the restart box
// themselves.
void StopStageRound(bool isShowMsgBox, std::u16string otherError) {
    FrameTaskManager::StartFrameTaskEx(GStageRound::StopStageRound(false, true, isShowMsgBox, std::move(otherError), {},
                                                                   {}, false, {}, {}, kRoundBoxDepth),
                                       false);
}

// A refusal's text: to the running stage round's own box, else to a message box.
void Refusal(std::int32_t textId) {
    // Inside a round the refusal also stops the round, and the text travels with that stop.
    // Anything that must happen whether or not a round runs, such as resetting the stage list,
    // belongs before the call.
    if (GStageRound::IsNowStageRound())
        StopStageRound(true, GFunction::GetCommStr(textId));
    else
        MsgBox(textId);
}

// An activity stage resets the index state for that one stage id; any other stage resets the
// explore list as a whole.
void ResetStageList(std::int32_t stageId) {
    if (GFunction::ChkActivityStage(stageId))
        GEventListPlaces::ResetListIndexState(stageId);
    else
        GExploreListPlace::Reset();
}

void EventLog(EventAnalysis::EventType type) {
    // The order is fixed by position: stage id, 1 or 0 for a running round, friend id, friend card
    // id. Stage 1203 played in a round with friend 77 and card 5 goes out as {1203, 1, 77, 5}. The
    // values are read from shared state at the moment of the call, so log before that state is
    // reset.
    const std::array<std::int32_t, 4> pars{GStageMgr::StageID, GStageRound::IsNowStageRound() ? 1 : 0,
                                           static_cast<std::int32_t>(GStageRound::StageRoundInfo.friendId),
                                           BattleSys::mFriendCardID};
    EventAnalysis::SendServerEventLog(type, pars);
}

// Result 0 of (7,6): the stage is entered.
void EnterStage(PacketData& pd, std::int32_t stageId) {
    // Continues where the caller stopped, behind the result and the stage id. The tail depends on
    // the kind: 1 brings an event list, 2 one ushort, any other value nothing more.
    const auto stageSN = pd.Get<std::uint32_t>();
    const auto eventKind = pd.Get<std::uint8_t>();
    // Kind 2's value is not used; read rather than skipped, so that a cut in it shows.
    if (eventKind == 2) pd.Get<std::uint16_t>();
    // The whole entry is read before the stage counts as entered: one cut short, in its event list too, enters
    // nothing.
    std::optional<GStageAdvMgr::TAdvEvtList> events;
    // The parser is not started on a packet that has already failed. Leaving the optional empty
    // also keeps "no list was sent" apart from "a list with no events": only the second is handed
    // on below.
    if (eventKind == 1 && !pd.HasReadError()) events = GStageAdvMgr::ParseAdvEvtList(pd);
    if (MsgCutShort(pd, "enter stage")) return;
    // The flag and the accepted start are set before the notice goes out, so a listener that looks
    // at them already finds the stage entered.
    GData::mIsNowStage = true;
    TStageEntry::StartAccepted();
    ReplyNotice<TStageEntered>::Publish({});
    if (GData::mIsNovice) {
        UI_NoviceTeaching::CheckNovice(220, 22001001);
        UI_NoviceTeaching::CheckNovice(205, 20502101);
        UI_NoviceTeaching::CheckNovice(206, 20600601);
    }
    if (events) GStageAdvMgr::ReceiveAdvEvtList(std::move(*events));
    // The round and the event list are both dealt with before the task that enters the stage is
    // started. The stage serial is kept nowhere else here; it reaches the stage manager only
    // through that task.
    if (GStageRound::IsNowStageRound()) GStageRound::RecieveEnterStage();
    FrameTaskManager::StartFrameTaskEx(GStageMgr::WaitAPAndEnterStage(stageId, stageSN));
}

}  // namespace QEVProtocol_Stage_cpp

void QEVProtocol::NetMsg_007_001(PacketData&) {
    // Acts only during the first-time play, and only once the check of step 214 gives 1 or more.
    // The item shown is built here from fixed values; nothing is read from the packet.
    if (!GData::mIsInFirstTime || GNovicePlace::CheckFirstTimeTeachStep(214, -1) < 1) return;
    TCommItemData item;
    item.itemKind = 6;
    item.itemRarity = 1;
    item.itemPraAy = {1, 1};
    UI_NoviceTeaching::CheckFirstTimeTeach(214, 1415);
    UI_Fight::OpenExchangedItem(item);
}

void QEVProtocol::NetMsg_007_002(PacketData& pd) {
    const auto mapId = pd.Get<std::uint16_t>();
    const auto state = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "map point state")) return;
    // The map table is keyed by one byte, so only the low byte of the id selects the map: 259
    // (0x0103) gives map 3. An id without an entry changes nothing and sends no notice.
    const auto map = static_cast<std::uint8_t>(mapId & 0xFF);
    const auto it = GData::mMapDic.find(map);
    if (it == GData::mMapDic.end()) return;
    // The message carries one state for the whole map, and each of its points takes it. The notice
    // follows the loop, so listeners read the new states and not a half-updated map.
    for (const TMapPointData& point : it->second.MapPoint) GData::ReNewMapStat(point.PointId, state);
    ReplyNotice<TMapPointsStored>::Publish({map});
}

void QEVProtocol::NetMsg_007_004(PacketData& pd) {
    const auto sn = pd.Get<std::int32_t>();
    if (MsgCutShort(pd, "stage round serial")) return;
    GStageRound::RecieveRoundSN(sn);
}

// Read in two steps: the result and the point first, then a kind with its own tail. Only result 0
// gets as far as the kind, so a refusal need not carry one and is not taken for a cut message.
void QEVProtocol::NetMsg_007_005(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto pointId = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "map point action")) return;
    bool isAPEnough = false;
    switch (result) {
        case 0: break;
        case 1: QEVProtocol_Stage_cpp::MsgBox(CommonTexts::NameRefused); return;
        case 2: QEVProtocol_Stage_cpp::MsgBox(StageTexts::PointResult2); return;
        // The cost check runs with empty callbacks and the flag is not looked at afterwards, so
        // this handler continues nothing after a result 3.
        case 3: GFunction::ChkStageCost(pointId, isAPEnough, {}, {}); return;
        case 4: QEVProtocol_Stage_cpp::MsgBox(StageTexts::PointResult4); return;
        case 5: QEVProtocol_Stage_cpp::MsgBox(StageTexts::PointResult5); return;
        case 6: QEVProtocol_Stage_cpp::MsgBox(StageTexts::PointResult6); return;
        default: return;
    }
    auto kind = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "map point action")) return;
    switch (kind) {
        case 1: {
            // Read into a local list first: a cut message leaves the old stage list as it was.
            // After that the global list is replaced, not merged, and keeps the order of the
            // message.
            std::vector<std::pair<std::int32_t, std::uint8_t>> stages =
                pd.ReadList<std::uint8_t, std::pair<std::int32_t, std::uint8_t>>();
            if (MsgCutShort(pd, "stage list")) return;
            GData::mStageList.clear();
            for (const auto& [id, stat] : stages) {
                GData::ReNewStageStat(id, stat);
                GData::mStageList.push_back(id);
            }
            // A visible explore list needs only the notice. Otherwise control drops into the next
            // case, which opens the map and answers with kind still 1.
            if (UI_ExploreList::ExistAndVisible()) {
                ReplyNotice<TStageListStored>::Publish({});
                return;
            }
            [[fallthrough]];
        }
        case 0:
            // The map is opened before the notice is published, here and in the cases below; the
            // other way round, the notice could go out with no map there to receive it.
            UI_Map_M::OpenForAnswers();
            ReplyNotice<TMapWalkAnswer>::Publish({.kind = kind, .pointId = pointId});
            return;
        case 3: {
            const TCommItemData reward = tableread::FixedItem(pd);
            if (MsgCutShort(pd, "reward point")) return;
            UI_Map_M::OpenForAnswers();
            ReplyNotice<TMapWalkAnswer>::Publish({.kind = 3, .pointId = pointId, .reward = reward});
            return;
        }
        case 4: {
            const auto stageId = pd.Get<std::uint16_t>();
            if (MsgCutShort(pd, "stage point")) return;
            // The captures are copies because the cost check may keep the callback beyond this
            // handler, when the packet and the locals are gone.
            const auto start = [pointId, stageId] {
                UI_Map_M::OpenForAnswers();
                ReplyNotice<TMapWalkAnswer>::Publish({.kind = 4, .pointId = pointId, .stageId = stageId});
            };
            // The point id names the stage's cost here, as the message carries it.
            GFunction::ChkStageCost(pointId, isAPEnough, start, [pointId] {
                UI_Map_M::OpenForAnswers();
                ReplyNotice<TMapWalkBack>::Publish({pointId});
            });
            // With enough AP the flag comes back true and the walk goes on at once. Otherwise it
            // is left to the two callbacks: one starts the stage point, the other reopens the map
            // and sends the walk back to the point.
            if (isAPEnough) start();
            return;
        }
        case 7: QEVProtocol_Stage_cpp::MsgBox(CommonTexts::RequestFailed); return;
        default: return;
    }
}

void QEVProtocol::NetMsg_007_006(PacketData& pd) {
    // Comes before any read: a reply nobody asked for must not enter a stage or stop a round.
    if (!AskedReply(*this, "the stage entry (7,6)")) return;
    const auto result = pd.Get<std::uint8_t>();
    // Read ahead of the switch because refusals need it too, to choose which stage list to reset.
    const auto stageId = pd.Get<std::int32_t>();
    if (MsgCutShort(pd, "enter stage")) return;
    bool isAPEnough = false;
    switch (result) {
        case 0: QEVProtocol_Stage_cpp::EnterStage(pd, stageId); return;
        case 1:
        case 3:
            // The list is reset before the refusal, since the refusal may already start the stop
            // of the round.
            QEVProtocol_Stage_cpp::ResetStageList(stageId);
            QEVProtocol_Stage_cpp::Refusal(StageTexts::RoundMismatch);
            return;
        case 2:
            QEVProtocol_Stage_cpp::ResetStageList(stageId);
            QEVProtocol_Stage_cpp::Refusal(StageTexts::EnterResult2);
            return;
        case 4:
            QEVProtocol_Stage_cpp::ResetStageList(stageId);
            QEVProtocol_Stage_cpp::Refusal(StageTexts::EnterResult4);
            return;
        // Answered outside a series by a box alone, these two would leave a series waiting for good.
        case 5: QEVProtocol_Stage_cpp::Refusal(StageTexts::BagFull); return;
        case 6:
            // Being short of AP does not stop a round; the round is told and decides how to go on.
            // Outside a round the cost check uses the stage the player set out for, not the id in
            // the message.
            if (GStageRound::IsNowStageRound())
                GStageRound::RecieveStartApShort();
            else
                GFunction::ChkStageCost(TStageEntry::mGotoStage, isAPEnough, {}, {});
            return;
        case 7:
            // Differs from ResetStageList in that an activity stage also asks the server for a
            // fresh activity list.
            if (GFunction::ChkActivityStage(stageId)) {
                GFunction::AskServerActStageList();
                GEventListPlaces::ResetListIndexState(stageId);
            } else {
                GExploreListPlace::Reset();
            }
            QEVProtocol_Stage_cpp::Refusal(CommonTexts::RequestFailed);
            return;
        case 8: QEVProtocol_Stage_cpp::Refusal(StageTexts::EnterResult8); return;
        case 9: QEVProtocol_Stage_cpp::Refusal(StageTexts::EnterResult9); return;
        default:
            // Outside a series nothing waits on an unknown refusal; a series would sit in its start for good.
            if (GStageRound::IsNowStageRound()) QEVProtocol_Stage_cpp::Refusal(StageTexts::RoundMismatch);
            return;
    }
}

void QEVProtocol::NetMsg_007_007(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "map item")) return;
    // One answer serves two askers. While the team change screen is visible it gets the notice,
    // and the adventure manager is not called. Any result other than 0 counts as a failed use.
    if (UI_TeamChange::ExistAndVisible())
        ReplyNotice<TMapItemUsed>::Publish({result == 0});
    else
        GStageAdvMgr::ReceiveUseItem(result == 0);
}

void QEVProtocol::NetMsg_007_008(PacketData&) {
    GStageAdvMgr::StageFail();
    // Key 0 means there is no unfinished stage, so the failed one is not offered for resuming.
    GPlayerPrefs::UnFinishStageID(0);
    // The points dropped here are those the battle finish (7,11) adds up for a frontier stage. The
    // test reads the stage id after StageFail, so it depends on the id outlasting that call.
    if (GFunction::ChkIsFrontierStage(GStageMgr::StageID)) GFunction::ClearSaveFrontierPoint();
}

void QEVProtocol::NetMsg_007_009(PacketData& pd) {
    if (!AskedReply(*this, "the stage result (7,9)")) return;
    // Set before the result is read, so a cut result resets it as well.
    GData::mStaticChkPantnerTicks = -1;
    // The unfinished stage's key goes only with a result read whole: a cut one leaves the stage to be resumed.
    if (!GStageMgr::ReceiveStageResult(pd)) return;
    GPlayerPrefs::UnFinishStageID(0);
    QEVProtocol_Stage_cpp::EventLog(EventAnalysis::EventType::StageFinish);
    // At this tutorial step the win is set by hand and the stage manager is driven one step on,
    // without a further message.
    if (GData::mIsNovice && GNovicePlace::CheckStep(221, 221010) == 2) {
        GStageMgr::SetBattleWin(true);
        GStageMgr::DoProc();
    }
}

void QEVProtocol::NetMsg_007_010(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "stage battle start")) return;
    // Success is 1 here, while the stage entry and the battle finish use 0.
    if (result == 1) {
        // The order matters: a refused start returns before the battle data is read. With stage id
        // 0 the battle is still set up, but the stage manager is not told.
        if (BattleSys::StartRefused("a stage battle start") || !BattleSys::GetBattleStart(pd)) return;
        if (GStageMgr::StageID != 0) GStageMgr::ReceiveBattle();
        return;
    }
    ShowRestartBox(QEVProtocol::kRestartText);
    // Any result other than 1 shows the restart box, but only 0 also stops a running round,
    // without a second box.
    if (result == 0 && GStageRound::IsNowStageRound()) QEVProtocol_Stage_cpp::StopStageRound(false, {});
}

void QEVProtocol::NetMsg_007_011(PacketData& pd) {
    if (!BattleSys::TakeEndReply(7, 11, "a stage battle finish")) return;
    // The saved battle goes only with a whole answer: a report cut short leaves the battle to be resumed.
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "stage battle finish")) return;
    // A refusal has no body to read. The saved battle goes in each case; result 2 also drops the
    // unfinished stage's key, while result 1, for example, keeps it.
    if (result != 0) {
        BattleMemory::deleteBattle();
        if (result == 2) GPlayerPrefs::UnFinishStageID(0);
        ShowRestartBox(result == 2 ? QEVProtocol::kUnsettledText : QEVProtocol::kRestartText);
        if (GStageRound::IsNowStageRound()) QEVProtocol_Stage_cpp::StopStageRound(false, {});
        return;
    }
    const auto winCheck = pd.Get<std::uint8_t>();
    const auto affection = pd.Get<std::uint16_t>();
    const auto charExp = pd.Get<std::int32_t>();
    const auto playerExp = pd.Get<std::int32_t>();
    std::vector<TCharacterData> members;
    // The member reader is not started on a packet that has already failed. The rewards are read
    // in either case, and the check below judges both parts together.
    const bool membersRead = !pd.HasReadError() && GFunction::ReadStageTeamMembers(pd, members);
    std::vector<TCommItemData> rewards = GFunction::ReadStageRewards(pd);
    if (!membersRead || MsgCutShort(pd, "stage battle finish")) {
        ShowRestartBox(QEVProtocol::kRestartText);
        if (GStageRound::IsNowStageRound()) QEVProtocol_Stage_cpp::StopStageRound(false, {});
        return;
    }
    // Only past this point is the answer known to be whole, so the saved battle is deleted here
    // and not on the cut path above.
    BattleMemory::deleteBattle();
    if (GFunction::ChkIsFrontierStage(GStageMgr::StageID))
        for (const TCommItemData& reward : rewards) GFunction::AddSaveFrontierPoint(reward);
    if (!rewards.empty()) GStageMgr::ChkRewardBagFull(rewards);
    TBattleFinishData::SetMembers(members);
    TBattleFinishData::SetItems(rewards);
    // Filled by position, and not in the order of the message: affection is read second but stored
    // last, behind a fixed 0. Members, items and ending must be stored before the finish screen is
    // opened.
    TBattleFinishData::mEnding = {GData::mRoleData.BattleTeamUse, charExp, playerExp, winCheck, 0, affection};
    UI_BattleFinish::OpenBattleFinish();
    GStageMgr::SetBattleWin(winCheck == 1);
    // The round gets the rewards after a lost battle too. A loss is logged right here, whereas a
    // finished stage is logged with its result (7,9).
    if (GStageRound::IsNowStageRound()) GStageRound::RecieveBattleReward(rewards);
    if (winCheck != 1) QEVProtocol_Stage_cpp::EventLog(EventAnalysis::EventType::StageFailed);
}

void QEVProtocol::NetMsg_007_012(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto stageId = pd.Get<std::int32_t>();
    if (MsgCutShort(pd, "quick stage")) return;
    bool isAPEnough = false;
    switch (result) {
        case 0:
            // The result marks the stage as played once it has been read whole.
            GFunction::ReciveQuickStage(pd, stageId);
            return;
        case 1:
            // Among these results only 1 turns the quick mode off in this handler; the other
            // refusals leave the flag alone.
            TStageEntry::mIsQuickStage = false;
            QEVProtocol_Stage_cpp::MsgBox(StageTexts::QuickNotAllowed);
            return;
        case 2: QEVProtocol_Stage_cpp::MsgBox(StageTexts::QuickApShort); return;
        case 3: QEVProtocol_Stage_cpp::MsgBox(StageTexts::QuickNotOpen); return;
        case 4: QEVProtocol_Stage_cpp::MsgBox(StageTexts::ExploreNoTicket); return;
        case 5: QEVProtocol_Stage_cpp::MsgBox(StageTexts::BagFull); return;
        // The cost is checked for the stage named in the message, unlike the entry (7,6), which
        // uses the stage set out for.
        case 6: GFunction::ChkStageCost(stageId, isAPEnough, {}, {}); return;
        default: return;
    }
}
