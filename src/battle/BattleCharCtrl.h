#pragma once

#include "app/BattleConst.h"
#include "battle/BattleCharData.h"
#include "battle/TBuffInfo.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// What one fighter's action carries between its phases, by info index (like mCharBattleInfo).
struct TCharCtrlParms {
    std::int32_t mEnemyAtkRepeatCount = 0;
    std::vector<std::uint8_t> mMindAtkMyTeamMember;
    std::vector<std::uint8_t> mMindAtkEnemyMember;
    std::int32_t mMindAtkRepeatCount = 0;
    std::uint8_t mFatalDashTarget = 0;
    std::vector<std::uint8_t> mFatalTargetList;
    std::int32_t mSpecialSkillKind = 0;
    std::uint8_t mSpecialDaskTarget = 0;
    std::vector<std::uint8_t> mSpecialTargetList;
    bool mDownIsBomb = false;
};

// The fighters' phase machine and actions: an action sets a fighter's first phase, each phase's entry handler runs
// as it is set, and the per-frame step moves on the phases that wait for the model.
class BattleCharCtrl {
public:
    // ---- the phase machine (battle/BattleCharCtrl_Phase.cpp) ----
    using TCharCtrlParms = ::TCharCtrlParms;
    inline static std::array<TCharCtrlParms, 2 * BattleConst::MAX_PEOPLE_NUM> mParms{};
    // The record of a fighter; null for an index that names no fighter.
    static TCharCtrlParms* parms(std::uint8_t idx);

    // Stores fighter idx's phase with a countdown and runs the phase's entry handler (an index that names no
    // fighter is ignored).
    static void SetCharPhase(std::uint8_t idx, ECharPhase phase, float countTime);
    // The resting phase: Defend while defending, else Idle.
    static void SetCharIdlePhase(std::uint8_t idx);
    // The per-frame step of every fighter on the field, in model index order, with the frame time.
    static void CheckCharPhaseForUpdate(float deltaTime);
    // Runs the entry handler of the phase now stored.
    static void CheckCharPhase(std::uint8_t idx);
    // Entry handlers.
    static void IdleWaitEnd(std::uint8_t idx);
    static void DashBackWaitEnd(std::uint8_t idx);
    static void AttackWaitDashActEnd(std::uint8_t idx);
    static void AttackWaitActEnd(std::uint8_t idx);
    static void EnemyAttackStart(std::uint8_t idx);
    static void EnemyAttackEnd(std::uint8_t idx);
    static void MindAttackStart(std::uint8_t idx);
    static void MindAttackEnd(std::uint8_t idx);
    static void FatalSkillWaitPicEnd(std::uint8_t idx);
    static void FatalSkillWaitActEnd(std::uint8_t idx);
    static void SpecialSkillWaitPicEnd(std::uint8_t idx);
    static void SpecialSkillWaitActEnd(std::uint8_t idx);
    static void HitWaitEnd(std::uint8_t idx);
    static void FlyWaitEnd(std::uint8_t idx);
    static void DownWaitActEnd(std::uint8_t idx);
    static void ModelChangeOutEnd(std::uint8_t idx);
    // A pending fall carried out.
    static void DownPlay(std::uint8_t idx);
    // The model's dash to endPos (back: the DashBack animation, else Dash) with its end action. A model that is
    // moving or in the air would ignore the order and never call the end action, so the order waits and is given
    // by the per-frame step once that model is free.
    static void DashModel(std::uint8_t idx, bool back, std::function<void(std::uint8_t)> endAction,
                          const engine::Vec3& endPos, std::int32_t depth);
    // Dashes home (to mOriginPos and mOriginDepth of idx) with the end action.
    static void DashHome(std::uint8_t idx, std::function<void(std::uint8_t)> endAction);
    // Whether the model stands within DIST_ERR_RANGE of its home on x and y; true for a fighter without a model.
    static bool IsAtStand(std::uint8_t idx);
    // Forgets every dash waiting for its model (a new battle).
    static void ResetParms();

    // ---- actions ordered by the screen, the AI and the battle (battle/BattleCharCtrl_Act.cpp) ----
    static bool Attack(std::uint8_t idx);
    static void EnemyAttack(std::uint8_t idx, std::uint8_t lockKind);
    static bool Defend(std::uint8_t idx);
    static bool FatalSkill(std::uint8_t idx, bool autoClick, int kind);
    // True when the special skill started.
    static bool SpecialSkill(std::uint8_t idx, int skillKind, bool autoClick = false, std::uint8_t lockKind = 0);
    static void PlayAtk(std::uint8_t idx);

    // ---- hit reactions (battle/BattleCharCtrl_Hit.cpp) ----
    static void Down(std::uint8_t idx);
    static bool Hit(std::uint8_t idx, float pauseTime);
    static void Fly(std::uint8_t idx, float flyHeight, bool isPlayFloat);

    // ---- attack wind-down (battle/BattleCharCtrl_WindDown.cpp) ----
    // The end action of every chain step: the tutorial's hooks, then AttackWaitDashActStart.
    static void OnAttackEnd(std::uint8_t idx);
    // The chain is over: it starts again at its first step, the model rests, then OnAtkEndReset.
    static void OnAtkDashBack(std::uint8_t idx);
    // AttackWaitActStart: the phase machine ends the attack once the model has stopped playing.
    static void OnAtkEndReset(std::uint8_t idx);
    // An auto-played fighter that could go on but cannot act again is home: at rest, then a fatal tap queued
    // meanwhile, else its AI's timer again.
    static void onTimeoutDashBack(std::uint8_t idx);

    // ---- fatal and special cut-ins (battle/BattleCharCtrl_CutIn.cpp) ----
    // The developer panel's cast of one of my members' special skills, unless its buttons are locked.
    static void clickSpeciallSkill(std::uint8_t idx, int skillKind);
    // The cut-in of a fatal skill just started (phase FatalSkill): voice, pause, touch closed, picture,
    // darkness, and for a full cut-in only the caster and its targets left on the field; FatalSkillWaitPicStart.
    static void FatalSkillPic(std::uint8_t idx);
    static void FatalSkillEnd(std::uint8_t idx);
    // The caster home after its fatal skill: field and caster at rest, rush bookkeeping, a queued fatal tap, and
    // in co-op the enemy's next received action.
    static void OnFatalDashBack(std::uint8_t idx);
    // Half darkness while another living fighter is still in a fatal or special skill, else the field clears.
    static void BackgroundColorReturn(std::uint8_t idx);
    // The same for a special skill: no rush, the plain voice, slot 0.
    static void SpecialSkillPic(std::uint8_t idx);
    static void SpecialSkillEnd(std::uint8_t idx);
    static void OnSpecialDashBack(std::uint8_t idx);

    // ---- mind attack, bench exchange, transform and split (battle/BattleCharCtrl_Special.cpp) ----
    // A mind-controlled fighter attacks stands of its own side (enemyMember) for its new allies (myTeamMember).
    static void MindAttack(std::uint8_t idx, std::vector<std::uint8_t> myTeamMember,
                           std::vector<std::uint8_t> enemyMember);
    static void skillMindDashEndBeforeAtk(std::uint8_t idx);
    static void skillMindEnd(std::uint8_t idx);
    // A member leaves its stand for the bench (a fallen one where it lies) or comes in from it (card 0: none).
    static void ModelChangeOut(std::uint8_t idx, bool isAlive);
    static void ModelChangeIn(std::uint8_t idx, std::uint16_t cardID, std::array<std::uint8_t, 3> atkOrder);
    static void ModelChangeInEnd(std::uint8_t idx);
    // An enemy becomes another character (0: its own) with another AI (0: its own), keeping HP up to its new
    // maximum, SP, buffs, level and boss flag; a fallen enemy is replaced by the split entry's fresh enemy.
    static void SkillToChar(std::uint8_t idx, std::uint16_t charID, std::uint16_t aiID);
    static void SkillSplit(std::uint8_t idx, const TBuffInfo& buffInfo);
};
