// The way into the own guild: the member list first while its spacing allows, the own guild's record once it is
// older than 3 s on the real clock, each request with its bytes, and nothing asked while both are current.

#include "net/SocialTestServer.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildInfo.h"

namespace GuildEntryTest_cpp {

class GuildEntryTest : public social_test::SocialServerTest {
protected:
    GuildEntryTest() {
        UI_Guild::ResetStatics();
        GData::mRoleData.guildId = 0x01020304;
    }
    ~GuildEntryTest() override { UI_Guild::ResetStatics(); }
    void Enter() {
        UI_Guild::ChkSelfGuildDataTime();
        FrameTaskManager::StartFrameTaskEx(UI_Guild::GetGuildData(true));
        t.step(2);
    }
    void Own() {
        wire::Writer w;
        w.u8(0).i32(0x01020304).text(u"Ours").u16(1).u16(3).u8(1).u16(1).u16(1).u16(1).u16(1).text(u"");
        Send(18, 31, w.i32(0).i32(0).i32(0).i32(0));
    }
};

TEST_F(GuildEntryTest, TheMembersComeFirstThenTheRecordThenNothingWhileBothAreFresh) {
    Enter();
    ASSERT_EQ(RequestCount(18, 45), 1);
    EXPECT_EQ(RequestCount(18, 31), 0) << "the record waits for the member list";
    Send(18, 45, wire::Writer().u8(0));
    t.step(2);
    ASSERT_EQ(RequestCount(18, 31), 1);
    EXPECT_EQ(Requests().back().payload, (std::vector<std::uint8_t>{4, 3, 2, 1}));
    Own();
    EXPECT_FALSE(UI_Guild::mIsNeedGetSelfGuildData);

    // Within the spacing of both, the way in asks for nothing.
    t.stepFor(1.0);
    Enter();
    EXPECT_EQ(RequestCount(18, 45), 1);
    EXPECT_EQ(RequestCount(18, 31), 1);

    // Past 3 s the record is stale and the member list's spacing is over: both are asked for again.
    t.stepFor(3.5);
    Enter();
    EXPECT_TRUE(UI_Guild::mIsNeedGetSelfGuildData);
    EXPECT_EQ(GData::mStaticSelfGuildDataTicks, -1);
    EXPECT_EQ(RequestCount(18, 45), 2);
}

}  // namespace GuildEntryTest_cpp

namespace GuildEntryTest_cpp {

// The guild card: the own guild from its stored record without a request, another guild by its id once no reply
// is awaited, and no card while one is.
TEST_F(GuildEntryTest, TheCardShowsTheOwnGuildAtOnceAndAsksForAnother) {
    GData::mSelfGuildData = std::make_shared<TGuildData>();
    GData::mSelfGuildData->guildName = u"Ours";
    GData::mSelfGuildData->guildMemberMaxCount = 30;
    UI_GuildInfo::openGuildInfo(0x01020304);
    t.step(2);
    EXPECT_EQ(RequestCount(18, 31), 0);
    ASSERT_TRUE(UI_GuildInfo::IsExist());
    EXPECT_EQ(UI_GuildInfo::Inst()->mGuildData.guildName, u"Ours");
    EXPECT_EQ(UI_GuildInfo::Inst()->mGuildData.guildMemberMaxCount, 30);
    UI_GuildInfo::CloseAndDestroy();
    t.step(2);

    UI_GuildInfo::openGuildInfo(7);
    t.step(2);
    ASSERT_EQ(RequestCount(18, 31), 1);
    EXPECT_EQ(Requests().back().payload, (std::vector<std::uint8_t>{7, 0, 0, 0}));
    EXPECT_TRUE(UI_GuildInfo::IsExist());
    UI_GuildInfo::openGuildInfo(8);
    t.step(2);
    EXPECT_EQ(RequestCount(18, 31), 1) << "a reply is awaited";
    EXPECT_FALSE(UI_GuildInfo::IsExist());
}

}  // namespace GuildEntryTest_cpp
