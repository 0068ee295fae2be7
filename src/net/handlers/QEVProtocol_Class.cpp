// Main 8, the class ladder: its state, board and rankings, the class battle's start and finish, the class teams,
// and the three battle report lists.
//
// Every message is read whole before anything is stored: a message cut short changes nothing and is dropped with
// a log line (a battle finish cut short cannot be settled and offers the restart).

#include "app/FrameTaskManager.h"
#include "app/StartUp.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/ReplyNotice.h"
#include "data/TClassReplies.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "net/handlers/AskedReply.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/PlayerRankRead.h"
#include "net/handlers/QEVProtocol.h"
#include "platform/EventAnalysis.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/ClassTexts.h"
#include "rules/texts/CommonTexts.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/GPageStack.h"
#include "ui/versus/pvp/UI_PvpClass.h"
#include "ui/versus/pvp/UI_PvpClassEnterance.h"
#include "ui/versus/pvp/UI_PvpFinish.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QEVProtocol_Class_cpp {

// The opponent's leading fields of every report: ushort leader card, string name, uint id.
TReportData ReadReportOpponent(PacketData& p) {
    // The leading fields shared by the three report lists. The name is escaped here, so the stored
    // rows already hold markup-safe text.
    TReportData r;
    r.playerLeaderId = p.Get<std::uint16_t>();
    r.playerName = GFunction::EscapeMarkup(p.Get<std::u16string>());
    r.playerId = p.Get<std::uint32_t>();
    // An id below kFirstPlayerId marks a computer opponent. This is only the default: a list's own
    // reader runs afterwards and may overwrite it, as the ranked list does.
    r.isNpc = r.playerId < TReportData::kFirstPlayerId ? 1 : 0;
    return r;
}

// Reads one challenger record. The fields follow each other without separators, so the order of
// these reads is the wire format, and swapping two of them shifts the meaning of what follows.
TChallenge ReadChallenger(PacketData& p) {
    TChallenge c;
    c.playerID = p.Get<std::uint32_t>();
    c.name = GFunction::EscapeMarkup(p.Get<std::u16string>());
    c.lv = p.Get<std::uint16_t>();
    c.cardID = p.Get<std::uint16_t>();
    c.battleVal = p.Get<std::int32_t>();
    // Losses come before wins here.
    c.loseVal = p.Get<std::uint16_t>();
    c.winVal = p.Get<std::uint16_t>();
    c.rank = p.Get<std::int32_t>();
    return c;
}

// Uint battle id, byte count (always 3), the challengers: read whole before anything changes.
std::optional<TChallengeOffer> ReadChallengeOffer(PacketData& pd) {
    TChallengeOffer offer;
    offer.battleID = pd.Get<std::uint32_t>();
    const auto count = pd.Get<std::uint8_t>();
    // Checked before the count is judged, so that a message ending too early is reported as cut
    // short and not as an offer of the wrong size.
    if (pd.CutShort("UI_PvpClass", "challengers")) return std::nullopt;
    if (count != 3) {
        engine::logf(engine::LogLevel::Warning, "UI_PvpClass", "an offer of {} challengers, not 3: nothing shown",
                     int(count));
        return std::nullopt;
    }
    // Fills the offer's own challenger slots in place. The number of records read comes from that
    // container, not from the count byte, which is why any count but 3 was turned away above.
    for (TChallenge& c : offer.challengers) c = ReadChallenger(pd);
    if (pd.CutShort("UI_PvpClass", "challengers")) return std::nullopt;
    return offer;
}

// A list cut short is no list.
template <class Read>
std::optional<std::vector<TReportData>> ReadReports(PacketData& pd, std::uint8_t count, Read read) {
    // Each row is read in two steps: the shared opponent fields first, then whatever the caller's
    // reader adds for its kind of report. The reader gets the half-filled row, so it can also
    // correct a field the first step has set. The count comes from the caller, which has already
    // dealt with zero.
    std::vector<TReportData> reports = pd.ReadItems(count, [&read](PacketData& p) {
        TReportData r = ReadReportOpponent(p);
        read(p, r);
        return r;
    });
    if (pd.CutShort("UI_PvpReport", "report list")) return std::nullopt;
    return reports;
}

void MsgBox(std::int32_t textId) { UI_MsgBox::ShowOk(textId); }

// Season dates come as years after 2000, month, day and hour, on the server's calendar; shown as they come.
std::u16string ReadSeasonDate(PacketData& pd) {
    // Takes exactly four bytes, with no range check on any of them. The minutes are not sent and
    // are always written as 00: the bytes 24, 3, 5, 9 give "2024/03/05 09:00".
    const auto year = pd.Get<std::uint8_t>();
    const auto month = pd.Get<std::uint8_t>();
    const auto day = pd.Get<std::uint8_t>();
    const auto hour = pd.Get<std::uint8_t>();
    return engine::text::format(u"{0:D4}/{1:D2}/{2:D2} {3:D2}:{4:D2}", year + 2000, int(month), int(day), int(hour), 0);
}

// An empty report list: the box, whose button leaves the report page.
void NoReportBox() {
    // The report handlers call this on a count of zero and return at once, so the reports stored
    // earlier stay as they were.
    UI_MsgBox::Inst()->ShowOneBtnMsg(
        ClassTexts::NoReport, [](const std::vector<std::int32_t>&) { UI_MainBottom::Inst()->closeLvAPage(1); }, {});
}

// Sends the battle id as the event's only parameter. It is read from BattleSys at the moment of
// the call, so the call has to come while that static still holds the battle meant.
void BattleEvent(EventAnalysis::EventType type) {
    const std::array<std::int32_t, 1> pars{BattleSys::classBattleID};
    EventAnalysis::SendServerEventLog(type, pars);
}

}  // namespace QEVProtocol_Class_cpp

// Shows the text with a single button, which restarts the app. The battle finish below uses it for
// the answers after which it cannot go on to the result screen.
void QEVProtocol::ShowRestartBox(std::int32_t textId) {
    UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(textId, [](const std::vector<std::int32_t>&) { StartUp::Restart(); }, {});
}

void QEVProtocol::NetMsg_008_001(PacketData& pd) {
    // Works on a copy of the stored data, not on a blank one: the message does not carry every
    // field, and the attack and defence teams set by the team reply (8,7) must survive the write
    // back.
    TPvpData pvp = GData::mPvpData;
    pvp.rank = pd.Get<std::int32_t>();
    pvp.point = pd.Get<std::int32_t>();
    pvp.playVal = pd.Get<std::uint16_t>();
    pvp.winVal = pd.Get<std::uint16_t>();
    pvp.classVal = pd.Get<std::uint8_t>();
    const auto isOpen = pd.Get<std::uint8_t>();
    // Opening date first, then closing date, four bytes each. Two separate statements fix that
    // order; as arguments of one call they could be read in either order.
    std::u16string openDate = QEVProtocol_Class_cpp::ReadSeasonDate(pd);
    std::u16string closeDate = QEVProtocol_Class_cpp::ReadSeasonDate(pd);
    pvp.playTimeReward = pd.Get<std::uint8_t>();
    pvp.pointReward = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "class state")) return;
    GData::mPvpData = pvp;
    GData::mIsPvPClassOpen = isOpen;
    GData::mClassOpenDate = std::move(openDate);
    GData::mClassCloseDate = std::move(closeDate);
    // Published last, so that whoever answers the notice finds the state, the open flag and both
    // dates already replaced.
    ReplyNotice<TClassStateStored>::Publish({});
}

void QEVProtocol::NetMsg_008_002(PacketData& pd) {
    std::vector<TClassBoard> board = pd.ReadList<std::uint8_t>([&](PacketData& p) {
        TClassBoard row;
        row.playerID = p.Get<std::uint32_t>();
        row.name = GFunction::EscapeMarkup(p.Get<std::u16string>());
        row.headPicID = p.Get<std::uint16_t>();
        row.point = p.Get<std::int32_t>();
        row.winVal = p.Get<std::uint16_t>();
        row.loseVal = p.Get<std::uint16_t>();
        return row;
    });
    if (MsgCutShort(pd, "class board")) return;
    // Stored before the page check: a board that arrives when the page is no longer wanted still
    // updates the list, it just opens nothing.
    GData::mPlayerRankList = std::move(board);
    if (!AskedPageReply(*this, "the class board (8,2)", EPage::PVP_CLASS_ENTERANCE)) return;
    // When the board is reached from the result screen, the page stack is emptied and that screen
    // destroyed before the entrance page is opened.
    if (UI_PvpFinish::ExistAndVisible()) {
        GPageStack::Clear();
        UI_PvpFinish::CloseAndDestroy();
    }
    UI_MainBottom::Inst()->openLvAPage(
        EPage::PVP_CLASS_ENTERANCE, [] { UI_PvpClassEnterance::Inst()->Show(true); },
        [] { UI_PvpClassEnterance::DestroyInst(); }, u"", true, 1, false, true);
}

// The count is read here and not inside the list reader, because zero means a message box instead
// of an empty list.
void QEVProtocol::NetMsg_008_003(PacketData& pd) {
    const auto count = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "class reports")) return;
    if (count == 0) {
        QEVProtocol_Class_cpp::NoReportBox();
        return;
    }
    auto reports = QEVProtocol_Class_cpp::ReadReports(pd, count, [](PacketData& p, TReportData& r) {
        // A ranked opponent is always a player.
        r.isNpc = 0;
        r.rankReportKind = p.Get<std::uint8_t>();
        r.reportPoint = p.Get<std::int16_t>();
        r.reportTimeMonth = p.Get<std::uint8_t>();
        r.reportTimeDay = p.Get<std::uint8_t>();
        // This list sends no outcome byte, so the state is derived from the sign of the points:
        // +12 gives 1, while 0 and -8 both give 0. The other two report lists read the state from
        // the message.
        r.reportState = r.reportPoint > 0 ? 1 : 0;
    });
    // Without a complete list nothing is stored, and the earlier reports remain.
    if (reports) TClassReports::Store(std::move(*reports));
}

void QEVProtocol::NetMsg_008_004(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "challenge information")) return;
    // The offer follows only on result 0. Other results end here without a box.
    if (result != 0) return;
    const auto offer = QEVProtocol_Class_cpp::ReadChallengeOffer(pd);
    if (!offer) return;
    // The offer is stored before the challenge page is opened.
    TClassChallenge::Store(*offer);
    for (const TChallenge& c : offer->challengers) GFunction::SetPlayerNameToCache(c.playerID, c.name);
    UI_PvpClass::OpenChallenge();
}

void QEVProtocol::NetMsg_008_005(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "class battle start")) return;
    // Result 1 shows the refusal and then leaves through the next line like every other nonzero
    // result; the rest leave without a box.
    if (result == 1) QEVProtocol_Class_cpp::MsgBox(CommonTexts::BattleRefused);
    if (result != 0) return;
    // The order matters: the refusal test runs first, and when it refuses, the short circuit keeps
    // getPvpStart from reading the start data at all.
    if (BattleSys::StartRefused("a class battle start") || !BattleSys::getPvpStart(pd)) return;
    UI_MainBottom::Inst()->closeMain();
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
    // The mission counts battles started, so it is updated here and does not depend on how the
    // battle ends.
    GMissionMgr::UpdateMissionCond(EMissionCond::DoRankWar, 0, 1);
    QEVProtocol_Class_cpp::BattleEvent(EventAnalysis::EventType::ClassBattleStart);
}

void QEVProtocol::NetMsg_008_006(PacketData& pd) {
    // Asked before a byte is read: a finish that is not accepted as the awaited end reply leaves
    // the saved match, the missions and the screens alone.
    if (!BattleSys::TakeEndReply(8, 6, "a class battle finish")) return;
    // The saved match goes only with a whole answer: one cut short leaves it to be resumed.
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "class battle finish")) {
        ShowRestartBox(kRestartText);
        return;
    }
    // A nonzero result has no further fields to wait for, so the answer is whole and the saved
    // match can go. With result 0 the body is still unread, and the deletion waits until it has
    // passed its own check further down.
    if (result != 0) BattleMemory::deleteBattle();
    switch (result) {
        case 0: break;
        case 1: UI_MsgBox::Inst()->ShowOneBtnMsg(CommonTexts::BattleRefused, UI_PvpFinish::returnClassPage, {}); return;
        case 5: ShowRestartBox(kUnsettledText); return;
        default: ShowRestartBox(kRestartText); return;
    }
    const auto rank = pd.Get<std::int32_t>();
    const auto point = pd.Get<std::int32_t>();
    const auto mode = pd.Get<std::uint8_t>();
    // These four bytes are not used, but they have to be stepped over, or the picture id and the
    // name after them would be read from the wrong place.
    pd.SkipBytes(4);
    const auto enemyPic = pd.Get<std::uint16_t>();
    std::u16string enemyName = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    const auto luckyBagID = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "class battle finish")) {
        ShowRestartBox(kRestartText);
        return;
    }
    BattleMemory::deleteBattle();
    // Settle comes before the result screen and the mission updates: the win flag, turn and life
    // are read from the outcome's statics only after it has run.
    TClassBattleOutcome::Settle(rank, point, mode, std::move(enemyName), enemyPic, luckyBagID);
    UI_PvpFinish::OpenClassFinish();
    if (TClassBattleOutcome::mIsWin) {
        GMissionMgr::UpdateMissionCond(EMissionCond::RankWarWin, 0, 1);
        GMissionMgr::UpdateMissionCond(EMissionCond::RankWarTurnWin,
                                       static_cast<std::uint32_t>(TClassBattleOutcome::mTurn), 1);
        GMissionMgr::UpdateMissionCond(EMissionCond::RankWarRank, 0, static_cast<std::uint32_t>(rank));
        // Counts only with more than 4 life left: 5 qualifies, 4 does not. Like the other three
        // updates it applies to a won battle only.
        if (TClassBattleOutcome::mLife > 4) GMissionMgr::UpdateMissionCond(EMissionCond::RankWarNoDie, 0, 1);
    }
    QEVProtocol_Class_cpp::BattleEvent(TClassBattleOutcome::mIsWin ? EventAnalysis::EventType::ClassBattleFinish
                                                                   : EventAnalysis::EventType::ClassBattleFailed);
}

void QEVProtocol::NetMsg_008_007(PacketData& pd) {
    // Every reply answers one request: the teams are those that request carried, since the screens' statics may
    // have been cleared while it was under way.
    const std::optional<TClassTeams> asked = TClassTeamsSent::Take();
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "class teams") || result != 0) return;
    if (!asked) {
        engine::log(engine::LogLevel::Warning, "QEVProtocol", "class teams stored, but none were asked for");
        return;
    }
    // Only the two team fields change; rank, points and the rest of the class data belong to the
    // state message (8,1).
    GData::mPvpData.atkTeamIdx = asked->atkTeam;
    GData::mPvpData.defTeamIdx = asked->defTeam;
    ReplyNotice<TClassTeamsStored>::Publish({});
}

void QEVProtocol::NetMsg_008_008(PacketData& pd) {
    const auto kind = pd.Get<std::uint8_t>();
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "class ranking")) return;
    // Only result 0 is followed by a ranking. Result 2 reads nothing more and opens the ranking
    // from the lists already held, while 1 and 4 explain themselves in a box.
    switch (result) {
        case 0: break;
        case 1: QEVProtocol_Class_cpp::MsgBox(ClassTexts::RankCounting); return;
        case 2:
            if (UI_PvpClassEnterance::ExistAndVisible()) UI_PvpClassEnterance::Inst()->OpenPvpRank(kind);
            return;
        case 4: QEVProtocol_Class_cpp::MsgBox(ClassTexts::NoRanking); return;
        default: return;
    }
    const auto boardId = pd.Get<std::uint32_t>();
    std::vector<TPlayerRank> list = pd.ReadList<std::uint8_t>(playerrank::ReadClassRank);
    if (MsgCutShort(pd, "class ranking")) return;
    // Kind 1 is the top list; every other value goes to the near list. The board id and its list
    // are replaced together, after the whole message has been checked, so the two always belong to
    // the same reply.
    if (kind == 1) {
        GData::mClassBoardTopID = boardId;
        GData::mClassBoardTopList = std::move(list);
    } else {
        GData::mClassBoardNearID = boardId;
        GData::mClassBoardNearList = std::move(list);
    }
    // The lists are kept even when the entrance page is not showing; the page is not created just
    // for this reply.
    if (UI_PvpClassEnterance::ExistAndVisible()) UI_PvpClassEnterance::Inst()->OpenPvpRank(kind);
}

void QEVProtocol::NetMsg_008_014(PacketData& pd) {
    const auto dataIdx = pd.Get<std::uint8_t>();
    const auto count = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "expedition reports")) return;
    if (count == 0) {
        QEVProtocol_Class_cpp::NoReportBox();
        return;
    }
    // Unlike the ranked list, this one leaves the computer-opponent mark as derived from the id,
    // and takes both the state and the points from the message.
    auto reports = QEVProtocol_Class_cpp::ReadReports(pd, count, [](PacketData& p, TReportData& r) {
        r.reportState = p.Get<std::uint8_t>();
        r.reportPoint = p.Get<std::int16_t>();
    });
    // Filed under the index byte that led the message, apart from the ranked and robbery reports.
    if (reports) TClassReports::StoreExplore(dataIdx, std::move(*reports));
}

void QEVProtocol::NetMsg_008_025(PacketData& pd) {
    const auto count = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "robbery reports")) return;
    if (count == 0) {
        QEVProtocol_Class_cpp::NoReportBox();
        return;
    }
    auto reports = QEVProtocol_Class_cpp::ReadReports(pd, count, [](PacketData& p, TReportData& r) {
        r.rankReportKind = p.Get<std::uint8_t>();
        r.reportState = p.Get<std::uint8_t>();
        r.itemId = p.Get<std::uint16_t>();
        r.isSucFight = p.Get<std::uint8_t>();
    });
    // Goes through the same Store call as the ranked reports, with this list's item and fight
    // fields filled in and no points or date read.
    if (reports) TClassReports::Store(std::move(*reports));
}
