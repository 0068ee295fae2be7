/*
 * Checks the links by which lower layers call upwards without including the layers above them. The
 * first test asks whether each listed hook holds a target; the second compares addresses to show
 * that state reachable under two class names is a single object, then sends values through a few
 * hooks to see that they reach the real owner. Neither test installs a hook, so they must already
 * be set when the tests run. The global values changed on the way are put back.
 */
#include "app/BattleCalls.h"
#include "app/PlatformCalls.h"
#include "app/PresentCalls.h"
#include "app/ScreenCalls.h"
#include "app/StageCalls.h"
#include "app/StringUtil.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "battle/FatalSkillSys.h"
#include "data/GData.h"
#include "data/TStageEntry.h"
#include "engine/text/Culture.h"
#include "platform/CashFlowManager.h"
#include "platform/EventAnalysis.h"
#include "platform/GoogleSignInFacade.h"
#include "platform/LineShare.h"
#include "platform/ZUNFacebook.h"
#include "present/AudioSys.h"
#include "present/EffectItem.h"
#include "present/ModelAnimController.h"
#include "present/ModelStands.h"
#include "rules/AdvBoardState.h"
#include "rules/BattleCounts.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/battle/UI_Result.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/teamfight/UI_TeamFightInvite.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <gtest/gtest.h>

// The lower layers reach the stages, the sound, the fighters' models, the tutorial, the co-op screens and the store
// only through these calls: one left unset would leave its feature silently doing nothing.
TEST(LowerLayerCalls, EveryCallIsSetOnceItsOwnerIsLinked) {
    // Each hook is read as a bool, which is false while it is empty. Joined with &&, a failure
    // names the whole group, so the hook to blame has to be found within that one expectation.
    EXPECT_TRUE(StageCalls::sStageID && StageCalls::sSetBattleWin && StageCalls::sChkRewardBagFull);
    EXPECT_TRUE(StageCalls::sIsNowStageRound && StageCalls::sIsOpenStageRound && StageCalls::sIsLimitStageRound);
    EXPECT_TRUE(StageCalls::sRebornBattle && StageCalls::sErrorConnect);
    EXPECT_TRUE(StageCalls::sStageDataID && StageCalls::sOpenMapM && StageCalls::sAskLoadSavedStage);
    EXPECT_TRUE(StageCalls::sSetUIPhase && StageCalls::sStageFinish && StageCalls::sRecieveBattleReward);
    // The adventure board's hooks are split over two expectations, this one and the next, which
    // narrows down a failure.
    EXPECT_TRUE(StageCalls::sAdvBoardUp && StageCalls::sAdvBoardObject && StageCalls::sAdvDoProc &&
                StageCalls::sAdvInvokeAfter && StageCalls::sAdvResNow && StageCalls::sAdvResMax &&
                StageCalls::sAdvAddResMsgStr && StageCalls::sAdvSendUseItem && StageCalls::sAdvRefreshBuff);
    EXPECT_TRUE(StageCalls::sAdvAddBuff && StageCalls::sAdvRemoveBuff && StageCalls::sAdvSetTempBuff &&
                StageCalls::sAdvAddGotItemFromSel && StageCalls::sAdvChkSameEffBuff && StageCalls::sAdvBuffIDByIdx &&
                StageCalls::sAdvBuffNowTurnByIdx);
    // These are only tested for being set and never called, so no battle is started or loaded
    // here.
    EXPECT_TRUE(BattleCalls::sBattleSysStart && BattleCalls::sSetSanctuaryRestart && BattleCalls::ssetPvpTrainStart &&
                BattleCalls::sgetRobberyStart && BattleCalls::sLoadBattle && BattleCalls::ssendToGetFriend &&
                BattleCalls::sgetFriend && BattleCalls::sFriendCardID);
    EXPECT_TRUE(BattleCalls::spauseOn && BattleCalls::spauseOff && BattleCalls::sisAnyMemberActioning &&
                BattleCalls::suiEndTurn && BattleCalls::sManualEndWave && BattleCalls::sSetMyTeamSkillMax &&
                BattleCalls::sclickAIBtn && BattleCalls::sKeepStanding && BattleCalls::sleaveConnectBattle);
    EXPECT_TRUE(BattleCalls::sClearBattleSetting && BattleCalls::sOpenBattleSetting &&
                BattleCalls::sCloseBattleSetting);
    EXPECT_TRUE(BattleCalls::sClearExploreSetting && BattleCalls::sOpenExploreSetting &&
                BattleCalls::sOpenNpcExploreSetting && BattleCalls::sOpenDefendBattleSetting &&
                BattleCalls::sOpenCrusadeSetting && BattleCalls::sOpenConnectBattleSetting &&
                BattleCalls::sOpenInfinitySetting && BattleCalls::sOpenTowerSetting &&
                BattleCalls::sCloseExploreSetting);
    EXPECT_TRUE(BattleCalls::sShowRewardList && BattleCalls::sCloseBattleScreen);
    // Only the presence of the store, sign-in and sharing hooks is checked; calling them would
    // reach for the platform.
    EXPECT_TRUE(PlatformCalls::sBuyProduct && PlatformCalls::sFBLoginByUI_Login &&
                PlatformCalls::sFBLoginByUI_Binding && PlatformCalls::sIsFBInstalled && PlatformCalls::sFBShare &&
                PlatformCalls::sGoogleSignIn && PlatformCalls::sIsLineInstalled && PlatformCalls::sLinePostText);
    EXPECT_TRUE(PresentCalls::sPlaySound);
    EXPECT_TRUE(EffectItem::sAddManageEffect && EffectItem::sDelManageEffect);
    // These hooks are static members of the model class itself, not of a separate calls class, so
    // one setting serves every model.
    EXPECT_TRUE(ModelAnimController::sSetupFatalObjControllerReference && ModelAnimController::sStopAllByModelAnim &&
                ModelAnimController::sLanded && ModelAnimController::sCheckNovice);
    EXPECT_TRUE(ScreenCalls::sRefreshCoopInviteList && ScreenCalls::sRefreshCoopRoomInvites &&
                ScreenCalls::sRefreshHomeCoopInvites);
    EXPECT_TRUE(StringUtil::sCompareInfo);
}

// What moved below keeps one state under both names.
TEST(LowerLayerCalls, TheMovedStateIsOneStateUnderBothNames) {
    // Addresses are compared, not values: two separate copies could hold equal values and pass,
    // then drift apart as soon as one side wrote to its own.
    EXPECT_EQ(&BattleSys::mSkillCount, &BattleCounts::mSkillCount);
    EXPECT_EQ(&BattleSys::mDebuffCountAy, &BattleCounts::mDebuffCountAy);
    EXPECT_EQ(&BattleSys::teamIdx, &BattleCounts::teamIdx);
    // Here the analysis layer and the battle must share one win value, or a change made through
    // one name would be missed through the other.
    EXPECT_EQ(&EventAnalysis::mInfinityBattleWin, &BattleSys::mInfinityBattleWin);
    EXPECT_EQ(&BattleSys::mOriginPos, &ModelStands::mOriginPos);
    EXPECT_EQ(&BattleSys::mMecaCtrlDic, &ModelStands::mMecaCtrlDic);
    // The board's lists are shared as whole objects, so an entry added under one name shows under
    // the other at once.
    EXPECT_EQ(&GStageAdvMgr::mBuffList, &AdvBoardState::mBuffList);
    EXPECT_EQ(&GStageAdvMgr::mDebuffList, &AdvBoardState::mDebuffList);
    EXPECT_EQ(&GStageAdvMgr::mItemGotList, &AdvBoardState::mItemGotList);
    EXPECT_EQ(&UI_ExploreSetting::mIsQuickStage, &TStageEntry::mIsQuickStage);
    EXPECT_EQ(&UI_ExploreSetting::mGotoStage, &TStageEntry::mGotoStage);
    EXPECT_EQ(&UI_BattleFinish::PLAYER_LAST_LEVEL, &BattleCalls::PLAYER_LAST_LEVEL);

    // The stage ID is global, so it is kept and written back below. EXPECT lets the test run on
    // after a mismatch, which means the restoring line is still reached.
    const std::int32_t stage = GStageMgr::StageID;
    GStageMgr::StageID = 1203;
    // Reading back 1203 shows that the hook asks for the current ID at each call; a value taken
    // when the hook was set would not follow the change.
    EXPECT_EQ(StageCalls::StageID(), 1203);
    GStageMgr::StageID = stage;
    // Whatever the round state happens to be, both ways of asking must agree, so no round has to
    // be set up.
    EXPECT_EQ(StageCalls::IsNowStageRound(), GStageRound::IsNowStageRound());

    // Saved because the comparison function is global too and other code would go on using the
    // replacement.
    const GData::CompareInfo compare = GData::mCompareInfo;
    GData::mCompareInfo = &engine::text::equals;
    // The hook hands back the function GData holds at this moment, so it has to be asked again
    // after a change.
    EXPECT_EQ(StringUtil::sCompareInfo(), &engine::text::equals);
    GData::mCompareInfo = compare;
}
