// The page holders begin each test engine cleared, whichever screens the one before opened or left open.

#include "data/GPageStates.h"
#include "data/GVersusPageStates.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives the holders values that differ from the cleared ones, so that a holder left alone would be
// noticed. For most that means non-zero or true, but GConnectTeamView clears to true and is
// therefore set to false. A holder added here needs its check in ExpectEveryHolderClear as well.
void WriteEveryHolder() {
    GFrontierAsked::SetRankListType(2);
    TActStageGroupData group;
    group.groupId = 7;
    GEventKeyUse::SetLastUseKeyData(group);
    GInviteState::SetInputedInviteCode(true);
    GLoginRewardRun::SetRunLoginReward(true);
    GTutorialWebBack::SetAppWebBack(true);
    GCrusadeAsked::SetCurrentBossInfoSerial(900001);
    GPrestigeLogin::SetPrestigeLogin(5, 3, 1200);
    GFeastState::SetState(true);
    GDefenceEvent::SetDefenceMain(4, 12, 30.5, 40.5);
    GCrusadeFinish::SetRewards(std::vector<TCommItemData>(2));
    GCrusadeFinish::SetCallback([] {});
    GConnectTeamView::SetSelf(false);
}

void ExpectEveryHolderClear() {
    EXPECT_EQ(GFrontierAsked::RankListType(), 0);
    EXPECT_EQ(GEventKeyUse::LastUseKeyData().groupId, 0);
    EXPECT_FALSE(GInviteState::InputedInviteCode());
    EXPECT_FALSE(GLoginRewardRun::IsRunLoginReward());
    EXPECT_FALSE(GTutorialWebBack::IsAppWebBack());
    EXPECT_EQ(GCrusadeAsked::CurrentBossInfoSerial(), 0u);
    EXPECT_FALSE(GPrestigeLogin::IsNeedOpen());
    EXPECT_EQ(GPrestigeLogin::ContinueDay(), 0);
    EXPECT_EQ(GPrestigeLogin::OldRank(), 0);
    EXPECT_EQ(GPrestigeLogin::OldPoint(), 0u);
    EXPECT_FALSE(GFeastState::IsAvailable());
    EXPECT_EQ(GDefenceEvent::CityID(), 0);
    EXPECT_EQ(GDefenceEvent::DefenceID(), 0);
    EXPECT_EQ(GDefenceEvent::GetResTime(), 0);
    EXPECT_EQ(GDefenceEvent::GetInfoTime(), 0);
    EXPECT_TRUE(GCrusadeFinish::mRewards.empty());
    EXPECT_FALSE(GCrusadeFinish::mCallback);
    EXPECT_TRUE(GConnectTeamView::IsSelf());
}

TEST(PageStatesTest, EveryHolderWrittenInOneEngineIsClearInTheNext) {
    {
        // The inner scope destroys the first engine before the next is built, so the two never
        // overlap.
        engine::testkit::TestEngine first;
        WriteEveryHolder();
        first.step(2);
        // Shows that the values outlive two steps of the same engine. Without this, a holder that
        // lost its value at once would pass the final check too.
        EXPECT_TRUE(GInviteState::InputedInviteCode());
        EXPECT_EQ(GDefenceEvent::DefenceID(), 12);
    }
    engine::testkit::TestEngine next;
    ExpectEveryHolderClear();
}

}  // namespace
