// The stand exchange between the front and the back stand of one of my rows: both models slide, and when the mover
// arrives the two stands exchange records, action state and models, so every rule sees each fighter at its new
// stand from then on.
#include "app/BattleConst.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleExchangeSlide.h"
#include "battle/BattleHit.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "present/ModelAnimController.h"
#include "present/TweenUtil.h"

#include <utility>

namespace BattleHit_Exchange_cpp {

// Both slides run for this same time, so the two models reach their new stands together.
constexpr float kSlideSecs = 0.15f;
// The two stands of a row are s and s + 3.
constexpr std::uint8_t kRowStep = BattleConst::MAX_PEOPLE_NUM / 2;

// Only x and y are taken, so the slide target carries no depth. The index is not checked here;
// both callers have already limited it to my side's stands.
engine::Vec2 homeOf(std::uint8_t idx) {
    const engine::Vec3& p = BattleSys::mOriginPos[idx];
    return {p.x, p.y};
}

// Starts the slide of targetIdx toward dest and leaves the rest to skillExchangeEnd. All refusals
// come before the first flag or count is touched, so a refused exchange leaves nothing to undo.
void startExchange(std::uint8_t sourceIdx, std::uint8_t targetIdx, std::uint8_t dest) {
    // A caster standing on the destination is not pushed off it by its own skill.
    if (dest == sourceIdx) return;
    TCharBattleInfo* destInfo = BattleSys::charInfo(dest);
    TCharBattleInfo* targetInfo = BattleSys::charInfo(targetIdx);
    if (!destInfo || !targetInfo || destInfo->IsDownActPhase() || targetInfo->IsDownActPhase()) return;
    ModelAnimController* mover = BattleSys::model(targetIdx);
    if (!mover || !mover->attached()) {
        engine::logf(engine::LogLevel::Warning, "BattleHit", "stand exchange: no model on {}", targetIdx);
        return;
    }
    // Both flags stay set until skillExchangeEnd clears them, and the count raised below is
    // lowered there too, so each started exchange has to reach that method.
    destInfo->isChangeModel = true;
    targetInfo->isChangeModel = true;
    ++BattleHit::mSkillExchangeCount;
    mover->Play(ESkillAnimation::Float);
    auto* watch = mover->object().addComponent<BattleExchangeSlide>();
    watch->mTargetIdx = targetIdx;
    watch->mFrontIdx = dest;
    // The callback tests this reference before using it, because update() may have ended the
    // exchange and destroyed the component first.
    engine::Ref<BattleExchangeSlide> w(watch);
    watch->mSlide = TweenUtil::LocalMove(*mover, homeOf(dest), kSlideSecs, TweenUtil::Ease::Linear, [w] {
        if (w) w->Finish();
    });
    // The second slide has no callback: the mover's arrival alone ends the exchange, and a
    // destination without a model does not hold it up.
    if (ModelAnimController* other = BattleSys::model(dest))
        TweenUtil::LocalMove(*other, homeOf(targetIdx), kSlideSecs, TweenUtil::Ease::Linear, nullptr);
}

// Playing something other than float: left alone; else at rest unless moving or in the air.
void idleRule(std::uint8_t idx) {
    const ModelAnimController* m = BattleSys::model(idx);
    if (!m) return;
    if (m->IsPlaying() && m->CurrentPlaySkill() != ESkillAnimation::Float) return;
    if (!m->IsOnMove() && !m->isOnFly()) BattleSys::setCharIdle(idx);
}

}  // namespace BattleHit_Exchange_cpp

// Reached from the slide's callback or from update(), whichever comes first. The flag is set
// before the exchange is carried out, so a second call cannot swap the two stands back.
void BattleExchangeSlide::Finish() {
    if (mFinished) return;
    mFinished = true;
    BattleHit::skillExchangeEnd(mTargetIdx, mFrontIdx);
    engine::scene::destroy(this);
}

void BattleExchangeSlide::update() {
    // A slide stopped before its end would never call back: its exchange ends here instead.
    if (!mFinished && !mSlide.isActive()) Finish();
}

// With a row step of 3, a target on back stand 4 heads for front stand 1. A target already in
// front is ignored.
void BattleHit::skillBackToFront(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    if (targetIdx >= BattleConst::MAX_PEOPLE_NUM || !BattleSys::isBackStand(targetIdx)) return;
    BattleHit_Exchange_cpp::startExchange(sourceIdx, targetIdx,
                                          static_cast<std::uint8_t>(targetIdx - BattleHit_Exchange_cpp::kRowStep));
}

void BattleHit::skillFrontToBack(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    if (targetIdx >= BattleConst::MAX_PEOPLE_NUM || !BattleSys::isFrontStand(targetIdx)) return;
    BattleHit_Exchange_cpp::startExchange(sourceIdx, targetIdx,
                                          static_cast<std::uint8_t>(targetIdx + BattleHit_Exchange_cpp::kRowStep));
}

// The second index is the mover's destination, which is a back stand when the call began in
// skillFrontToBack. The models are looked up after skillExchangeData, so each index already means
// the new occupant: the mover is found under frontIdx.
void BattleHit::skillExchangeEnd(std::uint8_t targetIdx, std::uint8_t frontIdx) {
    skillExchangeData(targetIdx, frontIdx);
    ModelAnimController* mover = BattleSys::model(frontIdx);
    ModelAnimController* other = BattleSys::model(targetIdx);
    if (mover) mover->SetIsPlaying(false);
    if (other) other->SetIsPlaying(false);
    if (!BattleSys::isClickPause()) {
        if (mover) mover->PauseOff(false);
        if (other) other->PauseOff(false);
    }
    // The state now under frontIdx is the mover's, so a mover that died during the slide is marked
    // for its fall at the new stand.
    if (BattleSys::isCharDead(frontIdx))
        if (TCharBattleInfo* info = BattleSys::charInfo(frontIdx)) info->mIsToDownPhase = true;
    // The playing flag was cleared above, so unlike idleRule this needs no test of the current
    // animation.
    if (mover && !mover->IsOnMove() && !mover->isOnFly()) BattleSys::setCharIdle(frontIdx);
    BattleCharCtrl::SetCharPhase(frontIdx, ECharPhase::IdleWaitStart, 0.0f);
    for (std::uint8_t idx : {targetIdx, frontIdx})
        if (TCharBattleInfo* info = BattleSys::charInfo(idx)) info->isChangeModel = false;
    // A turn start in between has set the count to 0 already; it never goes below.
    if (mSkillExchangeCount > 0) --mSkillExchangeCount;
}

// Swaps whole values, not pointers, so a reference to either stand's record or info taken earlier
// now reads the other fighter. The range test also covers the unchecked dereferences below.
void BattleHit::skillExchangeData(std::uint8_t targetIdx, std::uint8_t frontIdx) {
    if (targetIdx >= BattleConst::MAX_PEOPLE_NUM || frontIdx >= BattleConst::MAX_PEOPLE_NUM) return;
    std::swap(BattleSys::BattleTeam[targetIdx], BattleSys::BattleTeam[frontIdx]);
    std::swap(*BattleSys::charInfo(targetIdx), *BattleSys::charInfo(frontIdx));
    BattleScreenCalls::mecaSwitch(targetIdx, frontIdx);
    // This field came along with the swapped info and would still name the old stand, so each is
    // pointed at its own index again.
    BattleSys::charInfo(targetIdx)->dashTargetIdx = targetIdx;
    BattleSys::charInfo(frontIdx)->dashTargetIdx = frontIdx;
    // Both refreshes wait until everything is swapped, since they read the new occupant by index.
    infoUpdate(targetIdx);
    infoUpdate(frontIdx);
}

// Redraws one stand for whoever is on it now. An empty stand gets only its box, buff icons and
// fatal effect refreshed, which removes what the fighter that left was showing.
void BattleHit::infoUpdate(std::uint8_t idx) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return;
    if (!BattleSys::isCharExist(idx)) {
        BattleScreenCalls::UIport_UpdateBoxData_One(idx);
        BattleScreenCalls::UIport_UpdateBuffState(idx);
        BattleSys::checkFatalEff(idx);
        return;
    }
    BattleHit_Exchange_cpp::idleRule(idx);
    BattleCharCtrl::SetCharPhase(idx, ECharPhase::IdleWaitStart, 0.0f);
    BattleScreenCalls::UIport_CharacterBoxStateSet(idx, 0);
    BattleScreenCalls::UIport_EnemyHpBarControl_One(idx);
    BattleScreenCalls::UIport_UpdateBoxData_One(idx);
    BattleSys::setMyTeamAtkBar(idx, 1, BattleSys::getCharCostBp(idx));
    BattleScreenCalls::UIport_UpdateBuffState(idx);
    BattleSys::checkFatalEff(idx);
    BattleSys::checkAllMask(idx);
    checkStatusEffect(idx);
    // The box was reset to state 0 above, so the guard state has to be set again after it.
    if (info->isDefend) BattleScreenCalls::UIport_CharacterBoxStateSet(idx, 1);
    if (BattleScreenCalls::OneWhoFirstRound == BattleScreenCalls::WhoRound_Enemy) BattleSys::setSystemMask(idx);
    if (BattleSys::isClickAI()) BattleSys::aiOnOff(true, idx);
}
