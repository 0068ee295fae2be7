/*
 * Keeps this client in step with the other players of a co-op battle by turning server messages
 * into battle phases. In a round, the others' hits are gathered in mPlayerInfo until each
 * connected player has delivered, which starts the replay; the server's turn-end state then
 * overwrites the enemies and opens the next step. Each wait for the server has its own time field,
 * where a value above 0 means that it is running. Messages are read whole and tested for being cut
 * short before their lists are used. If the connection is lost, the mode changes to
 * MODE_CONNECT_OUT and the running wait is released so that the battle can go on alone.
 */
#include "battle/ConnectBattle.h"
#include "app/BattleCalls.h"
#include "app/StageCalls.h"
#include "battle/BattleScreenCalls.h"

#include "app/BattleLog.h"
#include "battle/BattleHit.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "rules/texts/TeamFightTexts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Chat.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <algorithm>
#include <memory>

namespace ConnectBattle_cpp {

// The buff that makes its carrier see-through.
constexpr std::uint16_t kInvisibleBuff = 58;

// Id, both values, turns and source value, as the record lists its fields.
TBuffInfo ReadBuff(PacketData& pd) { return pd.Get<TBuffInfo>(); }

// A check the server failed lists the players it still waits for: they are noted, the wait starts again, and the
// answer says whether this player is among them and has to send again. A list cut short changes nothing.
bool TakeMissingPlayers(PacketData& pd, const char* check, double& waitUntil, int timeout) {
    std::vector<std::uint32_t> ids = pd.ReadList<std::uint8_t, std::uint32_t>();
    if (pd.CutShort("ConnectBattle", check)) return false;
    // The wait is stored as a moment in real time, not as a duration: now plus the timeout in
    // seconds.
    waitUntil = GFunction::GetRealTimeTotalSecs() + timeout;
    // The search must come before the move below, which empties ids.
    const bool named = std::find(ids.begin(), ids.end(), GData::mPlayerLoginInfo.playerID) != ids.end();
    ConnectBattle::mReceived.missingPlayers = std::move(ids);
    return named;
}

// Returns a pointer into mPlayerInfo, valid only until that vector changes. This player is not
// kept in the list, so the own ID gives null like an unknown one.
TConnectBattlePlayer* FindPlayer(std::uint32_t playerID) {
    const auto it = std::find_if(ConnectBattle::mPlayerInfo.begin(), ConnectBattle::mPlayerInfo.end(),
                                 [playerID](const TConnectBattlePlayer& p) { return p.playerID == playerID; });
    return it != ConnectBattle::mPlayerInfo.end() ? &*it : nullptr;
}

// The phase as a number, for the range tests below. They depend on the order of EBattlePhase: a
// phase inserted before or inside a range shifts its limits.
int Phase() { return static_cast<int>(BattlePhaseCtrl::BattlePhase); }
// The replay and the turn end run (phases 29-41): results that arrive now are too late for this round.
bool InReplayOrTurnEnd() { return Phase() >= 29 && Phase() <= 41; }
bool InLostPhase() { return Phase() >= 59 && Phase() <= 65; }
bool EnemyRound() { return BattleScreenCalls::OneWhoFirstRound == 1; }
bool InMode(std::int32_t mode) { return BattleSys::mBattleMode == mode; }

// Shows a text with a player's name filled in; until the battle screen has loaded, the line is
// dropped and not kept for later.
void SystemLine(std::int32_t textID, const std::u16string& name) {
    if (!BattleScreenCalls::isLoadComplete) return;
    BattleLog::call("ConnectBattle::SystemLine", {double(textID)});
    BattleScreenCalls::UIport_SystemLabel(GFunction::GetFormatCommStr(textID, name), BattleConst::WORD_SHOW_TIME);
}

// The co-op screens below the battle leave it through the call set here.
[[maybe_unused]] const bool kBattleCallsSet =
    (BattleCalls::sleaveConnectBattle = &ConnectBattle::leaveConnectBattle, true);

}  // namespace ConnectBattle_cpp

bool ConnectBattle::BattleCallsSet() { return ConnectBattle_cpp::kBattleCallsSet; }

// False as well once the connection is lost, because setConnectBattleOut changes the mode.
bool ConnectBattle::IsConnectBattleing() {
    return BattleSys::mBattleMode == MODE_CONNECT && BattlePhaseCtrl::BattlePhase != EBattlePhase::BattleEnd;
}

// Returns a copy, so changes to it do not reach mPlayerInfo. An unknown ID gives a default record
// and not an error.
TConnectBattlePlayer ConnectBattle::getPlayerInfo(std::uint32_t playerID) {
    const TConnectBattlePlayer* player = ConnectBattle_cpp::FindPlayer(playerID);
    return player ? *player : TConnectBattlePlayer{};
}

// True only during the wait for hits, so callers can use it directly as the signal to start the
// replay. With no other players in the list it is true at once in that phase.
bool ConnectBattle::checkAllPlayerGetAtkBuff() {
    if (BattlePhaseCtrl::BattlePhase != EBattlePhase::ConnectWaitAtkBuff) return false;
    // Wiped-out players count (their clients send empty results); disconnected ones do not.
    return std::all_of(mPlayerInfo.begin(), mPlayerInfo.end(),
                       [](const TConnectBattlePlayer& p) { return !p.isConnect || p.isGetAtkBuff; });
}

// Needs this player's own defeat first, since mPlayerInfo holds only the others. Players who have
// left count as beaten.
bool ConnectBattle::isAllPlayerLose() {
    if (!BattleSys::mIsLose) return false;
    return std::all_of(mPlayerInfo.begin(), mPlayerInfo.end(),
                       [](const TConnectBattlePlayer& p) { return !p.isConnect || p.isLose; });
}

void ConnectBattle::checkNeedRandAct(std::uint32_t needRandActID) {
    // An ID of 0 means that the message names no roller, so the one already noted stays.
    if (needRandActID != 0) mNeedRandActID = needRandActID;
    if (!GFunction::IsMe(needRandActID) || needRandActID == 0) return;
    setNeedRandAct();
    // This round's turn end went out while another rolled: the roller's turn end goes out once more.
    if (ConnectBattle_cpp::InMode(MODE_CONNECT) && mIsSendTurnEnd == 2) sendTurnEnd(ConnectBattle_cpp::EnemyRound());
}

// Builds the list of the other players anew from the battle start data and notes who rolls the
// random actions. Connection, defeat and hit marks start from the record's defaults.
void ConnectBattle::setBattlePlayers(std::uint32_t rollerID,
                                     const std::vector<BattleStartLayout::CoopPlayer>& players) {
    mNeedRandActID = rollerID;
    mColorKind = GFunction::getColorKind(GData::mPlayerLoginInfo.playerID);
    mPlayerInfo.clear();
    std::uint8_t modelIdx = BattleConst::STAND_OVER_FIELD;
    for (const BattleStartLayout::CoopPlayer& sent : players) {
        // The list names this player too; only the others are kept, each once, the first record winning.
        if (GFunction::IsMe(sent.playerID) || ConnectBattle_cpp::FindPlayer(sent.playerID)) continue;
        // modelIdx less STAND_OVER_FIELD is the number of players kept so far, and so also the
        // index of the next place in POS_BACK_AY. Without this test a longer list would lead to a
        // place that does not exist.
        if (static_cast<std::size_t>(modelIdx - BattleConst::STAND_OVER_FIELD) >= MMS::POS_BACK_AY.size()) {
            engine::logf(engine::LogLevel::Warning, "ConnectBattle",
                         "co-op player {} has no place behind the field; left out", sent.playerID);
            continue;
        }
        TConnectBattlePlayer player;
        player.playerID = sent.playerID;
        player.headPicID = sent.headPicID;
        // A weapon ID of 0 is replaced by the weapon of the character shown in the player's head
        // picture.
        player.weaponID = sent.weaponID != 0 ? sent.weaponID : GFunction::GetBattleCharData(sent.headPicID).wpID;
        player.playerName = GFunction::EscapeMarkup(sent.playerName);
        player.colorKind = GFunction::getColorKind(sent.playerID);
        // Counts up only for players who are kept, so skipped entries leave no gap between the
        // models.
        player.modelIdx = modelIdx++;
        mPlayerInfo.push_back(std::move(player));
    }
    mIsConnectBattleFinish = false;
}

FrameTask ConnectBattle::LoadBattleStart() {
    engine::log(engine::LogLevel::Info, "ConnectBattle", "LoadBattleStart");
    // These three values identify the last turn-end state taken. They are cleared so that a state
    // of the new battle is not mistaken for a repeat from the one before.
    mLastGetRound = 0;
    mLastGetWave = 0;
    mLastGetTurn = 0;
    if (UI_MainBottom::ExistAndVisible()) UI_MainBottom::Inst()->ScreenLock(true);
    if (UI_MainTop::ExistAndVisible()) {
        // Waits until the top bar's AP action is over. Each pass asks again whether the bar
        // exists, because it may be closed while this task is suspended.
        co_yield nullptr;
        while (UI_MainTop::IsExist() && UI_MainTop::Inst()->isAPAction()) co_yield nullptr;
    }
    // Visibility is asked again here, since the task may have been suspended after the screen lock
    // above.
    if (UI_MainBottom::ExistAndVisible()) UI_MainBottom::Inst()->closeMain();
    UI_Chat::CloseAndDestroy();
    UI_TeamInfoFull::CloseAndDestroy();
    UI_CharacterInfomationMini::CloseAndDestroy();
    co_yield BattleSys::LoadBattle(false);
}

// Leaves the battle for the co-op pages: ends the wait for the result, closes the battle's
// windows, drops the invitations and takes back this player's ready mark. isConnectOut only
// decides which page opens.
void ConnectBattle::returnHome(bool isConnectOut) {
    mWaitBattleEndTime = 0;
    UI_CharacterInfomationMini::CloseAndDestroy();
    BattleScreenCalls::FinishCloseAndDestroy();
    GData::mConnInviList.clear();
    // A negative index means that this player has no slot in the room, so there is no ready mark
    // to clear.
    const std::int32_t self = GFunction::GetConnMemIdx(GData::mPlayerLoginInfo.playerID);
    if (self >= 0 && GData::mPlayerLoginInfo.playerID != 0)
        GData::mConnMemAry[static_cast<std::size_t>(self)].isReady = false;
    engine::logf(engine::LogLevel::Info, "ConnectBattle", "returnHome {}", isConnectOut);
    OpenCoopPage(isConnectOut);
}

// After a lost connection the search page opens, because the room is gone; otherwise the player
// returns to the waiting room. The first function given shows the page and the second closes it.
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

// Turns the co-op battle into one played alone after the connection is lost. It runs once per
// battle, since the new mode stops a second call, and does nothing if the player has already
// clicked the button on the defeat screen.
void ConnectBattle::setConnectBattleOut() {
    if (ConnectBattle_cpp::InMode(MODE_CONNECT_OUT)) return;
    if (ConnectBattle_cpp::InMode(MODE_CONNECT) && BattlePhaseCtrl::mLoseIsClickButton) return;
    engine::log(engine::LogLevel::Info, "ConnectBattle", "setConnectBattleOut");
    GFunction::ClearConnAllInfo();
    // The mode changes before any wait is released, so the code run from here on no longer passes
    // the MODE_CONNECT tests.
    BattleSys::mBattleMode = MODE_CONNECT_OUT;
    if (BattleScreenCalls::isLoadComplete) {
        BattleScreenCalls::UIport_CloseTouch(true);
        BattleScreenCalls::UIport_SystemWaitTime(false);
        BattleScreenCalls::UIport_SystemLabel(GFunction::GetCommStr(BattleTexts::PartnerDroppedOut),
                                              BattleConst::WORD_SHOW_TIME);
    } else if (!UI_MsgBox::Inst()->IsShow()) {
        UI_MsgBox::ShowOk(TeamFightTexts::BattleLeft);
    }
    // With nobody else left to roll, this client takes over the random actions and names itself as
    // the roller.
    setNeedRandAct();
    mNeedRandActID = GData::mPlayerLoginInfo.playerID;
    // The first wait that runs is let go: alone, nothing will answer it.
    if (mWaitBattleStartTime > 0) {
        // Called with the wait still running, because getBattleSyncStart returns at once when the
        // time is 0; it clears the field itself.
        getBattleSyncStart();
    } else if (mWaitAtkBuffTime > 0) {
        setAtkBuffAllGet();
    } else if (mWaitTurnEndTime > 0) {
        // No turn-end state will arrive any more, so the phase that getTurnEnd would have set is
        // set here, and the enemies keep their local values.
        mWaitTurnEndTime = 0;
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectTurnEnd, 0.0f);
    } else if (mWaitBattleEndTime > 0) {
        waitBattleEndTimeout();
    } else if (BattleSys::mIsLose) {
        // With mWinKind 7, a team beaten on the last wave still wins: mNowWave 3 of mMaxWave 3
        // passes true, while wave 2 of 3 passes false.
        const bool isWin = BattleSys::mWinKind == 7 && BattleSys::mNowWave >= BattleSys::mMaxWave;
        BattlePhaseCtrl::SetBattlePhaseLoseNotContinue(isWin, false);
    }
}

void ConnectBattle::getPlayerDisconnect(std::uint32_t playerID, std::uint32_t hostID, std::uint32_t needRandActID) {
    (void)hostID;
    if (GFunction::IsMe(playerID)) return;
    if (TConnectBattlePlayer* player = ConnectBattle_cpp::FindPlayer(playerID)) {
        // The record stays in the list and is only marked, so the name and colour can still be
        // looked up while the "all players" tests pass over it.
        player->isConnect = false;
        ConnectBattle_cpp::SystemLine(TeamFightTexts::MemberLeft, player->playerName);
    }
    // The roller is updated before the tests below, because the one who left may have been the
    // roller and the last test asks whether this client now is.
    checkNeedRandAct(needRandActID);
    // The player who left may have been the last one waited for. With two others, one of whom has
    // delivered, the other's leaving completes the set and the replay must start here, as no
    // further hits will trigger it.
    if (!ConnectBattle_cpp::EnemyRound() && BattlePhaseCtrl::BattlePhase == EBattlePhase::ConnectWaitAtkBuff &&
        !ConnectBattle_cpp::InLostPhase() && checkAllPlayerGetAtkBuff())
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuff, 0.0f);
    // Only the client that rolls reports the defeat, so the others do not send the same end.
    if (isAllPlayerLose() && BattleSys::isNeedRandAct()) BattleSys::sendConnectBattleEnd(false);
}

// A beaten player stays connected and is still waited for in each round; only isAllPlayerLose
// treats the record differently.
void ConnectBattle::getMemberGameOver(std::uint32_t playerID, std::uint32_t needRandActID) {
    if (TConnectBattlePlayer* player = ConnectBattle_cpp::FindPlayer(playerID)) {
        player->isLose = true;
        ConnectBattle_cpp::SystemLine(TeamFightTexts::MemberLost, player->playerName);
    }
    checkNeedRandAct(needRandActID);
}

// Runs when this player's whole team is down while others may fight on. The client gives up
// rolling but still sends what the current round expects, so that the others are not kept waiting.
void ConnectBattle::afterMyTeamDead() {
    engine::log(engine::LogLevel::Info, "ConnectBattle", "afterMyTeamDead");
    BattleSys::mIsNeedRandAct = false;
    // Cleared only if it names this player; another player's ID must stay.
    if (mNeedRandActID == GData::mPlayerLoginInfo.playerID) mNeedRandActID = 0;
    BattleSys::AllDashBack();
    BattleScreenCalls::UIport_CloseTouch(true);
    // In the enemies' round the others wait for a turn end, in the players' round for hits. If the
    // phase is already the wait for hits, nothing more is sent.
    if (ConnectBattle_cpp::EnemyRound())
        sendTurnEnd(true);
    else if (BattlePhaseCtrl::BattlePhase != EBattlePhase::ConnectWaitAtkBuff)
        sendAttackBuff();
}

void ConnectBattle::getConnectBattleEnd(PacketData& pData) {
    const auto result = pData.Get<std::uint8_t>();
    std::vector<std::pair<std::uint32_t, std::int32_t>> damages =
        pData.ReadList<std::uint8_t, std::pair<std::uint32_t, std::int32_t>>();
    // A damage table cut short still ends the battle; only the damages are dropped.
    const bool cut = pData.CutShort("ConnectBattle", "the co-op battle end (120,14)");
    // From here on getTurnEnd only notes a state that arrives late and no longer applies it to the
    // battle.
    mIsConnectBattleFinish = true;
    mWaitBattleEndTime = 0;
    mReceived.endResult = result;
    BattleScreenCalls::UIport_SystemWaitTime(false);
    if (!cut)
        for (const auto& [playerID, damage] : damages) {
            const std::int32_t slot = GFunction::GetConnMemIdx(playerID);
            // The damage is stored in the player's room slot, not in mPlayerInfo, so it also
            // reaches this player's own entry. IDs without a slot are skipped.
            if (slot >= 0 && playerID != 0) GData::mConnMemAry[static_cast<std::size_t>(slot)].damage = damage;
        }
    // Only a result of 1 is a win; every other value ends the battle as a defeat.
    if (result == 1)
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::BattleWin, 0.0f);
    else
        BattlePhaseCtrl::SetBattlePhaseLoseNotContinue(false, false);
}

// Takes the rewards that follow the battle end: experience, the team's updated cards and the
// items. All of it is read into locals first, so a message cut short leaves the stored results
// untouched.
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
        // Positions count from 1, so position 1 reads element 0. Position 0, one past the team's
        // size or an unknown team leaves cardIndex at -1.
        if (teamIdx < GData::BattleTeam.size() && position >= 1 &&
            position <= GData::BattleTeam[teamIdx].charIdx.size())
            cardIndex = GData::BattleTeam[teamIdx].charIdx[position - 1u];
        // A slot packs two numbers into one: 2015 gives order 2 and index 15.
        const auto order = static_cast<std::uint8_t>(cardIndex > 0 ? cardIndex / 1000 : 0);
        const auto index = static_cast<std::uint8_t>(cardIndex > 0 ? cardIndex % 1000 : 0);
        // The card is read even when it has no place, because its bytes must be consumed before
        // the next list entry can be read.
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
    if (!mReceived.rewards.empty()) StageCalls::ChkRewardBagFull(mReceived.rewards);
    std::vector<TCharacterData> cards;
    for (const auto& [position, card] : mReceived.rewardMembers) cards.push_back(card);
    BattleScreenCalls::BattleTeamMemberDataUpdate(cards);
    BattleScreenCalls::GetAllItemData(mReceived.rewards);
    const bool isWin = result == 1;
    // After a win only a lost connection leads to the search page. After a defeat, a click on the
    // defeat screen's button or any mode other than MODE_CONNECT does so too.
    const bool isConnectOut = isWin ? ConnectBattle_cpp::InMode(MODE_CONNECT_OUT)
                                    : (!ConnectBattle_cpp::InMode(MODE_CONNECT) || BattlePhaseCtrl::mLoseIsClickButton);
    connectBattleReturn(isWin, isConnectOut);
}

// The server has taken this player's hits. If the others' hits are already here, the replay starts
// now; otherwise getAttackBuff starts it when the last ones arrive.
void ConnectBattle::sendAttackBuffSuccess() {
    engine::log(engine::LogLevel::Info, "ConnectBattle", "sendAttackBuffSuccess");
    if (!ConnectBattle_cpp::InLostPhase() && checkAllPlayerGetAtkBuff() && !ConnectBattle_cpp::InReplayOrTurnEnd())
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuff, 0.0f);
}

void ConnectBattle::getAttackBuff(PacketData& pData) {
    const auto playerID = pData.Get<std::uint32_t>();
    std::vector<TConnectBattleEnemyHit> hits = readHits(pData, true);
    if (pData.CutShort("ConnectBattle", "another player's hits (120,16)")) return;
    TConnectBattlePlayer* player = ConnectBattle_cpp::FindPlayer(playerID);
    if (player == nullptr) {
        engine::logf(engine::LogLevel::Warning, "ConnectBattle", "hits of player {}, who is not in the battle; ignored",
                     playerID);
        return;
    }
    mReceived.atkBuffPlayerID = playerID;
    // A copy, because hits is moved into the player's record further down. It is noted even if the
    // hits are then dropped as too late.
    mReceived.atkBuff = hits;
    if (ConnectBattle_cpp::InReplayOrTurnEnd() || ConnectBattle_cpp::InLostPhase()) {
        engine::logf(engine::LogLevel::Info, "ConnectBattle", "hits of player {} after the round's replay; dropped",
                     playerID);
        return;
    }
    player->enemyHitInfo = std::move(hits);
    player->isGetAtkBuff = true;
    // Hits may arrive before this client reaches the wait. They are stored, but the check is false
    // outside that phase, so sendAttackBuffSuccess makes the test again later.
    if (checkAllPlayerGetAtkBuff()) BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuff, 0.0f);
}

// Takes the server's full list of hits when the wait for them has run long. It fills in only what
// is missing: hits already received directly from a player are kept.
void ConnectBattle::getCheckAtkBuff(PacketData& pData) {
    std::vector<std::pair<std::uint32_t, std::vector<TConnectBattleEnemyHit>>> all =
        pData.ReadList<std::uint8_t>([&](PacketData& p) {
            const auto playerID = p.Get<std::uint32_t>();
            return std::pair<std::uint32_t, std::vector<TConnectBattleEnemyHit>>{playerID, readHits(p, false)};
        });
    if (pData.CutShort("ConnectBattle", "the hit-record check (120,27)")) return;
    // The wait ends as soon as a complete answer is in, even if the phase tests below then drop
    // its content.
    mWaitAtkBuffTime = 0;
    mReceived.checkAtkBuff = all;
    if (ConnectBattle_cpp::InReplayOrTurnEnd() || ConnectBattle_cpp::InLostPhase()) return;
    // Only the wait for results takes the server's view: a late answer in another phase would start a replay
    // that nothing ends.
    if (BattlePhaseCtrl::BattlePhase != EBattlePhase::ConnectWaitAtkBuff) {
        engine::log(engine::LogLevel::Info, "ConnectBattle", "a hit-record check answer outside the wait; dropped");
        return;
    }
    std::vector<std::uint32_t> unlisted;
    // Starts with all other players; those the server lists are struck out below. With others 11,
    // 12 and 13, of whom 11 has delivered, an answer listing 11 and 12 fills in 12 and leaves 13
    // with no hits.
    for (const TConnectBattlePlayer& p : mPlayerInfo) unlisted.push_back(p.playerID);
    for (auto& [playerID, hits] : all) {
        TConnectBattlePlayer* player = GFunction::IsMe(playerID) ? nullptr : ConnectBattle_cpp::FindPlayer(playerID);
        if (player && !player->isGetAtkBuff) {
            player->enemyHitInfo = std::move(hits);
            player->isGetAtkBuff = true;
        }
        std::erase(unlisted, playerID);
    }
    // The server has nothing from the others: they count as having done nothing.
    for (std::uint32_t id : unlisted)
        if (TConnectBattlePlayer* player = ConnectBattle_cpp::FindPlayer(id); player && !player->isGetAtkBuff) {
            player->enemyHitInfo.clear();
            player->isGetAtkBuff = true;
        }
    // No further check is needed: each of the other players is now marked as delivered.
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuff, 0.0f);
}

void ConnectBattle::getCheckAtkBuffFail(PacketData& pData) {
    if (!ConnectBattle_cpp::TakeMissingPlayers(pData, "the hit-record check (120,27)", mWaitAtkBuffTime,
                                               ATK_BUFF_WAIT_TIMEOUT))
        return;
    ++mReceived.resentAtkBuff;
    // Only a client that the server names as missing gets here; the others just go on waiting with
    // the renewed time.
    sendAttackBuff();
}

// Makes the server's view of the enemies binding at a turn end: wave, turn count, HP and buffs
// replace the local values, so small differences between the clients do not grow from round to
// round.
void ConnectBattle::getTurnEnd(PacketData& pData) {
    TConnectTurnEnd state;
    state.side = pData.Get<std::uint8_t>();
    state.wave = pData.Get<std::uint8_t>();
    state.totalTurn = pData.Get<std::uint16_t>();
    state.enemies = pData.ReadList<std::uint8_t>([](PacketData& p) {
        TConnectTurnEnd::Enemy enemy;
        enemy.slot = p.Get<std::uint8_t>();
        // This byte is not used, but it must be read to reach the HP fields behind it.
        p.Get<std::uint8_t>();
        enemy.hpNow = p.Get<std::int32_t>();
        enemy.hpMax = p.Get<std::int32_t>();
        return enemy;
    });
    state.buffs = pData.ReadList<std::uint8_t>([](PacketData& p) {
        TConnectTurnEnd::Buff buff;
        buff.slot = p.Get<std::uint8_t>();
        buff.buff = ConnectBattle_cpp::ReadBuff(p);
        return buff;
    });
    if (pData.CutShort("ConnectBattle", "the turn-end state")) return;
    // Slots name the enemy team's six records; any other names nobody and is dropped.
    auto badSlot = [](std::uint8_t slot) {
        if (slot >= 1 && slot <= BattleConst::MAX_PEOPLE_NUM) return false;
        engine::logf(engine::LogLevel::Warning, "ConnectBattle", "turn-end state for enemy slot {}; skipped", slot);
        return true;
    };
    // Bad slots are removed before the state is stored, so the loops below can use slot - 1 as an
    // index without another test.
    std::erase_if(state.enemies, [&](const TConnectTurnEnd::Enemy& e) { return badSlot(e.slot); });
    std::erase_if(state.buffs, [&](const TConnectTurnEnd::Buff& b) { return badSlot(b.slot); });
    mReceived.turnEnd = state;
    if (mIsConnectBattleFinish || ConnectBattle_cpp::InLostPhase()) {
        BattleScreenCalls::UIport_SystemWaitTime(false);
        return;
    }
    // Cleared before the test for a repeat, so that a state sent twice still ends the wait.
    mWaitTurnEndTime = 0;
    // The same side, wave and turn mean a state already taken. Applying it again would enter
    // ConnectTurnEnd a second time for one round.
    if (state.side == mLastGetRound && state.wave == mLastGetWave && state.totalTurn == mLastGetTurn) return;
    mLastGetRound = state.side;
    mLastGetWave = state.wave;
    mLastGetTurn = state.totalTurn;
    BattleSys::mNowWave = state.wave;
    BattleSys::totalTurnNum = state.totalTurn;
    for (const TConnectTurnEnd::Enemy& e : state.enemies) {
        TCharacter_BattleData& rec = BattleSys::EnemyTeam[e.slot - 1u];
        rec.Hp_Now = e.hpNow;
        rec.Hp_Max = e.hpMax;
        // Slots count from 1 and enemy stands begin at MAX_PEOPLE_NUM, which is 6: slot 1 gives
        // stand 6 and slot 6 gives stand 11.
        const auto stand = static_cast<std::uint8_t>(e.slot + BattleConst::MAX_PEOPLE_NUM - 1);
        if (ModelAnimController* m = BattleSys::model(stand)) {
            // Old effects and transparency are taken off first; the buff loop below puts back the
            // ones that still apply.
            BattleHit::closeAllStatusEffect(stand);
            m->Transparent(false);
        }
    }
    // Clears all enemies, including those not listed, because the message carries the complete set
    // of buffs and the loop below only adds.
    for (TCharacter_BattleData& rec : BattleSys::EnemyTeam) rec.BuffState.clear();
    for (const TConnectTurnEnd::Buff& b : state.buffs) {
        TCharacter_BattleData& rec = BattleSys::EnemyTeam[b.slot - 1u];
        // Fallen enemies get no buffs. This relies on the HP having been written by the first
        // loop.
        if (rec.Hp_Now < 1) continue;
        rec.BuffState.push_back(b.buff);
        const auto stand = static_cast<std::uint8_t>(b.slot + BattleConst::MAX_PEOPLE_NUM - 1);
        ModelAnimController* m = BattleSys::model(stand);
        if (m && BattleSys::isShowEffBuffID(b.buff.buffID)) m->ShowStatusEffect(b.buff.buffID, true);
        if (m && b.buff.buffID == ConnectBattle_cpp::kInvisibleBuff) m->Transparent(true);
    }
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectTurnEnd, 0.0f);
}

void ConnectBattle::getCheckTurnEndFail(PacketData& pData) {
    if (!ConnectBattle_cpp::TakeMissingPlayers(pData, "the turn-end check (120,24)", mWaitTurnEndTime,
                                               TURN_END_WAIT_TIMEOUT))
        return;
    ++mReceived.resentTurnEnd;
    // Put back to 0 so that this round's turn end counts as not yet sent when it goes out again.
    mIsSendTurnEnd = 0;
    sendTurnEnd(ConnectBattle_cpp::EnemyRound());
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
    // Noted before the test below, so the list also holds actions that are not played.
    mReceived.enemyActions.push_back(act);
    // Only the enemies' round before this client's turn end plays relayed actions.
    if (!ConnectBattle_cpp::EnemyRound() || mIsSendTurnEnd != 0) return;
    enemyWaitAction(static_cast<std::uint8_t>(act.stand + BattleConst::MAX_PEOPLE_NUM - 1), act);
}

void ConnectBattle::getBattleSyncStart() {
    ++mReceived.syncStarts;
    // Once only: the first of everyone-loaded and the wait's end lets the battle go on.
    if (mWaitBattleStartTime <= 0) return;
    // Cleared before the battle goes on, so a second start signal stops at the test above and
    // BattleStartContinue runs once.
    mWaitBattleStartTime = 0;
    BattleScreenCalls::UIport_SystemWaitTime(false);
    BattleScreenCalls::UIport_CloseTouch(true);
    BattleSys::BattleStartContinue();
}

void ConnectBattle::getBattleChat(std::uint32_t playerID, std::uint16_t chatID) {
    const TConnectBattlePlayer* player = ConnectBattle_cpp::FindPlayer(playerID);
    // Messages from players not in the list, which includes this player's own, are ignored, as are
    // those that arrive before the screen has loaded.
    if (player == nullptr || !BattleScreenCalls::isLoadComplete) return;
    mReceived.lastChatPlayer = playerID;
    mReceived.lastChatID = chatID;
    BattleScreenCalls::UIport_ShowChatMsg(player->playerName, player->colorKind, chatID);
}

void ConnectBattle::getConnectLock(std::uint32_t playerID, std::uint8_t standIdx) {
    const TConnectBattlePlayer* player = ConnectBattle_cpp::FindPlayer(playerID);
    if (player == nullptr) return;
    // A lock marks a model on this field; a stand without one has nothing to mark.
    if (!BattleSys::mMecaCtrlDic.contains(standIdx)) {
        engine::logf(engine::LogLevel::Warning, "ConnectBattle",
                     "player {} locked stand {}, where nobody stands; skipped", playerID, standIdx);
        return;
    }
    // The lock is noted even while the screen is still loading, but it is drawn only once the
    // screen is ready.
    mReceived.lastLockPlayer = playerID;
    mReceived.lastLockStand = standIdx;
    if (BattleScreenCalls::isLoadComplete) BattleScreenCalls::UIport_ConnectLock(player->colorKind, standIdx);
}

void ConnectBattle::getNeedRandActID(std::uint32_t playerID) { checkNeedRandAct(playerID); }

// Clears what a co-op battle leaves behind in the static fields, so that the next battle does not
// start with old players, rewards or a finished mark.
void ConnectBattle::ResetState() {
    // Only the two co-op modes are reset; a mode set by another kind of battle stays as it is.
    if (ConnectBattle_cpp::InMode(MODE_CONNECT) || ConnectBattle_cpp::InMode(MODE_CONNECT_OUT))
        BattleSys::mBattleMode = 0;
    mIsConnectBattleFinish = false;
    mWaitBattleEndTime = 0;
    mAtkBufPlayerID = 0;
    mAtkBufModIdx = BattleConst::STAND_IDX_NULL;
    mNeedRandActID = 0;
    mColorKind = 0;
    mPlayerInfo.clear();
    mCharExp = 0;
    mPlayerExp = 0;
    mReceived = TConnectBattleReceived{};
}
