#include "app/PresentCalls.h"
#include "app/ScreenCalls.h"
#include "app/StageCalls.h"
#include "app/StringUtil.h"
#include "battle/BattleSys.h"
#include "battle/ModelAnimController.h"
#include "data/GData.h"
#include "engine/text/Culture.h"
#include "platform/EventAnalysis.h"
#include "present/AudioSys.h"
#include "present/EffectItem.h"
#include "rules/BattleCounts.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/teamfight/UI_TeamFightInvite.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <gtest/gtest.h>

// The lower layers reach the stages, the sound, the fighters' models, the tutorial, the co-op screens and the store
// only through these calls: one left unset would leave its feature silently doing nothing.
TEST(LowerLayerCalls, EveryCallIsSetOnceItsOwnerIsLinked) {
    EXPECT_TRUE(StageCalls::sStageID && StageCalls::sSetBattleWin && StageCalls::sChkRewardBagFull);
    EXPECT_TRUE(StageCalls::sIsNowStageRound && StageCalls::sIsOpenStageRound && StageCalls::sIsLimitStageRound);
    EXPECT_TRUE(StageCalls::sRebornBattle && StageCalls::sErrorConnect);
    EXPECT_TRUE(PresentCalls::sPlaySound);
    EXPECT_TRUE(EffectItem::sAddManageEffect && EffectItem::sDelManageEffect);
    EXPECT_TRUE(ScreenCalls::sTutorialCheckStep);
    EXPECT_TRUE(ScreenCalls::sRefreshCoopInviteList && ScreenCalls::sRefreshCoopRoomInvites &&
                ScreenCalls::sRefreshHomeCoopInvites);
    EXPECT_TRUE(StringUtil::sCompareInfo);
}

// What moved below keeps one state under both names.
TEST(LowerLayerCalls, TheMovedStateIsOneStateUnderBothNames) {
    EXPECT_EQ(&BattleSys::mSkillCount, &BattleCounts::mSkillCount);
    EXPECT_EQ(&BattleSys::mDebuffCountAy, &BattleCounts::mDebuffCountAy);
    EXPECT_EQ(&BattleSys::teamIdx, &BattleCounts::teamIdx);
    EXPECT_EQ(&EventAnalysis::mInfinityBattleWin, &BattleSys::mInfinityBattleWin);

    const std::int32_t stage = GStageMgr::StageID;
    GStageMgr::StageID = 1203;
    EXPECT_EQ(StageCalls::StageID(), 1203);
    GStageMgr::StageID = stage;
    EXPECT_EQ(StageCalls::IsNowStageRound(), GStageRound::IsNowStageRound());

    const GData::CompareInfo compare = GData::mCompareInfo;
    GData::mCompareInfo = &engine::text::equals;
    EXPECT_EQ(StringUtil::sCompareInfo(), &engine::text::equals);
    GData::mCompareInfo = compare;
}
