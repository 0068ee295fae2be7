#include "battle/BattleScreenCalls.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_DefenceFinish.h"
#include "ui/battle/UI_ExploreSetting.h"

#include <gtest/gtest.h>

// The battle reaches its screen only through these calls: one left unset would leave a screen silently still.
TEST(BattleScreenCalls, EveryCallIsSetOnceTheScreensAreLinked) {
    ASSERT_TRUE(UI_Battle::BattleScreenCallsSet());
    ASSERT_TRUE(UI_BattleFinish::BattleScreenCallsSet());
    ASSERT_TRUE(UI_DefenceFinish::BattleScreenCallsSet());
    ASSERT_TRUE(UI_ExploreSetting::BattleScreenCallsSet());
    ASSERT_TRUE(UI_AutoLoop::BattleScreenCallsSet());
    EXPECT_TRUE(BattleScreenCalls::AllSet());
}

// The screen's round state is the battle's: both names reach one variable.
TEST(BattleScreenCalls, TheScreensRoundStateIsTheBattles) {
    EXPECT_EQ(&UI_Battle::BattleState, &BattleScreenCalls::BattleState);
    EXPECT_EQ(&UI_Battle::OneWhoFirstRound, &BattleScreenCalls::OneWhoFirstRound);
    EXPECT_EQ(&UI_Battle::isLoadComplete, &BattleScreenCalls::isLoadComplete);
}
