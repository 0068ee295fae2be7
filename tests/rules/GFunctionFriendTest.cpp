// Public player ids, friend slots and look-ups, the name cache and the throttles of the friend screens.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_Friend.h"
#include "ui/social/UI_FriendList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// The friend screen's throttle flag is a static outside the data store, so the destructor sets it
// back to true itself.
class GFunctionFriendTest : public ::testing::Test {
protected:
    GFunctionFriendTest() { GData::ResetStore(); }
    ~GFunctionFriendTest() override {
        UI_Friend::mIsNeedGetFriendChkList = true;
        GData::ResetStore();
    }

    static TFriendData Friend(std::uint32_t id, std::u16string name, std::uint32_t lv = 1) {
        TFriendData f;
        f.friendId = id;
        f.friendName = std::move(name);
        f.friendLv = lv;
        return f;
    }

    engine::testkit::TestEngine t;
};

TEST_F(GFunctionFriendTest, PublicIdsRoundTripThroughTheirDisplayForm) {
    struct Case {
        std::uint32_t player;
        std::uint32_t group;
        std::u16string longId;
        std::u16string shown;
    };
    // A long id is the group padded to two digits followed by the player id padded to seven. Group
    // 3 and player 12345 give "03" and "0012345", then the display form puts a comma after every
    // third digit.
    const std::vector<Case> cases = {
        {12345, 3, u"030012345", u"030,012,345"},    {1234567, 12, u"121234567", u"121,234,567"},
        {1, 9, u"090000001", u"090,000,001"},        {0, 0, u"000000000", u"000,000,000"},
        {9999999, 99, u"999999999", u"999,999,999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        const std::u16string longId = GFunction::GetLongId(c.player, c.group);
        EXPECT_EQ(longId, c.longId);
        const std::u16string shown = GFunction::SwitchLongIdFormat(longId);
        EXPECT_EQ(shown, c.shown);
        // Reading back drops the commas and the two group digits, so both forms must give the same
        // player id.
        EXPECT_EQ(GFunction::GetShortId(shown), c.player) << "from the display form";
        EXPECT_EQ(GFunction::GetShortId(longId), c.player);
    }

    // Ids too large for nine digits give longer texts that no longer parse back.
    EXPECT_EQ(GFunction::GetLongId(123456789, 3), u"03123456789");
    // The widths are minimums and nothing is cut: "123" followed by "4294967295" gives 13 digits.
    EXPECT_EQ(GFunction::GetLongId(std::numeric_limits<std::uint32_t>::max(), 123), u"1234294967295");
    EXPECT_EQ(GFunction::GetShortId(u"03123456789"), 0u);
    struct Bad {
        std::u16string text;
    };
    // Length alone does not decide: "-30012345" has nine characters but is refused for its sign. A
    // failed parse gives 0, the same result as a valid id of player 0.
    for (const Bad& b : {Bad{u"03001234"}, Bad{u"0300123456"}, Bad{u"03001234x"}, Bad{u"030,012,34"}, Bad{u""},
                         Bad{u"-30012345"}, Bad{u"030 012345"}}) {
        SCOPED_TRACE(engine::text::toUtf8(b.text));
        EXPECT_EQ(GFunction::GetShortId(b.text), 0u);
    }

    // Without arguments the long id is built from the login data, which also decides who counts as
    // me.
    GData::mPlayerLoginInfo.playerID = 12345;
    GData::mPlayerLoginInfo.serverGroupID = 3;
    EXPECT_EQ(GFunction::GetLongId(), u"030012345");
    EXPECT_TRUE(GFunction::IsMe(12345));
    EXPECT_FALSE(GFunction::IsMe(12346));
}

TEST_F(GFunctionFriendTest, FriendSlotsAndTheLastMatchingRecordOfEachList) {
    TPlayerLvData lv10;
    lv10.lv = 10;
    lv10.friendMax = 20;
    GData::mPlayerLvDic.insert_or_assign(10, lv10);
    GData::mRoleData.roleLV = 10;
    // The level row allows 20 friends and two expansions bring it to 30, so each expansion adds 5.
    GData::mRoleData.mFriendExpandCount = 2;
    EXPECT_EQ(GFunction::GetFriendMaxCountForLevel(10), 30);
    // An argument of 0 means to work the limit out from the player's own level, while any other
    // number, such as 7, is returned as given.
    EXPECT_EQ(GFunction::GetFriendMaxCount(0), 30);
    EXPECT_EQ(GFunction::GetFriendMaxCount(7), 7) << "whatever the level";

    // Id 5 appears twice on purpose: the later record must win, so its name is "New".
    GData::mFriendDataList = {Friend(5, u"Old"), Friend(6, u"Six"), Friend(5, u"New")};
    // Stored as the friend reader stores another player's text: escaped.
    GData::mParnterDataList = {Friend(8, GFunction::EscapeMarkup(u"[b]Partner[/b]"))};
    GData::mChkFriendDataList = {Friend(9, u"Asks")};
    EXPECT_TRUE(GFunction::ChkIsFriend(5));
    EXPECT_FALSE(GFunction::ChkIsFriend(8));
    EXPECT_EQ(GFunction::GetFriendDataFromId(5).friendName, u"New");
    EXPECT_EQ(GFunction::GetChkFriendDataFromId(9).friendName, u"Asks");
    EXPECT_EQ(GFunction::GetParnterDataFromId(8).friendId, 8u);
    // Id 8 is only in the partner list, so the friend lookup misses it and gives a zero record.
    const TFriendData none = GFunction::GetFriendDataFromId(8);
    EXPECT_EQ(none.friendId, 0u);
    EXPECT_EQ(none.friendType, 0) << "every field of the missing record is zero";
    EXPECT_EQ(none.isGetFriendPoint, 0);
    EXPECT_EQ(GFunction::GetFriendName(5), u"New");
    // The name lookup falls back from friends to partners. The stored text already has a
    // zero-width space after each bracket, and a second escape would add another.
    EXPECT_EQ(GFunction::GetFriendName(8), u"[\u200Bb]Partner[\u200B/b]") << "as stored, not escaped twice";
    EXPECT_EQ(GFunction::GetFriendName(10), u"");

    // Player id 0 is never cached, while a repeated id replaces the earlier name.
    GFunction::SetPlayerNameToCache(0, u"nobody");
    EXPECT_TRUE(GData::mPlayerNameCacheDic.empty());
    GFunction::SetPlayerNameToCache(4, u"A");
    GFunction::SetPlayerNameToCache(4, u"B");
    EXPECT_EQ(GData::mPlayerNameCacheDic.at(4), u"B");
}

TEST_F(GFunctionFriendTest, ThePartnerListIsFetchedAgainOnlyAfterSixtySeconds) {
    EXPECT_TRUE(GFunction::ChkIsNeedGetPartnerList()) << "never fetched";
    t.stepFor(10.0);
    GFunction::StampPartnerList();
    // With one-second frames the step count equals the seconds passed. Exactly 60 s is still too
    // early and 61 s is enough.
    t.setDelta(1'000'000);
    t.step(60);
    EXPECT_FALSE(GFunction::ChkIsNeedGetPartnerList()) << "60 s after the stamp";
    t.step(1);
    EXPECT_TRUE(GFunction::ChkIsNeedGetPartnerList()) << "61 s after the stamp";
    // The check is not a plain read: once the time is up it also clears the stamp, so later calls
    // ask for a fetch until the list is stamped again.
    EXPECT_EQ(GData::mStaticChkPantnerTicks, -1) << "the stamp is cleared";

    // The stamp follows real running time, not the device clock.
    GFunction::StampPartnerList();
    t.wall().advance(engine::TimeSpan::fromHours(5));
    EXPECT_FALSE(GFunction::ChkIsNeedGetPartnerList());
}

TEST_F(GFunctionFriendTest, TheRequestListWaitsFiveRealSecondsBetweenFetches) {
    engine::clock().setTimeScale(0.0f);  // a paused battle holds nothing back
    // The task runs up to its first wait as soon as it starts, so the flag is already false on the
    // next line.
    FrameTaskManager::StartFrameTaskEx(GFunction::WaitCheckListSpacingTime());
    EXPECT_FALSE(UI_Friend::mIsNeedGetFriendChkList);
    // Half-second frames put the two checks at 4.5 s and 5.5 s, one on each side of the
    // five-second limit.
    t.setDelta(500'000);
    t.step(9);
    EXPECT_FALSE(UI_Friend::mIsNeedGetFriendChkList) << "4.5 s";
    t.step(2);
    EXPECT_TRUE(UI_Friend::mIsNeedGetFriendChkList) << "5.5 s";
}

TEST_F(GFunctionFriendTest, ListRequestsKeepTheirPacketAndAnsweringDropsTheRequest) {
    QEVProtocol* socket = rules_test::GreetedGameSocket(t);
    GFunction::GetFriendList();
    EXPECT_EQ(socket->WaitSubKind(), 6);
    EXPECT_NE(socket->ReSendMsgData(), nullptr);
    // The friend list request sets no leave function, whereas the partner list request below does,
    // because leaving that wait has to close its page.
    EXPECT_FALSE(socket->HasLeaveWaitFunc());
    // The first wait is ended so that the wait kinds read next belong to the partner list request.
    socket->ForceStopWaitServer();
    GFunction::GetParnterList();
    EXPECT_EQ(socket->WaitMainKind(), 15);
    EXPECT_EQ(socket->WaitSubKind(), 13);
    EXPECT_TRUE(socket->HasLeaveWaitFunc());
    // The bottom bar is shown before the wait is left, so that closing the page can be seen in the
    // log.
    UI_MainBottom::Inst()->Show(true);
    socket->LeaveWait({});
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "closeLvAPage")) << "leaving closes the page";
    const std::vector<wire::ClientFrame> sent = rules_test::Sent(t);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].sub, 6);
    EXPECT_TRUE(sent[0].payload.empty());
    EXPECT_EQ(sent[1].sub, 13);

    GData::mChkFriendDataList = {Friend(9, u"Asks"), Friend(10, u"Too")};
    // The friend list is not showing yet, so both requests must still be there afterwards.
    GFunction::AgreeOrRefuse(9);
    EXPECT_EQ(GData::mChkFriendDataList.size(), 2u) << "only while the friend list shows";
    // Once the list shows, the same answer removes only id 9, keeps id 10 and reloads the list.
    UI_FriendList::Inst()->Show(true);
    GFunction::AgreeOrRefuse(9);
    ASSERT_EQ(GData::mChkFriendDataList.size(), 1u);
    EXPECT_EQ(GData::mChkFriendDataList[0].friendId, 10u);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "ReloadList"));
}

}  // namespace
