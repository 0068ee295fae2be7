#pragma once

#include "app/BattleConst.h"
#include "app/FrameTask.h"
#include "battle/BattleCharData.h"
#include "battle/BattleRecords.h"
#include "battle/BattleStartLayout.h"
#include "data/TBattleData.h"
#include "data/TItem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "present/ModelStands.h"
#include "rules/BattleCounts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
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
    // A battle of this client is loading or running: from a start taken (or a resume) until its end.
    static bool IsBattleBusy();
    // True, with a log line, for a start that came while a battle is loading or running: this client asks for no
    // start then, and taking one would reset the battle under way.
    static bool StartRefused(const char* what);
    // A frame task: loads the battle's models and effects, then opens the chapter card or the battle screen.
    static FrameTask LoadBattle(bool isPlayChapter);
    // Sets the battle's calls of app/BattleCalls.h (its own file does it when the program starts); true.
    static bool BattleCallsSet();

    // The ground of the battle field by terrain kind (isStage: a stage battle).
    static void setBattleField(std::uint8_t terrianType, bool isStage) {
        mBattleField = terrianType;
        mIsStageField = isStage;
    }

    inline static std::int32_t mBattleField = -1;
    inline static bool mIsStageField = false;
    // The endless tower's battle just ended was won: its end report sets it, the analytics' milestone reads it.
    inline static bool mInfinityBattleWin = false;
    // The friend's card in the battle (its card id; 0 when none).
    inline static std::uint16_t mFriendCardID = 0;

    // The mode of the battle under way; 0 for none in particular.
    inline static std::int32_t mBattleMode = 0;

    // The id of the class battle under way.
    inline static std::int32_t classBattleID = 0;

    // ---- start payloads of the PvE modes and the resumes (battle/BattleSys_StartRead.cpp) ----
    // Each start reader reads its whole payload before it changes anything: a payload cut short logs, changes
    // nothing (the saved battle stays) and answers false, and the handler starts no battle. Then it sets its
    // mode's settings, the battle, the item bag and, in the modes that resume, the start snapshot (the previous
    // one deleted first, the new one written last). The per-battle reset (BattleSysStart) comes only once the
    // payload is whole.
    static bool GetBattleStart(PacketData& pData);
    static bool getConnectBattleStart(PacketData& pData);
    static bool getDefenceStart(PacketData& pData);
    static bool getDemonStart(PacketData& pData);
    static bool getSanctuaryStart(PacketData& pData);
    static bool GetChallengeTowerStart(PacketData& pData);
    // The battle row, serial, win condition (kind 6's target converted) and waves (cell masks converted; every
    // monster at monsterLv unless it is 0).
    static void getBattleInfo(const BattleStartLayout::PveBlock& block, std::uint8_t monsterLv);
    static void getExploreBuff(const BattleStartLayout::ExploreBlock& block);
    // A whole start read: the per-battle reset, and the battle counts as under way.
    static void TakeStart();
    inline static bool mBattleTaken = false;
    // A saved battle of the mode back from the snapshot files.
    static void SetBattleRestart();
    static void setPvpRestart();
    static void SetSanctuaryRestart();
    static void SetChallengeTowerRestart();

    // ---- opponent teams and the partner card (battle/BattleSys_Opponents.cpp) ----
    // Start readers as above, for the class, robbery and search battles.
    static bool getPvpStart(PacketData& pData);
    static bool getRobberyStart(PacketData& pData);
    static bool getSearchStart(PacketData& pData);
    // mPvpInfo from another player's team; a member whose stand is not 1-6, or a piece whose slot is not, is
    // dropped with a log line.
    static void getPvpInfo(const std::vector<BattleStartLayout::PvpMember>& team);
    // mPvpInfo from an NPC team (the first member leads when no leader is set).
    static void getNpcTeamInfo(const std::array<BattleStartLayout::NpcMember, 6>& npcs);
    // The class practice match against my own defence team.
    static void setPvpTrainStart();
    // Asks for the partner card of a friend (15,25).
    static void sendToGetFriend(std::uint32_t playerID);
    // The partner card from the rest of (15,25), or from a partner block built here; saved with the field.
    static bool getFriend(PacketData& pData);

    // ---- set-up lookups (battle/BattleSys_Setup.cpp) ----
    // My card's weapon id: the weapon at wpIndex in the bag, the card's table weapon for a negative index.
    static std::uint16_t GetWeaponID(std::uint16_t charID, std::int32_t wpIndex);
    // An NPC's pieces at level 0 from their table rows (weapon 0: the card's table weapon).
    static TEquipInfo GetNpcWeapon(std::uint16_t charID, std::uint16_t weaponID);
    static TEquipInfo GetNpcArmor(std::uint16_t armorID);
    // A bench member alive / fallen; false for slots 4 and up.
    static bool isSupExist(std::uint8_t idx);
    static bool isSupDead(std::uint8_t idx);

    inline static std::uint16_t mEnemyPlayerLv = 1;
    inline static std::uint32_t mBattleSN = 0;
    inline static std::uint64_t mDemonBossSN = 0;
    inline static std::int32_t mDemonHpNow = 0;
    inline static std::int32_t mDemonHpMax = 0;
    inline static bool mDemonFull = false;
    inline static std::uint8_t mWinKind = 0;
    inline static std::uint16_t mWinKindProp = 0;
    inline static std::uint16_t mWinKindProp2 = 0;

    // What the battle just fought counted, for the tower's star conditions (held by the rules that judge it).
    inline static std::int32_t& mTotalUseActPower = BattleCounts::mTotalUseActPower;
    inline static std::int32_t& mSkillCount = BattleCounts::mSkillCount;
    inline static std::int32_t& mHealItemUseCount = BattleCounts::mHealItemUseCount;
    inline static std::uint8_t& mDownTime = BattleCounts::mDownTime;
    // Debuffs inflicted of the effects 30, 138, 59, 67, 68 and 79, in this order.
    inline static std::array<std::int32_t, 6>& mDebuffCountAy = BattleCounts::mDebuffCountAy;
    inline static std::int32_t& mIsDefended = BattleCounts::mIsDefended;
    inline static std::int32_t& mTeamLossTotalHP = BattleCounts::mTeamLossTotalHP;
    inline static std::int32_t& totalTurnNum = BattleCounts::totalTurnNum;
    // The player's saved team the battle is fought with (mTeamIdx).
    inline static std::int32_t& teamIdx = BattleCounts::teamIdx;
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
    // The npc id of the card on stand idx; 0 when none.
    static std::uint16_t getNpcID(std::uint8_t idx);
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
    // Folds the action-power cost buffs of one list into costBP: 137/138 flat, 139/140 in basis points of
    // originCost.
    static void getCharCostBpBuff(float& costBP, std::uint16_t originCost, const std::vector<TBuffInfo>& buffState);
    // The skill's parts: a composite skill's listed ids, else the id itself.
    static std::vector<std::int32_t> getSkillList(std::uint16_t skillID, bool isSkill);
    // The same parts written into a caller's buffer (a skill lists at most ten), for the battle's per-action paths,
    // which allocate nothing for them.
    using SkillParts = std::array<std::int32_t, 10>;
    static std::span<const std::int32_t> getSkillList(std::uint16_t skillID, bool isSkill, SkillParts& out);

    // ---- stand geometry and range (battle/BattleSys_Range.cpp) ----
    // The side arrays are mine by stand and the enemy's by team slot; the short forms use BattleTeam and EnemyTeam.
    // A body lies in every row and column one of its cells lies in; an index of no fighter in none.
    static bool isUpStand(std::uint8_t idx);
    static bool isMidStand(std::uint8_t idx);
    static bool isDownStand(std::uint8_t idx);
    static bool isFrontStand(std::uint8_t idx);
    static bool isBackStand(std::uint8_t idx);
    static bool isSameRow(std::uint8_t idx1, std::uint8_t idx2);
    // The sides are not compared: my front column and the enemy's are one column.
    static bool isSameColumn(std::uint8_t idx1, std::uint8_t idx2);
    // A back stand that a living fighter in front of it covers (my side by myTeam, the enemy's by the bodies on
    // the field).
    static bool hasFrontStand(std::uint8_t idx, std::span<const TCharacter_BattleData> myTeam);
    static bool hasFrontStand(std::uint8_t idx);
    // The distance in columns from idx1 to idx2 (1 to 3 across the field); 255 for an index of no fighter.
    static std::uint8_t countRange(std::uint8_t idx1, std::uint8_t idx2, std::span<const TCharacter_BattleData> myTeam,
                                   std::span<const TCharacter_BattleData> enemyTeam);
    static std::uint8_t countRange(std::uint8_t idx1, std::uint8_t idx2);
    // Whether the attacker reaches the target: hiding (58) first, then reach effects 60 and 61, then its attack
    // range; isInRange(idx) tests the fighter's lock.
    static bool isInRange(std::uint8_t myTeamIdx, std::uint8_t enemyIdx, std::span<const TCharacter_BattleData> myTeam,
                          std::span<const TCharacter_BattleData> enemyTeam);
    static bool isInRange(std::uint8_t myTeamIdx, std::uint8_t enemyIdx);
    static bool isInRange(std::uint8_t idx);
    // Whether the fighter reaches any index of the other side.
    static bool isAnyInDistance(std::uint8_t idx, std::span<const TCharacter_BattleData> myTeam,
                                std::span<const TCharacter_BattleData> enemyTeam);
    static bool isAnyInDistance(std::uint8_t idx);
    // Whether the skill's targets follow the lock (a multi-skill: its first part).
    static bool isCheckDistSkill(std::uint16_t skillID);
    // The dash slot (0-4) in front of the target: the dasher's own when it dashed there last, else the least used.
    static std::uint16_t getDashStandIndex(std::uint8_t targetIdx, std::uint8_t mySelf);

    // ---- skill effect kinds, attack commands and the skill target pre-set (battle/BattleSys_Command.cpp) ----
    // The four disjoint kinds of skill-effect ids; an id of none does nothing when it hits.
    static bool isAtkSkill(std::uint16_t skillEftID);
    static bool isHealSkill(std::uint16_t skillEftID);
    static bool isBuffSkill(std::uint16_t skillEftID);
    static bool isOtherSkill(std::uint16_t skillEftID);
    // An entry of the fighter's hidden list has one of the ids (the twin of isSkillEffNow).
    static bool isHideSkillEff(std::uint8_t idx, std::span<const std::uint16_t> skillEffID);
    static bool isHideSkillEff(std::uint8_t idx, std::uint16_t skillEffID);
    // Enters the command with no hits yet; an existing one starts again from none.
    static void insertToAtkCmdInfo(std::uint8_t sourceIdx, std::uint8_t targetIdx, std::int32_t skillID);
    // Some command of source aims at target, whatever its skill.
    static bool checkAtkCmdInfo(std::uint8_t source, std::uint8_t target);
    // The steps of the fighter's attack chain, one to three.
    static std::vector<TSkillConsume> getAllAtkID(std::uint8_t idx);
    // Each records one skill effect with its targets for the caster's action (an item, STAND_IDX_ITEM, keeps no
    // record), enters one attack command per target, and answers where the effect is aimed: STAND_IDX_NULL for
    // nobody, STAND_IDX_CENTER for several. One: every listed target; Team: the living members, aimed at the side's
    // middle front stand; TeamDead: the fallen ones; Vertical: the living on column line 0-3 across the field, aimed
    // at its middle; Horizontal: the living on row 0-2, aimed at the row's front stand on their side. A heal on a
    // fallen fighter (One, TeamDead) switches its collider on.
    static std::uint8_t skillPreSetOne(std::uint8_t idx, std::int32_t skillID,
                                       const std::vector<std::uint16_t>& target);
    static std::uint8_t skillPreSetTeam(std::uint8_t idx, std::int32_t skillID, std::span<const std::uint8_t> member);
    static std::uint8_t skillPreSetTeamDead(std::uint8_t idx, std::int32_t skillID,
                                            std::span<const std::uint8_t> member);
    static std::uint8_t skillPreSetVertical(std::uint8_t idx, std::int32_t skillID,
                                            std::span<const std::uint8_t> member, std::int32_t line);
    static std::uint8_t skillPreSetHorizontal(std::uint8_t idx, std::int32_t skillID,
                                              std::span<const std::uint8_t> member, std::int32_t line);

    // ---- target pickers, locks and bosses (battle/BattleSys_Target.cpp) ----
    // The pickers choose among the members that are on the field and living, are not except, are within the reach
    // of checkDistStand (STAND_IDX_NULL: no reach test) and, with checkHide, are not hiding (58). Every draw takes
    // one of those left from the rules' generator. The pickers of one target fall back to any such member when none
    // is of their kind; the extreme ones draw among those tied.
    static std::vector<std::uint16_t> randGetTarget(std::span<const std::uint8_t> member, std::uint16_t targetCount,
                                                    bool checkHide, std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                    std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    // The same draws into out, in the room it already has.
    static void randGetTargetInto(std::vector<std::uint16_t>& out, std::span<const std::uint8_t> member,
                                  std::uint16_t targetCount, bool checkHide);
    // A member whose character has that profession.
    static std::vector<std::uint16_t> professionTarget(std::uint8_t profession, std::span<const std::uint8_t> member,
                                                       bool checkHide,
                                                       std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                       std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    static std::vector<std::uint16_t> standTarget(std::uint8_t stand, std::span<const std::uint8_t> member,
                                                  bool checkHide, std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                  std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    // Column 0 front, 1 back; row 0 up, 1 mid, 2 down.
    static std::vector<std::uint16_t> columnTarget(std::int32_t columnLine, std::span<const std::uint8_t> member,
                                                   bool checkHide, std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                   std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    static std::vector<std::uint16_t> rowTarget(std::int32_t rowLine, std::span<const std::uint8_t> member,
                                                bool checkHide, std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    // By the share of HP or SP left, or by the stored attack or defence (no buffs folded in).
    static std::vector<std::uint16_t> hpHighTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                   std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                   std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    static std::vector<std::uint16_t> hpLowTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                  std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                  std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    static std::vector<std::uint16_t> spHighTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                   std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                   std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    static std::vector<std::uint16_t> spLowTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                  std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                  std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    static std::vector<std::uint16_t> atkHighTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                    std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                    std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    static std::vector<std::uint16_t> atkLowTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                   std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                   std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    static std::vector<std::uint16_t> defHighTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                    std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                    std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    static std::vector<std::uint16_t> defLowTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                   std::uint8_t except = BattleConst::STAND_IDX_NULL,
                                                   std::uint8_t checkDistStand = BattleConst::STAND_IDX_NULL);
    // Up to targetCount fallen members, with no other test.
    static std::vector<std::uint16_t> randGetDead(std::span<const std::uint8_t> member, std::uint16_t targetCount);
    // A fighter of the side whose SP is not full; idx when there is none.
    static std::uint8_t randGetTargetEnergy(std::uint8_t idx, bool isEnemy);
    // The receiver of a crystal: one whose SP is not full, else any living member; STAND_IDX_NULL for none.
    static std::uint8_t randGetTargetEnergy(bool isEnemy);
    // The first living member carrying the force lock (178); STAND_IDX_NULL for none.
    static std::uint8_t checkForceLockSkill(std::span<const std::uint8_t> memberAry);
    // Where a lock aimed at idx goes: idx when it forces the lock itself, else a force-locking member, else the
    // visible cover (174) in front of a single back stand, else idx.
    static std::uint8_t checkLockSkill(std::uint8_t idx, std::span<const std::uint8_t> memberAry);
    // A tap on an enemy: my fighter's lock (nothing for a hiding enemy), or every stand's with the co-op peers told.
    static void lockEnemy(std::uint8_t enemyID, std::uint8_t myTeamID);
    static void lockEnemy(std::uint8_t enemyID);
    // A lock chosen anew: a force-locking enemy, else the first enemy index that is not hiding (with isCheckRange:
    // the first in reach); without the range test the index need not hold a fighter on the field.
    static void autoLockEnemy(std::uint8_t idx, bool isCheckRange);
    // An enemy action's target by its lock kind (1-6 profession, 10-21 stand, 30-31 column, 32-34 row, 40-47 the
    // extreme pickers), else at random; redirected by force lock and cover.
    static std::uint8_t enemyGetLockTarget(std::uint8_t lockKind, std::span<const std::uint8_t> memberAry,
                                           std::uint8_t myIdx);
    // The wave's boss on the field (with isCheckDead also a fallen one) in the modes against the computer.
    static std::uint8_t getBossIdx(bool isCheckDead);
    static bool isCharBoss(std::uint8_t idx);
    // ---- combat values (battle/BattleSys_Values.cpp) ----
    // Computed on demand from the stored record, its passives (the hidden list) and its five buff lists, in single
    // precision with one floor at the end; percentages are of the character's table value at its level. An index
    // that names no fighter has the empty record's values (the item stand thus adds nothing of its own).
    // The record of a fighter on the stage (as charData), or, off the stage, of the bench member addressed as 6
    // plus its slot; null for an index that names neither.
    static TCharacter_BattleData* charData(std::uint8_t idx, bool isOnStage);
    // Attack against targetIdx (STAND_IDX_NULL: none) and defence, at least 1.
    static std::int32_t getCharAtk(std::uint8_t sourceIdx, std::uint8_t targetIdx = BattleConst::STAND_IDX_NULL);
    static std::int32_t getCharDef(std::uint8_t idx);
    // The stored value with the passives only, not rounded.
    static float getCharAtkOnlyPassive(std::uint8_t sourceIdx, std::uint8_t targetIdx = BattleConst::STAND_IDX_NULL);
    static float getCharDefOnlyPassive(std::uint8_t idx);
    // Adds the amount of every entry of one list, first to last.
    static void getCharAtkBuff(float& atk, float originAtk, float hpNow, float hpMax,
                               const std::vector<TBuffInfo>& buffState, std::uint8_t targetIdx);
    static void getCharDefBuff(float& def, float originDef, float hpNow, float hpMax,
                               const std::vector<TBuffInfo>& buffState);
    // The amount one entry adds (0 for an id that is no attack or defence buff).
    static float getCharAtkBuffVal(const TBuffInfo& buff, float originAtk, float hpNow, float hpMax,
                                   std::uint8_t targetIdx);
    static float getCharDefBuffVal(const TBuffInfo& buff, float originDef, float hpNow, float hpMax);
    // The same for the fighter idx as it stands now, with no target.
    static float getCharAtkBuffVal(std::uint8_t idx, const TBuffInfo& buff);
    static float getCharDefBuffVal(std::uint8_t idx, const TBuffInfo& buff);
    // Level and break count; 1 and 0 for the item stand.
    static std::int32_t getCharLv(std::uint8_t idx);
    static std::uint8_t getCharBreak(std::uint8_t idx);
    // The table record of the character the stand's model shows; the empty record without a model.
    static TBattleCharData getBattleCharData(std::uint8_t idx);
    // The occupation the fighter's attacks count as: buff 91 (visible, then hidden) over the table's.
    static std::uint8_t getAtkOccuType(std::uint8_t idx);
    // The damage bonus of the rush under way (0 without one).
    static float getBFDamageUp();
    // Resistance points, 0 to 100.
    static std::int32_t getCharFireResist(std::uint8_t idx);
    static std::int32_t getCharColdResist(std::uint8_t idx);
    static std::int32_t getCharMindResist(std::uint8_t idx);
    static std::int32_t getCharFearResist(std::uint8_t idx);
    static std::int32_t getCharPalsyResist(std::uint8_t idx);
    static std::int32_t getCharDisableResist(std::uint8_t idx);
    // The secondary values, in basis points (heavy in launch steps, SP when hit in SP points).
    static std::int32_t getCharCritical(std::uint8_t idx);
    static std::int32_t getCharBeCritical(std::uint8_t idx);
    static std::int32_t getCharBeCritical(const TCharacter_BattleData& rec);
    static std::int32_t getCharCriticalDamage(std::uint8_t idx);
    static std::int32_t getCharBeCriticalDamage(std::uint8_t idx);
    static std::int32_t getCharBeCriticalDamage(const TCharacter_BattleData& rec);
    static std::int32_t getCharFlyDamage(std::uint8_t idx);
    static std::int32_t getCharBeFlyDamage(std::uint8_t idx);
    static std::int32_t getCharDefDamage(std::uint8_t idx);
    static std::int32_t getCharHeavy(std::uint8_t idx);
    static std::int32_t getCharHealValUp(std::uint8_t idx);
    static std::int32_t getCharBeHitSpPlus(std::uint8_t idx);
    // The SP a fighter gains when hit: the tutorial's override, else 8 plus its be-hit bonus, at least 0.
    static std::uint16_t getSpPlusHit(std::uint8_t idx);
    // The folders of one list each: add or subtract buffVal1 of the value's ids.
    static void getCharCriticalBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState);
    static void getCharBeCriticalBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState);
    static void getCharCriticalDamageBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState);
    static void getCharBeCriticalDamabeBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState);
    static void getCharFlyDamageBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState);
    static void getCharBeFlyDamageBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState);
    static void getCharDefDamageBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState);
    static void getCharHeavyBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState);
    static void getCharBeHitSpPlusBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState);
    // 164/165 flat, 170/173 times the HP steps lost.
    static void getCharHealValUpBuff(std::int32_t& value, float hpNow, float hpMax,
                                     const std::vector<TBuffInfo>& buffState);

    // ---- rounds (battle/BattleSys_Turns.cpp) ----
    // The action power a member exchange costs.
    static std::uint16_t getChangePowCost();
    // The model on stand idx and its AI; null when none.
    static ModelAnimController* model(std::uint8_t idx);
    static AI* modelAI(std::uint8_t idx);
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
    // The same stands in an array, for the per-frame tests that only read them.
    static std::array<std::uint8_t, BattleConst::MAX_PEOPLE_NUM> memberStands(bool isEnemy);

    // ---- the attack chain (battle/BattleSys_Chain.cpp) ----
    // The attack of chain step atkIdx; an empty step, logged, for an entry that names no attack of the card.
    static TSkillConsume getAtkID(std::uint8_t idx, std::uint8_t atkIdx);
    // No step follows step atkIdx: three steps at most, and the next entry must name an attack of the card.
    static bool isNotNextAtk(std::uint8_t idx, std::uint8_t atkIdx);
    // The cool-down after the chain's last step, moved by buffs 28 and 54, at least 0; counts the call.
    static float getAtkCdTime(std::uint8_t idx);
    // The same two for the step the fighter's model is on.
    static TSkillConsume getAtkID(std::uint8_t idx);
    static bool isNotNextAtk(std::uint8_t idx);
    // The member box's next step (1-based) and its price, coloured 1 when below the table price, 2 above it.
    static void setMyTeamAtkBar(std::uint8_t idx, std::uint8_t comboCount, std::uint16_t cost);
    // How long the animation of the model's current step plays; 0 for a step that names no attack.
    static float getAtkActTime(std::uint8_t idx);

    // ---- action gates, tap locks and box masks (battle/BattleSys_Gates.cpp) ----
    // Pure tests of the battle state: whether the fighter may take its next chain step, cast its fatal skill,
    // defend, or do either of the first two now. With onlyChkLockRange a locked target out of reach refuses;
    // with isCheckAI auto play casts only when the auto-fatal setting allows it.
    static bool isCharCanAtk(std::uint8_t idx, bool onlyChkLockRange);
    static bool isCharCanFatal(std::uint8_t idx, bool onlyChkLockRange, bool isCheckAI);
    static bool isCharCanDefend(std::uint8_t idx);
    static bool isCharCanAct(std::uint8_t idx, bool onlyChkLockRange);
    static bool IsAnyMemberCanFatal(bool isEnemy, std::uint8_t except);
    static void clickAIBtn(std::uint8_t mode);
    // The tap locks: true when the order is refused. A refused tap (autoClick false) plays the refusal sound
    // where the rule says so; the AI's own orders are refused silently.
    static bool isOnLockButton(std::uint8_t idx, bool autoClick, bool isPlaySound);
    static bool isOnLockAtk(std::uint8_t idx, bool autoClick);
    static bool isOnLockFatalSkill(std::uint8_t idx, bool autoClick, bool isPlaySound);
    static bool isOnLockDefend(std::uint8_t idx, bool autoClick);
    // The short lock after an action that keeps two attack taps apart.
    static bool isAtkBtnLock() { return mAtkLockCount >= 0.0f; }
    // My member boxes' states (0 usable, 2 out of range, 5 short of power, 6 sealed, 7 busy), one or all six.
    static void checkAllMask();
    static void checkAllMask(std::uint8_t idx);
    // Usable boxes (state 0) become busy (7).
    static void setSystemMask();
    static void setSystemMask(std::uint8_t idx);
    // A fatal tap made while the fighter is busy waits, and is cast once it is free unless refused by then.
    static bool isPreClickFatal(std::uint8_t idx);
    static void preClickFatalSkill(std::uint8_t idx);
    static bool doPreClickFatal(std::uint8_t idx);
    // The fighter's fatal skill, and its special skill skillKind (empty, logged, past the card's list).
    static TFatalConsume getFatalSkillID(std::uint8_t idx);
    static TSpecialSconsume getSpecialSkillID(std::uint8_t idx, std::int32_t skillKind);
    // The waiting pose after an action: defending, weakened by a status, or ready.
    static void setCharIdle(std::uint8_t idx);
    // Every fighter takes the attacker's next hit as the first of its action.
    static void resetFirstHit(std::uint8_t idx);
    // How many fighters of the other side are still attacking idx.
    static std::uint16_t getDownWaitCount(std::uint8_t idx);

    // ---- rush mode, dashes, pause, auto play and voices (battle/BattleSys_Rush.cpp) ----
    static bool bfMode() { return mBFMode; }
    static std::uint8_t bfCharNum() { return mBFCharNum; }
    // Whether a fatal skill may open rush mode: the combo count has reached FATAL_RUSH (both arguments unused).
    static bool isBFCanOpen(bool isEnemy, std::uint8_t expect);
    // Rush opened (the count-down stopped) or closed (the chain forgotten).
    static void setBFMode(bool isOpen);
    // Starts the rush-off count-down once idx was the last of its side in a fatal phase.
    static void setBFCountOn(std::uint8_t idx);
    // Dash to the fighter's place by targetIdx, or to the field's centre: true when a dash started; when none
    // was needed endAction has already run.
    static bool DashToFront(std::uint8_t idx, std::uint8_t targetIdx, std::function<void(std::uint8_t)> endAction);
    static bool DashToCenter(std::uint8_t idx, std::function<void(std::uint8_t)> endAction);
    // The fighter's model is farther than DIST_ERR_RANGE from targetPos on either axis.
    static bool ChkDashable(std::uint8_t idx, const engine::Vec3& targetPos);
    static bool ChkDashCenter(std::uint8_t idx) { return ChkDashable(idx, mCenterPos); }
    // One pauseOff ends any number of pauseOn.
    static void pauseOn();
    static void pauseOff();
    static bool isClickPause() { return mIsClickPause; }
    static bool isClickAI() { return mAIKind != 0; }
    // My living members' AI on or off (all six, or one).
    static void aiOnOff(bool isOn);
    static void aiOnOff(bool isOn, std::uint8_t idx);
    // Restarts the enemies' AI in their round: the done ones (isCheckActDone) or the stopped ones.
    static void aiEnemyTeamReset(bool isCheckActDone);
    static void aiEnemyTeamReset(std::uint8_t idx, bool isCheckActDone);
    // The attack and death voices are guarded per character for 10 s, the hit voice per fighter.
    // The guards' entries of a character, made while the battle loads (as never played) so that its first voice in
    // the fight adds none.
    static void reserveVoiceGuards(std::uint16_t npcID);
    static void playAtkSound(std::uint8_t idx);
    static void playHitSound(std::uint8_t idx);
    static void playDieSound(std::uint8_t idx);
    // Takes the fighter's model off the field.
    static void removeModel(std::uint8_t idx);
    // A living fighter of that side is the character with npcID.
    static bool isNpcOnField(std::uint16_t npcID, bool isEnemy);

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
    // The win condition's text, and the battle's last phase.
    static std::u16string getWinKindStr();
    static void battleEnd();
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
    // A mode's end report, sent as sendReport does and remembered as the end this battle awaits an answer to.
    static void sendEndReport(const std::shared_ptr<PacketData>& report, std::uint8_t main, std::uint8_t sub,
                              bool isLUR = false);
    // Whether a game-server end reply (main, sub) is this battle's: the battle under way (of the mode that sent it)
    // sent an end report of those numbers that no reply has taken yet. True takes it; false logs the reply as
    // dropped. An end or refusal of another mode would otherwise close this battle's screen or empty its saved
    // files, and this battle would never report its own end.
    static bool TakeEndReply(std::uint8_t main, std::uint8_t sub, const char* what);
    // The end report awaiting its reply: its numbers (main << 8 | sub, 0 for none) and the mode that sent it. Every
    // start forgets it.
    inline static std::uint16_t mEndSent = 0;
    inline static std::int32_t mEndSentMode = 0;

    // ---- skill targeting (battle/BattleSys_PreSet.cpp) ----
    // Chooses and records the targets of every part of the skill (own and other: the attacker's side and the
    // opposing one); the answer is where the attacker goes: a target, STAND_IDX_CENTER or a team's stand, or
    // STAND_IDX_NULL when the first part has no target.
    static std::uint8_t charSkillPreSet(std::uint8_t idx, std::uint16_t skillID,
                                        std::span<const std::uint8_t> myTeamMember,
                                        std::span<const std::uint8_t> enemyMember);
    // A member's lock: kept on a living, visible enemy unless another enemy forces the aim, else chosen anew.
    static void checkAutoLock(std::uint8_t idx, bool isCheckRange);
    // The aim of a fighter that picks its own target: a forced target at once, a living lock during a chain, else
    // the weakest opponent in reach at or below half HP, or a random one in reach.
    static void checkEnemyTargetIdx(std::uint8_t idx, bool isAttack);
    // Forgets every attack command of source.
    static void deleteFromAtkCmdInfo(std::uint8_t source);

    // ---- what the fighters call of the gates, the pickers, rush and pause ----
    // The rarities of the drop boxes fighter idx carries, in list order (battle/BattleSys_Crystal.cpp).
    static std::vector<std::uint8_t> GetDropRareList(std::uint8_t idx);

    // ---- status ids (battle/BattleHit_Status.cpp) ----
    // The six statuses: burn 30, mind control 59, fear 67, paralysis 68, weakening 79, freeze 138.
    static bool isStatusBuffID(std::uint16_t buffID);
    // The ids shown on the model: the statuses and force lock 178.
    static bool isShowEffBuffID(std::uint16_t buffID);

    // ---- items in battle (battle/BattleSys_Items.cpp) ----
    // Bag slot itemIdx has uses left and some fighter its effect would act on.
    static bool isItemCanUse(std::uint8_t itemIdx);
    // The choice the item needs (0 none, 1 one of my members, 2 an enemy) and its candidates.
    static TItemTarget getItemTarget(std::uint8_t itemIdx);
    // The indices on which one of the items would act, in the order found; with isCheckSup bench slot i (listed as
    // 6 + i) is tested right after stand i.
    static std::vector<std::uint8_t> getItemTargetIdx(const std::vector<std::uint16_t>& itemIDList, bool isCheckSup,
                                                      bool isEnemy, bool isDead);
    static bool checkItemTarget(std::uint8_t effSubject, std::uint8_t state, std::uint8_t target);
    // 0 used; 1 short of action power; 2 no uses left; 3 the target does not fit; 4 not now. Only 0 changes
    // anything.
    static std::uint8_t useItem(std::uint8_t itemIdx);
    static std::uint8_t useItem(std::uint8_t itemIdx, std::uint8_t state, std::uint8_t target);
    // Applies a paid use: every sub-item on the targets of its rule, then the bag item's effect and sound.
    static void itemUse(std::uint8_t itemIdx, std::uint8_t target, std::span<const std::uint8_t> myTeamMember,
                        std::span<const std::uint8_t> enemyMember);
    static void itemBuff(std::uint16_t itemID, bool isEnemy, const std::vector<std::uint16_t>& targets);
    static void itemDamage(std::uint16_t itemID, bool isEnemy, const std::vector<std::uint16_t>& targets);
    static void itemHeal(std::uint16_t itemID, bool isEnemy, const std::vector<std::uint16_t>& targets);
    static void itemOther(std::uint16_t itemID, bool isEnemy, const std::vector<std::uint16_t>& targets);
    // A combined item's sub-items up to the first 0, else the item itself; a dispel item's distinct buff ids.
    static std::vector<std::uint16_t> getItemList(std::uint16_t itemID);
    static std::vector<std::uint16_t> getBufCheckID(std::uint16_t itemID);

    // ---- member exchange (battle/BattleSys_Exchange.cpp) ----
    // afterTeam[p] is the position (0-5 stands, 6-9 bench) of the member that stands at p afterwards. 0 started,
    // 1 nothing changed, 2 short of action power, 3 refused; only 0 changes anything.
    static std::uint8_t charExchange(std::span<const std::uint8_t> afterTeam);
    // The first six positions hold a living character.
    static bool isTeamAlive(std::span<const std::uint8_t> changeTeam);
    static bool isTeamAlive(std::span<const TCharacter_BattleData> changeTeam);
    // The new field would hold more than five of my own characters (the friend's not counted).
    static bool isTeamTooMany(std::span<const std::uint8_t> changeTeam);

    // ---- crystal drops and drop boxes (battle/BattleSys_Crystal.cpp) ----
    static void dropCrystal(std::uint8_t dropCharIdx, std::uint8_t getCharIdx, std::uint16_t crystalDrop);
    // How many crystals (0-3) a hit drops; draws three rolls whenever it gets that far.
    static std::int32_t getCrystalNum(std::uint8_t getCharIdx, std::int32_t countNum, std::uint16_t crystalDrop);
    static void SwitchDropBoxStand(std::uint8_t fromIdx, std::uint8_t toIdx);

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
    inline static std::array<engine::Vec3, BattleConst::ENEMY_MAX_PEOPLE>& mOriginPos = ModelStands::mOriginPos;
    inline static std::array<std::int32_t, BattleConst::ENEMY_MAX_PEOPLE> mOriginDepth{};
    inline static engine::Vec3 mCenterPos{0.0f, 80.0f, 0.0f};
    // The model of every combatant on the field, by model index (a fighter is on the field when it is a key).
    inline static std::map<std::uint8_t, engine::Ref<ModelAnimController>>& mMecaCtrlDic = ModelStands::mMecaCtrlDic;
    // Hits so far of each attack under way. Its entries come from a kept pool: the map is filled and emptied every
    // turn, and a battle's later turns reuse the first turns' memory instead of allocating.
    inline static std::pmr::unsynchronized_pool_resource mAtkCmdInfoMemory{};
    inline static std::pmr::unordered_map<TAtkCmdInfo, std::uint16_t> mAtkCmdInfo{&mAtkCmdInfoMemory};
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

// Whatever includes the battle links the file that sets its calls.
inline const bool kBattleSysBattleCallsLinked = BattleSys::BattleCallsSet();
