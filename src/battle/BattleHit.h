#pragma once

#include "battle/BattleCharData.h"
#include "battle/TBuffInfo.h"
#include "battle/TDamageInfo.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Hit, buff and status resolution, and the turn-end checks.
class BattleHit {
public:
    // ---- damage formula and hit bonuses (battle/BattleHit_Damage.cpp, battle/BattleHit_Bonus.cpp) ----
    // The outcome of one damage hit of skillID (an item id when sourceIdx is STAND_IDX_ITEM) on targetIdx; a
    // target off the stage is a bench member, 6 plus its slot. Changes no HP, but fires the fighters' proc buffs.
    static TDamageInfo damageFunc(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isFatal,
                                  bool isTargetOnStage);
    // The class modes' damage bonus in percent, rising with the battle's turns; 0 in other modes.
    static std::int32_t GetClassDmgUp();
    // A hit bonus (effects 98 to 101) made from the skill's parameters, into the target's list for the effect.
    static void skillHitBonus(std::uint16_t skillEffID, const std::array<std::uint16_t, 10>& skillPar,
                              std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage);
    // Inserts the bonus by the stacking rules; the list is replaced whole, never edited in place.
    static void insertHitBonus(TBuffInfo buff, std::vector<TBuffInfo>& list);
    // Counts the list down by one hit and drops what ran out; replaced whole.
    static void minusHitBonus(std::vector<TBuffInfo>& list);

    // ---- buff and special-effect resolution the damage formula calls ----
    enum class EBuffParmsKind : std::int32_t {
        Undefined = 0,
        Min_Max_Turn = 1,
        X_X_Turn = 2,
        Prop_SkillID_Turn = 3,
        Prof_X_X_Turn = 4,
        Min_Max_Parms_Turn = 5,
        Min_Max_X_Turn = 6,
        Min_Max_Turn_EProf_MProf = 7,
        Min_Max_Turn_SrcHpMax = 8,
        Min_Max_Turn_SrcAtk = 9,
        Min_Max_Turn_SrcDef = 10,
    };
    // How a skill's parameters become the values of the buff it makes.
    static EBuffParmsKind GetBuffParmsKind(std::uint16_t skillEffID);
    // One hit of a buff skill on a target, without a hit effect.
    static void onBuff(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isCrystal,
                       bool isTargetOnStage, std::uint16_t hitSound);
    // One hit of a special-effect skill on a target.
    static void onOther(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage,
                        std::uint16_t hitSound);

    static void minusBufState(std::uint8_t idx, bool isCheckBuffEft);
    static void checkBufEffect(std::uint8_t idx, const TBuffInfo& buffInfo);
    static void checkStatusEffect(std::uint8_t idx);
    static void closeAllStatusEffect(std::uint8_t idx);
    static void clearBufState(std::uint8_t idx, bool isOnStage);

    // ---- buffs: values from a skill, landing, stacking (battle/BattleHit_Buff.cpp) ----
    // What a hit reads of its skill, or of its item when the source is STAND_IDX_ITEM (an item drops no crystals).
    struct SkillRecord {
        std::uint16_t effID = 0;
        std::array<std::uint16_t, 10> par{};
        std::uint8_t hitCount = 0;
        std::uint16_t crysDrop = 0;
    };
    static SkillRecord skillRecord(std::int32_t skillID, std::uint8_t sourceIdx);
    // After a status or hiding landed on (or left) an on-stage fighter: its see-through look and, when it stands
    // still, its resting pose.
    static void settleStatusPose(std::uint16_t buffID, std::uint8_t idx, bool landed);
    // The HP and SP setters of the fighter's side (they clamp), and a number popped over it.
    static void setHp(std::uint8_t idx, std::int32_t hp);
    static void setSp(std::uint8_t idx, std::int32_t sp);
    // HP 0 or less: down, killed by nobody in particular.
    static void downIfFallen(std::uint8_t idx);
    // One hit of a buff skill (an item when sourceIdx is STAND_IDX_ITEM) on targetIdx; a bench member is 6 plus its
    // slot with isTargetOnStage false. Draws the landing roll, then the buff's value roll.
    static void onBuff(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isCrystal,
                       bool isTargetOnStage, std::uint16_t hitSound, std::string_view hitEffName,
                       const engine::Vec3& hitEffPos, const engine::Vec3& hitEffRot);
    // Whether the buff lands: one roll 0-99 for every id, against skillProb less the target's resistance for the
    // six statuses (counted in mDebuffCountAy when they land on an enemy on stage).
    static bool isBuffHit(std::uint16_t skillEffID, std::uint16_t skillProb, std::uint8_t targetIdx,
                          bool isTargetOnStage);
    // Puts buff into the target's BuffState by the stacking rules, then re-applies the side's action power for
    // the maximum-power buffs and shows a status effect (both also when the buff was dropped).
    static void insertBufState(const TBuffInfo& buff, std::uint8_t targetIdx, bool isOnStage);

    // ---- status visuals (battle/BattleHit_Status.cpp) ----
    enum class EBuffStatusKind : std::int32_t { None = 0, AtkUp = 1, AtkDown = 2, DefUp = 3, DefDown = 4 };
    static EBuffStatusKind GetBuffStatusKind(std::uint16_t skillEffID);
    // Hides the effect of buffID on the model of idx and shows its display partner again when buffState holds it.
    static void closeOneStatusEffect(std::uint8_t idx, std::uint16_t buffID, std::span<const TBuffInfo> buffState);

    // ---- buff upkeep and removal (battle/BattleHit_Upkeep.cpp) ----
    static void checkBuffEndEffect(std::uint8_t idx, const TBuffInfo& buffInfo);
    // Removes every BuffState entry of buffID with its visual, power and screen follow-ups.
    static void deleteBufState(std::uint16_t buffID, std::uint8_t idx, bool isOnStage);
    // Dispels the ids listed in skillPar up to the first 0.
    static void skillDebuf(std::span<const std::uint16_t> skillPar, std::uint8_t targetIdx, bool isTargetOnStage);
    // Dispels p0..p1 distinct ids drawn from the target's buffs.
    static void skillRandomDebuf(std::span<const std::uint16_t> skillPar, std::uint8_t targetIdx, bool isTargetOnStage);

    // ---- damage and heal resolution (battle/BattleHit_Resolve.cpp) ----
    // One damage hit of skillID from sourceIdx on targetIdx (freezeTime travels with the hit and is not used).
    static void onDamage(std::uint8_t targetIdx, std::uint8_t sourceIdx, std::int32_t skillID, bool isFatal,
                         std::uint16_t hitSound, std::string_view hitEffName, const engine::Vec3& hitEffPos,
                         const engine::Vec3& hitEffRot, float freezeTime);
    // One heal hit; a fallen target healed by at least 1 HP comes back.
    static void onHeal(std::uint8_t targetIdx, std::uint8_t sourceIdx, std::int32_t skillID, bool isFatal,
                       std::uint16_t hitSound);
    // The heal a hit of skillID gives: hitColor 2 (6 critical) and heal, at least 0.
    static TDamageInfo healFunc(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isFatal,
                                bool isTargetOnStage);

    // ---- special skill effects (battle/BattleHit_Special.cpp) ----
    static void skillFly(std::uint8_t sourceIdx, std::uint8_t targetIdx, std::uint16_t skillEffID,
                         std::span<const std::uint16_t> skillPar);
    static void skillSP(std::uint16_t skillEffID, std::span<const std::uint16_t> skillPar, std::uint8_t targetIdx,
                        bool isTargetOnStage);
    static void skillBP(std::uint16_t skillEffID, std::span<const std::uint16_t> skillPar, bool isEnemy);
    static void skillChangeChar(std::uint8_t targetIdx, std::uint16_t charID, std::uint16_t aiID);

    // ---- stand exchange (battle/BattleHit_Exchange.cpp) ----
    // Exchanges whose slide has started and not yet ended; 0 at every turn start, never below 0.
    inline static std::uint8_t mSkillExchangeCount = 0;
    // Effect 69 pulls a back-stand member of my side to the front of its row, effect 374 pushes a front one back;
    // whoever stands there takes the mover's stand. Any other target, a move onto the caster's stand, or a fighter
    // lying down on either stand changes nothing.
    static void skillBackToFront(std::uint8_t sourceIdx, std::uint8_t targetIdx);
    static void skillFrontToBack(std::uint8_t sourceIdx, std::uint8_t targetIdx);
    // The mover from targetIdx has arrived at frontIdx (or its slide was stopped): records, action states and
    // models exchange, and the exchange ends.
    static void skillExchangeEnd(std::uint8_t targetIdx, std::uint8_t frontIdx);
    static void skillExchangeData(std::uint8_t targetIdx, std::uint8_t frontIdx);
    // One of my stands refreshed after an exchange.
    static void infoUpdate(std::uint8_t idx);

    // ---- turn-end mind control and self-destruct, split (battle/BattleHit_TurnEnd.cpp) ----
    // The side under the last check, its living fighters in stand order, those that will not attack (not
    // controlled, or paralysed as well), and when the whole side is controlled the half drawn to attack first.
    inline static bool mMindIsEnemy = false;
    inline static std::vector<std::uint8_t> mMindExistMember;
    inline static std::vector<std::uint8_t> mMindNoMindMember;
    inline static std::vector<std::uint16_t> mMindRandHalf;
    // The mind-control check of a side at the other side's turn end (TurnEndMindCheck, then 23 directly, 22 or 20).
    static void CheckSkillMind(bool isEnemy = false);
    static void MindParts();
    static void MindAll();
    // Entry of TurnEndMindHalfActEnd: the second half answers.
    static void MindAllHalfActEnd();
    // Entry of TurnEndMindActEnd: the battle goes on to the self-destruct check.
    static void MindActEnd();
    // A dead fighter with the hidden effect 65 whose bomb target, on the other side, still lives.
    static bool isCharBomb(std::uint8_t idx);
    // The self-destruct step of a side: every bomber dashes (TurnEndBombActStart), else TurnEndBombActEnd at once.
    // A bomber whose target died meanwhile ends its fall now as any fallen fighter does.
    static void CheckSkillBomb(bool isEnemy = false);
    static void skillBombDash(std::uint8_t idx);
    // The explosion at the end of the bomber's dash.
    static void skillBombDashEnd(std::uint8_t idx);
    // Entry of TurnEndBombActEnd: the battle goes on to the next turn.
    static void BombPhaseWaitActEnd();
    // The fallen enemy replaced by its first split entry (hidden effect 66); false without one.
    static bool checkSplit(std::uint8_t idx);
};
