/*
 * Keeps the fighters' battle phases and takes the orders given to them by model index. Phase
 * changes go through SetCharPhase, which writes to the fighter's entry in BattleSys; this code
 * holds no state of its own. CheckCharPhaseForUpdate runs the countdowns and ends the round-start
 * waits, while the end-of-action callbacks move a fighter to a wait phase or back through
 * SetCharIdlePhase. Orders are recorded through Called.
 */
#include "battle/BattleCharCtrl.h"

#include "battle/BattleConst.h"
#include "battle/BattleLog.h"
#include "battle/BattleSys.h"
#include "battle/ModelAnimController.h"
#include "engine/core/Log.h"

namespace BattleCharCtrl_cpp {

// Writes to both the engine log and BattleLog, so an order shows up in each under the same name.
void Called(const char* what, std::uint8_t idx) {
    engine::logf(engine::LogLevel::Info, "BattleCharCtrl", "{} {}", what, idx);
    BattleLog::call(what, {double(idx)});
}

}  // namespace BattleCharCtrl_cpp

using BattleCharCtrl_cpp::Called;

// An index without an entry is ignored and not logged. The counter is replaced together with the
// phase, so time left over from the old phase never carries into the new one.
void BattleCharCtrl::SetCharPhase(std::uint8_t idx, ECharPhase phase, float countTime) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return;
    // Read before the overwrite, because the log entry needs both phases.
    const ECharPhase old = info->mCharPhase;
    info->mCharPhase = phase;
    info->mCharPhaseCounter = countTime;
    BattleLog::charPhase(idx, static_cast<int>(phase), static_cast<int>(old));
}

void BattleCharCtrl::SetCharIdlePhase(std::uint8_t idx) {
    // The dead get CanNotAct instead: AI::CanThinkNow lets only Idle fighters act, so a late
    // callback cannot bring a dead one back into play.
    SetCharPhase(idx, BattleSys::isCharDead(idx) ? ECharPhase::CanNotAct : ECharPhase::Idle, 0.0f);
}

void BattleCharCtrl::CheckCharPhaseForUpdate(float deltaTime) {
    // The fighters' own steps come with the fighters. Until then their countdowns run, and the waits of a round
    // start end as the fighters' step ends them: at once, or (a dash home) once the model stands still.
    // Several model indices of one large enemy share its entry: each entry steps once.
    std::array<bool, BattleSys::mCharBattleInfo.size()> stepped{};
    for (std::uint8_t idx = 0; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        TCharBattleInfo* info = BattleSys::charInfo(idx);
        const TCharacter_BattleData* record = BattleSys::charData(idx);
        if (!info || !record || record->Index < 0) continue;
        // charInfo points into mCharBattleInfo, so the distance from its start is the entry's
        // number. Two model indices of one large enemy give the same number, and the second is
        // skipped; otherwise deltaTime would be taken off twice in one frame.
        const auto entry = static_cast<std::size_t>(info - BattleSys::mCharBattleInfo.data());
        if (entry >= stepped.size() || stepped[entry]) continue;
        stepped[entry] = true;
        // The last step may end slightly below zero, for example 0.01 - 0.016 = -0.006; after that
        // the counter rests, so test it with <= 0 and not for equality.
        if (info->mCharPhaseCounter > 0.0f) info->mCharPhaseCounter -= deltaTime;
        switch (info->mCharPhase) {
            case ECharPhase::IdleWaitStart:
            case ECharPhase::IdleWaitEnd:
            case ECharPhase::DashBackWaitEnd: SetCharIdlePhase(idx); break;
            case ECharPhase::DashBackWaitStart: {
                const auto it = BattleSys::mMecaCtrlDic.find(idx);
                const ModelAnimController* m = it != BattleSys::mMecaCtrlDic.end() ? it->second.get() : nullptr;
                // A missing model counts as standing still, otherwise its fighter would stay in
                // this wait.
                if (!m || (!m->IsOnMove() && !m->IsPlaying() && !m->isOnFly())) SetCharIdlePhase(idx);
                break;
            }
            default: break;
        }
    }
}

// AI::PlayerAtk reads false as a refused order and arms its retry timer; Defend and FatalSkill are
// read in the same way.
bool BattleCharCtrl::Attack(std::uint8_t idx) {
    Called("Attack", idx);
    return false;
}
bool BattleCharCtrl::Defend(std::uint8_t idx) {
    Called("Defend", idx);
    return false;
}
bool BattleCharCtrl::FatalSkill(std::uint8_t idx, bool autoClick, int kind) {
    (void)autoClick;
    (void)kind;
    Called("FatalSkill", idx);
    return false;
}
void BattleCharCtrl::EnemyAttack(std::uint8_t idx, std::uint8_t lockKind) {
    (void)lockKind;
    Called("EnemyAttack", idx);
}
bool BattleCharCtrl::SpecialSkill(std::uint8_t idx, int skillKind, bool autoClick, std::uint8_t lockKind) {
    (void)skillKind;
    (void)autoClick;
    (void)lockKind;
    Called("SpecialSkill", idx);
    return false;
}
// Leaves autoClick and lockKind to the defaults of SpecialSkill and drops its result.
void BattleCharCtrl::clickSpeciallSkill(std::uint8_t idx, int skillKind) { SpecialSkill(idx, skillKind); }
void BattleCharCtrl::PlayAtk(std::uint8_t idx) { Called("PlayAtk", idx); }
void BattleCharCtrl::Down(std::uint8_t idx) {
    // The flag is set only where the fighter has an entry, but the call is recorded either way.
    if (TCharBattleInfo* info = BattleSys::charInfo(idx)) info->mIsToDownPhase = true;
    Called("Down", idx);
}
bool BattleCharCtrl::Hit(std::uint8_t idx, float pauseTime) {
    (void)pauseTime;
    Called("Hit", idx);
    return false;
}
void BattleCharCtrl::Fly(std::uint8_t idx, float flyHeight, bool isPlayFloat) {
    (void)flyHeight;
    (void)isPlayFloat;
    Called("Fly", idx);
}
void BattleCharCtrl::MindAttack(std::uint8_t idx, std::vector<std::uint8_t> myTeamMember,
                                std::vector<std::uint8_t> enemyMember) {
    (void)myTeamMember;
    (void)enemyMember;
    Called("MindAttack", idx);
}
void BattleCharCtrl::ModelChangeIn(std::uint8_t idx, std::uint16_t cardID, std::array<std::uint8_t, 3> atkOrder) {
    (void)cardID;
    (void)atkOrder;
    Called("ModelChangeIn", idx);
}
void BattleCharCtrl::ModelChangeInEnd(std::uint8_t idx) { Called("ModelChangeInEnd", idx); }
void BattleCharCtrl::ModelChangeOut(std::uint8_t idx, bool isAlive) {
    (void)isAlive;
    Called("ModelChangeOut", idx);
}
void BattleCharCtrl::SkillToChar(std::uint8_t idx, std::uint16_t charID, std::uint16_t aiID) {
    (void)charID;
    (void)aiID;
    Called("SkillToChar", idx);
}
void BattleCharCtrl::SkillSplit(std::uint8_t idx, const TBuffInfo& buffInfo) {
    (void)buffInfo;
    Called("SkillSplit", idx);
}

void BattleCharCtrl::OnAttackEnd(std::uint8_t idx) { SetCharPhase(idx, ECharPhase::AttackWaitDashActStart, 0.0f); }
void BattleCharCtrl::OnAtkEndReset(std::uint8_t idx) { SetCharPhase(idx, ECharPhase::AttackWaitActStart, 0.0f); }
// Unlike the other dash-back callbacks this one does not go idle: it enters AttackWaitActStart, so
// AI::CanThinkNow keeps refusing until a later phase change.
void BattleCharCtrl::OnAtkDashBack(std::uint8_t idx) {
    Called("OnAtkDashBack", idx);
    OnAtkEndReset(idx);
}
void BattleCharCtrl::onTimeoutDashBack(std::uint8_t idx) {
    Called("onTimeoutDashBack", idx);
    SetCharIdlePhase(idx);
}
void BattleCharCtrl::OnFatalDashBack(std::uint8_t idx) {
    Called("OnFatalDashBack", idx);
    SetCharIdlePhase(idx);
}
void BattleCharCtrl::OnSpecialDashBack(std::uint8_t idx) {
    Called("OnSpecialDashBack", idx);
    SetCharIdlePhase(idx);
}
void BattleCharCtrl::FatalSkillPic(std::uint8_t idx) { Called("FatalSkillPic", idx); }
// Only enters the wait phase, with no countdown; CheckCharPhaseForUpdate does not end this phase,
// so something else has to.
void BattleCharCtrl::FatalSkillEnd(std::uint8_t idx) { SetCharPhase(idx, ECharPhase::FatalSkillWaitActStart, 0.0f); }
void BattleCharCtrl::SpecialSkillPic(std::uint8_t idx) { Called("SpecialSkillPic", idx); }
void BattleCharCtrl::SpecialSkillEnd(std::uint8_t idx) {
    SetCharPhase(idx, ECharPhase::SpecialSkillWaitActStart, 0.0f);
}
// The dash before the strike is over, so the attack itself starts here; the phase stays as it is
// until skillMindEnd.
void BattleCharCtrl::skillMindDashEndBeforeAtk(std::uint8_t idx) { PlayAtk(idx); }
void BattleCharCtrl::skillMindEnd(std::uint8_t idx) {
    Called("skillMindEnd", idx);
    SetCharIdlePhase(idx);
}
