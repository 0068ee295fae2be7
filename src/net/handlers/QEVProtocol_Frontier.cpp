// Main 16: the event stages with their keys and times, entering an event stage, the frontier with its rankings
// and period, and the endless tower with its battles and rankings.

#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/GStageListPlaces.h"
#include "data/ReplyNotice.h"
#include "data/TBattleFinishData.h"
#include "data/TOfferReplies.h"
#include "data/TStageEntry.h"
#include "data/TTeamsSent.h"
#include "data/TTowerReplies.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/AskedReply.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/PlayerRankRead.h"
#include "net/handlers/QEVProtocol.h"
#include "platform/EventAnalysis.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/DefenceTexts.h"
#include "rules/texts/EventTexts.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/event/UI_EventSquare.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/UI_Frontier.h"
#include "ui/versus/tower/UI_InFinity.h"
#include "ui/versus/tower/UI_InFinityRank.h"

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace QEVProtocol_Frontier_cpp {

// The handler passes what should happen once the player presses the button; with no okEvt the box
// only closes.
void Box(std::int32_t textId, UI_MsgBox::MsgBoxEvt okEvt = {}) {
    UI_MsgBox::Inst()->ShowOneBtnMsg(textId, std::move(okEvt), {});
}

// Touches no screen itself: the stage list, a used key and the two key refusals all end here, and
// whoever listens for the notice redraws.
void ResetVisibleBanners() { ReplyNotice<TEventBannersStored>::Publish({}); }

// The first callback opens the square and the second destroys it, so the page frame decides when
// each runs.
void OpenEventSquarePage() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EVENT_SQUARE,
        [] {
            // Read when the page opens, not when the opening is asked for. A stage id above 0 is
            // turned into its banner group; with none to return to, group 0 is passed.
            const std::int32_t returnStage = GData::mBattleReturnEventStageID;
            UI_EventSquare::Inst()->OpenEventSquare(returnStage > 0 ? GFunction::GetActStageGroupId(returnStage) : 0);
        },
        [] { UI_EventSquare::CloseAndDestroy(); }, u"", true, 1, true, true);
}

// The banner group that lists the event stage; -1, with a log line, when the stage's group is none of them.
std::int32_t EventStageGroupIdx(std::int32_t stageId) {
    // The looked-up index is not taken on trust: it must lie inside the banner list and the entry
    // there must carry the same group id. If group 7 yields index 0 but entry 0 holds group 3, the
    // answer is -1. The test for a negative index comes before the cast to size_t, which would
    // turn -1 into a huge position.
    const std::uint8_t groupId = GFunction::GetActStageGroupId(stageId);
    const std::int32_t idx = GFunction::GetActStageGroupDataIdx(groupId);
    const auto& groups = GData::mActBannerList;
    if (idx >= 0 && static_cast<std::size_t>(idx) < groups.size() &&
        groups[static_cast<std::size_t>(idx)].groupId == groupId)
        return idx;
    engine::logf(engine::LogLevel::Error, "QEVProtocol", "event stage {} is in no known group ({}); dropped", stageId,
                 groupId);
    return -1;
}

void OpenQuestPage() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::QUEST, [] { UI_QuestEntrance::Inst()->Show(true); }, [] { UI_QuestEntrance::CloseAndDestroy(); }, u"",
        true, 1, true, true);
}

// The members of the endless-tower team, the friend's slot and empty slots left out.
std::vector<TCharacterData> RefugeTeamMembers() {
    // Walks the slots of the team numbered by refugeTeamNum and keeps their order. With slots 5,
    // -1, 8, 2 and friendIdx 3, the characters found for 5 and 8 are returned. A team number
    // outside BattleTeam is logged and gives an empty list, so the caller must cope with no
    // members.
    std::vector<TCharacterData> members;
    const std::int32_t teamNum = GData::mRoleData.refugeTeamNum;
    if (teamNum < 0 || static_cast<std::size_t>(teamNum) >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Error, "QEVProtocol", "endless tower team {} does not exist", teamNum);
        return members;
    }
    const TBattleTeam& team = GData::BattleTeam[static_cast<std::size_t>(teamNum)];
    for (std::size_t i = 0; i < team.charIdx.size(); ++i) {
        // The values in charIdx are character indexes, with -1 for an empty slot, so this test has
        // to come before the lookup.
        if (i == team.friendIdx || team.charIdx[i] == -1) continue;
        members.push_back(GFunction::FindCharacterByIndex(team.charIdx[i]));
    }
    return members;
}

// The way out of a tower battle with no finish screen: NetMsg_016_026 takes it when no new floor
// was reached and when the floor or experience is cut short.
void LeaveInfinityBattle() {
    UI_Battle::CloseAndDestroy();
    UI_InFinity::Inst()->OpenUI();
    QuickLoadingEff::LoadingEnd();
}

// Rows with their names, read whole before anything is kept; false for rows cut short.
bool ReadInFinityRows(PacketData& pd, std::vector<std::pair<TInFinityRankData, std::u16string>>& rows) {
    // The fields are read in packet order, one statement each, and must stay so. The name travels
    // beside the row because the row is kept without it. The caller's vector is overwritten even
    // when the read fails, so on false its contents must be dropped.
    rows = pd.ReadList<std::uint8_t>([](PacketData& p) {
        TInFinityRankData row;
        row.playerID = p.Get<std::uint32_t>();
        std::u16string name = p.Get<std::u16string>();  // escaped by the name cache
        row.headPic = p.Get<std::uint16_t>();
        row.playerLV = p.Get<std::uint16_t>();
        row.playerMsg = GFunction::EscapeMarkup(p.Get<std::u16string>());
        row.arriveFloor = p.Get<std::uint16_t>();
        row.recordTime = p.Get<std::uint32_t>();
        return std::pair{std::move(row), std::move(name)};
    });
    return !pd.CutShort("UI_InFinityRank", "endless tower ranking");
}

}  // namespace QEVProtocol_Frontier_cpp

// Replaces the stage lists, stage times and group key times together, then re-bases the server
// clock. Result 0 carries the list, result 1 only resets the remembered list place and asks again
// if the square is showing, and other results are ignored.
void QEVProtocol::NetMsg_016_000(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "event stage list")) return;
    if (result == 1) {
        GEventListPlaces::ResetListIndexState(0);
        if (UI_EventSquare::ExistAndVisible()) GFunction::AskServerActStageList();
        return;
    }
    if (result != 0) return;
    struct StageRow {
        std::int32_t stageId;
        std::uint8_t state;
        std::int32_t time;
    };
    // The rows wait in a local list because the old one may only be cleared once the keys and time
    // behind them are known to be there too.
    const std::vector<StageRow> stages = pd.ReadList<std::uint8_t>([](PacketData& p) {
        StageRow row{};
        row.stageId = p.Get<std::int32_t>();
        row.state = p.Get<std::uint8_t>();
        row.time = p.Get<std::int32_t>();
        return row;
    });
    if (MsgCutShort(pd, "event stage list")) return;
    // The key block (a count, then a group byte and an int each) and the server time must be there whole before
    // anything is replaced, so that a cut list leaves the old one standing.
    const std::span<const std::uint8_t> rest =
        pd.Data().subspan(static_cast<std::size_t>(pd.Index()), static_cast<std::size_t>(pd.Size() - pd.Index()));
    // Looks ahead without moving the read position. The first byte is the key count, each key
    // takes 5 bytes and the server time 4: with 2 keys at least 1 + 10 + 4 = 15 bytes must remain.
    // The test for an empty rest comes first because rest[0] is read right after it.
    if (rest.empty() || rest.size() < 1u + rest[0] * 5u + 4u) {
        engine::log(engine::LogLevel::Error, "QEVProtocol", "event stage list's keys and time are cut short; dropped");
        return;
    }
    GData::mActStageTime.clear();
    GData::mActGroupKeyTime.clear();
    // Only the stage lists inside the groups are emptied. The groups themselves must stay, since
    // EventStageGroupIdx looks each stage up in them below.
    for (TActStageGroupData& group : GData::mActBannerList) group.stageList.clear();
    for (const StageRow& row : stages) {
        const std::int32_t groupIdx = QEVProtocol_Frontier_cpp::EventStageGroupIdx(row.stageId);
        // A stage without a known group is skipped whole: neither its state nor its time is
        // stored, and the other stages go on.
        if (groupIdx < 0) continue;
        GData::ReNewStageStat(row.stageId, row.state);
        GData::mActBannerList[static_cast<std::size_t>(groupIdx)].stageList.push_back(row.stageId);
        GData::mActStageTime[row.stageId] = row.time;
    }
    GActStageTimes::Note();
    // Key times are kept on the server's fixed UTC+8 calendar.
    GFunction::ReciveActGroupKeys(pd);
    // The time lies directly behind the key block, so it reads correctly only after
    // ReciveActGroupKeys has taken that block from the packet.
    const auto serverTime = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "event stage list's keys and time")) return;
    // The gap is measured against the device's UTC clock; every server-time reading adds it back.
    GFunction::SetServerClientTimeGap(serverTime);
    // A square already on screen is refreshed in place by the notice; otherwise this reply is what
    // opens the page, after the lists it shows are filled.
    if (UI_EventSquare::ExistAndVisible())
        QEVProtocol_Frontier_cpp::ResetVisibleBanners();
    else
        QEVProtocol_Frontier_cpp::OpenEventSquarePage();
}

// The group id precedes the result, and only result 0 is followed by the key's new data. On
// results 1 and 2 the banners are refreshed when the player closes the box, not at once.
void QEVProtocol::NetMsg_016_002(PacketData& pd) {
    const auto groupId = pd.Get<std::uint8_t>();
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "key use")) return;
    const auto refresh = [](const std::vector<std::int32_t>&) { QEVProtocol_Frontier_cpp::ResetVisibleBanners(); };
    switch (result) {
        case 0: {
            GFunction::ReciveActGroupKey(pd, groupId);
            if (MsgCutShort(pd, "key use")) return;
            QEVProtocol_Frontier_cpp::ResetVisibleBanners();
            // This is a reference to the remembered key, so the mission must read its item before
            // ForgetLastUseKey runs. Group id 0 means no key is remembered, and then nothing is
            // counted.
            const TActStageGroupData& used = GEventKeyUse::LastUseKeyData();
            if (used.groupId != 0) {
                GMissionMgr::UpdateMissionCond(EMissionCond::StageKeyUseTimes,
                                               static_cast<std::uint32_t>(used.commItem.Param(0)), 1);
                GEventKeyUse::ForgetLastUseKey();
            }
            return;
        }
        case 1: QEVProtocol_Frontier_cpp::Box(EventTexts::KeyUseFailed, refresh); return;
        case 2: QEVProtocol_Frontier_cpp::Box(EventTexts::KeyClosed, refresh); return;
        default: return;
    }
}

void QEVProtocol::NetMsg_016_003(PacketData& pd) {
    const auto stageId = pd.Get<std::int32_t>();
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "enter event stage")) return;
    // The stage id is captured by value because the button is pressed long after this handler has
    // returned. By then the player may have left the square, so its visibility is tested at that
    // moment.
    const auto backToList = [stageId](const std::vector<std::int32_t>&) {
        GEventListPlaces::ResetListIndexState(stageId);
        if (UI_EventSquare::ExistAndVisible()) GFunction::AskServerActStageList();
    };
    switch (result) {
        case 0: ReplyNotice<TActStageEntered>::Publish({stageId}); return;
        case 1: QEVProtocol_Frontier_cpp::Box(EventTexts::NotOpen, backToList); return;
        case 2: QEVProtocol_Frontier_cpp::Box(EventTexts::StageClosed, backToList); return;
        default: return;
    }
}

// The values are stored before the page opens, so it starts from the new state. AskedPageReply is
// consulted only while the map is visible; the notice goes out whether or not the page opens.
void QEVProtocol::NetMsg_016_020(PacketData& pd) {
    const auto open = pd.Get<std::uint8_t>();
    const auto actId = pd.Get<std::int32_t>();
    const auto nowPoint = pd.Get<std::int32_t>();
    const auto nowRank = pd.Get<std::int32_t>();
    if (MsgCutShort(pd, "frontier state")) return;
    GData::mIsFrontierOpen = open == 1;
    GData::mFrontierActID = actId;
    GData::mFrontierNowPoint = nowPoint;
    GData::mFrontierNowRank = nowRank;
    if (UI_Map_M::ExistAndVisible() && AskedPageReply(*this, "the frontier state (16,20)", EPage::FRONTIER_INFO)) {
        UI_Frontier::OpenFrontierPage();
    }
    ReplyNotice<TFrontierStateStored>::Publish({});
    GMissionMgr::UpdateMissionCond(EMissionCond::DoFrontier, 0, 1);
}

void QEVProtocol::NetMsg_016_021(PacketData& pd) {
    pd.Get<std::uint8_t>();
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "frontier ranking")) return;
    // Used for result 2 as well as for a stored ranking. With result 2 no rows are read, so the
    // listeners find the lists as they were.
    const auto tellFrontier = [] { ReplyNotice<TFrontierRankingStored>::Publish({}); };
    switch (result) {
        case 0: break;
        // The ranking's refusals are the code's own texts, not the table's.
        case 1: UI_MsgBox::ShowOk(u"目前尚無排行榜"); return;
        case 2: tellFrontier(); return;
        case 3: UI_MsgBox::ShowOk(u"未預期錯誤"); return;
        case 4: UI_MsgBox::ShowOk(u"排行榜更新中"); return;
        case 5: UI_MsgBox::ShowOk(u"自己未有排名"); return;
        default: return;
    }
    // Held back until the rows have been read too, so that a serial is not stored beside rows from
    // an earlier answer when the message is cut short.
    const auto rankSN = pd.Get<std::int32_t>();
    std::vector<TPlayerRank> rows = pd.ReadList<std::uint8_t>(playerrank::ReadFrontierRank);
    if (MsgCutShort(pd, "frontier ranking")) return;
    GData::mFrontierRankSN = rankSN;
    // The list the frontier screen asked for; for another list type the rows are read and dropped.
    std::vector<TPlayerRank>* list = nullptr;
    // Type 1 fills the top 100 and type 2 the ranks around the player. For another type the serial
    // is still stored and the notice still sent.
    if (GFrontierAsked::RankListType() == 1) list = &GData::mFTop100PlayerRankList;
    if (GFrontierAsked::RankListType() == 2) list = &GData::mFAroundPlayerRankList;
    if (list) *list = std::move(rows);
    tellFrontier();
}

void QEVProtocol::NetMsg_016_022(PacketData& pd) {
    const auto point = pd.Get<std::int32_t>();
    if (MsgCutShort(pd, "frontier point")) return;
    GData::mFrontierUpdatePoint = point;
    // During a stage the shown points wait for the stage's end.
    if (!GData::mIsNowStage) GData::mFrontierNowPoint = point;
    ReplyNotice<TFrontierPointStored>::Publish({});
}

void QEVProtocol::NetMsg_016_023(PacketData& pd) {
    pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "frontier period")) return;
    // Relies on the open flag that NetMsg_016_020 stores. With the frontier closed the old period
    // text is emptied, the rest of the packet is left unread and no notice is sent.
    if (!GData::mIsFrontierOpen) {
        GData::mFrontierDateTime.clear();
        return;
    }
    // Start and end as the server's fixed UTC+8 calendar gives them, shown as they come.
    std::array<std::int32_t, 9> b{};
    // Nine bytes are read but eight are shown: b[4] is left out of the text, yet it must be read
    // to keep the bytes after it in place. Each is widened to an int so that it is formatted as a
    // number.
    for (std::int32_t& v : b) v = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "frontier period")) return;
    GData::mFrontierDateTime =
        GFunction::GetFormatCommStr(DefenceTexts::FrontierDates, b[0], b[1], b[2], b[3], b[5], b[6], b[7], b[8]);
    ReplyNotice<TFrontierPeriodStored>::Publish({});
}

void QEVProtocol::NetMsg_016_024(PacketData& pd) {
    const auto state = pd.Get<std::uint8_t>();
    const auto actId = pd.Get<std::uint16_t>();
    const auto floor = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "endless tower state")) return;
    // Here 0 is the value that sets the flag, unlike the frontier's open byte, where it is 1. The
    // floor stored below is the mark against which NetMsg_016_026 decides whether a battle reached
    // a new one.
    GData::mIsInFinity = state == 0;
    GData::mInFinityActID = actId;
    GData::mNowInFinityFloor = floor;
}

void QEVProtocol::NetMsg_016_025(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "endless tower battle start")) return;
    if (result == 0) {
        // The order matters: a start that is refused stops here before getSanctuaryStart reads the
        // battle from the packet, and the floor is entered only when both tests pass.
        if (BattleSys::StartRefused("an endless tower battle start") || !BattleSys::getSanctuaryStart(pd)) return;
        TStageEntry::StartAccepted();
        FrameTaskManager::StartFrameTaskEx(UI_InFinity::WaitAPAndEnterFloor(), false);
        return;
    }
    if (result != 1) return;
    // The box leads home on its button, but the tower flag drops at once, without waiting for the
    // press.
    QEVProtocol_Frontier_cpp::Box(CommonTexts::BattleRefused,
                                  [](const std::vector<std::int32_t>&) { GFunction::OpenHomePage(); });
    GData::mIsInFinity = false;
}

// Settles a tower battle. TakeEndReply comes first, so an end reply it turns down touches neither
// the saved battle nor the screens.
void QEVProtocol::NetMsg_016_026(PacketData& pd) {
    if (!BattleSys::TakeEndReply(16, 26, "an endless tower battle end")) return;
    // The saved battle goes only with a whole answer: one cut short leaves it to be resumed.
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "endless tower battle end")) return;
    // A refusal needs nothing more from the packet, so the saved battle can go now. With result 0
    // it stays until the floor and experience have been read whole.
    if (result != 0) BattleMemory::deleteBattle();
    if (result == 1) {
        QEVProtocol_Frontier_cpp::Box(CommonTexts::BattleRefused, [](const std::vector<std::int32_t>&) {
            UI_Battle::CloseAndDestroy();
            QEVProtocol_Frontier_cpp::OpenQuestPage();
        });
        GData::mIsInFinity = false;
        return;
    }
    if (result != 0) return;
    // Read whole before anything is reported: a cut answer leaves the battle's items unreported and its floor as it
    // was, and only takes the player off the battle.
    const auto floor = pd.Get<std::uint16_t>();
    // Must be worked out before the stored floor is overwritten below, and it also decides how
    // much is read. With floor 12 stored, an answer of 13 is followed by two experience values; an
    // answer of 12 carries none, and both stay 0.
    const bool newFloor = floor > GData::mNowInFinityFloor;
    std::int32_t charExp = 0;
    std::int32_t playerExp = 0;
    if (newFloor) {
        charExp = pd.Get<std::int32_t>();
        playerExp = pd.Get<std::int32_t>();
    }
    if (MsgCutShort(pd, "endless tower battle end")) {
        QEVProtocol_Frontier_cpp::LeaveInfinityBattle();
        return;
    }
    // From here the answer is whole, so the used items are reported and the saved battle deleted,
    // whether or not a new floor was reached.
    BattleSys::sendUseItem(2);
    BattleMemory::deleteBattle();
    if (!newFloor) {
        QEVProtocol_Frontier_cpp::LeaveInfinityBattle();
    } else {
        GData::mNowInFinityFloor = floor;
        const auto teamNum = static_cast<std::uint8_t>(GData::mRoleData.refugeTeamNum);
        // Members and ending are both filled before OpenBattleFinish, which is given no data of
        // its own.
        TBattleFinishData::SetMembers(QEVProtocol_Frontier_cpp::RefugeTeamMembers());
        // Finish kind 4 (the endless tower); no bond change to show.
        TBattleFinishData::mEnding = {teamNum, charExp, playerExp, 1, 4, -1};
        UI_BattleFinish::OpenBattleFinish();
        // Passes the floor reached, not a step of one: arriving at floor 13 hands over 13.
        GMissionMgr::UpdateMissionCond(EMissionCond::InfinityFloor, 0,
                                       static_cast<std::uint32_t>(GData::mNowInFinityFloor));
    }
    // Logged on both paths with the floor from the answer. Finish or failure is chosen by the
    // battle's own win flag, not by whether the floor is new.
    const std::array<std::int32_t, 1> pars{floor};
    EventAnalysis::SendServerEventLog(EventAnalysis::mInfinityBattleWin ? EventAnalysis::EventType::InfinityFinish
                                                                        : EventAnalysis::EventType::InfinityFailed,
                                      pars);
}

void QEVProtocol::NetMsg_016_027(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    // Taken before the checks, so a refused or cut reply uses up the remembered team as well. The
    // role data changes only on result 0 and with a team remembered.
    const std::optional<std::int32_t> asked = TTeamsSent::TakeRefugeTeam();
    if (MsgCutShort(pd, "endless tower team")) return;
    if (result == 0 && asked) GData::mRoleData.refugeTeamNum = *asked;
}

// Byte count, then per friend uint player id, string name, ushort head picture, ushort floor.
void QEVProtocol::NetMsg_016_028(PacketData& pd) {
    // Tested before the rows are read, so an answer the page no longer waits for is dropped
    // without building the list.
    if (!AskedPageReply(*this, "the friends' floors (16,28)", EPage::INFINITY_)) return;
    const std::vector<TInFinityFriendFloor> rows = pd.ReadList<std::uint8_t>([](PacketData& p) {
        TInFinityFriendFloor row;
        row.playerId = p.Get<std::uint32_t>();
        row.name = p.Get<std::u16string>();  // escaped by the name cache
        row.headPic = p.Get<std::uint16_t>();
        row.floor = p.Get<std::uint16_t>();
        return row;
    });
    if (pd.CutShort("UI_InFinity", "friends' floors")) return;
    UI_InFinity::Inst()->ReceiveFriendFloor(rows);
}

// Ushort (ignored), uint own arrival time, then the rows.
void QEVProtocol::NetMsg_016_029(PacketData& pd) {
    TInFinityRanking ranking;
    pd.Get<std::uint16_t>();
    ranking.arriveTime = pd.Get<std::uint32_t>();
    // A broken header ends here before the rows are tried, and the screen receives only a complete
    // ranking.
    if (pd.HasReadError() || !QEVProtocol_Frontier_cpp::ReadInFinityRows(pd, ranking.rows)) return;
    UI_InFinityRank::Inst()->ReceiveFriendRankList(std::move(ranking));
}

// Byte result; result 0: uint serial, ushort (ignored), then the rows.
void QEVProtocol::NetMsg_016_030(PacketData& pd) {
    if (!AskedPageReply(*this, "the top ranking (16,30)", EPage::INFINITY_RANK)) return;
    TInFinityRanking ranking;
    ranking.result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_InFinityRank", "endless tower top ranking")) return;
    // Another result has no serial or rows to read. It is still handed to the screen, with its row
    // list empty, so the screen can react to the result.
    if (ranking.result == 0) {
        ranking.serial = pd.Get<std::uint32_t>();
        pd.Get<std::uint16_t>();
        if (pd.HasReadError() || !QEVProtocol_Frontier_cpp::ReadInFinityRows(pd, ranking.rows)) return;
    }
    UI_InFinityRank::Inst()->ReceiveTop100RankList(std::move(ranking));
}
