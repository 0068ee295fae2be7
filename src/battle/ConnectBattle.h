#pragma once

#include "app/FrameTask.h"
#include "battle/BattleStartLayout.h"
#include "battle/TBuffInfo.h"
#include "data/TCharacterData.h"
#include "data/TCommItemData.h"
#include "engine/core/Containers.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

class PacketData;

// What one side's attacks did to one enemy in one round: the net HP change (negative is damage) and the buffs put
// on it, one per buff id (a newer one replaces an older one of the same id). In this client's own table the stand
// is the enemy's model index; in another player's list it is the enemy number as received.
struct TConnectBattleEnemyHit {
    std::uint8_t stand = 0;
    std::int32_t hpChangeValue = 0;
    std::vector<TBuffInfo> getBuff;
};

// Another player of the running co-op battle.
struct TConnectBattlePlayer {
    std::uint32_t playerID = 0;
    std::uint16_t headPicID = 0;
    std::uint16_t weaponID = 0;
    std::u16string playerName;
    // The model index of the player's leader on this client's field: 100 for the first other player, 101, ...
    std::uint8_t modelIdx = 0;
    std::int32_t colorKind = 1;
    bool isConnect = true;
    bool isLose = false;
    // This round of the players' side: the player's attack result has arrived / has been replayed.
    bool isGetAtkBuff = false;
    bool isActAtkBuff = false;
    // The player's hits of this round, one entry per enemy touched, in the order they travelled.
    std::vector<TConnectBattleEnemyHit> enemyHitInfo;
};

// The enemies' state after a side's turn end, as the server holds it.
struct TConnectTurnEnd {
    struct Enemy {
        std::uint8_t slot = 0;
        std::int32_t hpNow = 0;
        std::int32_t hpMax = 0;
    };
    struct Buff {
        std::uint8_t slot = 0;
        TBuffInfo buff;
    };
    std::uint8_t side = 0;
    std::uint8_t wave = 0;
    std::uint16_t totalTurn = 0;
    std::vector<Enemy> enemies;
    std::vector<Buff> buffs;
};

// An enemy's action chosen by the rolling player.
struct TEnemyAction {
    std::uint8_t stand = 0;
    std::uint8_t actTime = 0;
    std::uint16_t actMode = 0;
};

// What the last co-op battle messages brought, for the battle to act on.
struct TConnectBattleReceived {
    std::uint32_t atkBuffPlayerID = 0;
    std::vector<TConnectBattleEnemyHit> atkBuff;
    // Per player: the hits the server holds, without buffs.
    std::vector<std::pair<std::uint32_t, std::vector<TConnectBattleEnemyHit>>> checkAtkBuff;
    TConnectTurnEnd turnEnd;
    std::vector<TEnemyAction> enemyActions;
    // The players the server misses a hit record or a turn end from.
    std::vector<std::uint32_t> missingPlayers;
    // Times the server named this client among the missing: the battle sends its hits or its turn end again.
    int resentAtkBuff = 0;
    int resentTurnEnd = 0;
    std::uint8_t endResult = 0;
    std::uint8_t rewardResult = 0;
    // The team's members with their cards after the battle (position in the team from 1), and the rewards.
    std::vector<std::pair<std::uint8_t, TCharacterData>> rewardMembers;
    std::vector<TCommItemData> rewards;
    int syncStarts = 0;
    std::uint32_t lastChatPlayer = 0;
    std::uint16_t lastChatID = 0;
    std::uint32_t lastLockPlayer = 0;
    std::uint8_t lastLockStand = 0;
};

// The co-op battle over the second server: each client plays its own team against its own copy of the shared
// enemies, and these messages bring the copies together. Every reader takes its message's fields whole (a message
// cut short changes nothing, with a log line), notes what it read in mReceived and then acts on it.
class ConnectBattle {
public:
    // The battle mode of a co-op battle, and of one this client goes on with alone.
    static constexpr std::int32_t MODE_CONNECT = 5;
    static constexpr std::int32_t MODE_CONNECT_OUT = 6;
    static constexpr int BATTLE_START_WAIT_TIMEOUT = 20;
    static constexpr int ATK_BUFF_WAIT_TIMEOUT = 20;
    static constexpr int TURN_END_WAIT_TIMEOUT = 20;
    // How long a finished battle waits for the server's end message before it ends on its own result.
    static constexpr int BATTLE_END_WAIT_TIMEOUT = 60;

    // A co-op battle is under way with the other players: mode Connect and the battle not ended.
    static bool IsConnectBattleing();

    // ---- start and the way out ----
    // The rolling player and the other players of a start payload: this player and repeated ids left out, the
    // others on the places behind the field from 100 in their order (a player past the last place is left out
    // with a log line), a weapon id 0 read as the head card's own weapon.
    static void setBattlePlayers(std::uint32_t rollerID, const std::vector<BattleStartLayout::CoopPlayer>& players);
    static FrameTask LoadBattleStart();
    // Ends the co-op flow: back to the lobby (isConnectOut) or the room.
    static void returnHome(bool isConnectOut);
    // The page of the co-op lobby (isConnectOut) or of the room, through the bottom bar.
    static void OpenCoopPage(bool isConnectOut);
    // This player is out of the running battle (left, removed, or the resume failed); it goes on alone.
    static void setConnectBattleOut();

    // ---- messages of the running battle ----
    static void getPlayerDisconnect(std::uint32_t playerID, std::uint32_t hostID, std::uint32_t needRandActID);
    static void getMemberGameOver(std::uint32_t playerID, std::uint32_t needRandActID);
    static void afterMyTeamDead();
    // Byte result (1 won), then the damage table into the room's member slots.
    static void getConnectBattleEnd(PacketData& pData);
    // The game server's reward block: result, two experience values, the updated member cards, the rewards.
    static void getConnectBattleEndNext(PacketData& pData);
    static void sendAttackBuffSuccess();
    static void getAttackBuff(PacketData& pData);
    static void getCheckAtkBuff(PacketData& pData);
    static void getCheckAtkBuffFail(PacketData& pData);
    static void getTurnEnd(PacketData& pData);
    static void getCheckTurnEndFail(PacketData& pData);
    static void getEnemyActMode(PacketData& pData);
    static void getBattleSyncStart();
    static void getBattleChat(std::uint32_t playerID, std::uint16_t chatID);
    static void getConnectLock(std::uint32_t playerID, std::uint8_t standIdx);
    static void getNeedRandActID(std::uint32_t playerID);
    static void getConnectBattleRestartSuccess(PacketData& pData);
    static void getConnectBattleRestartFail();
    static void getRecoonectResult(bool isSuccess);

    // Back to no co-op battle.
    static void ResetState();

    // ---- the players ----
    // The player's record, or a fresh one with the defaults when the id is not one of the others.
    static TConnectBattlePlayer getPlayerInfo(std::uint32_t playerID);
    // Number of other players in the battle.
    static std::size_t mPlayerNum() { return mPlayerInfo.size(); }
    // In the wait for results: every connected other player's result is held.
    static bool checkAllPlayerGetAtkBuff();
    // This team is wiped out and no other player still stands connected.
    static bool isAllPlayerLose();
    // The server named the rolling player: this client takes the role when it is named, never gives it up here.
    static void checkNeedRandAct(std::uint32_t needRandActID);
    // Dropping out while results are awaited: the replay starts with what has arrived.
    static void setAtkBuffAllGet();
    static void waitBattleEndTimeout();
    static std::uint16_t charExp() { return mCharExp; }
    static std::uint16_t playerExp() { return mPlayerExp; }

    // ---- the co-op flow inside the battle (battle/ConnectBattle_Battle.cpp) ----
    // The battle start's reset: the waits (the end wait too), the queues and the turn-end flag.
    static void ResetBattleState();
    // Forgets what the last round's co-op messages brought (the turn end, the relayed actions).
    static void resetReceivedTurn();
    static void sendTurnEnd(bool isEnemy);
    static void sendAttackBuff();
    static void sendMyTeamGameOver();
    static void sendEnemyActMode(std::uint8_t stand, std::uint8_t actTime, std::uint16_t actMode);
    static void sendBattleSyncStart();
    static void waitForWin();
    static void waitForLose();
    static void resetPlayerAtkBuff();
    static void enemyDoNextAction(std::uint8_t stand);
    static void enemyWaitAction(std::uint8_t stand, const TEnemyAction& act);
    static void setNeedRandAct();
    static void addHitHp(std::uint8_t stand, std::int32_t value);
    // A buff that landed on an enemy, for the co-op attack report (stands below 6 note nothing).
    static void addHitBuff(std::uint8_t stand, const TBuffInfo& buff);
    static void connectBattleReturn(bool isWin, bool isConnectOut);
    // The way on from a finished battle: the result after a win, the room (or the lobby) after a loss.
    static void leaveConnectBattle(bool isWin, bool isConnectOut);
    // Sets the co-op battle's call of app/BattleCalls.h (its own file does it when the program starts); true.
    static bool BattleCallsSet();
    static void waitBattleSyncStartTimeout();
    static void waitAtkBuffTimeout();
    static void waitTurnEndTimeout();
    // The end reached on this copy: touch closed, the wait shown, the roller reports it.
    static void WaitForEnd(bool isWin);
    // Sets the replayed player and its model index together.
    static void SetAtkBufPlayer(std::uint32_t playerID);
    // One enemy entry of a partner's replayed attack: HP, number, buffs, hit, effect and sound, down at 0 HP.
    static void ReplayHit(const TConnectBattleEnemyHit& hit);
    // Entry handlers of the co-op phases 29, 30, 32, 34, 36, 37, 39 and 41.
    static void ShowAtkBuff();
    static void ShowAtkBuffCheck();
    static void ShowAtkBuffDashInEnd();
    static void ShowAtkBuffActEnd();
    static void ShowAtkBuffDashOutEnd();
    static void ShowAtkBuffEnd();
    static void TurnEnd();
    static void TurnEndWaitStartEnd();

    // ---- the payloads of the co-op requests (battle/ConnectBattle_Wire.cpp) ----
    // (120,15): the entries of mHitInfo, each as enemy number, HP sign and size, and its buffs.
    static PacketData buildAttackBuff();
    // (120,17): kind 0, the side whose round ends, wave, total turn, then every enemy present or fallen by
    // ascending model index as its slot, HP now and maximum and buffs.
    static PacketData buildTurnEnd(bool isEnemy);
    // Hit lists as the attack results carry them: count, then per hit the enemy number, HP sign, HP size and,
    // with buffs, a counted list of buffs. An entry whose enemy number lies outside 1-18, or whose signed change
    // does not fit 32 bits, is dropped with a log line.
    static void pushHits(PacketData& pd, const std::vector<TConnectBattleEnemyHit>& hits, bool withBuffs);
    static std::vector<TConnectBattleEnemyHit> readHits(PacketData& pd, bool withBuffs);
    static void sendCheckTurnEnd(std::uint8_t waveNum, std::uint16_t turnNum);
    static void sendCheckAtkBuff();
    static void sendReconnectResult(bool isSuccess);
    static void sendConnectBattleRestart();
    // A resume (120,37) was asked and not yet answered: only then is an answer taken.
    inline static bool mResumeAsked = false;

    // ---- the target lock told to the co-op peers (battle/ConnectBattle_Lock.cpp) ----
    // (120,35) on the second server: byte, the locked enemy's model index; no answer is awaited.
    static void sendConnectLock(std::uint8_t standIdx);

    // ---- the chat sticker told to the co-op peers (battle/ConnectBattle_Chat.cpp) ----
    // (120,33) on the second server: ushort, the sticker; at most one per CHAT_CD_TIME seconds of real time, and
    // only once the battle screen has loaded.
    static void sendBattleChat(std::uint16_t chatID);
    static constexpr double CHAT_CD_TIME = 3.0;

    // This client's hits on each enemy during the player's round, by model index in the order the enemies were
    // first touched (the order of the attack result on the wire); cleared at every round start.
    inline static engine::OrderedMap<std::uint8_t, TConnectBattleEnemyHit> mHitInfo;
    // Non-zero once this client has reported its turn end in the current round.
    inline static std::uint8_t mIsSendTurnEnd = 0;
    // Wall-clock deadlines of the co-op waits (real seconds); 0 when no wait runs.
    inline static double mWaitBattleStartTime = 0;
    inline static double mWaitAtkBuffTime = 0;
    inline static double mWaitTurnEndTime = 0;
    // End of the chat cool-down; 0 when chatting is allowed.
    inline static double mLastChatTime = 0;
    // The co-op player whose attack is being replayed (0 none), and that player's model index (STAND_IDX_NULL,
    // 143, when none); the two change together.
    inline static std::uint32_t mAtkBufPlayerID = 0;
    inline static std::uint8_t mAtkBufModIdx = 143;
    // The battle has reached its end here and waits for the server's word; 0 when it does not.
    inline static double mWaitBattleEndTime = 0;
    inline static bool mEndIsWin = false;
    inline static bool mIsReconnectMode = false;
    inline static std::uint8_t mLastGetRound = 0;
    inline static std::uint8_t mLastGetWave = 0;
    inline static std::uint16_t mLastGetTurn = 0;
    // The relayed enemy actions waiting, by the enemy's team slot.
    inline static std::array<std::deque<TEnemyAction>, 6> mEnemyActionQueue;

    inline static bool mIsConnectBattleFinish = false;
    // The id of the player the server last named as rolling the enemies' actions.
    inline static std::uint32_t mNeedRandActID = 0;
    inline static std::int32_t mColorKind = 0;
    inline static std::vector<TConnectBattlePlayer> mPlayerInfo;
    inline static std::uint16_t mCharExp = 0;
    inline static std::uint16_t mPlayerExp = 0;

    inline static TConnectBattleReceived mReceived;
};

// Whatever includes the co-op battle links the file that sets its call.
inline const bool kConnectBattleBattleCallsLinked = ConnectBattle::BattleCallsSet();
