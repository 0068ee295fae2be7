#pragma once

#include "battle/BattleCharData.h"
#include "battle/TBuffInfo.h"

#include <array>
#include <cstdint>
#include <vector>

// The fighters' phase machine and actions. Until the fighters land, each entry point does the least its callers
// rely on (the phase it names, with its log entry) and says it was called.
class BattleCharCtrl {
public:
    // Sets fighter idx's phase with a countdown (an index that names no fighter is ignored).
    static void SetCharPhase(std::uint8_t idx, ECharPhase phase, float countTime);
    // Back to the resting phase: Idle for a living fighter, CanNotAct for a fallen one.
    static void SetCharIdlePhase(std::uint8_t idx);
    // The per-frame step of every fighter's phase, with the frame time.
    static void CheckCharPhaseForUpdate(float deltaTime);

    // ---- actions ordered by the screen, the AI and the battle ----
    static bool Attack(std::uint8_t idx);
    static bool Defend(std::uint8_t idx);
    static void EnemyAttack(std::uint8_t idx, std::uint8_t lockKind);
    static bool FatalSkill(std::uint8_t idx, bool autoClick, int kind);
    // True when the special skill started.
    static bool SpecialSkill(std::uint8_t idx, int skillKind, bool autoClick = false, std::uint8_t lockKind = 0);
    static void clickSpeciallSkill(std::uint8_t idx, int skillKind);
    static void PlayAtk(std::uint8_t idx);
    static void Down(std::uint8_t idx);
    static bool Hit(std::uint8_t idx, float pauseTime);
    static void Fly(std::uint8_t idx, float flyHeight, bool isPlayFloat);
    static void MindAttack(std::uint8_t idx, std::vector<std::uint8_t> myTeamMember,
                           std::vector<std::uint8_t> enemyMember);
    static void ModelChangeIn(std::uint8_t idx, std::uint16_t cardID, std::array<std::uint8_t, 3> atkOrder);
    static void ModelChangeInEnd(std::uint8_t idx);
    static void ModelChangeOut(std::uint8_t idx, bool isAlive);
    static void SkillToChar(std::uint8_t idx, std::uint16_t charID, std::uint16_t aiID);
    static void SkillSplit(std::uint8_t idx, const TBuffInfo& buffInfo);

    // ---- end actions of animations and dashes ----
    static void OnAttackEnd(std::uint8_t idx);
    static void OnAtkDashBack(std::uint8_t idx);
    static void OnAtkEndReset(std::uint8_t idx);
    static void onTimeoutDashBack(std::uint8_t idx);
    static void OnFatalDashBack(std::uint8_t idx);
    static void OnSpecialDashBack(std::uint8_t idx);
    static void FatalSkillPic(std::uint8_t idx);
    static void FatalSkillEnd(std::uint8_t idx);
    static void SpecialSkillPic(std::uint8_t idx);
    static void SpecialSkillEnd(std::uint8_t idx);
    static void skillMindDashEndBeforeAtk(std::uint8_t idx);
    static void skillMindEnd(std::uint8_t idx);
};
