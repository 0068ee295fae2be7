// Main 15 from the test game server: another player's leader card, friend answers, the lists, a new friend,
// player names, the support friend and other players' teams, with hostile slots dropped.

#include "net/SocialTestServer.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_Chat.h"
#include "ui/social/UI_Friend.h"
#include "ui/social/UI_FriendList.h"
#include "ui/social/UI_Guild.h"
#include "ui/versus/UI_TeamInfo.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/defence/UI_Defence.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

namespace {

// Sends hand-built main 15 messages to the client's handlers and checks the shared GData lists,
// the name cache and the screens that react. The helpers append entries, team members and whole
// cards to a wire writer, so a test spells out just the bytes it cares about. The fixture
// registers the two characters and the message texts the handlers look up. Much of the state is
// static, and the screens shown decide where an answer goes, so the order in which a test shows,
// hides and closes them matters.
constexpr std::uint16_t kFriendTestAvatar = 501;
// The hero has a text entry with the name Hero, while the avatar above is registered as a battle
// character, and its card shows the player's own name.
constexpr std::uint16_t kFriendTestHero = 502;

// Appends one entry to the caller's writer and returns that same writer, so entries can follow a
// count byte. The message text comes last; the 150 is the critical damage checked in the list
// test.
wire::Writer& FriendEntry(wire::Writer& w, std::uint32_t id, std::u16string_view name, std::u16string_view msg) {
    w.u32(id).text(name).u32(30).u32(1000).u16(kFriendTestHero).u16(40).u32(900).u16(70).u16(60);
    w.u8(1).u16(2001).u8(2).u8(5).u16(150).u16(20).text(msg);
    return w;
}

// 21 bytes of one team member.
wire::Writer& Member(wire::Writer& w, std::uint16_t cardId) {
    // The widths add up as 2+2+4+2+2+1+2+1+1+2+2 = 21. Only the card id varies; an id of 0 stands
    // for an empty slot.
    return w.u16(cardId).u16(10).u32(500).u16(50).u16(40).u8(1).u16(0).u8(0).u8(0).u16(0).u16(0);
}

// A whole 15,2 answer with result 1: player, card, level and three more bytes, then six pieces of
// equipment and a closing 0. Piece ids run from 3000 to 3005, and each piece carries the values 1
// to 6.
wire::Writer LeaderCard(std::uint32_t playerId, std::uint16_t cardId, std::uint8_t level) {
    wire::Writer w;
    w.u8(1).u32(playerId).u16(cardId).u8(level).u8(3).u8(1).u8(0);
    for (int piece = 0; piece < 6; ++piece)
        w.u16(static_cast<std::uint16_t>(3000 + piece)).u8(2).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6);
    w.u8(0);
    return w;
}

class FriendMessagesTest : public social_test::SocialServerTest {
protected:
    FriendMessagesTest() {
        TBattleCharData avatar;
        avatar.npcID = 10001;
        GData::mBattleCharDic[kFriendTestAvatar] = avatar;
        TCharStrData hero;
        hero.charID = kFriendTestHero;
        hero.charName = engine::text::PooledText(u"Hero");
        GData::mCharStrDic[kFriendTestHero] = hero;
        // The handlers put the player's name in place of {0}, as in "P3 left".
        net_test::SetCommStr(50303, u"{0} is full");
        net_test::SetCommStr(50008, u"{0} left");
        UI_ExploreSetting::mIsSelf = false;
    }
    // The flag is static and one test sets it, so it is put back here for tests that use other
    // fixtures.
    ~FriendMessagesTest() override { UI_ExploreSetting::mIsSelf = false; }
    // Opening and closing pages takes frames; 60 of them let a change finish before the page is
    // looked at.
    void SettlePages() { t.step(60); }
};

TEST_F(FriendMessagesTest, TheLeaderCardPageShowsTheCardOfItsOwnMessage) {
    // With result 0 the message ends after the player id, and no card may be made from it.
    Send(15, 2, wire::Writer().u8(0).u32(77));
    EXPECT_TRUE(UI_CharacterInfomation::mDataList.empty()) << "result 0 does nothing";

    Send(15, 2, LeaderCard(77, kFriendTestHero, 9));
    SettlePages();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::CHARACTER_INFO);
    EXPECT_TRUE(UI_CharacterInfomation::ExistAndVisible());
    ASSERT_EQ(UI_CharacterInfomation::mDataList.size(), 1u);
    EXPECT_TRUE(UI_CharacterInfomation::isVirtualData);
    EXPECT_EQ(UI_CharacterInfomation::mDataList[0].Level, 9);
    EXPECT_EQ(UI_CharacterInfomation::mVirtualCard.mVirtualDataName, u"Hero");
    // The accessory is the sixth piece, 3000 + 5.
    EXPECT_EQ(UI_CharacterInfomation::mVirtualCard.mAccData.EquipmentID, 3005);
    // The six values do not fill the array without a gap: the fourth value lands at index 4, and
    // index 3 keeps 0.
    EXPECT_EQ(UI_CharacterInfomation::mVirtualCard.mWeaponData.AddAble[4], 4);
    EXPECT_EQ(UI_CharacterInfomation::mVirtualCard.mWeaponData.AddAble[3], 0);
    EXPECT_FALSE(UI_CharacterInfomation::mVirtualCard.mHasPotentialData);

    // Another page over it, and a second card's page over that: going back, the first page shows its own card.
    UI_MainBottom::Inst()->openLvAPage(EPage::FRIEND_LIST, nullptr, nullptr, u"", true, 1, true, true);
    SettlePages();
    Send(15, 2, LeaderCard(88, kFriendTestHero, 12));
    SettlePages();
    // Both card pages share this static list, and the second card replaces the first instead of
    // joining it. The first page therefore has to put its own card back when it returns.
    ASSERT_EQ(UI_CharacterInfomation::mDataList.size(), 1u);
    EXPECT_EQ(UI_CharacterInfomation::mDataList[0].Level, 12);
    // Takes off one page: from the card of player 88 back to the friend list. The second call
    // below goes on to the card of player 77.
    UI_MainBottom::Inst()->closeLvAPage(1);
    SettlePages();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::FRIEND_LIST);
    UI_MainBottom::Inst()->closeLvAPage(1);
    SettlePages();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::CHARACTER_INFO);
    ASSERT_EQ(UI_CharacterInfomation::mDataList.size(), 1u);
    EXPECT_EQ(UI_CharacterInfomation::mDataList[0].Level, 9) << "the first page shows its own card again";
    EXPECT_TRUE(UI_CharacterInfomation::ExistAndVisible());
}

TEST_F(FriendMessagesTest, TheAvatarCardShowsThePlayersNameAndTheGuildUsesThePopUp) {
    // Player 77 gets a different name in each source, so the name shown tells which one was read.
    GData::mPlayerNameCacheDic.insert_or_assign(77u, u"Cached");
    TFriendData f;
    f.friendId = 77;
    f.friendName = u"Listed";
    GData::mFriendDataList.push_back(f);
    Send(15, 2, LeaderCard(77, kFriendTestAvatar, 5));
    EXPECT_EQ(UI_CharacterInfomation::mVirtualCard.mVirtualDataName, u"Cached");
    // With the flag set the same card takes its name from the friend list instead of the cache.
    UI_ExploreSetting::mIsSelf = true;
    Send(15, 2, LeaderCard(77, kFriendTestAvatar, 5));
    EXPECT_EQ(UI_CharacterInfomation::mVirtualCard.mVirtualDataName, u"Listed");

    // With the guild screen made and the explore setting shown, the card goes to the small pop-up
    // instead of a full page.
    UI_Guild::Inst();
    UI_ExploreSetting::Inst()->Show(true);
    Send(15, 2, LeaderCard(77, kFriendTestHero, 33));
    EXPECT_EQ(UI_CharacterInfomationMini::Inst()->mCard.level, 33);
    EXPECT_TRUE(UI_CharacterInfomationMini::ExistAndVisible());
}

// A box set up for one request removes that request when pressed, also after another answer arrived; a newer
// box replaces it with its own.
TEST_F(FriendMessagesTest, RequestAnswersRemoveTheRequestTheirBoxWasShownFor) {
    for (std::uint32_t id : {11u, 22u, 33u}) {
        TFriendData f;
        f.friendId = id;
        // The last digit of the id makes the name: 33 % 10 = 3 gives P3.
        f.friendName = u"P" + std::u16string(1, char16_t(u'0' + id % 10));
        GData::mChkFriendDataList.push_back(f);
    }
    UI_FriendList::Inst()->Show(true);
    // Result 1 shows a box and leaves request 11 in the list until the button is pressed.
    Send(15, 4, wire::Writer().u8(1).u32(11));
    EXPECT_EQ(BoxShown(), 50014);
    // Arrives while the box for 11 is open. Requests 11 and 33 remain, and the press must then
    // remove 11; taking the id of the latest message instead would leave two entries.
    Send(15, 4, wire::Writer().u8(0).u32(22));
    EXPECT_EQ(GData::mChkFriendDataList.size(), 2u) << "result 0 removes at once";
    ASSERT_TRUE(PressOk());
    ASSERT_EQ(GData::mChkFriendDataList.size(), 1u);
    EXPECT_EQ(GData::mChkFriendDataList[0].friendId, 33u);

    GData::mChkFriendDataList.push_back(GData::mChkFriendDataList[0]);
    // The list is now 44, 33. Both carry the name P3, as the entry was copied before its id
    // changed.
    GData::mChkFriendDataList[0].friendId = 44;
    Send(15, 4, wire::Writer().u8(1).u32(44));
    Send(15, 4, wire::Writer().u8(4).u32(33));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"P3 left") << "the newer box replaced the first";
    ASSERT_TRUE(PressOk());
    // The press removes 33, the newer box's request. The action set up for 44 went away with its
    // box.
    ASSERT_EQ(GData::mChkFriendDataList.size(), 1u);
    EXPECT_EQ(GData::mChkFriendDataList[0].friendId, 44u);

    // Result 7 shows no box and removes nothing.
    Send(15, 4, wire::Writer().u8(7).u32(44));
    EXPECT_EQ(BoxShown(), 0);
    EXPECT_EQ(GData::mChkFriendDataList.size(), 1u);
}

TEST_F(FriendMessagesTest, TheListsAndANewFriendKeepOneEntryPerPlayer) {
    wire::Writer list;
    list.u8(0).u8(2);
    FriendEntry(list, 5, u"Ann", u"hi");
    FriendEntry(list, 6, u"Bo", u"yo");
    Send(15, 6, list);
    ASSERT_EQ(GData::mFriendDataList.size(), 2u);
    // The position in the list counted from 1, not a field of the entry.
    EXPECT_EQ(GData::mFriendDataList[1].friendIdx, 2);
    EXPECT_EQ(GData::mFriendDataList[1].friendCriticalDmg, 150);
    EXPECT_EQ(GData::mFriendDataList[1].friendMessage, u"yo");

    wire::Writer again;
    // For a single new friend the position comes in the message, here 9, ahead of the entry.
    again.u8(9);
    FriendEntry(again, 5, u"Ann", u"a new greeting");
    Send(15, 11, again);
    ASSERT_EQ(GData::mFriendDataList.size(), 2u) << "the same player is not counted twice";
    // The updated player moves to the end: the order is now 6, 5.
    EXPECT_EQ(GData::mFriendDataList.back().friendMessage, u"a new greeting");
    EXPECT_EQ(GData::mFriendDataList.back().friendIdx, 9);

    Send(15, 5, wire::Writer().u8(0).u32(6).u8(0));
    ASSERT_EQ(GData::mFriendDataList.size(), 1u);

    wire::Writer cut;
    // Announces three entries and holds one. The old list may be replaced once the new one has
    // been read whole, not before.
    cut.u8(0).u8(3);
    FriendEntry(cut, 7, u"Cy", u"");
    Send(15, 6, cut);
    EXPECT_EQ(GData::mFriendDataList.size(), 1u) << "a cut list keeps the friends";
    EXPECT_TRUE(ErrorLogged("(15,6) is cut short"));

    // A count of 0 is a complete message, unlike the cut one, and does empty the list.
    Send(15, 6, wire::Writer().u8(0).u8(0));
    EXPECT_TRUE(GData::mFriendDataList.empty());

    wire::Writer partners;
    // A count of 1, then the friend type 2 and the point flag 0, which stand before the entry
    // itself.
    partners.u8(1).u8(2).u8(0);
    FriendEntry(partners, 8, u"Di", u"");
    Send(15, 13, partners);
    ASSERT_EQ(GData::mParnterDataList.size(), 1u);
    EXPECT_EQ(GData::mParnterDataList[0].friendType, 2);
    EXPECT_EQ(GData::mParnterDataList[0].isGetFriendPoint, 0);
    EXPECT_FALSE(UI_FriendList::IsExist()) << "no hidden list made for a helper page that is not up";
}

TEST_F(FriendMessagesTest, PendingRequestsOpenTheirPage) {
    // Not zero, so that the reset by the list's arrival can be seen.
    GData::mUnreadFriendInviteCount = 4;
    wire::Writer w;
    w.u8(1);
    FriendEntry(w, 12, u"Eve", u"");
    Send(15, 8, w);
    SettlePages();
    ASSERT_EQ(GData::mChkFriendDataList.size(), 1u);
    EXPECT_EQ(GData::mChkFriendDataList[0].friendIdx, 1);
    EXPECT_EQ(GData::mUnreadFriendInviteCount, 0);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::FRIEND_CECKLIST);
    EXPECT_TRUE(UI_FriendList::ExistAndVisible());
    EXPECT_FALSE(UI_Friend::mIsNeedGetFriendChkList) << "the next fetch waits its spacing";
}

TEST_F(FriendMessagesTest, PlayerNamesReachTheCacheAndTheChat) {
    // Message 15054 is the text both screens show when the name is refused.
    net_test::SetCommStr(15054, u"no such player");
    // The co-op room without the chat screen over it hears both answers, the refusal too.
    UI_TeamFightRoom::Inst()->Show(true);
    Send(15, 20, wire::Writer().u8(1));
    EXPECT_EQ(UI_TeamFightRoom::Inst()->LastFailText(), u"no such player");
    // Cleared so that the line looked for next comes from the answer with the name.
    t.log().clear();
    Send(15, 20, wire::Writer().u8(0).u32(32).text(u"Yan"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(UI_TeamFightRoom) UpdatePlayerName"));
    // Hidden before the chat is shown, so the next two answers are the chat's to take.
    UI_TeamFightRoom::Inst()->Show(false);

    UI_Chat::Inst()->Show(true);
    Send(15, 20, wire::Writer().u8(1));
    EXPECT_EQ(UI_Chat::Inst()->LastFailText(), u"no such player");
    Send(15, 20, wire::Writer().u8(0).u32(31).text(u"Zed"));
    EXPECT_EQ(GData::mPlayerNameCacheDic.at(31u), u"Zed");
    EXPECT_EQ(UI_Chat::Inst()->mLastNamedPlayer, 31u);
}

TEST_F(FriendMessagesTest, TeamViewsAreReadInTurnAndHostileSlotsAreDropped) {
    UI_Guild* guild = UI_Guild::Inst();
    // The guild screen takes the team of the player chosen here, while the defence screen finds
    // 601 in its board below.
    guild->ChosenPlayerId() = 600;
    UI_Defence::Inst()->Show(true);
    TDefenceBoard row;
    row.id = 601;
    row.name = u"Rival";
    GData::mDefenceSelfBoard.push_back(row);
    wire::Writer w;
    // A team is player id, leader slot, friend slot and five members. The slots count from 1, so
    // friend slot 3 is index 2.
    w.u8(0).u32(600).u8(1).u8(3);
    // Members fill the positions around the friend: 100 and 101 get 0 and 1, the empty one gets 3,
    // then 103 and 104 get 4 and 5. The empty one is dropped, which leaves four.
    for (std::uint16_t id : {100, 101, 0, 103, 104}) Member(w, id);
    w.u32(601).u8(2).u8(6);
    for (std::uint16_t id : {200, 201, 202, 203, 204}) Member(w, id);
    Send(15, 26, w);
    ASSERT_EQ(guild->MemberTeamDic()[600].size(), 4u);
    EXPECT_EQ(guild->MemberTeamDic()[600][1].cardIdx, 1);
    EXPECT_EQ(guild->MemberTeamDic()[600][2].cardIdx, 4) << "the friend's slot 2 is skipped";
    UI_TeamInfo* info = UI_TeamInfo::Inst();
    // The message has no name; this one comes from the defence board's row for 601.
    EXPECT_EQ(info->mPlayerName, u"Rival");
    ASSERT_EQ(info->mTeamData.size(), 5u);
    EXPECT_EQ(info->mTeamData[4].cardIdx, 4);
    // Friend slot 6 is index 5, behind the five members, so their own positions run from 0 to 4
    // without a gap.
    EXPECT_EQ(info->mFrinedIdx, 5);

    // Slots that the team does not have: dropped whole, nothing of the views changes.
    struct Case {
        std::uint8_t leader;
        std::uint8_t friendSlot;
    };
    // A team has six slots here: 7 is one past the end, and 9 and 200 lie far outside.
    for (const Case c : {Case{1, 7}, Case{9, 1}, Case{0, 200}}) {
        SCOPED_TRACE(testing::Message() << int(c.leader) << " " << int(c.friendSlot));
        wire::Writer bad;
        bad.u8(0).u32(600).u8(c.leader).u8(c.friendSlot);
        // Card 300 occurs in neither view, so a member stored by mistake would show in place of
        // 100 or 200.
        for (int i = 0; i < 5; ++i) Member(bad, 300);
        Send(15, 26, bad);
        EXPECT_TRUE(ErrorLogged("(15,26)"));
        EXPECT_EQ(guild->MemberTeamDic()[600].size(), 4u);
        EXPECT_EQ(guild->MemberTeamDic()[600][0].cardId, 100);
        EXPECT_EQ(info->mTeamData[0].cardId, 200);
    }

    GData::mPlayerNameCacheDic.insert_or_assign(700u, u"Full");
    wire::Writer full;
    // The full team has nine members and the friend in slot 10, so the members keep the positions
    // 0 to 8.
    full.u8(0).u32(700).u8(1).u8(10);
    for (int i = 0; i < 9; ++i) Member(full, static_cast<std::uint16_t>(400 + i));
    Send(15, 28, full);
    UI_TeamInfoFull* teamFull = UI_TeamInfoFull::Inst();
    EXPECT_TRUE(UI_TeamInfoFull::ExistAndVisible());
    ASSERT_EQ(teamFull->Members().size(), 9u);
    EXPECT_EQ(teamFull->Members()[8].cardIdx, 8);
    EXPECT_EQ(teamFull->PlayerName(), u"Full");
    // The page is taken down first, to see that the refusal below shows its box without opening it
    // again.
    UI_TeamInfoFull::CloseAndDestroy();
    t.step(1);
    Send(15, 28, wire::Writer().u8(2));
    EXPECT_EQ(BoxShown(), 15054);
    EXPECT_FALSE(UI_TeamInfoFull::ExistAndVisible());
}

TEST_F(FriendMessagesTest, FriendAnswersGoToTheFriendScreenFirst) {
    net_test::SetCommStr(50006, u"{0} asked");
    UI_Friend* screen = UI_Friend::Inst();
    // The answer carries just a player id, so the name in the box comes from the card this screen
    // holds.
    screen->mFriendData.friendName = u"Found";
    // This type marks the card as one met in a stage, and the screen then closes once the answer's
    // box is pressed.
    screen->mFriendInfoType = UI_Friend::EFriendInfoTpye::FRIEND_ADD_GUEST;
    Send(15, 3, wire::Writer().u8(0).u32(5));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Found asked");
    ASSERT_TRUE(PressOk());
    t.step(2);
    EXPECT_FALSE(UI_Friend::IsExist()) << "a card met in a stage closes with its answer";

    wire::Writer found;
    // An entry with id 0 and no name means that no player was found, which is told by a box.
    FriendEntry(found, 0, u"", u"");
    Send(15, 7, found);
    EXPECT_EQ(BoxShown(), 50013);
}

}  // namespace
