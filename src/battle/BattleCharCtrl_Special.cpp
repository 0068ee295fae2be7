// Actions that change who stands where or for whom: the mind-controlled attack on the fighter's own side, the
// exchange of members with the bench, and an enemy replaced by another through a transform or a split.
#include "app/BattleConst.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <utility>

namespace BattleCharCtrl_Special_cpp {

// The split sound.
constexpr std::int32_t kSplitSound = 118;

// Where a model leaves to and comes in from at an exchange: its stand's home, DIST_START_DASH back along x.
engine::Vec3 offFieldPos(std::uint8_t idx) {
    // The shift goes towards lower x whatever the index: a home at x -4 with a distance of 3 would
    // give -7.
    engine::Vec3 pos = BattleSys::mOriginPos[idx];
    pos.x -= BattleConst::DIST_START_DASH;
    return pos;
}

// An enemy stand with a record; the transform and the split replace nobody else.
bool isEnemyFighter(std::uint8_t idx, const char* what) {
    // The test of charData is what lets SkillToChar and SkillSplit use the record without a null
    // check of their own.
    if (idx >= BattleConst::MAX_PEOPLE_NUM && BattleIndex::isFighterIdx(idx) && BattleSys::charData(idx)) return true;
    engine::logf(engine::LogLevel::Warning, "BattleCharCtrl", "{}: {} is no enemy stand", what, idx);
    return false;
}

}  // namespace BattleCharCtrl_Special_cpp

// ---- mind attack ----

void BattleCharCtrl::MindAttack(std::uint8_t idx, std::vector<std::uint8_t> myTeamMember,
                                std::vector<std::uint8_t> enemyMember) {
    // Prepares the attack and sends the fighter to the centre line if its skill asks for that. The
    // attacks themselves come from MindAttackStart, once the wait set at the end is over.
    TCharCtrlParms* p = parms(idx);
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!p || !info || !BattleIndex::isFighterIdx(idx)) return;
    p->mMindAtkMyTeamMember = std::move(myTeamMember);
    p->mMindAtkEnemyMember = std::move(enemyMember);
    // One repeat makes one full chain: MindAttackStart uses it up at animation index 0 and ends
    // the attack when the index is back at 0.
    p->mMindAtkRepeatCount = 1;
    SetCharPhase(idx, ECharPhase::MindAttack, 0.0f);
    info->isDefend = false;
    // Takes the stored list, since the parameter was moved from above and no longer holds the
    // targets.
    info->enemyTargetIdx = BattleSys::enemyGetLockTarget(0, p->mMindAtkEnemyMember, idx);
    info->skill = BattleSys::getAtkID(idx, 0);
    ModelAnimController* m = BattleSys::model(idx);
    // The chain has to begin at index 0, where the repeat is counted.
    if (m) m->ResetCurAtkAniIdx();
    if (idx < BattleConst::MAX_PEOPLE_NUM) BattleSys::setMyTeamAtkBar(idx, 1, BattleSys::getCharCostBp(idx));
    // A dashPos of 1 is handled here, once before the chain; 2 and 3 are left to each attack of
    // the chain. For a home at (-4, 1, 0) and a centre x of 0 the goal is (0, 1, 0).
    if (m && GFunction::GetSkillData(info->skill.skillID).dashPos == 1) {
        // Along its own row to the field's centre line, where it turns to face its own side.
        const engine::Vec3& home = BattleSys::mOriginPos[idx];
        DashModel(
            idx, false,
            [](std::uint8_t stand) {
                // Works from the stand it is given and looks the model up on arrival, so no
                // pointer is held during the dash.
                BattleSys::setCharIdle(stand);
                if (ModelAnimController* at = BattleSys::model(stand)) at->SetFlipSide(true);
            },
            {BattleSys::mCenterPos.x, home.y, home.z}, BattleSys::mOriginDepth[idx]);
    }
    // Set with or without a dash. Without one, the wait ends at the first frame step that finds
    // the model free.
    SetCharPhase(idx, ECharPhase::MindAttackDasnCenterStart, 0.0f);
}

void BattleCharCtrl::skillMindDashEndBeforeAtk(std::uint8_t idx) {
    // The flip is set again before each attack of the chain, as a skill with a dashPos other than
    // 1 had none at the centre line.
    if (ModelAnimController* m = BattleSys::model(idx)) m->SetFlipSide(true);
    PlayAtk(idx);
}

void BattleCharCtrl::skillMindEnd(std::uint8_t idx) {
    BattleSys::setCharIdle(idx);
    // Undoes the flip from the attack, so that the fighter faces the other side again.
    if (ModelAnimController* m = BattleSys::model(idx)) m->SetFlipSide(false);
    SetCharIdlePhase(idx);
}

// ---- exchange with the bench ----

void BattleCharCtrl::ModelChangeOut(std::uint8_t idx, bool isAlive) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info || !BattleSys::model(idx)) return;
    SetCharPhase(idx, ECharPhase::ModelChangeOut, 0.0f);
    // Stays true until ModelChangeOutEnd has removed the model.
    info->isChangeModel = true;
    // A fallen member leaves where it lies.
    if (isAlive)
        DashModel(idx, true, nullptr, BattleCharCtrl_Special_cpp::offFieldPos(idx), BattleSys::mOriginDepth[idx]);
    // The dash has no end action; it is this phase that notices when the model has stopped and
    // leads to ModelChangeOutEnd.
    SetCharPhase(idx, ECharPhase::ModelChangeOutStart, 0.0f);
}

void BattleCharCtrl::ModelChangeIn(std::uint8_t idx, std::uint16_t cardID, std::array<std::uint8_t, 3> atkOrder) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    if (!info || !rec) return;
    // A card ID of 0 means that nobody comes in. The box is redrawn and the phase stays as it is.
    if (cardID == 0) {
        BattleScreenCalls::UIport_UpdateBoxData_One(idx);
        return;
    }
    SetCharPhase(idx, ECharPhase::ModelChangeIn, 0.0f);
    info->isChangeModel = true;
    ModelAnimController* m =
        BattleScreenCalls::DeployModel(idx, cardID, GFunction::GetBattleCharData(cardID).wpID, atkOrder, false);
    // Without a model there is no dash and so no ModelChangeInEnd; the flag and the phase must be
    // put back here.
    if (!m) {
        info->isChangeModel = false;
        SetCharIdlePhase(idx);
        return;
    }
    if (rec->Hp_Now < 1) {
        // It lies down on its stand at once, out of reach of hits.
        ModelChangeInEnd(idx);
        // Has to follow ModelChangeInEnd, which makes the fighter idle and would replace the fall
        // animation if it came later.
        m->Play(ESkillAnimation::Down);
        m->boxColliderSwitch(false);
        return;
    }
    // The start position is set before the dash, so that the member runs in from off the field to
    // its home.
    m->PositionLocal(BattleCharCtrl_Special_cpp::offFieldPos(idx));
    DashModel(idx, false, ModelChangeInEnd, BattleSys::mOriginPos[idx], BattleSys::mOriginDepth[idx]);
}

// Runs on arrival, or directly for a fallen member. The stand now has another fighter, so its
// first attack, boxes, HP bar, attack bar and status effects are all set anew.
void BattleCharCtrl::ModelChangeInEnd(std::uint8_t idx) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return;
    BattleSys::setCharIdle(idx);
    info->skill = BattleSys::getAtkID(idx, 0);
    BattleScreenCalls::UIport_CharacterBoxStateSet(idx, 0);
    BattleScreenCalls::UIport_EnemyHpBarControl_One(idx);
    BattleScreenCalls::UIport_UpdateBoxData_One(idx);
    BattleSys::setMyTeamAtkBar(idx, 1, BattleSys::getCharCostBp(idx));
    BattleScreenCalls::UIport_UpdateBuffState(idx);
    BattleHit::checkStatusEffect(idx);
    if (AI* ai = BattleSys::modelAI(idx)) ai->setAIMode(2, 0);
    if (BattleSys::isClickAI()) BattleSys::aiOnOff(true, idx);
    // Cleared after the set-up, so the stand counts as changing until everything above is done.
    info->isChangeModel = false;
    SetCharIdlePhase(idx);
}

// ---- transform and split ----

void BattleCharCtrl::SkillToChar(std::uint8_t idx, std::uint16_t charID, std::uint16_t aiID) {
    if (!BattleCharCtrl_Special_cpp::isEnemyFighter(idx, "SkillToChar")) return;
    SetCharPhase(idx, ECharPhase::SkillToChar, 0.0f);
    // A copy, not a pointer: setEnemyInitState sets up this stand's record anew, and buffs, gauge
    // and HP are taken from the old values afterwards.
    const TCharacter_BattleData kept = *BattleSys::charData(idx);
    // 0 means keep: the card or the AI stays the one that the enemy already has.
    if (charID == 0) charID = kept.CardId;
    if (aiID == 0) aiID = BattleSys::charInfo(idx)->aiID;
    BattleSys::removeModel(idx);
    BattleSys::setEnemyInitState(idx, charID, aiID, static_cast<std::uint8_t>(kept.Level), kept.IsBoss, false);
    TCharacter_BattleData& rec = *BattleSys::charData(idx);
    // Buffs are put back before checkStatusEffect below, which has to see them.
    rec.BuffState = kept.BuffState;
    rec.Skill_Now = kept.Skill_Now;
    // The kept HP as far as the new maximum allows: a transform never heals.
    rec.Hp_Now = std::min(kept.Hp_Now, BattleSys::getCharMaxHp(idx));
    BattleScreenCalls::UIport_EnemyHpBarControl_One(idx);
    BattleScreenCalls::Info_BossState_BaseData(idx);
    BattleHit::checkStatusEffect(idx);
    ModelAnimController* m = BattleSys::model(idx);
    // A model that is already playing or in the air is not interrupted by the idle animation.
    if (m && !m->IsPlaying() && !m->isOnFly()) BattleSys::setCharIdle(idx);
    if (BattleScreenCalls::OneWhoFirstRound == BattleScreenCalls::WhoRound_Enemy)
        if (AI* ai = BattleSys::modelAI(idx)) ai->turnReset();
    BackgroundColorReturn(idx);
    SetCharIdlePhase(idx);
}

void BattleCharCtrl::SkillSplit(std::uint8_t idx, const TBuffInfo& buffInfo) {
    if (!BattleCharCtrl_Special_cpp::isEnemyFighter(idx, "SkillSplit")) return;
    SetCharPhase(idx, ECharPhase::SkillSplit, 0.0f);
    AudioSys::Inst()->CreateSoundBox(BattleCharCtrl_Special_cpp::kSplitSound);
    const TCharacter_BattleData* fallen = BattleSys::charData(idx);
    // Level and boss flag are read out before setEnemyInitState sets up the record that fallen
    // points to.
    const auto level = static_cast<std::uint8_t>(fallen->Level);
    const bool isBoss = fallen->IsBoss;
    BattleSys::removeModel(idx);
    // The buff carries the newcomer: buffVal1 is its character and buffVal2 its AI. Unlike in
    // SkillToChar, buffs, gauge and HP of the old enemy are not carried over.
    BattleSys::setEnemyInitState(idx, buffInfo.buffVal1, buffInfo.buffVal2, level, isBoss, false);
    if (BattleSys::getMemberNum(true, false) == 1) BattleSys::checkAllMask();
    SetCharIdlePhase(idx);
}
