#include "SpecialsRig.h"

#include "battle/AI.h"

#include <string>
#include <utility>

namespace BattleWindDownTest {

using namespace specialsrig;
using Hooks = std::vector<std::pair<std::int32_t, std::int32_t>>;

// clang-format off
const Hooks kAttackEnd{{201, 201005}, {201, 201012}, {201, 201042}, {201, 201048}, {201, 162}, {205, 525},
                       {205, 531},    {205, 534},    {205, 205032}, {205, 205035}, {220, 220024}};
const Hooks kDashBack{{201, 201009}, {201, 201046}, {201, 201052}};
// clang-format on

struct WindDown : SpecialsRig {
    WindDown() {
        place(0);
        place(6);
        rig.Log().clear();
    }
};

// The tutorial is offered each end in its order until one hook takes it; the phase moves on all the same.
TEST_F(WindDown, TheTutorialHooksAreOfferedInOrderUntilOneTakesTheEnd) {
    struct Row {
        std::string name;
        void (*end)(std::uint8_t);
        const Hooks* hooks;
        bool novice;
        std::size_t takenAt;  // the hook that takes it; hooks->size() for none
        C phase;
    };
    const Row rows[]{
        {"attack end, no tutorial", BattleCharCtrl::OnAttackEnd, &kAttackEnd, false, 0, C::AttackWaitDashActStart},
        {"attack end, none takes it", BattleCharCtrl::OnAttackEnd, &kAttackEnd, true, 11, C::AttackWaitDashActStart},
        {"attack end, 205/531 takes it", BattleCharCtrl::OnAttackEnd, &kAttackEnd, true, 6, C::AttackWaitDashActStart},
        {"attack end, the first takes it", BattleCharCtrl::OnAttackEnd, &kAttackEnd, true, 0,
         C::AttackWaitDashActStart},
        {"dash back, no tutorial", BattleCharCtrl::OnAtkDashBack, &kDashBack, false, 0, C::AttackWaitActStart},
        {"dash back, none takes it", BattleCharCtrl::OnAtkDashBack, &kDashBack, true, 3, C::AttackWaitActStart},
        {"dash back, the last takes it", BattleCharCtrl::OnAtkDashBack, &kDashBack, true, 2, C::AttackWaitActStart},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<std::pair<std::int32_t, std::int32_t>> offered;
        const auto taking = r.takenAt < r.hooks->size() ? (*r.hooks)[r.takenAt] : std::pair{0, 0};
        rig.ScriptTutorial([&](std::int32_t id, std::int32_t step) {
            offered.emplace_back(id, step);
            return std::pair{id, step} == taking;
        });
        // The hooks answer, but only a running tutorial is asked.
        GData::mIsNovice = r.novice;
        model(0)->CurAtkAniIdx(1);
        r.end(0);
        const std::size_t n = r.novice ? std::min(r.takenAt + 1, r.hooks->size()) : 0;
        EXPECT_EQ(offered, Hooks(r.hooks->begin(), r.hooks->begin() + std::ptrdiff_t(n)));
        EXPECT_EQ(phase(0), r.phase);
        if (r.end == BattleCharCtrl::OnAtkDashBack) {
            EXPECT_EQ(model(0)->CurAtkAniIdx(), 0) << "the chain starts again";
        }
        info(0).mCharPhase = C::Idle;
    }
}

// Home after a timed-out chain: at rest, then a fatal tap queued meanwhile is cast (and the timer waits for that
// skill), else only the player's automatic play and the versus enemy get their timer back.
TEST_F(WindDown, ATimedOutChainCastsAQueuedFatalElseRestartsOnlyAnAutoPlayedTimer) {
    struct Row {
        std::int32_t aiMode;
        bool aiOn;
        bool queuedFatal;
        C phase;
        std::size_t timerRestarts;
    };
    const Row rows[]{
        {0, true, false, C::Idle, 0}, {1, true, false, C::Idle, 0},  {2, true, false, C::Idle, 1},
        {3, true, false, C::Idle, 1}, {2, false, false, C::Idle, 0}, {2, true, true, C::FatalSkillWaitPicStart, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.aiMode << " on " << r.aiOn << " queued " << r.queuedFatal);
        rig.Log().clear();
        BattleSys::mIsClickPause = false;
        BattleSys::mNowActPower = 10;
        BattleSys::charData(0)->Skill_Now = r.queuedFatal ? BattleSys::charData(0)->Skill_Max : 0;
        model(0)->PauseOff(true);
        info(0).mCharPhase = C::AttackWaitDashActEnd;
        info(0).isPreClickFatal = r.queuedFatal;
        model(0)->modAI->mAIMode = r.aiMode;
        model(0)->modAI->isAiOn = r.aiOn;
        BattleCharCtrl::onTimeoutDashBack(0);
        EXPECT_EQ(phase(0), r.phase) << rig.Log().dump();
        EXPECT_EQ(rig.Log().count(BattleLogKind::Call, "AI::resetTime"), r.timerRestarts);
        EXPECT_FALSE(info(0).isPreClickFatal);
        BattleSys::pauseOff();
        info(0).mCharPhase = C::Idle;
    }
}

}  // namespace BattleWindDownTest
