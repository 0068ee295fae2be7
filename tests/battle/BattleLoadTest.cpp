// The battle's load from the sample content: every piece the preload asks for is there, and a piece that is not
// stops the load with a log line and the player's message instead of leaving the loading screen up.

#include "app/BattleConst.h"
#include "battle/BattleSys.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSGlobal.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_LoadingLong.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace BattleLoadTest_cpp {

TEST(BattleLoadTest, TheSampleContentHoldsEveryPieceTheSampleBattlePreloads) {
    battlerig::BattleRig rig;
    battlerig::SampleBattle battle(rig);
    ASSERT_TRUE(battlerig::InstallSampleContent(rig.engine()));
    EXPECT_EQ(battle.Load(), CrNotifyKind::nkOk);
    EXPECT_FALSE(rig.engine().log().contains(engine::LogLevel::Warning, "preload of")) << rig.engine().log().dump();
    EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "ShowBattle"), 1u);
    for (const char* piece : {"CM1", "CM6", "WP1"}) EXPECT_NE(MMS::Inst()->GetResObj(piece), nullptr) << piece;
}

TEST(BattleLoadTest, AMissingPieceStopsTheLoadWithTheMessageWhoseButtonEndsTheLoading) {
    battlerig::BattleRig rig;
    battlerig::SampleBattle battle(rig);
    ASSERT_TRUE(battlerig::InstallSampleContent(rig.engine()));
    // The models' package is listed but was never downloaded.
    const std::string models = RMS::Inst()->FindBundlePath("CM1");
    ASSERT_FALSE(models.empty());
    ASSERT_TRUE(std::filesystem::remove(RMSGlobal::GetPkgDataPath(models)));

    EXPECT_EQ(battle.Load(), CrNotifyKind::nkBreak) << "the failed preload stops the load";
    EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "ShowBattle"), 0u);
    EXPECT_TRUE(rig.engine().log().contains(engine::LogLevel::Error, "preload failed: WP1"))
        << rig.engine().log().dump();
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, GFunction::GetCommStr(SystemTexts::PreloadError));
    EXPECT_TRUE(UI_LoadingLong::mIsLoading) << "the loading screen waits for the player";
    rig.Step(60);
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible()) << "the message stays until it is answered";

    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    rig.Step();
    EXPECT_FALSE(UI_LoadingLong::mIsLoading);
    EXPECT_TRUE(rig.engine().log().contains(engine::LogLevel::Info, "back after a failed preload"));
    EXPECT_FALSE(MMS::mErrorDected) << "the next failure is reported again";
}

TEST(BattleLoadTest, AFriendChosenForATeamWithoutAPartnersPlaceSitsOutWithoutAnError) {
    battlerig::BattleRig rig;
    battlerig::SampleBattle battle(rig);
    // The six members fill the field and the team has no partner's place, as the novice's lent team in the guided
    // battle; a friend was chosen on the way there all the same.
    BattleSys::mFriend.cardID = 1;
    ASSERT_TRUE(battle.Start());
    EXPECT_FALSE(rig.engine().log().contains(engine::LogLevel::Error, "off the field")) << rig.engine().log().dump();
    EXPECT_TRUE(rig.engine().log().contains(engine::LogLevel::Info, "no partner's place"));
    for (std::uint8_t stand = 0; stand < BattleConst::MAX_PEOPLE_NUM; ++stand)
        EXPECT_TRUE(BattleSys::isCharExist(stand)) << "the member of stand " << int(stand);
    BattleSys::mFriend = {};
}

}  // namespace BattleLoadTest_cpp
