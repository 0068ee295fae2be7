#include "battle/BattleScreenCalls.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

// The battle reaches its screen only through these calls: one left unset would leave the screen silently still.
TEST(BattleScreenCalls, EveryCallIsSetOnceTheScreenIsLinked) {
    ASSERT_TRUE(UI_Battle::BattleScreenCallsSet());
    EXPECT_TRUE(BattleScreenCalls::AllSet());
}

// The screen's round state is the battle's: both names reach one variable.
TEST(BattleScreenCalls, TheScreensRoundStateIsTheBattles) {
    EXPECT_EQ(&UI_Battle::BattleState, &BattleScreenCalls::BattleState);
    EXPECT_EQ(&UI_Battle::OneWhoFirstRound, &BattleScreenCalls::OneWhoFirstRound);
    EXPECT_EQ(&UI_Battle::isLoadComplete, &BattleScreenCalls::isLoadComplete);
}
