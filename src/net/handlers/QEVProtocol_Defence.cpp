// Main 19, the city defence: the defence battle's start and end, the guild and personal point boards, the defence
// main data and the world map's defence icons and open states.
//
// Every message is read whole before anything is stored: a message cut short changes nothing and is dropped with
// a log line (a battle end cut short cannot be settled and offers the restart).

#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GDefenceMapInfo.h"
#include "data/GPageStates.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/AskedReply.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/DefenceTexts.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_DefenceFinish.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/defence/UI_Defence.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QEVProtocol_Defence_cpp {

// The defence is over: the box, whose button leads home.
void OverBox() {
    UI_MsgBox::Inst()->ShowOneBtnMsg(DefenceTexts::Ended,
                                     [](const std::vector<std::int32_t>&) { GFunction::OpenHomePage(); }, {});
}

}  // namespace QEVProtocol_Defence_cpp

void QEVProtocol::NetMsg_019_001(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "defence battle start")) return;
    switch (result) {
        case 0: break;
        case 1: UI_MsgBox::ShowOk(DefenceTexts::EventOver); return;
        case 3: QEVProtocol_Defence_cpp::OverBox(); return;
        default: return;
    }
    if (BattleSys::StartRefused("a defence battle start") || !BattleSys::getDefenceStart(pd)) return;
    UI_MainBottom::Inst()->closeMain();
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
    GMissionMgr::UpdateMissionCond(EMissionCond::DoDefendWar, 0, 1);
}

void QEVProtocol::NetMsg_019_002(PacketData& pd) {
    if (!BattleSys::TakeEndReply(19, 2, "a defence battle end")) return;
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "defence battle end")) {
        ShowRestartBox(kRestartText);
        return;
    }
    switch (result) {
        case 0: break;
        case 1:
            UI_MsgBox::ShowOk(DefenceTexts::EventOver);
            // A refused end settles nothing, but the battle is over all the same: its screen goes, as after a
            // settled end, rather than staying up under the defence page.
            UI_Battle::CloseAndDestroy();
            UI_DefenceFinish::returnDefencePage();
            return;
        case 2: QEVProtocol_Defence_cpp::OverBox(); return;
        default: ShowRestartBox(kRestartText); return;
    }
    BattleSys::sendUseItem(1);
    const auto battlePoint = pd.Get<std::int32_t>();
    const auto totalPoint = pd.Get<std::int32_t>();
    const auto selfPoint = pd.Get<std::int32_t>();
    const auto rewardPoint = pd.Get<std::int32_t>();
    const auto reward = pd.Get<TCommItemData>();
    if (MsgCutShort(pd, "defence battle end")) {
        ShowRestartBox(kRestartText);
        return;
    }
    UI_DefenceFinish::Inst()->openDefenceFinishAfterBattle(battlePoint, totalPoint, selfPoint, rewardPoint, reward);
    // A negative battle score counts nothing.
    if (battlePoint > 0)
        GMissionMgr::UpdateMissionCond(EMissionCond::DefendWarPerPoint, 0, static_cast<std::uint32_t>(battlePoint));
}

void QEVProtocol::NetMsg_019_003(PacketData& pd) {
    const auto city = pd.Get<std::uint8_t>();
    const auto defenceId = pd.Get<std::uint16_t>();
    std::vector<TDefenceBoard> board = pd.ReadList<std::uint8_t>([&](PacketData& p) {
        TDefenceBoard row;
        row.rank = p.Get<std::int32_t>();
        row.name = GFunction::EscapeMarkup(p.Get<std::u16string>());
        row.nowPoint = p.Get<std::int32_t>();
        row.id = p.Get<std::int32_t>();
        return row;
    });
    if (MsgCutShort(pd, "defence guild board")) return;
    GData::mDefenceGuildCity = city;
    GData::mDefenceGuildID = defenceId;
    // The device's real running time: the board's age is measured on it, whatever the device clock does.
    GData::mDefenceGuildBoardTime = GFunction::GetRealTimeTotalSecs();
    GData::mDefenceGuildBoard = std::move(board);
}

void QEVProtocol::NetMsg_019_004(PacketData& pd) {
    const auto rank = pd.Get<std::int32_t>();
    const auto guidePoint = pd.Get<std::int32_t>();
    const auto selfPoint = pd.Get<std::int32_t>();
    const auto defenceId = pd.Get<std::uint16_t>();
    const auto remainSecs = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "defence main")) return;
    GData::mGuildBattleData.defenceRank = rank;
    GData::mGuildBattleData.defenceGuidePoint = guidePoint;
    GData::mGuildBattleData.defenceSelfPoint = selfPoint;
    GDefenceEvent::SetDefenceMain(GData::mDefenceMapCity, defenceId, static_cast<double>(remainSecs),
                                  GFunction::GetRealTimeTotalSecs());
    if (!AskedPageReply(*this, "the defence main (19,4)", EPage::DEFENCE_STAGE)) return;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::DEFENCE_STAGE, [] { UI_Defence::Inst()->openDefenceMain(); }, [] { UI_Defence::DestroyInst(); }, u"",
        true, 1, false, false);
}

void QEVProtocol::NetMsg_019_005(PacketData& pd) {
    const auto selfId = pd.Get<std::uint16_t>();
    std::vector<TDefenceBoard> board = pd.ReadList<std::uint8_t>([&](PacketData& p) {
        TDefenceBoard row;
        row.id = p.Get<std::int32_t>();
        row.name = GFunction::EscapeMarkup(p.Get<std::u16string>());
        row.nowPoint = p.Get<std::int32_t>();
        row.oldPoint = p.Get<std::int32_t>();
        return row;
    });
    if (MsgCutShort(pd, "defence personal board")) return;
    GData::mDefenceSelfID = selfId;
    // The device's real running time, as for the guild board.
    GData::mDefenceSelfBoardTime = GFunction::GetRealTimeTotalSecs();
    GData::mDefenceSelfBoard = std::move(board);
}

// Byte count, then per city byte id, string guild name, ushort icon id.
void QEVProtocol::NetMsg_019_006(PacketData& pd) {
    const TDefenceCities cities = pd.ReadList<std::uint8_t>([](PacketData& p) {
        const auto city = p.Get<std::uint8_t>();
        TDefenceMap entry;
        entry.guildName = GFunction::EscapeMarkup(p.Get<std::u16string>());
        entry.iconID = p.Get<std::uint16_t>();
        return std::pair<std::uint8_t, TDefenceMap>{city, std::move(entry)};
    });
    if (pd.CutShort("UI_WorldMap", "defence icons")) return;
    GDefenceMapInfo::SetIcons(cities);
    // Then the open states, whose reply shows the map.
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{0});
    GFunction::SendAndWait(request, 19, 7, false);
}

// Byte count, then per city byte id, ushort defence id, byte state (0: a battle runs).
void QEVProtocol::NetMsg_019_007(PacketData& pd) {
    const TDefenceCities cities = pd.ReadList<std::uint8_t>([](PacketData& p) {
        const auto city = p.Get<std::uint8_t>();
        TDefenceMap entry;
        entry.defenceID = p.Get<std::uint16_t>();
        entry.isBattle = p.Get<std::uint8_t>() == 0;
        return std::pair<std::uint8_t, TDefenceMap>{city, std::move(entry)};
    });
    if (pd.CutShort("UI_WorldMap", "defence open states")) return;
    GDefenceMapInfo::SetOpenStates(cities);
    UI_WorldMap::Inst()->OpenDefenceMap();
}
