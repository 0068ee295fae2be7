#pragma once

#include "app/FrameTask.h"
#include "battle/BattleCharData.h"
#include "battle/BattleConst.h"
#include "battle/BattleRecords.h"
#include "data/TBattleData.h"
#include "data/TItem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class PacketData;
class ModelAnimController;
class AI;

// The battle modes.
enum class EBattle : std::int32_t {
    Normal = 0,
    Class = 1,
    ClassTrain = 2,
    Search = 3,
    Robbery = 4,
    Connect = 5,
    ConnectOut = 6,
    Defence = 7,
    Demon = 8,
    Sanctuary = 9,
    Tower = 10,
};

// The one running battle. Everything is static: a battle starts by resetting the state (BattleSysStart), its
// mode's start reader fills it, and the next battle overwrites it.
class BattleSys {
public:
    // Drops what the last battle left behind.
    static void BattleClear();
    // Resets the per-battle state for a new battle of any mode.
    static void BattleSysStart();
    // Prepares the class match saved before the client stopped to resume from its saved files.
    static void setPvpRestart() { engine::log(engine::LogLevel::Info, "BattleSys", "setPvpRestart"); }
    // A frame task: loads the battle's models and effects, then opens the chapter card or the battle screen.
    static FrameTask LoadBattle(bool isPlayChapter);

    // The ground of the battle field by terrain kind (isStage: a stage battle).
    static void setBattleField(std::uint8_t terrianType, bool isStage) {
        mBattleField = terrianType;
        mIsStageField = isStage;
    }
    // The battle set-up from the rest of aMsg; the battle reads it and saves the resume snapshot when it lands,
    // until then the set-up's start is noted.
    static void GetBattleStart(PacketData& aMsg);
    // The co-op battle's start payload: the players (into ConnectBattle), then the battle set-up, whose start is
    // noted until the battle reads it. False, with a log line, when the players' list is cut short.
    static bool getConnectBattleStart(PacketData& pData);
    // The class, robbery and defence battle set-ups from the rest of their start messages; noted like the stage
    // battle's until the battle reads them. The defence battle is mode 7.
    static void getPvpStart(PacketData& aMsg) { GetBattleStart(aMsg); }
    static void getRobberyStart(PacketData& aMsg) { GetBattleStart(aMsg); }
    static void getDefenceStart(PacketData& aMsg) {
        mBattleMode = 7;
        GetBattleStart(aMsg);
    }
    // The id of the class battle under way.
    inline static std::int32_t classBattleID = 0;
    // The support friend's card from the rest of aMsg; the battle reads it when it lands, until then the call is
    // counted.
    static void getFriend(PacketData& aMsg) {
        (void)aMsg;
        ++mGetFriendCount;
        engine::log(engine::LogLevel::Info, "BattleSys", "getFriend");
    }
    inline static std::int32_t mGetFriendCount = 0;

    inline static std::int32_t mBattleField = -1;
    inline static bool mIsStageField = false;
    inline static std::int32_t mBattleStartIndex = -1;
    // The friend's card in the battle (its card id; 0 when none).
    inline static std::uint16_t mFriendCardID = 0;

    // The mode of the battle under way; 0 for none in particular.
    inline static std::int32_t mBattleMode = 0;

    // ---- the tower, endless-tower and crusade modes (battle/BattleSys_Modes.cpp) ----
    // Each reads its mode's own fields from the rest of aMsg and notes where the set-up block starts; the battle
    // reads that block when it lands.
    // Tower (10): byte floor into mEnemyPlayerLv.
    static void GetChallengeTowerStart(PacketData& aMsg);
    // Endless tower (9): ushort into mEnemyPlayerLv.
    static void getSanctuaryStart(PacketData& aMsg);
    // Crusade (8): ulong boss serial, byte boss level, int hit points now and at most, byte marker (2: the boss is
    // at full strength), byte turn limit, the win condition of kind 2 taking it.
    static void getDemonStart(PacketData& aMsg);
    // Prepare the saved tower or endless-tower battle to resume.
    static void SetChallengeTowerRestart() {
        mBattleMode = 10;
        engine::log(engine::LogLevel::Info, "BattleSys", "SetChallengeTowerRestart");
    }
    static void SetSanctuaryRestart() {
        mBattleMode = 9;
        engine::log(engine::LogLevel::Info, "BattleSys", "SetSanctuaryRestart");
    }

    inline static std::uint16_t mEnemyPlayerLv = 1;
    inline static std::uint32_t mBattleSN = 0;
    inline static std::uint64_t mDemonBossSN = 0;
    inline static std::int32_t mDemonHpNow = 0;
    inline static std::int32_t mDemonHpMax = 0;
    inline static bool mDemonFull = false;
    inline static std::uint8_t mWinKind = 0;
    inline static std::uint16_t mWinKindProp = 0;
    inline static std::uint16_t mWinKindProp2 = 0;

    // What the battle just fought counted, for the tower's star conditions.
    inline static std::int32_t mTotalUseActPower = 0;
    inline static std::int32_t mSkillCount = 0;
    inline static std::int32_t mHealItemUseCount = 0;
    inline static std::uint8_t mDownTime = 0;
    // Debuffs inflicted of the effects 30, 138, 59, 67, 68 and 79, in this order.
    inline static std::array<std::int32_t, 6> mDebuffCountAy{};
    inline static std::int32_t mIsDefended = 0;
    inline static std::int32_t mTeamLossTotalHP = 0;
    inline static std::int32_t totalTurnNum = 0;
    // The player's saved team the battle is fought with (mTeamIdx).
    inline static std::int32_t teamIdx = 0;
    inline static std::int32_t mRebornCount = 0;

    // ---- battle state and modes (battle/BattleSys_State.cpp) ----
    static EBattle battleMode() { return static_cast<EBattle>(mBattleMode); }
    // The mode tests; modes outside 0-10 answer false.
    static bool isPveMode() { return inModes(0b111'1110'0001); }
    static bool isSaveMode() { return inModes(0b110'0000'0011); }
    static bool isFriendBattle() { return inModes(0b001'1000'1001); }
    static bool isExploreBuff() { return inModes(0b000'0000'1001); }
    static bool isBattleChange() { return inModes(0b111'1110'1001); }
    static bool isBattleItemUse() { return inModes(0b111'1110'1001); }
    static bool isBattleTime() { return inModes(0b100'0000'0000); }
    static bool isBattleTimeReal() { return inModes(0b000'0110'0000); }
    static bool isNeedRandAct() { return mBattleMode == 6 || (mBattleMode == 5 && mIsNeedRandAct); }
    static bool isPveAiAct() {
        if (!isPveMode()) return false;
        return mBattleMode == 5 || mBattleMode == 6 ? isNeedRandAct() : true;
    }
    // A story-stage battle: mode 0 on a story stage.
    static bool isMainStage();

    static std::uint32_t battleSN() { return mBattleSN; }
    static std::uint8_t winKind() { return mWinKind; }
    static std::uint16_t winKindProp() { return mWinKindProp; }
    static std::uint16_t winKindProp2() { return mWinKindProp2; }
    static std::uint16_t enemyPlayerLv() { return mEnemyPlayerLv; }
    static std::uint8_t enemyLeader() { return mEnemyLeader; }
    static bool enemyLeaderSkill() { return mEnemyLeaderSkill; }
    static std::uint32_t nowWave() { return mNowWave; }
    static std::uint32_t maxWave() { return mMaxWave; }
    static std::uint32_t turnNum() { return mTurnNum; }
    static std::int32_t rebornCount() { return mRebornCount; }
    static std::uint8_t aiKind() { return mAIKind; }

    // The battle row: the sanctuary table's in mode 9, the battle table's otherwise; then the serial.
    static void setBattleID(std::uint16_t id, std::uint32_t sn);
    static void setWinKind(std::uint8_t kind, std::uint16_t prop1, std::uint16_t prop2) {
        mWinKind = kind;
        mWinKindProp = prop1;
        mWinKindProp2 = prop2;
    }
    static void setTeamIdx(std::uint16_t idx) { teamIdx = idx; }
    static void setClassBattleID(std::uint32_t id) { classBattleID = static_cast<std::int32_t>(id); }
    static void setWhoStart(bool isMyTeamStart) { mMyTeamStart = isMyTeamStart; }
    static void setEnemyLeaderInfo(std::uint16_t enemyPlayerLv, std::uint8_t enemyLeaderStand, bool enemyLeaderSkill) {
        mEnemyPlayerLv = enemyPlayerLv;
        mEnemyLeader = enemyLeaderStand;
        mEnemyLeaderSkill = enemyLeaderSkill;
    }
    static void setBattleFriend(const TFriendInfo& friendInfo) { mFriend = friendInfo; }
    // The waves and the opposing team of a saved battle. Each replaces its list; false, with a log line and the
    // list left empty, for data no start message could have carried (a count above 255, an attack order longer
    // than three steps) or data cut short, so that the caller refuses the resume.
    static bool setBattleWave(PacketData& loadData);
    static bool setPvpInfo(PacketData& loadData);
    // Ends the current wave at once (the tutorial's first battle).
    static void ManualEndWave();

    // ---- combatant records (battle/BattleSys_Chars.cpp) ----
    static std::uint8_t modelToTeamIdx(std::uint8_t modIdx) { return BattleIndex::modelToTeamIdx(modIdx); }
    static std::uint8_t modelToInfoIdx(std::uint8_t modIdx) { return BattleIndex::modelToInfoIdx(modIdx); }
    static std::uint8_t enemyByteToModIdx(std::uint8_t idx) { return BattleIndex::enemyByteToModIdx(idx); }
    // The battle record and the action record of a model index; null for an index that names no fighter.
    static TCharacter_BattleData* charData(std::uint8_t modIdx);
    static TCharBattleInfo* charInfo(std::uint8_t modIdx);
    // The effective maximum HP (buffs 3, 29, 159, 209 folded in), at least 1; 1 for no fighter.
    static std::int32_t getCharMaxHp(std::uint8_t idx);
    static bool isSkillEffNow(std::uint8_t idx, std::span<const std::uint16_t> skillEffID);
    static std::uint16_t getSpPlusAtk(std::uint8_t idx, std::uint16_t skillID);
    // The action-power cost of the fighter's skill in use, folded by its buffs, at least 1.
    static std::uint16_t getCharCostBp(std::uint8_t idx);
    // Whether attacker's next hit on target is its first since resetFirstHit; false for an index of no fighter.
    static bool isFirstHit(std::uint8_t attackerIdx, std::uint8_t targetIdx);
    // A living (exist) or a fallen (dead) fighter with a model on the field; false for any other index.
    static bool isCharExist(std::uint8_t idx);
    static bool isCharDead(std::uint8_t idx);
    // The side's fighters on the field: living ones, and with isCountDead the fallen too.
    static std::int32_t getMemberNum(bool isEnemy, bool isCountDead);
    static bool isNoMember(bool isEnemy) { return getMemberNum(isEnemy, false) == 0; }
    // Folds the action-power cost buffs of one list into costBP (the fighters' stats; until they land the cost
    // stays as it is).
    static void getCharCostBpBuff(float& costBP, std::uint8_t originCost, const std::vector<TBuffInfo>& buffState);
    // The skill's parts: a composite skill's listed ids, else the id itself.
    static std::vector<std::int32_t> getSkillList(std::uint16_t skillID, bool isSkill);

    // ---- rounds (battle/BattleSys_Turns.cpp) ----
    // The model on stand idx and its AI; null when none.
    static ModelAnimController* model(std::uint8_t idx);
    static AI* modelAI(std::uint8_t idx);
    // A living fighter of that side is the character with npcID.
    static bool isNpcOnField(std::uint16_t npcID, bool isEnemy);
    // The action power a side regains at its round start, at least 1.
    static std::uint32_t getActPowerRecovery(bool isEnemy);
    // Every living member of the side has done what it can this round, and the other side is still.
    static bool isAllMemberActDone(bool isEnemy, std::uint8_t except);
    // No fallen or living enemy waits to split.
    static bool isNoEnemySplit();
    // Reports the damage dealt to the enemy since the last report to the missions.
    static void ChkMissionDamage();
    // The end-round button and the round timer: ends the round unless it cannot end now.
    static void uiEndTurn();
    static bool isAnyMemberActioning(bool isEnemy);
    static bool isAllCharIdle(bool isEnemy);
    static void AllDashBack();
    // The per-frame timers: the co-op deadlines, the attack lock and the rush time-out.
    static void battleSysUpdate(float deltaTime);

    // ---- action power, skill points and HP (battle/BattleSys_Power.cpp) ----
    // A side's maximum action power: its level's row, moved by its living fighters' buffs, at least 1.
    static std::uint32_t getMaxActPower(bool isEnemy);
    // The setters clamp the new value to 0..its maximum; my side's refresh the screen.
    static void SetActBar(std::int64_t newActPow);
    static void SetEnemyAct(std::int64_t newActPow);
    static void SetMyTeamSkill(std::uint8_t idx, std::int32_t spNow);
    static void SetMyTeamSkillMax(std::uint8_t idx);
    static void SetEnemySkill(std::uint8_t idx, std::int32_t spNow);
    // The bench setters take the combined index 6-9.
    static void SetSupSkill(std::uint8_t idx, std::int32_t spNow);
    static void SetSupHPBar(std::uint8_t idx, std::int32_t hpNow);
    // HP against the maximum with its buffs; losses are counted, and an enemy's change goes to the co-op record.
    static void SetMyTeamHPBar(std::uint8_t idx, std::int32_t hpNow);
    static void SetEnemyHPBar(std::uint8_t idx, std::int32_t hpNow);
    // Brings a fallen fighter back into play once its caller has set its HP.
    static void setCharReborn(std::uint8_t idx);
    // Every member's fatal-ready display, or one member's.
    static void checkFatalEff();
    static void checkFatalEff(std::uint8_t idx);
    // Every living fighter of the side but except is at its record's maximum HP; true for a side with none.
    static bool IsAllMemberHpFull(bool isEnemy, std::uint8_t except);
    // My six stands (false) or the enemy's six single-cell stands (true).
    static std::vector<std::uint8_t> getMemberList(bool isEnemy);

    // ---- the attack chain (battle/BattleSys_Chain.cpp) ----
    // The attack of chain step atkIdx; an empty step, logged, for an entry that names no attack of the card.
    static TSkillConsume getAtkID(std::uint8_t idx, std::uint8_t atkIdx);
    // No step follows step atkIdx: three steps at most, and the next entry must name an attack of the card.
    static bool isNotNextAtk(std::uint8_t idx, std::uint8_t atkIdx);
    // The cool-down after the chain's last step, moved by buffs 28 and 54, at least 0; counts the call.
    static float getAtkCdTime(std::uint8_t idx);

    // ---- the fighters' operations the rounds call (battle/BattleSys_Forward.cpp) ----
    static std::uint16_t getChangePowCost();
    static void setCharIdle(std::uint8_t idx);
    static void checkAllMask();
    static void checkAllMask(std::uint8_t idx);
    static void setSystemMask();
    static void autoLockEnemy(std::uint8_t idx, bool isForce);
    static void setBFMode(bool isOn);
    static void removeModel(std::uint8_t idx);
    static bool isCharCanAtk(std::uint8_t idx, bool onlyChkLockRange);
    static bool isCharCanFatal(std::uint8_t idx, bool onlyChkLockRange, bool isCheckAI);
    static bool isCharCanDefend(std::uint8_t idx);
    static bool IsAnyMemberCanFatal(bool isEnemy, std::uint8_t except);
    static bool isAnyInDistance(std::uint8_t idx);
    static bool isHideSkillEff(std::uint8_t idx, std::uint16_t skillEffID);
    static void setMyTeamAtkBar(std::uint8_t idx, std::uint8_t comboCount, std::uint16_t cost);
    static void clickAIBtn(std::uint8_t mode);
    static std::u16string getWinKindStr();
    static void battleEnd();
    // Up to targetCount living members of the list, drawn one by one with the rules' generator; with checkHide
    // those under effect 58 are left out.
    static std::vector<std::uint16_t> randGetTarget(std::span<const std::uint8_t> member, std::uint16_t targetCount,
                                                    bool checkHide);
    static std::uint16_t getNpcID(std::uint8_t idx);
    // Bench slot 0-3 holds a fallen member; false for any other slot.
    static bool isSupDead(std::int32_t slot);
    // The model index of the enemy boss (isCheckDead: a living one only); STAND_IDX_NULL without one.
    static std::uint8_t getBossIdx(bool isCheckDead);
    // The player's pause: the screen's timers and every model stand still until pauseOff.
    static void pauseOn();
    static void pauseOff();
    // Restarts the stopped (or, isCheckActDone, the finished) enemy AIs during the enemy round.
    static void aiEnemyTeamReset(bool isCheckActDone);

    // ---- end reports (battle/BattleSys_Report.cpp) ----
    // Each sends its mode's report once and waits for the reply of the same numbers, which opens the result. Counts
    // and slots are cut to 8 bits; negative totals go as 0.
    static void sendBattleEnd(bool isWin, bool isAllDead, const std::vector<std::uint8_t>& deadMember,
                              const std::vector<std::uint8_t>& useItem);
    static void sendPvpEnd(bool isWin, std::uint8_t myAliveNum, std::uint8_t enemyAliveNum);
    // The practice match reports nothing: the battle screen closes and the class page is asked for again.
    static void setPvpTrainEnd();
    static void sendSearchEnd(bool isWin);
    static void sendRobberyEnd(bool isWin);
    // Co-op: to the second server (only the client that rolls the enemies' actions) and to the game server.
    static void sendConnectBattleEnd(bool isWin);
    static void sendConnectBattleEndNext();
    static void sendDefenceEnd(std::int32_t point);
    static void sendDemonEnd(std::int32_t lossHp, bool isDead);
    static void sendSanctuaryEnd(bool isWin);
    static void SendChallengeTowerEnd(bool isWin);
    // The items used (120,23) after the end reply of defence (1), endless tower (2), crusade (3) and tower (4).
    static void sendUseItem(std::uint8_t kind);
    // The item slots holding fewer than were carried in; none in the tutorial's first battles.
    static std::vector<std::uint8_t> getUseItem();
    // The team places of my fallen members, each fighter before the bench member of the same index.
    static std::vector<std::uint8_t> getMyDeadMember();
    // The boss's HP (at least 0; a fallen boss 0); -1 without one.
    static std::int32_t getBossHp();

    // ---- victory, defeat and the continue (battle/BattleSys_End.cpp) ----
    // Whether a lost battle may be continued.
    static bool isRebornBattle();
    // The continue requests: with a reborn water (2,12) or with crystals (14,14).
    static void SendUseRebornWater();
    static void SendUseCrystalReborn();
    // The mode's end report after a victory, or after a defeat (isWin: it ends as a win).
    static void SendBattleWinProtocal();
    static void SendBattleLoseProtocal(bool isWin, bool isClickButton);
    // The give-up and class-exit buttons.
    static void battleLoseBtn();
    // Sends a battle request on its connection and keeps it in the reply wait for (main, sub), which sends the same
    // bytes again after a reconnect; the battle log gets the payload.
    static void sendReport(const std::shared_ptr<PacketData>& report, std::uint8_t main, std::uint8_t sub,
                           bool isLUR = false);

    // ---- start and placing (battle/BattleSys_Start.cpp, battle/BattleSys_Place.cpp) ----
    // Preloads every model, picture and effect the battle can need.
    static FrameTask PreLoadModel();
    static void PreLoadSplitModel(std::uint16_t cardID);
    static void PreLoadChangeCharModel(std::uint16_t cardID);
    static void PreLoadSkillUseCharModel(std::uint16_t skillID, std::uint16_t skillEffID);
    // Once the screen has loaded: counters, both sides placed, action power, music, auto play, then (but in co-op,
    // where the server says when all have loaded) BattleStartContinue.
    static void BattleStart();
    // The start banner and the start voice of one of my members.
    static void BattleStartContinue();
    static void setMyTeamInitState(std::uint8_t battleIdx, std::uint8_t bagTeamIdx);
    static void setEnemyInitState(std::uint8_t battleIdx, std::uint16_t charID, std::uint16_t aiID, std::uint8_t level,
                                  bool isBoss, bool isDashIn);
    static void setPvpInitState(std::uint8_t standIdx, const TPvpInfo& playerInfo);
    static void setConnectLeaderInitState(std::uint8_t modelIdx, std::uint16_t charID, std::uint16_t weaponID);
    // My side fresh: the team's slots (the bench too where members may be exchanged), the partner, the co-op
    // leaders.
    static void showMyTeam(std::int32_t teamIdx);
    // Places wave waveNow's enemies (a wave past the list: the last); whether the wave has a boss.
    static bool showEnemy(std::int32_t waveNow);
    static bool showPvp();
    // The same from the resume lists, in two passes: place, then restore each fighter's saved state.
    static void showMyTeamRestart();
    static bool showEnemyRestart();
    static bool showPvpRestart();
    static void setBattleBackground();
    static std::uint16_t GetEnemyWeapon(std::uint16_t charID, std::uint16_t aiID);
    static std::array<std::uint8_t, 3> GetWeaponAtkOrder(std::uint16_t charID, std::int32_t wpIndex);
    // The current wave (clamped to the list; null without waves) and its talk id (0: none).
    static const TBattleWave* currentWave();
    static std::uint16_t waveTalk();
    // The battle music: the boss or monster music of the battle row in PvE modes, music 16 otherwise.
    static void playBattleMusic(bool hasBoss);

    // ---- the state of the running battle ----
    inline static bool mGoldenFinger = false;
    inline static bool mMyTeamStart = true;
    inline static TBattleData mBattleData{};
    inline static std::vector<TBattleWave> mBattleWave;
    inline static std::uint8_t mEnemyLeader = BattleConst::STAND_IDX_NULL;
    inline static bool mEnemyLeaderSkill = false;
    inline static std::vector<TPvpInfo> mPvpInfo;
    inline static TFriendInfo mFriend{};
    inline static std::array<TCharacter_BattleData, BattleConst::MAX_PEOPLE_NUM> BattleTeam{};
    inline static std::array<TCharacter_BattleData, 4> SupTeam{};
    inline static std::array<TCharacter_BattleData, BattleConst::MAX_PEOPLE_NUM> EnemyTeam{};
    inline static std::array<TItemData, 6> mBattleItemBag{};
    inline static std::array<EAiType, BattleConst::MAX_PEOPLE_NUM> EnemyAi{};
    inline static bool EnemyAiRush = true;
    inline static std::array<engine::Vec3, BattleConst::ENEMY_MAX_PEOPLE> mOriginPos{};
    inline static std::array<std::int32_t, BattleConst::ENEMY_MAX_PEOPLE> mOriginDepth{};
    inline static engine::Vec3 mCenterPos{0.0f, 80.0f, 0.0f};
    // The model of every combatant on the field, by model index (a fighter is on the field when it is a key).
    inline static std::map<std::uint8_t, engine::Ref<ModelAnimController>> mMecaCtrlDic;
    // Hits so far of each attack under way.
    inline static std::unordered_map<TAtkCmdInfo, std::uint16_t> mAtkCmdInfo;
    inline static std::array<TCharBattleInfo, 2 * BattleConst::MAX_PEOPLE_NUM> mCharBattleInfo{};
    inline static std::vector<std::int32_t> mExploreBuff;
    inline static std::unordered_map<std::uint16_t, double> mAtkSoundDic;
    inline static std::unordered_map<std::uint16_t, double> mDieSoundDic;
    inline static bool mIsNeedRandAct = false;
    inline static bool mIsLose = false;
    inline static bool mIsFirstTurn = true;
    // All bits set until the first SetActBar.
    inline static std::uint32_t mNowActPower = 4294967295u;
    inline static std::uint32_t mEnemyNowAct = 4294967295u;
    inline static std::uint32_t mNowWave = 1;
    inline static std::uint32_t mMaxWave = 255;
    inline static std::uint32_t mTurnNum = 0;
    inline static bool mIsClickPause = false;
    inline static std::uint8_t mAIKind = 0;
    inline static float mAtkLockCount = -1.0f;
    inline static std::vector<TDropBox> mDropList;
    inline static bool mBFMode = false;
    inline static float mBFCount = -1.0f;
    inline static std::uint8_t mBFCharNum = 0;
    inline static std::int32_t mEnemyLossTotalHP = 0;
    inline static std::int32_t mEnemyTurnDamageHP = 0;
    inline static std::int32_t mEnemyLossTotalTrueHP = 0;

private:
    static bool inModes(std::uint32_t mask) {
        return mBattleMode >= 0 && mBattleMode <= 10 && ((mask >> static_cast<std::uint32_t>(mBattleMode)) & 1u) != 0;
    }
};
