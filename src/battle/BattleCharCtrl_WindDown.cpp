// The end of a normal attack: each step's end, the dash home and the reset that lets the phase machine finish the
// attack where the fighter stands.
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <span>
#include <utility>

namespace BattleCharCtrl_WindDown_cpp {

using Hook = std::pair<std::int32_t, std::int32_t>;

// clang-format off
constexpr Hook kAttackEndHooks[]{
    {201, 201005}, {201, 201012}, {201, 201042}, {201, 201048}, {201, 162}, {205, 525},
    {205, 531},    {205, 534},    {205, 205032}, {205, 205035}, {220, 220024}};
constexpr Hook kDashBackHooks[]{{201, 201009}, {201, 201046}, {201, 201052}};
// clang-format on

// While the tutorial runs, the first of the hooks that takes the event ends the offer.
void offerTutorial(std::span<const Hook> hooks) {
    if (!GData::mIsNovice) return;
    for (const auto& [id, step] : hooks)
        if (UI_NoviceTeaching::CheckNovice(id, step)) return;
}

}  // namespace BattleCharCtrl_WindDown_cpp

void BattleCharCtrl::OnAttackEnd(std::uint8_t idx) {
    BattleCharCtrl_WindDown_cpp::offerTutorial(BattleCharCtrl_WindDown_cpp::kAttackEndHooks);
    SetCharPhase(idx, ECharPhase::AttackWaitDashActStart, 0.0f);
}

void BattleCharCtrl::OnAtkDashBack(std::uint8_t idx) {
    if (ModelAnimController* m = BattleSys::model(idx)) m->ResetCurAtkAniIdx();
    BattleSys::setCharIdle(idx);
    OnAtkEndReset(idx);
    BattleCharCtrl_WindDown_cpp::offerTutorial(BattleCharCtrl_WindDown_cpp::kDashBackHooks);
}

void BattleCharCtrl::onTimeoutDashBack(std::uint8_t idx) {
    BattleSys::setCharIdle(idx);
    SetCharIdlePhase(idx);
    if (BattleSys::doPreClickFatal(idx)) return;
    AI* ai = BattleSys::modelAI(idx);
    if (ai && ai->mAIMode != 0 && ai->mAIMode != 1 && ai->isAiOn) ai->resetTime();
}

void BattleCharCtrl::OnAtkEndReset(std::uint8_t idx) { SetCharPhase(idx, ECharPhase::AttackWaitActStart, 0.0f); }
