#pragma once

#include "app/BattleConst.h"
#include "app/EAiType.h"
#include "battle/TBuffInfo.h"
#include "data/TBattleCharData.h"
#include "data/TFatalSkillData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A fighter's phase (the fighter phase machine drives it).
enum class ECharPhase : std::int32_t {
    Idle = 0,
    CanNotAct = 1,
    IdleWaitStart = 2,
    IdleWaitEnd = 3,
    DashBackWaitStart = 4,
    DashBackWaitEnd = 5,
    Attack = 6,
    AttackWaitDashActStart = 7,
    AttackWaitDashActEnd = 8,
    AttackWaitActStart = 9,
    AttackWaitActEnd = 10,
    EnemyAttack = 11,
    EnemyAttackStart = 12,
    EnemyAttackNext = 13,
    EnemyAttackEnd = 14,
    MindAttack = 15,
    MindAttackDasnCenterStart = 16,
    MindAttackDashCenterEnd = 17,
    MindAttackStart = 18,
    MindAttackNext = 19,
    MindAttackEnd = 20,
    FatalSkill = 21,
    FatalSkillWaitPicStart = 22,
    FatalSkillWaitPicEnd = 23,
    FatalSkillWaitActStart = 24,
    FatalSkillWaitActEnd = 25,
    Defend = 26,
    SpecialSkill = 27,
    SpecialSkillWaitPicStart = 28,
    SpecialSkillWaitPicEnd = 29,
    SpecialSkillWaitActStart = 30,
    SpecialSkillWaitActEnd = 31,
    Hit = 32,
    HitWaitStart = 33,
    HitWaitEnd = 34,
    Fly = 35,
    FlyWaitStart = 36,
    FlyWaitEnd = 37,
    Down = 38,
    DownWaitActStart = 39,
    DownWaitActEnd = 40,
    DownEnd = 41,
    ModelChangeOut = 42,
    ModelChangeOutStart = 43,
    ModelChangeOutEnd = 44,
    ModelChangeIn = 45,
    SkillToChar = 46,
    SkillSplit = 47,
};

// One fighter's battle data: an entry of BattleTeam, SupTeam or EnemyTeam.
struct TCharacter_BattleData {
    std::int32_t Index = -1;
    std::uint16_t CardId = 0;
    std::uint16_t weaponID = 0;
    std::uint8_t teamIdx = 0;
    std::u16string MainSpriteName;
    std::u16string MainBodySpriteName;
    std::uint16_t Level = 1;
    std::uint8_t BreakCount = 0;
    std::int32_t Hp_Now = 1;
    std::int32_t Hp_Max = 1;
    std::int32_t Skill_Now = 0;
    std::int32_t Skill_Max = 100;
    float Attack_Cd_Now = 0.0f;
    float Attack_Cd_Max = 5.0f;
    std::array<std::uint8_t, 3> AtkOrder{};
    std::int32_t MainState = 0;
    bool IsNpc = false;
    bool IsBoss = false;
    std::vector<TBuffInfo> BuffState;
    std::int32_t atk = 0;
    std::int32_t def = 0;
    std::int32_t critical = 0;
    std::int32_t beCritical = 0;
    std::int32_t fireResist = 0;
    std::int32_t coldResist = 0;
    std::int32_t mindResist = 0;
    std::int32_t fearResist = 0;
    std::int32_t palsyResist = 0;
    std::int32_t disableResist = 0;
    std::int32_t heavy = 0;
    std::int32_t defDamage = 0;
    std::int32_t criticalDamage = 0;
    std::int32_t beCriticalDamage = 0;
    std::int32_t flyDamage = 0;
    std::int32_t beFlyDamage = 0;
    std::int32_t healValUp = 0;
    std::int32_t beHitSpPlus = 0;
    std::vector<TBuffInfo> hideBuffState;
    std::vector<TBuffInfo> hitBonusState;
    std::vector<TBuffInfo> beHitBonusState;
    std::vector<TBuffInfo> healBonusState;
    std::vector<TBuffInfo> beHealBonusState;
};

// One fighter's action state in the battle, by info index.
struct TCharBattleInfo {
    // Room for the parts of a skill in skillEff, made while the battle loads so that its first actions add none.
    static constexpr std::size_t kSkillEffRoom = 8;
    std::vector<TSkillEffInfo> skillEff;
    std::uint8_t enemyTargetIdx = 0;
    std::uint8_t dashTargetIdx = 255;
    std::uint16_t dashStand = 255;
    std::uint8_t bombTarget = 255;
    bool hasAttack = false;
    bool hasSetCD = false;
    bool isDefend = false;
    bool isChangeModel = false;
    // One flag per info index: whether this fighter's next hit on that one is its first.
    std::array<bool, 2 * BattleConst::MAX_PEOPLE_NUM> isFirstHit{};
    bool isPreClickFatal = false;
    double hitSoundTime = 0.0;
    std::uint16_t aiID = 0;
    TSkillConsume skill;
    std::uint16_t cdCount = 0;
    float bfDamageUp = 0.0f;
    ECharPhase mCharPhase = ECharPhase::CanNotAct;
    float mCharPhaseCounter = 0.0f;
    bool mIsToDownPhase = false;

    bool IsActPhase() const {
        const int p = static_cast<int>(mCharPhase);
        return (p >= 6 && p <= 25) || p == 27 || (p >= 30 && p <= 34) || (p >= 38 && p <= 40) || p == 46 || p == 47;
    }
    bool IsAtkPhase() const {
        const int p = static_cast<int>(mCharPhase);
        return (p >= 6 && p <= 25) || p == 27 || p == 30 || p == 31;
    }
    bool IsFatalPhase() const {
        const int p = static_cast<int>(mCharPhase);
        return p >= 21 && p <= 25;
    }
    bool IsSpecialPhase() const {
        const int p = static_cast<int>(mCharPhase);
        return p == 27 || p == 30 || p == 31;
    }
    bool IsHitPhase() const {
        const int p = static_cast<int>(mCharPhase);
        return p >= 32 && p <= 34;
    }
    bool IsDownActPhase() const {
        const int p = static_cast<int>(mCharPhase);
        return p >= 38 && p <= 40;
    }
    bool IsSkillChangeModel() const {
        return mCharPhase == ECharPhase::SkillToChar || mCharPhase == ECharPhase::SkillSplit;
    }
};

// The key of an attack under way: who hits whom with which skill.
struct TAtkCmdInfo {
    std::uint8_t sourceIdx = 0;
    std::uint8_t targetIdx = 0;
    std::int32_t skillID = 0;

    bool operator==(const TAtkCmdInfo&) const = default;
};

template <>
struct std::hash<TAtkCmdInfo> {
    std::size_t operator()(const TAtkCmdInfo& k) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{k.sourceIdx} << 40) | (std::uint64_t{k.targetIdx} << 32) |
                                          static_cast<std::uint32_t>(k.skillID));
    }
};

// The three index spaces of a combatant. The model index (0-5 my stands, 6-23 enemy bodies) is what the screen,
// the models, targeting and hits use; the team slot addresses BattleTeam/EnemyTeam (an enemy's lowest cell); the
// info index addresses mCharBattleInfo (my stand, or 6 plus the enemy's lowest cell). Anything from 24 up names
// no fighter and converts to STAND_IDX_NULL.
namespace BattleIndex {
// The model index of a server cell mask; STAND_IDX_NULL for a mask that is no enemy body.
std::uint8_t enemyByteToModIdx(std::uint8_t cellMask);
std::uint8_t modelToTeamIdx(std::uint8_t modIdx);
std::uint8_t modelToInfoIdx(std::uint8_t modIdx);
// Whether modIdx names a fighter on either side (0-23).
constexpr bool isFighterIdx(std::uint8_t modIdx) { return modIdx < BattleConst::ENEMY_MAX_PEOPLE; }
// The model indices [from, to) of a side: my six stands, or every enemy body (single-cell and multi-cell).
struct SideRange {
    std::uint8_t from, to;
};
constexpr SideRange side(bool isEnemy) {
    return isEnemy ? SideRange{BattleConst::MAX_PEOPLE_NUM, BattleConst::ENEMY_MAX_PEOPLE}
                   : SideRange{0, BattleConst::MAX_PEOPLE_NUM};
}
// The side whose fighters oppose the one on modIdx.
constexpr SideRange otherSide(std::uint8_t modIdx) { return side(modIdx < BattleConst::MAX_PEOPLE_NUM); }
}  // namespace BattleIndex
