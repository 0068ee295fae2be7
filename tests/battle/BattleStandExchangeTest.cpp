#include "SpecialsRig.h"

#include "battle/BattleExchangeSlide.h"

#include <string>

namespace BattleStandExchangeTest {

using namespace specialsrig;
using L = BattleLogKind;

// My member on the back stand 3 (x -450) and another on the front stand 0 (x -300) of the same row.
struct StandExchange : SpecialsRig {
    StandExchange() {
        place(0);
        place(3);
        place(6);
        BattleSys::charData(0)->Hp_Now = 111;
        BattleSys::charData(3)->Hp_Now = 333;
        rig.Log().clear();
    }
    void expectEnded(std::uint8_t a, std::uint8_t b) {
        EXPECT_EQ(BattleHit::mSkillExchangeCount, 0);
        EXPECT_FALSE(info(a).isChangeModel);
        EXPECT_FALSE(info(b).isChangeModel);
    }
};

TEST_F(StandExchange, OnlyAMoveAlongOneOfMyRowsOntoAStandingPlaceStarts) {
    struct Row {
        std::string name;
        bool backToFront;
        std::uint8_t source;
        std::uint8_t target;
        std::uint8_t lying;  // a stand in a down phase, 255 none
    };
    const Row rows[]{
        {"69 on a front stand", true, 6, 0, 255},      {"69 on an enemy", true, 0, 9, 255},
        {"374 on a back stand", false, 6, 3, 255},     {"374 on an enemy", false, 0, 6, 255},
        {"onto the caster's stand", true, 0, 3, 255},  {"the mover lies down", true, 6, 3, 3},
        {"the one in front lies down", true, 6, 3, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rig.Log().clear();
        for (std::uint8_t i : {0, 3}) info(i).mCharPhase = i == r.lying ? C::DownWaitActStart : C::Idle;
        if (r.backToFront)
            BattleHit::skillBackToFront(r.source, r.target);
        else
            BattleHit::skillFrontToBack(r.source, r.target);
        EXPECT_EQ(BattleHit::mSkillExchangeCount, 0);
        EXPECT_FALSE(info(0).isChangeModel);
        EXPECT_EQ(rig.Log().count(L::ModelPlay, "Play"), 0u);
    }
}

// The exchange from the event log: both flagged and counted, the mover floats and both slide 0.15 s; on arrival
// the two stands exchange records, action state and models, each fighter keeps its own values at its new stand.
TEST_F(StandExchange, BothMembersSlideAndTheirStandsExchangeEverythingOnArrival) {
    info(3).isDefend = true;
    info(0).dashTargetIdx = 7;
    ModelAnimController* back = model(3);
    ModelAnimController* front = model(0);
    BattleHit::skillBackToFront(6, 3);
    EXPECT_EQ(BattleHit::mSkillExchangeCount, 1);
    EXPECT_TRUE(info(0).isChangeModel);
    EXPECT_TRUE(info(3).isChangeModel);
    EXPECT_EQ(back->CurrentPlaySkill(), A::Float);
    frame(2);
    EXPECT_EQ(BattleHit::mSkillExchangeCount, 1) << "the turn end waits";
    EXPECT_GT(back->Position().x, -450.0f);
    EXPECT_LT(front->Position().x, -300.0f);
    ASSERT_TRUE(frameUntil([&] { return BattleHit::mSkillExchangeCount == 0; }, 10));
    expectEnded(0, 3);
    EXPECT_EQ(model(0), back);
    EXPECT_EQ(model(3), front);
    EXPECT_EQ(back->mStandIdx, 0);
    EXPECT_FLOAT_EQ(back->Position().x, -300.0f);
    EXPECT_FLOAT_EQ(front->Position().x, -450.0f);
    EXPECT_EQ(BattleSys::charData(0)->Hp_Now, 333);
    EXPECT_EQ(BattleSys::charData(3)->Hp_Now, 111);
    EXPECT_TRUE(info(0).isDefend) << "the action state moved with its fighter";
    EXPECT_EQ(info(0).dashTargetIdx, 0);
    EXPECT_EQ(info(3).dashTargetIdx, 3);
    expectInOrder({{L::ModelPlay, "Play", {3, double(int(A::Float))}},
                   {L::ScreenPort, "mecaSwitch", {3, 0}},
                   {L::CharPhase, {}, {3, 2}},
                   {L::ScreenPort, "UIport_CharacterBoxStateSet", {3, 0}},
                   {L::CharPhase, {}, {0, 2}},
                   {L::ScreenPort, "UIport_CharacterBoxStateSet", {0, 0}},
                   {L::ScreenPort, "UIport_CharacterBoxStateSet", {0, 1}}});
}

// 374 with nobody behind: the mover slides alone, and its old stand is refreshed as an empty one.
TEST_F(StandExchange, AMoverIntoAnEmptyStandLeavesAnEmptyStandRefreshed) {
    BattleSys::removeModel(3);
    BattleSys::BattleTeam[3] = TCharacter_BattleData{};
    rig.Log().clear();
    BattleHit::skillFrontToBack(6, 0);
    ASSERT_TRUE(frameUntil([&] { return BattleHit::mSkillExchangeCount == 0; }, 10));
    EXPECT_EQ(model(0), nullptr);
    ASSERT_NE(model(3), nullptr);
    EXPECT_EQ(BattleSys::charData(3)->Hp_Now, 111);
    EXPECT_EQ(numbersOf(L::ScreenPort, "UIport_CharacterBoxMaxSkill").front(), (std::vector<double>{0, 0}));
    EXPECT_GE(indexOf(L::ScreenPort, "UIport_UpdateBuffState", {0}), 0);
}

// A turn start while a slide runs sets the count to 0; the slide's end then leaves it at 0 instead of wrapping.
TEST_F(StandExchange, AnExchangeEndingAfterATurnStartLeavesTheCountAtZero) {
    BattleHit::skillBackToFront(6, 3);
    frame();
    BattleHit::mSkillExchangeCount = 0;
    ASSERT_TRUE(frameUntil([&] { return !info(0).isChangeModel; }, 10));
    EXPECT_EQ(BattleHit::mSkillExchangeCount, 0);
}

// A slide stopped before its end (a movement of another skill) still ends its exchange, once.
TEST_F(StandExchange, ASlideStoppedBeforeItsEndStillEndsItsExchangeOnce) {
    ModelAnimController* back = model(3);
    BattleHit::skillBackToFront(6, 3);
    frame();
    auto* watch = back->object().getComponent<BattleExchangeSlide>();
    ASSERT_NE(watch, nullptr);
    watch->mSlide.kill();
    frame(3);
    expectEnded(0, 3);
    EXPECT_EQ(model(0), back);
    EXPECT_EQ(BattleSys::charData(0)->Hp_Now, 333);
    frame(5);
    EXPECT_EQ(rig.Log().count(L::ScreenPort, "mecaSwitch"), 1u);
    EXPECT_EQ(back->object().getComponent<BattleExchangeSlide>(), nullptr);
}

TEST_F(StandExchange, AnExchangeEndingWhileThePlayerPausedLeavesBothModelsPaused) {
    BattleHit::skillBackToFront(6, 3);
    BattleSys::mIsClickPause = true;
    model(0)->Pause(true);
    model(3)->Pause(true);
    // The player's pause stops the models, not the slide.
    ASSERT_TRUE(frameUntil([&] { return BattleHit::mSkillExchangeCount == 0; }, 10));
    EXPECT_TRUE(model(0)->isAnyPause());
    EXPECT_TRUE(model(3)->isAnyPause());
    BattleSys::mIsClickPause = false;
}

}  // namespace BattleStandExchangeTest
