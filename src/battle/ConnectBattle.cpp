#include "battle/ConnectBattle.h"

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "packet/PacketData.h"
#include "res/MMS.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/UI_TeamFightMain.h"
#include "ui/versus/UI_TeamFightRoom.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::uint8_t kCoopMain = 120;
constexpr std::int32_t kLeftBattleText = 110038;

// Id, both values, turns and source value, as the record lists its fields.
TBuffInfo ReadBuff(PacketData& pd) { return pd.Get<TBuffInfo>(); }

std::vector<std::uint32_t> ReadPlayerIds(PacketData& pd) { return pd.ReadList<std::uint8_t, std::uint32_t>(); }

TConnectBattlePlayer* FindPlayer(std::uint32_t playerID) {
    const auto it = std::find_if(ConnectBattle::mPlayerInfo.begin(), ConnectBattle::mPlayerInfo.end(),
                                 [playerID](const TConnectBattlePlayer& p) { return p.playerID == playerID; });
    return it != ConnectBattle::mPlayerInfo.end() ? &*it : nullptr;
}

void CheckNeedRandAct(std::uint32_t needRandActID) {
    if (needRandActID != 0) ConnectBattle::mNeedRandActID = needRandActID;
}

}  // namespace

void ConnectBattle::setBattlePlayers(std::uint32_t rollerID,
                                     const std::vector<BattleStartLayout::CoopPlayer>& players) {
    mNeedRandActID = rollerID;
    mColorKind = GFunction::getColorKind(GData::mPlayerLoginInfo.playerID);
    mPlayerInfo.clear();
    std::uint8_t modelIdx = BattleConst::STAND_OVER_FIELD;
    for (const BattleStartLayout::CoopPlayer& sent : players) {
        // The list names this player too; only the others are kept, each once, the first record winning.
        if (GFunction::IsMe(sent.playerID) || FindPlayer(sent.playerID)) continue;
        if (static_cast<std::size_t>(modelIdx - BattleConst::STAND_OVER_FIELD) >= MMS::POS_BACK_AY.size()) {
            engine::logf(engine::LogLevel::Warning, "ConnectBattle",
                         "co-op player {} has no place behind the field; left out", sent.playerID);
            continue;
        }
        TConnectBattlePlayer player;
        player.playerID = sent.playerID;
        player.headPicID = sent.headPicID;
        player.weaponID = sent.weaponID != 0 ? sent.weaponID : GFunction::GetBattleCharData(sent.headPicID).wpID;
        player.playerName = GFunction::EscapeMarkup(sent.playerName);
        player.colorKind = GFunction::getColorKind(sent.playerID);
        player.modelIdx = modelIdx++;
        mPlayerInfo.push_back(std::move(player));
    }
    mIsConnectBattleFinish = false;
    mIsConnectBattleing = true;
}

FrameTask ConnectBattle::LoadBattleStart() {
    engine::log(engine::LogLevel::Info, "ConnectBattle", "LoadBattleStart");
    co_yield BattleSys::LoadBattle(false);
}

void ConnectBattle::returnHome(bool isConnectOut) {
    mIsConnectBattleing = false;
    GData::mConnInviList.clear();
    const std::int32_t self = GFunction::GetConnMemIdx(GData::mPlayerLoginInfo.playerID);
    if (self >= 0 && GData::mPlayerLoginInfo.playerID != 0)
        GData::mConnMemAry[static_cast<std::size_t>(self)].isReady = false;
    engine::logf(engine::LogLevel::Info, "ConnectBattle", "returnHome {}", isConnectOut);
    OpenCoopPage(isConnectOut);
}

void ConnectBattle::OpenCoopPage(bool isConnectOut) {
    UI_MainBottom* bottom = UI_MainBottom::Inst();
    if (isConnectOut)
        bottom->openLvAPage(
            EPage::CONNECT_BATTLE_SEARCH, [] { UI_TeamFightMain::Inst()->Show(true); },
            [] { UI_TeamFightMain::CloseAndDestroy(); }, u"", true, 1, true, true);
    else
        bottom->openLvAPage(
            EPage::CONNECT_WAIT_MEMBER, [] { UI_TeamFightRoom::Inst()->Show(true); },
            [] { UI_TeamFightRoom::CloseAndDestroy(); }, u"", true, 3, true, false);
}

void ConnectBattle::setConnectBattleOut() {
    if (BattleSys::mBattleMode == MODE_CONNECT_OUT) return;
    GFunction::ClearConnAllInfo();
    BattleSys::mBattleMode = MODE_CONNECT_OUT;
    mIsConnectBattleing = false;
    // Alone, nothing is awaited from the others any more.
    mWaitAtkBuffTime = 0;
    mWaitTurnEndTime = 0;
    mNeedRandActID = GData::mPlayerLoginInfo.playerID;
    engine::log(engine::LogLevel::Info, "ConnectBattle", "setConnectBattleOut");
    if (!UI_MsgBox::Inst()->IsShow()) UI_MsgBox::Inst()->ShowOneBtnMsg(kLeftBattleText, nullptr, {});
}

void ConnectBattle::getPlayerDisconnect(std::uint32_t playerID, std::uint32_t hostID, std::uint32_t needRandActID) {
    (void)hostID;
    if (GFunction::IsMe(playerID)) return;
    if (TConnectBattlePlayer* player = FindPlayer(playerID)) player->isConnect = false;
    CheckNeedRandAct(needRandActID);
}

void ConnectBattle::getMemberGameOver(std::uint32_t playerID, std::uint32_t needRandActID) {
    if (TConnectBattlePlayer* player = FindPlayer(playerID)) player->isLose = true;
    CheckNeedRandAct(needRandActID);
}

void ConnectBattle::afterMyTeamDead() {
    if (mNeedRandActID == GData::mPlayerLoginInfo.playerID) mNeedRandActID = 0;
    engine::log(engine::LogLevel::Info, "ConnectBattle", "afterMyTeamDead");
}

void ConnectBattle::getConnectBattleEnd(PacketData& pData) {
    const auto result = pData.Get<std::uint8_t>();
    std::vector<std::pair<std::uint32_t, std::int32_t>> damages =
        pData.ReadList<std::uint8_t, std::pair<std::uint32_t, std::int32_t>>();
    // A damage table cut short still ends the battle; only the damages are dropped.
    const bool cut = pData.CutShort("ConnectBattle", "the co-op battle end (120,14)");
    mIsConnectBattleFinish = true;
    mReceived.endResult = result;
    if (!cut)
        for (const auto& [playerID, damage] : damages) {
            const std::int32_t slot = GFunction::GetConnMemIdx(playerID);
            if (slot >= 0 && playerID != 0) GData::mConnMemAry[static_cast<std::size_t>(slot)].damage = damage;
        }
    if (result == 1)
        BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleWin;
    else
        BattlePhaseCtrl::SetBattlePhaseLoseNotContinue(false, false);
}

void ConnectBattle::getConnectBattleEndNext(PacketData& pData) {
    const auto result = pData.Get<std::uint8_t>();
    const auto charExp = pData.Get<std::uint16_t>();
    const auto playerExp = pData.Get<std::uint16_t>();
    const std::uint8_t teamIdx = GData::mRoleData.BattleTeamUse;
    std::vector<std::pair<std::uint8_t, TCharacterData>> members;
    pData.ReadList<std::uint8_t>([&](PacketData& p) {
        const auto position = p.Get<std::uint8_t>();
        // The card keeps its place in the bag: the team's slot at that position says where it is.
        std::int32_t cardIndex = -1;
        if (teamIdx < GData::BattleTeam.size() && position >= 1 &&
            position <= GData::BattleTeam[teamIdx].charIdx.size())
            cardIndex = GData::BattleTeam[teamIdx].charIdx[position - 1u];
        const auto order = static_cast<std::uint8_t>(cardIndex > 0 ? cardIndex / 1000 : 0);
        const auto index = static_cast<std::uint8_t>(cardIndex > 0 ? cardIndex % 1000 : 0);
        TCharacterData card = GFunction::SocketGet_CharacterCard(p, order, index);
        if (cardIndex <= 0) {
            engine::logf(engine::LogLevel::Error, "ConnectBattle",
                         "reward card at team position {} has no place; dropped", position);
            return;
        }
        members.emplace_back(position, std::move(card));
    });
    std::vector<TCommItemData> rewards = pData.ReadList<std::uint8_t>([&](PacketData& p) {
        TCommItemData reward;
        reward.itemKind = p.Get<std::uint8_t>();
        reward.itemRarity = p.Get<std::uint8_t>();
        reward.itemPraAy[0] = p.Get<std::int32_t>();
        reward.itemPraAy[1] = p.Get<std::int32_t>();
        return reward;
    });
    if (pData.CutShort("ConnectBattle", "the co-op reward (120,14)")) return;
    mCharExp = charExp;
    mPlayerExp = playerExp;
    mReceived.rewardResult = result;
    mReceived.rewardMembers = std::move(members);
    mReceived.rewards = std::move(rewards);
    engine::logf(engine::LogLevel::Info, "ConnectBattle", "getConnectBattleEndNext {}", result);
}

void ConnectBattle::sendAttackBuffSuccess() {
    engine::log(engine::LogLevel::Info, "ConnectBattle", "sendAttackBuffSuccess");
}

void ConnectBattle::getAttackBuff(PacketData& pData) {
    const auto playerID = pData.Get<std::uint32_t>();
    std::vector<TConnectBattleEnemyHit> hits = readHits(pData, true);
    if (pData.CutShort("ConnectBattle", "another player's hits (120,16)")) return;
    TConnectBattlePlayer* player = FindPlayer(playerID);
    if (player == nullptr) {
        engine::logf(engine::LogLevel::Warning, "ConnectBattle", "hits of player {}, who is not in the battle; ignored",
                     playerID);
        return;
    }
    player->enemyHitInfo = hits;
    player->isGetAtkBuff = true;
    mReceived.atkBuffPlayerID = playerID;
    mReceived.atkBuff = std::move(hits);
}

void ConnectBattle::getCheckAtkBuff(PacketData& pData) {
    std::vector<std::pair<std::uint32_t, std::vector<TConnectBattleEnemyHit>>> all =
        pData.ReadList<std::uint8_t>([&](PacketData& p) {
            const auto playerID = p.Get<std::uint32_t>();
            return std::pair<std::uint32_t, std::vector<TConnectBattleEnemyHit>>{playerID, readHits(p, false)};
        });
    if (pData.CutShort("ConnectBattle", "the hit-record check (120,27)")) return;
    mWaitAtkBuffTime = 0;
    mReceived.checkAtkBuff = std::move(all);
}

void ConnectBattle::getCheckAtkBuffFail(PacketData& pData) {
    std::vector<std::uint32_t> ids = ReadPlayerIds(pData);
    if (pData.CutShort("ConnectBattle", "the hit-record check (120,27)")) return;
    if (std::find(ids.begin(), ids.end(), GData::mPlayerLoginInfo.playerID) != ids.end()) ++mReceived.resentAtkBuff;
    mReceived.missingPlayers = std::move(ids);
}

void ConnectBattle::getTurnEnd(PacketData& pData) {
    TConnectTurnEnd state;
    state.side = pData.Get<std::uint8_t>();
    state.wave = pData.Get<std::uint8_t>();
    state.totalTurn = pData.Get<std::uint16_t>();
    state.enemies = pData.ReadList<std::uint8_t>([](PacketData& p) {
        TConnectTurnEnd::Enemy enemy;
        enemy.slot = p.Get<std::uint8_t>();
        p.Get<std::uint8_t>();
        enemy.hpNow = p.Get<std::int32_t>();
        enemy.hpMax = p.Get<std::int32_t>();
        return enemy;
    });
    state.buffs = pData.ReadList<std::uint8_t>([](PacketData& p) {
        TConnectTurnEnd::Buff buff;
        buff.slot = p.Get<std::uint8_t>();
        buff.buff = ReadBuff(p);
        return buff;
    });
    if (pData.CutShort("ConnectBattle", "the turn-end state")) return;
    // Slots name the enemy team's six records; any other names nobody and is dropped.
    auto badSlot = [](std::uint8_t slot) {
        if (slot >= 1 && slot <= BattleConst::MAX_PEOPLE_NUM) return false;
        engine::logf(engine::LogLevel::Warning, "ConnectBattle", "turn-end state for enemy slot {}; skipped", slot);
        return true;
    };
    std::erase_if(state.enemies, [&](const TConnectTurnEnd::Enemy& e) { return badSlot(e.slot); });
    std::erase_if(state.buffs, [&](const TConnectTurnEnd::Buff& b) { return badSlot(b.slot); });
    mWaitTurnEndTime = 0;
    mReceived.turnEnd = std::move(state);
}

void ConnectBattle::getCheckTurnEndFail(PacketData& pData) {
    std::vector<std::uint32_t> ids = ReadPlayerIds(pData);
    if (pData.CutShort("ConnectBattle", "the turn-end check (120,24)")) return;
    if (std::find(ids.begin(), ids.end(), GData::mPlayerLoginInfo.playerID) != ids.end()) ++mReceived.resentTurnEnd;
    mReceived.missingPlayers = std::move(ids);
}

void ConnectBattle::getEnemyActMode(PacketData& pData) {
    TEnemyAction act;
    act.stand = pData.Get<std::uint8_t>();
    act.actTime = pData.Get<std::uint8_t>();
    act.actMode = pData.Get<std::uint16_t>();
    if (pData.CutShort("ConnectBattle", "an enemy's action (120,20)")) return;
    // Enemy numbers run 1 (stand 6) to 18 (stand 23); any other names no enemy.
    if (act.stand < 1 || act.stand > BattleConst::ENEMY_MAX_PEOPLE - BattleConst::MAX_PEOPLE_NUM) {
        engine::logf(engine::LogLevel::Warning, "ConnectBattle", "an action of enemy number {}, who is none; skipped",
                     act.stand);
        return;
    }
    mReceived.enemyActions.push_back(act);
}

void ConnectBattle::getBattleSyncStart() {
    ++mReceived.syncStarts;
    // Once only: the first of everyone-loaded and the wait's end lets the battle go on.
    if (mWaitBattleStartTime <= 0) return;
    mWaitBattleStartTime = 0;
    UI_Battle::UIport_SystemWaitTime(false);
    UI_Battle::UIport_CloseTouch(true);
    BattleSys::BattleStartContinue();
}

void ConnectBattle::getBattleChat(std::uint32_t playerID, std::uint16_t chatID) {
    if (FindPlayer(playerID) == nullptr) return;
    mReceived.lastChatPlayer = playerID;
    mReceived.lastChatID = chatID;
}

void ConnectBattle::getConnectLock(std::uint32_t playerID, std::uint8_t standIdx) {
    if (FindPlayer(playerID) == nullptr) return;
    // A lock marks a model on this field; a stand without one has nothing to mark.
    if (!BattleSys::mMecaCtrlDic.contains(standIdx)) {
        engine::logf(engine::LogLevel::Warning, "ConnectBattle",
                     "player {} locked stand {}, where nobody stands; skipped", playerID, standIdx);
        return;
    }
    mReceived.lastLockPlayer = playerID;
    mReceived.lastLockStand = standIdx;
}

void ConnectBattle::getNeedRandActID(std::uint32_t playerID) { CheckNeedRandAct(playerID); }

void ConnectBattle::getConnectBattleRestartSuccess(PacketData& pData) {
    (void)pData;
    engine::log(engine::LogLevel::Info, "ConnectBattle", "getConnectBattleRestartSuccess");
}

void ConnectBattle::getConnectBattleRestartFail() { setConnectBattleOut(); }

void ConnectBattle::getRecoonectResult(bool isSuccess) {
    if (!isSuccess) setConnectBattleOut();
}

void ConnectBattle::ResetState() {
    mIsConnectBattleing = false;
    mIsConnectBattleFinish = false;
    mNeedRandActID = 0;
    mColorKind = 0;
    mPlayerInfo.clear();
    mCharExp = 0;
    mPlayerExp = 0;
    mReceived = TConnectBattleReceived{};
}
