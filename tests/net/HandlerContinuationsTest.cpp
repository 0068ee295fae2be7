// What the handlers of mains 1 to 7 leave to run later (a box's button, a refill's callback, a page's actions),
// pressed after another message has arrived in between: each runs with what its own message carried and checks
// the screens as they are when it runs, not as they were when it was set up.

#include "data/GPageStates.h"
#include "net/ModeMessagesFixture.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_Invite.h"
#include "ui/system/UI_Login.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kContinuationPlayer = 7001;

class HandlerContinuationsTest : public mode_test::ModeMessagesBase {
protected:
    HandlerContinuationsTest() {
        GInviteState::SetInputedInviteCode(false);
        // The greeting ends the connection's first wait, so that no time-out falls into a test.
        Send(1, 1, wire::Writer());
    }
    ~HandlerContinuationsTest() override { GInviteState::SetInputedInviteCode(false); }
    void PressOk() {
        ASSERT_TRUE(PressBox());
        t.step(30);
    }
};

TEST_F(HandlerContinuationsTest, TheRefusedLoginBoxLeavesALoginScreenClosedMeanwhileAlone) {
    Send(1, 0, wire::Writer().u8(3));
    ASSERT_EQ(BoxShown(), 151);
    // A greeting in between does not touch the box.
    Send(1, 1, wire::Writer());
    ASSERT_FALSE(UI_Login::IsExist());
    PressOk();
    EXPECT_FALSE(UI_Login::IsExist()) << "the button must not create the login screen it would reset";
}

TEST_F(HandlerContinuationsTest, TheAcceptedInviteCodeIsMarkedEvenWithoutTheInviteScreen) {
    Send(2, 11, wire::Writer().u8(1));
    ASSERT_EQ(BoxShown(), 50097);
    ASSERT_FALSE(UI_Invite::ExistAndVisible());
    PressOk();
    EXPECT_TRUE(GInviteState::InputedInviteCode());
    EXPECT_FALSE(UI_Invite::ExistAndVisible());

    // With the screen open, both answers refresh it when pressed.
    t.log().clear();
    UI_Invite::Inst()->Show(true);
    t.step(2);
    for (std::uint8_t result : {0, 1}) {
        Send(2, 11, wire::Writer().u8(result));
        ASSERT_EQ(BoxShown(), result == 0 ? 50095 : 50097);
        PressOk();
    }
    EXPECT_EQ(LogLines("UI_Invite", "UpdateInviteUI"), 2) << t.log().dump();
}

TEST_F(HandlerContinuationsTest, TheInviteStateOpensTheInvitePageWhoseActionsOpenAndCloseTheScreen) {
    const auto inviteState = [](std::uint8_t inputed) {
        return wire::Writer().u8(3).u8(1).text(u"ABC123").u8(inputed);
    };
    Send(2, 6, inviteState(0));
    t.step(60);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::INVITE);
    EXPECT_TRUE(UI_Invite::ExistAndVisible());
    EXPECT_EQ(GData::mInviteCode, u"ABC123");
    // A second state while the page is shown only updates the store.
    Send(2, 6, inviteState(1));
    t.step(60);
    EXPECT_EQ(UI_MainBottom::nowLvAPageCount(), 1);
    EXPECT_TRUE(GInviteState::InputedInviteCode());
    UI_MainBottom::Inst()->closeLvAPage(1);
    t.step(60);
    EXPECT_FALSE(UI_Invite::IsExist());
}

TEST_F(HandlerContinuationsTest, LeavingTheGuildGoesHomeWhenItsBoxIsPressed) {
    struct Case {
        std::uint8_t rank;
        std::int32_t box;
    };
    for (const Case c : {Case{1, 50130}, Case{3, 50210}}) {
        SCOPED_TRACE(c.rank);
        GData::mPlayerLoginInfo.playerID = kContinuationPlayer;
        GData::mRoleData.guildId = 77;
        auto self = std::make_shared<TGuildMemberData>();
        self->playerId = kContinuationPlayer;
        self->guildRank = c.rank;
        GData::mGuildMemberDataList[kContinuationPlayer] = self;
        UI_Guild::Inst()->Show(true);
        t.step(2);

        Send(3, 0, wire::Writer().u16(84).u32(0));
        ASSERT_EQ(BoxShown(), c.box);
        // The guild screen closes and the level changes before the player answers.
        UI_Guild::CloseAndDestroy();
        Send(3, 0, wire::Writer().u16(1).u16(12));
        PressOk();
        t.step(60);
        EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::HOME);
        EXPECT_TRUE(UI_Home::ExistAndVisible());
        UI_Home::CloseAndDestroy();
        GData::mGuildMemberDataList.clear();
    }
}

TEST_F(HandlerContinuationsTest, ARefillCallbackKeepsThePointAndStageOfItsOwnMessage) {
    constexpr std::int32_t kStagePoint = 4101;
    TStageData stage;
    stage.stageID = kStagePoint;
    stage.energyCost = 30;
    stage.stageStepDataAy.resize(1);
    GData::mStageDic[kStagePoint] = stage;
    GData::mRoleData.nowAct = 5;
    GData::mRoleData.maxAct = 60;

    Send(7, 5, wire::Writer().u8(0).u16(kStagePoint).u8(4).u16(812));
    ASSERT_TRUE(UI_ApAdd::ExistAndVisible());
    UI_Map_M* map = UI_Map_M::Inst();
    ASSERT_EQ(map->mRecievePointCount, 0);
    // Another point's answer arrives while the refill pop-up is open.
    Send(7, 5, wire::Writer().u8(0).u16(17).u8(0));
    ASSERT_EQ(map->mRecievePointCount, 1);
    ASSERT_EQ(map->mLastPointId, 17);

    UI_ApAdd* refill = UI_ApAdd::Inst();
    std::function<void()> use = refill->mUseFunc, cancel = refill->mCancelFunc;
    ASSERT_TRUE(use && cancel);
    use();
    EXPECT_EQ(map->mRecievePointCount, 2);
    EXPECT_EQ(map->mLastPointKind, 4);
    EXPECT_EQ(map->mLastPointId, kStagePoint);
    EXPECT_EQ(map->mLastPointStage, 812);
    cancel();
    EXPECT_EQ(map->mLastRePosition, kStagePoint);
}

}  // namespace
