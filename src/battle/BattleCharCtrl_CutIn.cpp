// The cut-ins of fatal and special skills: the caster's picture and voice over a darkened, paused field with touch
// closed, and after the skill the field given back and the caster at rest.
#include "app/BattleConst.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <vector>

namespace BattleCharCtrl_CutIn_cpp {

// Character voice kinds.
constexpr std::int32_t kVoiceFatalSkill = 6;
constexpr std::int32_t kVoiceCombineSkill1 = 7;
constexpr std::int32_t kVoiceCombineSkill2 = 8;
// NPC ids that have voices.
constexpr std::uint16_t kVoiceNpcMax = 40000;

constexpr float kDarkFull = 0.0f;
constexpr float kDarkHalf = 0.5f;
constexpr float kDarkClear = 1.0f;
constexpr float kDarkFadeSecs = 0.2f;

bool isMySide(std::uint8_t idx) { return idx < BattleConst::MAX_PEOPLE_NUM; }

// A rush with others already in it: the caster is counted in bfCharNum before its cut-in.
bool inRushWithOthers() { return BattleSys::bfMode() && BattleSys::bfCharNum() > 1; }

void playVoice(std::uint8_t idx, std::int32_t kind) {
    const std::uint16_t npc = BattleSys::getNpcID(idx);
    if (npc >= 1 && npc <= kVoiceNpcMax) AudioSys::Inst()->CreateSoundBox(npc * 100 + kind);
}

// What the fatal and the special cut-in share, once the voice has played: the paused field, the picture in its
// slot, the darkness, and for a full cut-in (fatal type 1) only the caster and its targets left on the field,
// moving while the rest stays paused.
void showCutIn(std::uint8_t idx, std::uint16_t skillID, std::uint8_t fatalType, std::uint8_t slot,
               std::vector<std::uint8_t>& targetList) {
    BattleSys::pauseOn();
    BattleScreenCalls::UIport_CloseTouch(false);
    BattleScreenCalls::UIport_PrintBigAttack(idx, skillID, slot);
    BattleScreenCalls::UIport_BackGroundDarkControl(fatalType == 1 ? kDarkFull : kDarkHalf, isMySide(idx),
                                                    kDarkFadeSecs);
    if (isMySide(idx)) BattleSys::setSystemMask();
    if (fatalType != 1) return;
    if (const TCharBattleInfo* info = BattleSys::charInfo(idx))
        for (const TSkillEffInfo& eff : info->skillEff)
            for (std::uint8_t t : eff.target)
                if (std::find(targetList.begin(), targetList.end(), t) == targetList.end()) targetList.push_back(t);
    for (std::uint8_t i = 0; i < BattleConst::ENEMY_MAX_PEOPLE; ++i) {
        ModelAnimController* m = BattleSys::model(i);
        if (!m) continue;
        if (std::find(targetList.begin(), targetList.end(), i) != targetList.end())
            m->PauseOff(true);
        else
            m->Visible(false);
    }
}

// The caster back on its stand after either kind of skill.
void backAtRest(std::uint8_t idx) {
    BattleCharCtrl::BackgroundColorReturn(idx);
    BattleSys::setCharIdle(idx);
    if (AI* ai = BattleSys::modelAI(idx); ai && (!isMySide(idx) || ai->isAiOn)) ai->resetTime();
    BattleCharCtrl::SetCharIdlePhase(idx);
    if (isMySide(idx) && !BattleSys::isNoMember(true)) BattleSys::checkAllMask(idx);
}

// In a co-op battle whose enemy actions another client rolls, the enemy goes on with its next received action.
void nextReceivedAction(std::uint8_t idx) {
    if (BattleSys::battleMode() != EBattle::Connect || BattleSys::isNeedRandAct() || isMySide(idx)) return;
    const std::uint8_t team = BattleSys::modelToTeamIdx(idx);
    if (team < ConnectBattle::mEnemyActionQueue.size() && !ConnectBattle::mEnemyActionQueue[team].empty())
        ConnectBattle::enemyDoNextAction(idx);
}

}  // namespace BattleCharCtrl_CutIn_cpp

void BattleCharCtrl::FatalSkillPic(std::uint8_t idx) {
    TCharCtrlParms* p = parms(idx);
    if (!p) return;
    const TFatalConsume fc = BattleSys::getFatalSkillID(idx);
    p->mFatalTargetList.assign(1, idx);
    std::int32_t voice = BattleCharCtrl_CutIn_cpp::kVoiceFatalSkill;
    if (BattleCharCtrl_CutIn_cpp::inRushWithOthers())
        voice = BattleSys::bfCharNum() == 2 ? BattleCharCtrl_CutIn_cpp::kVoiceCombineSkill1
                                            : BattleCharCtrl_CutIn_cpp::kVoiceCombineSkill2;
    BattleCharCtrl_CutIn_cpp::playVoice(idx, voice);
    std::uint8_t slot = 0;
    if (BattleCharCtrl_CutIn_cpp::inRushWithOthers()) {
        slot = static_cast<std::uint8_t>(
            std::min<int>(BattleSys::bfCharNum() - 1, static_cast<int>(BattleConst::RUSH_DAMAGE_UP.size())));
        BattleScreenCalls::UIport_RushModeControl(true, BattleCharCtrl_CutIn_cpp::isMySide(idx));
    }
    BattleCharCtrl_CutIn_cpp::showCutIn(idx, fc.skillID, fc.fatalType, slot, p->mFatalTargetList);
    SetCharPhase(idx, ECharPhase::FatalSkillWaitPicStart, 0.0f);
}

void BattleCharCtrl::FatalSkillEnd(std::uint8_t idx) { SetCharPhase(idx, ECharPhase::FatalSkillWaitActStart, 0.0f); }

void BattleCharCtrl::OnFatalDashBack(std::uint8_t idx) {
    // The tutorial is asked whether it runs or not.
    UI_NoviceTeaching::CheckNovice(201, 19);
    BattleCharCtrl_CutIn_cpp::backAtRest(idx);
    if (BattleSys::bfMode()) BattleSys::setBFCountOn(idx);
    if (BattleSys::doPreClickFatal(idx)) return;
    BattleCharCtrl_CutIn_cpp::nextReceivedAction(idx);
}

void BattleCharCtrl::BackgroundColorReturn(std::uint8_t idx) {
    for (std::uint8_t i = 0; i < BattleConst::ENEMY_MAX_PEOPLE; ++i) {
        if (i == idx || !BattleSys::isCharExist(i)) continue;
        const TCharBattleInfo* info = BattleSys::charInfo(i);
        if (info && (info->IsFatalPhase() || info->IsSpecialPhase())) {
            BattleScreenCalls::UIport_BackGroundDarkControl(BattleCharCtrl_CutIn_cpp::kDarkHalf,
                                                            BattleCharCtrl_CutIn_cpp::isMySide(idx),
                                                            BattleCharCtrl_CutIn_cpp::kDarkFadeSecs);
            return;
        }
    }
    BattleScreenCalls::UIport_BackGroundDarkControl(BattleCharCtrl_CutIn_cpp::kDarkClear,
                                                    BattleCharCtrl_CutIn_cpp::isMySide(idx),
                                                    BattleCharCtrl_CutIn_cpp::kDarkFadeSecs);
}

void BattleCharCtrl::clickSpeciallSkill(std::uint8_t idx, int skillKind) {
    if (idx < BattleConst::MAX_PEOPLE_NUM && !BattleSys::isOnLockButton(idx, false, false))
        SpecialSkill(idx, skillKind, false, 0);
}

void BattleCharCtrl::SpecialSkillPic(std::uint8_t idx) {
    TCharCtrlParms* p = parms(idx);
    if (!p) return;
    const TSpecialSconsume sc = BattleSys::getSpecialSkillID(idx, p->mSpecialSkillKind);
    p->mSpecialTargetList.assign(1, idx);
    // No rush for a special skill: always the plain voice and the first slot.
    BattleCharCtrl_CutIn_cpp::playVoice(idx, BattleCharCtrl_CutIn_cpp::kVoiceFatalSkill);
    BattleCharCtrl_CutIn_cpp::showCutIn(idx, sc.skillID, sc.fatalType, 0, p->mSpecialTargetList);
    SetCharPhase(idx, ECharPhase::SpecialSkillWaitPicStart, 0.0f);
}

void BattleCharCtrl::SpecialSkillEnd(std::uint8_t idx) {
    SetCharPhase(idx, ECharPhase::SpecialSkillWaitActStart, 0.0f);
}

void BattleCharCtrl::OnSpecialDashBack(std::uint8_t idx) {
    BattleCharCtrl_CutIn_cpp::backAtRest(idx);
    if (BattleSys::doPreClickFatal(idx)) return;
    BattleCharCtrl_CutIn_cpp::nextReceivedAction(idx);
}
