// The further fighter actions and the end actions of skills and dashes. Until their own parts land, each does the
// least its callers rely on (the phase it names, the resting phase, the cut-in's pause and touch lock) and says it
// was called.
#include "battle/BattleCharCtrl.h"

#include "battle/AI.h"
#include "battle/BattleConst.h"
#include "battle/BattleLog.h"
#include "battle/BattleSys.h"
#include "battle/ModelAnimController.h"
#include "engine/core/Log.h"
#include "ui/battle/UI_Battle.h"

#include <algorithm>

namespace BattleCharCtrl_cpp {

void Called(const char* what, std::uint8_t idx) {
    engine::logf(engine::LogLevel::Info, "BattleCharCtrl", "{} {}", what, idx);
    BattleLog::call(what, {double(idx)});
}

// The end of a dash home after a skill or a timed-out chain: resting, then a fatal tap queued meanwhile, else
// the AI's timer.
void BackHome(std::uint8_t idx) {
    BattleSys::setCharIdle(idx);
    BattleCharCtrl::SetCharIdlePhase(idx);
    const TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (info && info->isPreClickFatal && BattleSys::doPreClickFatal(idx)) return;
    AI* ai = BattleSys::modelAI(idx);
    if (ai && ai->isAiOn && ai->mAIMode != 0 && ai->mAIMode != 1) ai->resetTime();
}

// A skill's cut-in: the caster and its targets, the battle paused with touch closed, the picture. A skill of
// fatal type 1 plays with the battle paused: its own models run and the others are hidden until it ends.
void Picture(std::uint8_t idx, std::vector<std::uint8_t>& targetList, std::uint8_t fatalType) {
    targetList.assign(1, idx);
    if (const TCharBattleInfo* info = BattleSys::charInfo(idx))
        for (const TSkillEffInfo& eff : info->skillEff)
            for (std::uint8_t t : eff.target)
                if (std::find(targetList.begin(), targetList.end(), t) == targetList.end()) targetList.push_back(t);
    BattleSys::pauseOn();
    UI_Battle::UIport_CloseTouch(false);
    const int rush = BattleSys::mBFMode && BattleSys::mBFCharNum > 1 ? std::min(BattleSys::mBFCharNum - 1, 5) : 0;
    UI_Battle::UIport_PrintBigAttack(idx, rush);
    if (fatalType != 1) return;
    for (std::uint8_t i = 0; i < BattleConst::ENEMY_MAX_PEOPLE; ++i) {
        ModelAnimController* m = BattleSys::model(i);
        if (!m) continue;
        if (std::find(targetList.begin(), targetList.end(), i) != targetList.end())
            m->PauseOff(true);
        else
            m->Visible(false);
    }
}

}  // namespace BattleCharCtrl_cpp

using BattleCharCtrl_cpp::Called;

void BattleCharCtrl::clickSpeciallSkill(std::uint8_t idx, int skillKind) { SpecialSkill(idx, skillKind); }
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
void BattleCharCtrl::OnAtkDashBack(std::uint8_t idx) {
    Called("OnAtkDashBack", idx);
    if (ModelAnimController* m = BattleSys::model(idx)) m->ResetCurAtkAniIdx();
    BattleSys::setCharIdle(idx);
    OnAtkEndReset(idx);
}
void BattleCharCtrl::onTimeoutDashBack(std::uint8_t idx) {
    Called("onTimeoutDashBack", idx);
    BattleCharCtrl_cpp::BackHome(idx);
}
void BattleCharCtrl::OnFatalDashBack(std::uint8_t idx) {
    Called("OnFatalDashBack", idx);
    BattleCharCtrl_cpp::BackHome(idx);
}
void BattleCharCtrl::OnSpecialDashBack(std::uint8_t idx) {
    Called("OnSpecialDashBack", idx);
    BattleCharCtrl_cpp::BackHome(idx);
}
void BattleCharCtrl::FatalSkillPic(std::uint8_t idx) {
    Called("FatalSkillPic", idx);
    if (TCharCtrlParms* p = parms(idx)) {
        BattleCharCtrl_cpp::Picture(idx, p->mFatalTargetList, BattleSys::getFatalSkillID(idx).fatalType);
        SetCharPhase(idx, ECharPhase::FatalSkillWaitPicStart, 0.0f);
    }
}
void BattleCharCtrl::FatalSkillEnd(std::uint8_t idx) { SetCharPhase(idx, ECharPhase::FatalSkillWaitActStart, 0.0f); }
void BattleCharCtrl::SpecialSkillPic(std::uint8_t idx) {
    Called("SpecialSkillPic", idx);
    if (TCharCtrlParms* p = parms(idx)) {
        BattleCharCtrl_cpp::Picture(idx, p->mSpecialTargetList,
                                    BattleSys::getSpecialSkillID(idx, p->mSpecialSkillKind).fatalType);
        SetCharPhase(idx, ECharPhase::SpecialSkillWaitPicStart, 0.0f);
    }
}
void BattleCharCtrl::SpecialSkillEnd(std::uint8_t idx) {
    SetCharPhase(idx, ECharPhase::SpecialSkillWaitActStart, 0.0f);
}
void BattleCharCtrl::skillMindDashEndBeforeAtk(std::uint8_t idx) {
    if (ModelAnimController* m = BattleSys::model(idx)) m->SetFlipSide(true);
    PlayAtk(idx);
}
void BattleCharCtrl::skillMindEnd(std::uint8_t idx) {
    Called("skillMindEnd", idx);
    BattleSys::setCharIdle(idx);
    if (ModelAnimController* m = BattleSys::model(idx)) m->SetFlipSide(false);
    SetCharIdlePhase(idx);
}
