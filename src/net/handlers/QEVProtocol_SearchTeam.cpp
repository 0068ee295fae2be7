// Main 8, search teams (expeditions) and robbery.
//
// Every message is read whole before anything is stored: a message cut short, or one that names a search team
// outside the five, changes nothing and is dropped with a log line.

#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GRoleStore.h"
#include "data/ReplyNotice.h"
#include "data/THomeReplies.h"
#include "data/TSearchTeamReplies.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/RobberyTexts.h"
#include "rules/texts/StageTexts.h"
#include "ui/explore/UI_SearchTeam.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/pvp/UI_Fight.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QEVProtocol_SearchTeam_cpp {

// The team index of a 1-based team number; none, with a log line, for a team the player cannot have.
std::optional<std::uint8_t> TeamIndex(std::uint8_t number, const char* what) {
    // The subtraction is done in a signed type, so number 0 becomes -1 and fails the range check.
    // Held in a byte it would become 255. Team 1 gives index 0 and team 5 gives index 4.
    const std::int32_t at = number - 1;
    if (GFunction::ChkIdxInAyRange(at, GData::mSearchTeam)) return static_cast<std::uint8_t>(at);
    engine::logf(engine::LogLevel::Error, "QEVProtocol", "{} names search team {}; dropped", what, number);
    return std::nullopt;
}

// The level and experience of the five members, in member order; empty slots carry them too.
using MemberGrowth = std::array<std::pair<std::uint16_t, std::uint32_t>, 5>;

MemberGrowth ReadSearchMemberGrowth(PacketData& pd) {
    MemberGrowth growth{};
    // All five pairs are read, whatever the team holds. Skipping an empty slot would shift the
    // pairs that follow onto the wrong members.
    for (auto& [level, exp] : growth) {
        level = pd.Get<std::uint16_t>();
        exp = pd.Get<std::uint32_t>();
    }
    return growth;
}

// A search that ended: the team keeps its map and the end state, its timing stops, the screen notes the members'
// levels before they change, and the members take their new levels.
void EndSearch(std::uint8_t teamIdx, std::uint8_t mapId, std::uint8_t stateKind, const MemberGrowth& growth) {
    // The index is used unchecked here, so it must come from TeamIndex.
    TSearchTeam& team = GData::mSearchTeam[teamIdx];
    team.mapId = mapId;
    team.statekind = stateKind;
    GFunction::ClearSearchTeamTime(teamIdx);
    ReplyNotice<TSearchEnding>::Publish({teamIdx});
    for (std::size_t i = 0; i < growth.size(); ++i) {
        // Slot i of the team belongs to pair i of the growth. The character is a copy, so the
        // changes take effect only through SetCharacterData below. CardID 0 marks a slot without a
        // character, whose pair is passed over.
        TCharacterData member = GFunction::FindCharacterByIndex(team.charIdx[i]);
        if (member.CardID == 0) continue;
        member.Level = growth[i].first;
        member.Exp = growth[i].second;
        GFunction::SetCharacterData(std::move(member));
    }
}

// These are the state values with which a finished search (result 3) may end. NetMsg_008_010 tests
// them twice, before reading the members' growth and again for the flag in its closing notice.
bool EndState(std::uint8_t v) { return v == 0 || v == 254 || v == 255; }

// Ushort material, then the counted targets: a player's id, name and level, or the server's own team's id (its
// name from the table, its level the player's attack team's), then the leader card.
std::optional<TRobTargets> ReadRobTargets(PacketData& pd) {
    TRobTargets found;
    found.matID = pd.Get<std::uint16_t>();
    found.targets = pd.ReadList<std::uint8_t>([](PacketData& p) {
        TRobPlayer target;
        target.playerID = p.Get<std::uint32_t>();
        // The id decides the layout: below kFirstPlayerId no name or level follows, and reading
        // them would eat into the card and the next target. The low byte of such an id picks the
        // table name, so 261 would look up 5.
        if (target.playerID < TRobPlayer::kFirstPlayerId) {
            target.name = GFunction::GetNpcTeamStr(static_cast<std::uint8_t>(target.playerID & 0xFF));
            target.lv = static_cast<std::uint16_t>(GFunction::GetTeamLv(GData::mPvpData.atkTeamIdx, false));
        } else {
            // The name is free text from another player, so its markup is escaped before it is
            // kept for display.
            target.name = GFunction::EscapeMarkup(p.Get<std::u16string>());
            target.lv = p.Get<std::uint16_t>();
        }
        target.cardID = p.Get<std::uint16_t>();
        return target;
    });
    // The check follows the whole list, so a message that ends midway yields no targets at all
    // instead of the first few.
    if (pd.CutShort("UI_Fight", "robbery targets")) return std::nullopt;
    return found;
}

void RobberyEnded(bool isWin, std::uint16_t matID) {
    // The outcome is set before the page is opened, so it is already in place when the page comes
    // up. A matID of 0 stands for a battle that brought no material.
    TRobBattleOutcome::Set(isWin, matID);
    UI_Fight::OpenRobberyPageAfterBattle();
}

}  // namespace QEVProtocol_SearchTeam_cpp

void QEVProtocol::NetMsg_008_010(PacketData& pd) {
    const auto number = pd.Get<std::uint8_t>();
    const auto mapId = pd.Get<std::uint8_t>();
    const auto v = pd.Get<std::uint8_t>();
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "search team")) return;
    const std::optional<std::uint8_t> idx = QEVProtocol_SearchTeam_cpp::TeamIndex(number, "search team");
    if (!idx) return;
    const std::uint8_t teamIdx = *idx;
    // The box buttons below run later: they keep this message's team and the start the team had when it came.
    const std::int32_t startTime = GData::mSearchTeam[teamIdx].startTimeStamp;

    // The result decides what else the message holds, so each case that reads more checks the
    // length again before storing. A break leads on to the notice at the end, while a return after
    // a cut-short message skips it.
    switch (result) {
        case 0: {
            const auto newStamp = pd.Get<std::int32_t>();
            std::uint16_t groupId = 0;
            std::vector<TSearchEvtData> events;
            // Events are in the message only for a start with an accepted, non-zero search time.
            // They are read into a local, so a shortened list leaves the team's old events
            // untouched.
            const bool timed = v != 0 && GFunction::CheckSearchTime(v);
            if (timed) events = GFunction::ReadSearchEvtList(pd, groupId);
            if (MsgCutShort(pd, "search start")) return;
            TSearchTeam& team = GData::mSearchTeam[teamIdx];
            std::uint8_t stateKind = team.statekind;
            // A v of 0 sets the time to -1 and the state to 0. A non-zero v that CheckSearchTime
            // rejects keeps the team's state and time, though the map and start stamp below are
            // still stored.
            if (v == 0) {
                GData::mNowSearchTime[teamIdx] = -1;
                stateKind = 0;
            } else if (timed) {
                stateKind = GFunction::GetSearchTimeVipLvFromTime(v);
                // The table gives hours and mNowSearchTime holds seconds, so a search of 2 hours
                // is stored as 7200.
                GData::mNowSearchTime[teamIdx] = GFunction::GetSearchTime(stateKind) * 3600.0;
                // The previous search's events are cleared first, because a groupId of 0 inserts
                // nothing and would otherwise leave them attached to the new search.
                GFunction::ClearSearchTeamEvtData(teamIdx);
                if (groupId != 0) GData::mSearchTeamEvtDic.insert_or_assign(teamIdx, std::move(events));
            }
            team.mapId = mapId;
            team.statekind = stateKind;
            team.startTimeStamp = newStamp;
            break;
        }
        case 1: UI_MsgBox::ShowOk(CommonTexts::ServerRefused); break;
        case 2: {
            const auto x = pd.Get<std::uint8_t>();
            QEVProtocol_SearchTeam_cpp::MemberGrowth growth{};
            if (v == 255) growth = QEVProtocol_SearchTeam_cpp::ReadSearchMemberGrowth(pd);
            if (MsgCutShort(pd, "search stop")) return;
            // Only a v of 255 stops the search here. With another v the growth is not read and the
            // team stays as it is, but the closing notice still goes out.
            if (v != 255) break;
            QEVProtocol_SearchTeam_cpp::EndSearch(teamIdx, mapId, 255, growth);
            UI_MsgBox::Inst()->ShowOneBtnMsg(GFunction::GetFormatCommStr(StageTexts::SearchStopped, int(x)),
                                             [teamIdx, startTime](const std::vector<std::int32_t>&) {
                                                 ReplyNotice<TSearchStopSeen>::Publish({teamIdx, startTime});
                                             },
                                             {});
            break;
        }
        case 3: {
            // Without a valid end state the growth is not read and the team is not changed. The
            // closing notice is then sent with its last flag false.
            if (!QEVProtocol_SearchTeam_cpp::EndState(v)) break;
            const QEVProtocol_SearchTeam_cpp::MemberGrowth growth =
                QEVProtocol_SearchTeam_cpp::ReadSearchMemberGrowth(pd);
            if (MsgCutShort(pd, "search finish")) return;
            QEVProtocol_SearchTeam_cpp::EndSearch(teamIdx, mapId, v, growth);
            // The condition is tied to the map, and each finished search adds 1 to it.
            GMissionMgr::UpdateMissionCond(EMissionCond::FinSearchTeamTimes, mapId, 1);
            break;
        }
        case 4: {
            const auto serverTime = pd.Get<std::uint32_t>();
            if (MsgCutShort(pd, "search time")) return;
            // The server's Unix time against the device's UTC clock: the gap the server calendar is read with.
            GFunction::SetServerClientTimeGap(serverTime);
            // The clock gap is corrected above before the box appears, so the reset run by the
            // button already works with the new gap.
            UI_MsgBox::Inst()->ShowOneBtnMsg(
                CommonTexts::ServerRefused,
                [teamIdx](const std::vector<std::int32_t>&) { GFunction::ResetSearchTime(teamIdx); }, {});
            break;
        }
        default: break;
    }

    // The start time sent is the one from before the message, even when case 0 has just stored a
    // new one. The last flag is true only for a finished search with a valid end state.
    ReplyNotice<TSearchTeamAnswer>::Publish(
        {teamIdx, startTime, result == 3 && QEVProtocol_SearchTeam_cpp::EndState(v)});
}

void QEVProtocol::NetMsg_008_011(PacketData& pd) {
    // The page opens only when the team state was taken over successfully.
    if (!GFunction::RecieveSearchTeamState(pd)) return;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::SEARCH_TEAM, [] { UI_SearchTeam::Inst()->OpenSearchTeam(); }, [] { UI_SearchTeam::CloseAndDestroy(); },
        u"", true, 1, true, true);
}

void QEVProtocol::NetMsg_008_012(PacketData& pd) {
    const auto times = pd.ReadList<std::uint8_t, std::pair<std::uint8_t, std::uint16_t>>();
    if (MsgCutShort(pd, "search times")) return;
    // Team numbers are all checked in a first pass and stored in a second. If the list names teams
    // 1 and 6, team 6 fails and team 1's time is not written either. Storing inside this loop
    // would leave such a message half applied.
    std::vector<std::pair<std::uint8_t, std::uint16_t>> byIndex;
    for (const auto& [number, secs] : times) {
        const std::optional<std::uint8_t> idx = QEVProtocol_SearchTeam_cpp::TeamIndex(number, "search times");
        if (!idx) return;
        byIndex.emplace_back(*idx, secs);
    }
    for (const auto& [idx, secs] : byIndex) GData::mNowSearchTime[idx] = secs;
    ReplyNotice<TSearchTeamsStored>::Publish({});
}

void QEVProtocol::NetMsg_008_013(PacketData& pd) {
    // The first byte is not used, but it must be skipped, or it would be taken for the result.
    pd.SkipBytes(1);
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "search team members")) return;
    if (result != 0) {
        // On a refusal the remembered team is forgotten, so that a later answer cannot apply it.
        TSearchTeamSent::Forget();
        UI_MsgBox::ShowOk(CommonTexts::ServerRefused);
        return;
    }
    // The team the bag sent reaches the store even when the bag has closed or another page hides it.
    TSearchTeamSent::Apply();
    // The notice follows Apply, so listeners find the new members already stored.
    ReplyNotice<TSearchMembersTaken>::Publish({});
}

void QEVProtocol::NetMsg_008_020(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "robbery opponent")) return;
    // Result 0 brings targets, 4 makes the client ask for its materials again, and 5 names a
    // material for which no targets were found. Other values, apart from the refusal in 1, do
    // nothing.
    switch (result) {
        case 0: {
            const auto found = QEVProtocol_SearchTeam_cpp::ReadRobTargets(pd);
            // ReadRobTargets does its own length check, so an empty result here means the earlier
            // targets are kept.
            if (found) GFunction::KeepRobTargets(*found);
            return;
        }
        case 1: UI_MsgBox::ShowOk(RobberyTexts::StartRefused); return;
        case 4: GFunction::AskRobMaterials(); return;
        case 5: {
            const auto matID = pd.Get<std::uint16_t>();
            if (MsgCutShort(pd, "robbery opponent")) return;
            GFunction::KeepNoRobTargets(matID);
            return;
        }
        default: return;
    }
}

void QEVProtocol::NetMsg_008_021(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "robbery battle start")) return;
    if (result == 1) UI_MsgBox::ShowOk(RobberyTexts::StartRefused);
    if (result != 0) return;
    // The order matters: when StartRefused returns true, the || stops there and the battle data is
    // not read. Only a start that passes both calls closes the main page, loads the battle and
    // counts for the mission.
    if (BattleSys::StartRefused("a robbery battle start") || !BattleSys::getRobberyStart(pd)) return;
    UI_MainBottom::Inst()->closeMain();
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
    GMissionMgr::UpdateMissionCond(EMissionCond::DoRobberWar, 0, 1);
}

void QEVProtocol::NetMsg_008_022(PacketData& pd) {
    // A reply that TakeEndReply does not accept is dropped before any field is read, so it cannot
    // open the result page.
    if (!BattleSys::TakeEndReply(8, 22, "a robbery battle finish")) return;
    const auto result = pd.Get<std::uint8_t>();
    // Unlike the other handlers, a cut-short message here shows the restart box. The battle is
    // over by now, and a silent drop would leave the player without a result.
    if (MsgCutShort(pd, "robbery battle finish")) {
        ShowRestartBox(kRestartText);
        return;
    }
    switch (result) {
        case 0: {
            const auto matID = pd.Get<std::uint16_t>();
            if (MsgCutShort(pd, "robbery battle finish")) {
                ShowRestartBox(kRestartText);
                return;
            }
            QEVProtocol_SearchTeam_cpp::RobberyEnded(true, matID);
            return;
        }
        // Results 0 and 1 are both wins, but only 0 carries a material id, so 1 and the loss in 2
        // pass 0 in its place.
        case 1: QEVProtocol_SearchTeam_cpp::RobberyEnded(true, 0); return;
        case 2: QEVProtocol_SearchTeam_cpp::RobberyEnded(false, 0); return;
        case 4: ShowRestartBox(kUnsettledText); return;
        default: ShowRestartBox(kRestartText); return;
    }
}

void QEVProtocol::NetMsg_008_023(PacketData& pd) {
    // The list is gathered in a local and then replaces the whole stock. Materials the message
    // does not mention are gone afterwards, and a cut-short message leaves the old stock alone.
    GData::Dic<std::uint16_t, std::int32_t> held;
    for (const auto& [id, count] : pd.ReadList<std::uint16_t, std::pair<std::uint16_t, std::uint8_t>>()) {
        // The first entry of a material wins.
        held.try_emplace(id, count);
    }
    if (MsgCutShort(pd, "robbery materials")) return;
    GData::mPlayerRobMatItem = std::move(held);
    ReplyNotice<TRobMaterialsStored>::Publish({});
}

void QEVProtocol::NetMsg_008_024(PacketData& pd) {
    const auto id = pd.Get<std::uint16_t>();
    const auto count = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "robbery material")) return;
    auto& held = GData::mPlayerRobMatItem;
    // The count is the new total for this material. Zero removes the entry, so this handler never
    // stores a material with a count of 0.
    if (count == 0) {
        held.erase(id);
        return;
    }
    const auto it = held.find(id);
    const std::int32_t old = it != held.end() ? it->second : 0;
    held.insert_or_assign(id, count);
    // The mission receives only the increase: going from 2 to 5 reports 3, and going from 5 to 2
    // reports nothing. The test also keeps the difference positive, since a negative one would
    // turn into a huge unsigned number.
    if (old < count)
        GMissionMgr::UpdateMissionCond(EMissionCond::GetCollectItem, id, static_cast<std::uint32_t>(count - old));
}

void QEVProtocol::NetMsg_008_026(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "material exchange")) return;
    // Result 2 refuses the exchange, and its button asks the server for the materials again. Any
    // other non-zero result ends the handler without a message.
    if (result == 2) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(RobberyTexts::ExchangeRefused,
                                         [](const std::vector<std::int32_t>&) { GFunction::AskRobMaterials(); }, {});
        return;
    }
    if (result != 0) return;
    // The item fields are read only for result 0, so they need a second length check before the
    // page is given the item.
    TCommItemData item;
    item.itemKind = pd.Get<std::uint8_t>();
    item.itemRarity = pd.Get<std::uint8_t>();
    item.itemPraAy[0] = pd.Get<std::int32_t>();
    item.itemPraAy[1] = pd.Get<std::int32_t>();
    if (MsgCutShort(pd, "material exchange")) return;
    UI_Fight::OpenExchangedItem(item);
}

void QEVProtocol::NetMsg_008_027(PacketData& pd) {
    const auto recTime = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "robbery pause time")) return;
    GRoleStore::SetRobStopRecTime(recTime);
}
