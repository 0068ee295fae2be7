// Main 120 of the second server, the battle side: the co-op battle's start, its synchronisation and its end,
// read into the co-op battle's entry points; main 130, the roulette lobby's prize announcements; and the two
// main-120 messages of the game server that end a team fight there.

#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/EventTexts.h"

#include <optional>

namespace {

// Both start messages: false when the start could not be read.
bool StartCoopBattle(PacketData& pd) {
    if (BattleSys::StartRefused("a co-op battle start") || !BattleSys::getConnectBattleStart(pd)) return false;
    FrameTaskManager::StartFrameTaskEx(ConnectBattle::LoadBattleStart());
    return true;
}

// The battle side's messages act only on the co-op battle under way: with no battle, or one of another mode,
// they change nothing (a stage battle turned into the co-op one would never report its end).
bool CoopBattleUnderWay(const char* what) {
    if (ConnectBattle::IsConnectBattleing()) return true;
    engine::logf(engine::LogLevel::Warning, "LURProtocol", "{} without a co-op battle under way; dropped", what);
    return false;
}

// A one-byte answer: the byte, or nullopt when the frame is empty.
std::optional<std::uint8_t> ResultOf(PacketData& pd, const char* what) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", what)) return std::nullopt;
    return result;
}

}  // namespace

void LURProtocol::NetMsg_120_012(PacketData& pd) {
    const auto result = ResultOf(pd, "the battle start (120,12)");
    if (result != 0 || !StartCoopBattle(pd)) return;
    if (GMissionMgr::mIsTFLeader) GMissionMgr::UpdateMissionCond(EMissionCond::TFLeaderStageID, GData::mConnStageID, 1);
    GMissionMgr::mIsTFLeader = false;
}

void LURProtocol::NetMsg_120_013(PacketData& pd) { StartCoopBattle(pd); }

void LURProtocol::NetMsg_120_014(PacketData& pd) {
    if (CoopBattleUnderWay("the co-op battle end (120,14)")) ConnectBattle::getConnectBattleEnd(pd);
}

void LURProtocol::NetMsg_120_015(PacketData& pd) {
    if (!CoopBattleUnderWay("the hit records' answer (120,15)")) return;
    if (ResultOf(pd, "the hit records' answer (120,15)") == 0) ConnectBattle::sendAttackBuffSuccess();
}

void LURProtocol::NetMsg_120_016(PacketData& pd) {
    if (CoopBattleUnderWay("the relayed hit records (120,16)")) ConnectBattle::getAttackBuff(pd);
}

void LURProtocol::NetMsg_120_017(PacketData& pd) { pd.Get<std::uint8_t>(); }

void LURProtocol::NetMsg_120_018(PacketData& pd) {
    if (CoopBattleUnderWay("the turn end (120,18)")) ConnectBattle::getTurnEnd(pd);
}

void LURProtocol::NetMsg_120_019(PacketData& pd) { pd.Get<std::uint8_t>(); }

void LURProtocol::NetMsg_120_020(PacketData& pd) {
    if (CoopBattleUnderWay("the relayed enemy action (120,20)")) ConnectBattle::getEnemyActMode(pd);
}

void LURProtocol::NetMsg_120_021(PacketData& pd) {
    if (!CoopBattleUnderWay("the wipe-out answer (120,21)")) return;
    if (ResultOf(pd, "the wipe-out answer (120,21)") == 0) ConnectBattle::afterMyTeamDead();
}

void LURProtocol::NetMsg_120_022(PacketData& pd) {
    const auto playerID = pd.Get<std::uint32_t>();
    const auto rollerID = pd.Get<std::uint32_t>();
    if (pd.CutShort("LURProtocol", "another team's wipe-out (120,22)")) return;
    if (!CoopBattleUnderWay("another team's wipe-out (120,22)")) return;
    ConnectBattle::getMemberGameOver(playerID, rollerID);
}

void LURProtocol::NetMsg_120_024(PacketData& pd) {
    if (!CoopBattleUnderWay("the turn-end check (120,24)")) return;
    const auto result = ResultOf(pd, "the turn-end check (120,24)");
    if (result == 0)
        ConnectBattle::getTurnEnd(pd);
    else if (result == 2)
        ConnectBattle::getCheckTurnEndFail(pd);
}

void LURProtocol::NetMsg_120_025(PacketData& pd) { pd.Get<std::uint8_t>(); }

void LURProtocol::NetMsg_120_026(PacketData&) {
    if (CoopBattleUnderWay("everyone loaded (120,26)")) ConnectBattle::getBattleSyncStart();
}

void LURProtocol::NetMsg_120_027(PacketData& pd) {
    if (!CoopBattleUnderWay("the hit-record check (120,27)")) return;
    const auto result = ResultOf(pd, "the hit-record check (120,27)");
    if (result == 0)
        ConnectBattle::getCheckAtkBuff(pd);
    else if (result == 2)
        ConnectBattle::getCheckAtkBuffFail(pd);
}

void LURProtocol::NetMsg_120_033(PacketData& pd) {
    const auto playerID = pd.Get<std::uint32_t>();
    const auto chatID = pd.Get<std::uint16_t>();
    if (pd.CutShort("LURProtocol", "the battle chat (120,33)")) return;
    if (!CoopBattleUnderWay("the battle chat (120,33)")) return;
    ConnectBattle::getBattleChat(playerID, chatID);
}

void LURProtocol::NetMsg_120_035(PacketData& pd) {
    const auto playerID = pd.Get<std::uint32_t>();
    const auto stand = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", "the target lock (120,35)")) return;
    if (!CoopBattleUnderWay("the target lock (120,35)")) return;
    ConnectBattle::getConnectLock(playerID, stand);
}

void LURProtocol::NetMsg_120_036(PacketData& pd) {
    const auto playerID = pd.Get<std::uint32_t>();
    if (pd.CutShort("LURProtocol", "the new roller (120,36)")) return;
    if (!CoopBattleUnderWay("the new roller (120,36)")) return;
    ConnectBattle::getNeedRandActID(playerID);
}

void LURProtocol::NetMsg_120_037(PacketData& pd) {
    if (!CoopBattleUnderWay("the resume answer (120,37)")) return;
    if (!ConnectBattle::mResumeAsked) {
        engine::log(engine::LogLevel::Warning, "LURProtocol", "a resume answer (120,37) no resume asked for; dropped");
        return;
    }
    const auto result = ResultOf(pd, "the resume answer (120,37)");
    if (!result) return;
    ConnectBattle::mResumeAsked = false;
    if (*result == 0)
        ConnectBattle::getConnectBattleRestartSuccess(pd);
    else
        ConnectBattle::getConnectBattleRestartFail();
}

void LURProtocol::NetMsg_120_038(PacketData& pd) {
    if (!CoopBattleUnderWay("the resume acknowledgement (120,38)")) return;
    const auto result = ResultOf(pd, "the resume acknowledgement (120,38)");
    if (result) ConnectBattle::getRecoonectResult(*result == 0);
}

void LURProtocol::NetMsg_130_001(PacketData& pd) {
    pd.Get<std::uint32_t>();
    const std::u16string playerName = pd.Get<std::u16string>();
    const auto groupID = pd.Get<std::uint8_t>();
    const auto itemID = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", "the roulette prize (130,1)")) return;
    // The wheel's slot, both levels looked up: an unknown group or slot announces nothing.
    const auto group = GData::mRotaryItemDic.find(groupID);
    if (group == GData::mRotaryItemDic.end()) return;
    const auto slot = group->second.find(itemID);
    if (slot == group->second.end() || slot->second.eventId == 0) return;
    const TCommItemData& prize = slot->second.itemData;
    const std::u16string groupWord = groupID == 2   ? GFunction::GetCommStr(EventTexts::CoopGroup2)
                                     : groupID == 1 ? GFunction::GetCommStr(EventTexts::CoopGroup1)
                                                    : u"";
    GData::mRotaryBroadcastStr = GFunction::GetFormatCommStr(
        EventTexts::CoopRewardAnnounce, GFunction::EscapeMarkup(playerName), groupWord,
        GFunction::GetRewardNameNum(prize.itemKind, prize.itemPraAy[0], prize.itemPraAy[1], 1, true));
}

void QEVProtocol::NetMsg_120_014(PacketData& pd) {
    // The reward answers the report sent after the battle's own end: it is taken while the battle is still the
    // co-op one that sent it, alone or not.
    if (!BattleSys::TakeEndReply(120, 14, "a co-op reward")) return;
    GData::mStaticChkPantnerTicks = -1;
    ConnectBattle::getConnectBattleEndNext(pd);
    // Counted for the room's stage whether the battle was won or lost.
    GMissionMgr::UpdateMissionCond(EMissionCond::TFStageID, GData::mConnStageID, 1);
}
