// The battle screen's fatal-skill entry: a tap casts at once when the gate lets it, is queued while the fighter is
// still busy with its attack, and is refused otherwise.

#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace BattleFatalTapTest {

// A member (card 1, fatal skill 500 on itself, price 3) with full SP against one enemy in the acting phase.
struct FatalTap {
    battlerig::BattleRig rig;
    ModelAnimController* member = nullptr;

    FatalTap() {
        rig.AddChars({{.id = 1, .npcID = 10}, {.id = 300}});
        GData::mBattleCharDic[1].fatalSkillID = {500, 3, 0};
        // A fatal skill on the caster itself, which no range or lock refuses.
        rig.AddSkills({{.id = 500, .skillEffID = 3, .effSubject = 12}});
        // An attack that plays for 0.3 s, long enough to tap during it.
        rig.AddAnims({{0, {{ESkillAnimation::Attack_1, 0.3f}}}});
        member = rig.Place(0, 1);
        rig.Place(7, 300);
        BattleSys::BattleTeam[0].Skill_Now = BattleSys::BattleTeam[0].Skill_Max;
        BattleSys::mNowActPower = 10;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        rig.SetDeltas(20000, 20000);
    }
};

TEST(BattleFatalTapTest, ATapIsCastWhenFreeQueuedWhileAttackingAndRefusedWhenTheGateSaysNo) {
    struct Row {
        const char* name;
        std::function<void(ModelAnimController&)> set;
        bool taken;
        double how;  // the port's third number: 1 cast, 2 queued, 0 neither
        bool queued;
    };
    const Row rows[] = {
        {"free", [](ModelAnimController&) {}, true, 1, false},
        {"attacking", [](ModelAnimController& m) { m.Play(ESkillAnimation::Attack_1); }, true, 2, true},
        {"attacking without SP",
         [](ModelAnimController& m) {
             BattleSys::BattleTeam[0].Skill_Now = 0;
             m.Play(ESkillAnimation::Attack_1);
         },
         false, 0, false},
        {"defending", [](ModelAnimController&) { BattleSys::charInfo(0)->isDefend = true; }, false, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FatalTap fresh;
        r.set(*fresh.member);
        fresh.rig.Step();
        fresh.rig.Log().clear();
        EXPECT_EQ(UI_Battle::UIport_BigAttack(0, false), r.taken);
        const std::vector<BattleLogEntry> port = fresh.rig.Log().ofKind(BattleLogKind::ScreenPort, "UIport_BigAttack");
        ASSERT_EQ(port.size(), 1u);
        EXPECT_EQ(port[0].numbers, (std::vector<double>{0, 0, r.how}));
        EXPECT_EQ(BattleSys::charInfo(0)->isPreClickFatal, r.queued);
        EXPECT_EQ(fresh.rig.Log().count(BattleLogKind::Call, "BattleSys::preClickFatalSkill"), r.queued ? 1u : 0u);
    }
}

}  // namespace BattleFatalTapTest
