// The friend screens on their layouts over the game connection: every object they look up, the list's rows, counts
// and buttons by page, the scroll's ring, the reloads that keep the view, the request page's agree and refusals,
// the search's inputs, the pop-up's kinds and boxes, and the request list fetched at most once in 5 s.

#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Friend.h"
#include "ui/social/UI_FriendList.h"
#include "ui/system/UI_Connect.h"
#include "ui/versus/TowerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UI_FriendTest_cpp {

using List = UI_FriendList;
using Friend = UI_Friend;
using Kind = UI_Friend::EFriendInfoTpye;
using tower_test::Text;
// The list and the friend screen are two separate screens with similar child names, such as
// FriendSample, so each lookup needs the prefix of the right one.
const std::string kList = "UI Root (2D)/Camera/UI_FriendList/UI_FriendList/";
const std::string kFriend = "UI Root (2D)/Camera/UI_Friend/UI_Friend/";

// A friend record with just enough filled in to draw a row. The name is derived from the id, so id
// 77 gives P77, which the message texts are checked against.
TFriendData Record(std::uint32_t id, std::uint8_t idx = 0) {
    TFriendData f;
    f.friendId = id;
    f.friendIdx = idx;
    f.friendName = u"P" + engine::text::toString(static_cast<std::int32_t>(id));
    f.friendLv = 10;
    f.friendLeaderId = 1;
    f.friendLeaderLv = 3;
    return f;
}

// Ids run on from firstId while friendIdx runs from 1: Records(3, 2000) gives ids 2000, 2001, 2002
// with indexes 1, 2, 3. The index is one byte, so more than 255 records would repeat it.
std::vector<TFriendData> Records(int n, std::uint32_t firstId = 1000) {
    std::vector<TFriendData> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Record(firstId + static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(i + 1)));
    return out;
}

// Opens the friend screens through the bottom bar, as the game does, and reads the results from
// the rows, the labels and the packets sent. The lists are put straight into GData, so most tests
// need no answer from the server.
class UI_FriendTest : public tower_test::TowerFixture {
protected:
    // The flag is static and turns false once the request list has been fetched. Left that way by
    // an earlier test, it would keep the next one from sending the request.
    void ResetScreens() override { UI_Friend::mIsNeedGetFriendChkList = true; }
    void Prepare() override {
        // Each text keeps a visible {0}. A label that was formatted shows the value in its place,
        // as in t50024 4, and one used as it stands still shows the braces.
        for (int id = 50006; id <= 50027; ++id) Text(id, u"t" + engine::text::toString(id) + u" {0}");
        Text(50241, u"Lv");
        Text(50243, u"ID ");
        // Together these make the player's own number, shown as 030,001,234: group 3 as two
        // digits, then the id 1234 as seven.
        GData::mPlayerLoginInfo.playerID = 1234;
        GData::mPlayerLoginInfo.serverGroupID = 3;
    }
    void CloseScreens() override {
        UI_MsgBox::CloseAndDestroy();
        Friend::CloseAndDestroy();
        List::CloseAndDestroy();
    }
    // The list page as the friend screen's menu opens it, after its first slide.
    List& OpenedList(EPage page = EPage::FRIEND_LIST) {
        UI_MainBottom::Inst()->openLvAPage(
            page,
            [page] {
                // Both pages are the same screen. Only the call made on it decides whether it
                // shows the friends or the requests.
                if (page == EPage::FRIEND_CECKLIST)
                    List::Inst()->OpenFriendCheckList();
                else
                    List::Inst()->OpenFriendList();
            },
            [] { List::Inst()->CloseFriendList(); }, u"", true, 1, true, true);
        EXPECT_TRUE(Loaded<List>());
        Settle();
        return *List::Inst();
    }
    // The list's slides end too.
    void Settle() {
        // The list may still slide when the screen itself is ready, and taps made during the slide
        // are dropped.
        SettleScreen([] { return !(List::IsExist() && List::Inst()->IsListMoving()); });
    }
    std::u16string Label(const std::string& path) { return Ui().plainText(path); }
    // The record id row k of the pool shows.
    std::uint32_t RowId(int k) { return List::Inst()->Rows()[static_cast<std::size_t>(k)].friendId; }
    // The row's place inside the list, where lower rows have smaller values. It belongs to pool
    // row k, which after scrolling need not be the k-th row on the screen.
    float RowY(int k) {
        return List::Inst()->Rows()[static_cast<std::size_t>(k)].friendObj->transform().localPosition().y;
    }
    // Moves the panel's clip directly instead of dragging, so a test can reach an exact offset. A
    // negative y scrolls down. The one step lets the list notice the change and move its rows.
    void ScrollClip(float y) {
        engine::Panel* panel = List::Inst()->ListPanel();
        panel->setClipOffset({0.0f, y});
        t.step(1);
    }
    Friend& OpenedFriend() {
        UI_MainBottom::Inst()->openLvAPage(
            EPage::FRIEND, [] { Friend::OpenFriend(); }, [] { Friend::CloseAndDestroy(); }, u"", true, 1, true, true);
        EXPECT_TRUE(Loaded<Friend>());
        Settle();
        return *Friend::Inst();
    }
    // The player id in the newest search request, or 0 if none was sent. The id travels as a
    // signed 32-bit number and is turned back to unsigned here.
    std::uint32_t LastSearch() {
        const auto sent = SentAs(15, 7);
        if (sent.empty()) return 0;
        wire::Reader r(sent.back().payload);
        return static_cast<std::uint32_t>(r.i32());
    }
};

// The screens find their objects by path, so an object renamed or moved in the layout would be
// noticed only when a screen uses it. This test names the missing path at once.
TEST_F(UI_FriendTest, EveryObjectTheScreensLookUpIsThere) {
    GData::mFriendDataList = Records(2);
    OpenedList();
    // Only presence is checked, not visibility: B_Switch is in this table although it is hidden on
    // the pages.
    for (const char* path : {"FriendSample",
                             "FriendCheckSample",
                             "AddCount",
                             "ListPanel/BottomObject",
                             "ListPanel",
                             "S1/L_FriendCount",
                             "S1",
                             "DragBox",
                             "B_ALLRefuse/Background",
                             "B_ALLRefuse/Label",
                             "B_Switch",
                             "B_Sort/Label",
                             "B_ChangeSort/Background",
                             "FriendSample/CardObject/MainPicture",
                             "FriendSample/CardObject/RaritySprite",
                             "FriendSample/CardObject/Profession",
                             "FriendSample/CardObject/L_CardLv",
                             "FriendSample/CardObject/StateBar",
                             "FriendSample/LabelPanel/L_Message",
                             "FriendSample/LabelPanel/L_SkillText",
                             "FriendSample/L_SkillTitle",
                             "FriendSample/L_Name",
                             "FriendSample/L_Lv",
                             "FriendSample/L_LastOnline",
                             "FriendSample/L_AttrakDistance",
                             "FriendSample/NormalPoint",
                             "FriendSample/GuestPoint",
                             "FriendSample/Normal",
                             "FriendSample/Guestbak",
                             "FriendCheckSample/B_Ok",
                             "FriendCheckSample/B_NO"})
        EXPECT_NE(Ui().find(kList + path), nullptr) << path;
    // The first screen is taken down and two steps pass before the other one opens, so each table
    // is checked with just its own screen loaded.
    List::CloseAndDestroy();
    t.step(2);
    OpenedFriend();
    for (const char* path : {"FriendUI/CheckCount/L_Count",
                             "FriendUI/B_FriendList",
                             "FriendUI/B_FriendCheck",
                             "FriendUI/B_FriendSearch",
                             "FriendUI/B_FriendInvite",
                             "FriendSearch/B_Search",
                             "FriendSearch/L_MyID",
                             "FriendSearch/I_ID",
                             "RemoveCheck/Tween/L1",
                             "RemoveCheck/Tween/B_Canel/Label",
                             "RemoveCheck/Tween/B_Remove/Label",
                             "FriendMessage/Tween/ID",
                             "FriendMessage/Tween/B_2/Label",
                             "FriendMessage/Tween/B_1/Label",
                             "FriendSample/CardObject/MainPicture",
                             "FriendSample/LabelPanel/L_Message",
                             "FriendSample/L_Name",
                             "FriendSample/L_Lv",
                             "FriendSample/L_LastOnline",
                             "Bak",
                             "Mask"})
        EXPECT_NE(Ui().find(kFriend + path), nullptr) << path;
}

// The same screen shows two pages with different limits, buttons and row heights. The friend page
// is checked with an empty list, the request page with three entries.
TEST_F(UI_FriendTest, TheCountsAndButtonsFollowThePage) {
    // Taken from the rule for value 0 and not written as a number, so the test follows a change of
    // the friend limit. The limit of 100 for requests is written out below.
    const std::u16string limit = engine::text::toString(GFunction::GetFriendMaxCount(0));
    GData::mFriendDataList.clear();
    OpenedList();
    EXPECT_TRUE(List::Inst()->Rows().empty());
    EXPECT_EQ(Label(kList + "S1/L_FriendCount"), u"0/" + limit);
    EXPECT_TRUE(Ui().active(kList + "AddCount"));
    EXPECT_FALSE(Ui().active(kList + "B_Switch")) << "the view switch is hidden on every page";
    EXPECT_FALSE(Ui().active(kList + "B_ALLRefuse"));
    List::CloseAndDestroy();
    t.step(2);

    // Ids from 2000 keep the requests apart from the friends that Records numbers from 1000.
    GData::mChkFriendDataList = Records(3, 2000);
    OpenedList(EPage::FRIEND_CECKLIST);
    EXPECT_EQ(Label(kList + "S1/L_FriendCount"), u"3/100");
    EXPECT_FALSE(Ui().active(kList + "AddCount"));
    EXPECT_FALSE(Ui().active(kList + "B_Sort"));
    EXPECT_TRUE(Ui().active(kList + "B_ALLRefuse"));
    ASSERT_EQ(List::Inst()->Rows().size(), 3u);
    // Request rows lie 270 apart and begin at -45: -45 - 270 = -315 and -315 - 270 = -585. Friend
    // rows lie 190 apart and begin at 0.
    EXPECT_EQ((std::vector<float>{RowY(0), RowY(1), RowY(2)}), (std::vector<float>{-45.0f, -315.0f, -585.0f}));
    // A tap on a request's body does nothing; its agree button sends the request's index and id.
    List::Inst()->B_FriendBox(List::Inst()->Rows()[1].friendObj.get());
    EXPECT_FALSE(Friend::IsExist());
    ASSERT_TRUE(Ui().tap(kList + "ListPanel/1/B_Ok"));
    t.step(1);
    const auto agreed = SentAs(15, 4);
    ASSERT_EQ(agreed.size(), 1u);
    wire::Reader r(agreed.back().payload);
    // The index comes first in one byte, then the id. The second row is record 2001 with index 2,
    // since the index counts from 1.
    EXPECT_EQ(r.u8(), 2);
    EXPECT_EQ(static_cast<std::uint32_t>(r.i32()), 2001u);
}

// Seven row objects serve twenty records. When the view scrolls, a row that left it at one end is
// moved to the other and filled with another record, so a pool row's number says nothing about its
// record.
TEST_F(UI_FriendTest, RowsRecycleAsTheListScrolls) {
    GData::mFriendDataList = Records(20);
    List& list = OpenedList();
    ASSERT_EQ(list.Rows().size(), 7u);
    ASSERT_EQ(list.mFriendDataList.size(), 20u);
    // Compares with the page's own list, which is sorted, and not with the order in GData.
    const auto record = [&list](int k) { return list.mFriendDataList[static_cast<std::size_t>(k)].friendId; };
    // Twenty records of 190 each, so the scroll range follows the number of records and not the
    // seven rows.
    EXPECT_EQ(list.BottomObject()->transform().localPosition().y, -3800.0f);
    EXPECT_EQ(RowId(0), record(0));
    // Exactly one row down. Row 0 leaves the view and becomes the eighth place, at -7 * 190 =
    // -1330, with the record of index 7.
    ScrollClip(-190.0f);
    EXPECT_EQ(RowY(0), -1330.0f) << "row 0 goes below row 6";
    EXPECT_EQ(RowId(0), record(7));
    EXPECT_EQ(Label(kList + "ListPanel/0/L_Name"), list.mFriendDataList[7].friendName);
    ScrollClip(-379.0f);
    // 379 / 190 is just under 2. The fraction is cut off, so the second row still counts as the
    // top one until the offset reaches -380.
    EXPECT_EQ(list.mRing.mLastListIdx, 1) << "-379 truncates to row 1";
    ScrollClip(0.0f);
    EXPECT_EQ(RowY(0), 0.0f);
    EXPECT_EQ(RowId(0), record(0));
    // Ten rows at once, more than the pool holds, so each row has to be given a new record and not
    // just the one that left the view.
    ScrollClip(-1900.0f);
    std::vector<std::uint32_t> shown, wanted;
    for (int k = 0; k < 7; ++k) {
        // Reads the pool as a ring from its top row. If that is row 3, the order is 3, 4, 5, 6, 0,
        // 1, 2, which gives the rows from top to bottom.
        shown.push_back(RowId((list.mRing.mObjListIdx + k) % 7));
        wanted.push_back(record(10 + k));
    }
    EXPECT_EQ(shown, wanted) << "a jump of ten shows records 10 to 16";
}

// After a friend is removed, the view must stay on the same records although their indexes have
// moved up.
TEST_F(UI_FriendTest, AReloadKeepsTheRowsThePlayerLookedAt) {
    struct Case {
        const char* name;
        // The offset set before the removal: -570 is three rows of 190, so record 3 is at the top.
        float clipY;
        int removed;   // the record taken out, by its index in the list shown
        int topAfter;  // the record of the new list in the top row
    };
    const std::vector<Case> cases = {
        {"the top friend at the top", 0.0f, 0, 0},
        {"one friend while the top shows record 3", -570.0f, 1, 2},
    };
    // In the second case record 1 lies above the view. Taking it out moves record 3 to index 2,
    // and that is the one expected at the top. In the first case the top record itself goes and
    // the next one takes index 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled anew for each case, because the case before took a record out of it.
        GData::mFriendDataList = Records(20);
        List& list = OpenedList();
        if (c.clipY != 0.0f) ScrollClip(c.clipY);
        // Picked by its place in the sorted list shown, then removed from GData by id, because the
        // two lists need not have the same order.
        const std::uint32_t gone = list.mFriendDataList[static_cast<std::size_t>(c.removed)].friendId;
        std::erase_if(GData::mFriendDataList, [gone](const TFriendData& f) { return f.friendId == gone; });
        // GData must already be without the record. The call is told which id has gone so that it
        // can work out where the view belongs.
        list.ReloadList(gone);
        EXPECT_TRUE(list.IsListMoving());
        // Called on purpose before the list has settled; it would open a box if the tap were
        // accepted.
        list.B_AddFriendCount(nullptr);
        EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "taps are dropped while the list slides";
        Settle();
        ASSERT_EQ(list.mFriendDataList.size(), 19u);
        EXPECT_EQ(RowId(list.mRing.mObjListIdx), list.mFriendDataList[static_cast<std::size_t>(c.topAfter)].friendId);
        List::CloseAndDestroy();
        t.step(2);
    }
}

// The requests are cleared on the player's side without waiting for an answer, so it matters that
// the packet really went out. The test runs the same refusal with a connection and without one.
TEST_F(UI_FriendTest, RefusingAllEmptiesTheRequestsOnlyWhenTheRefusalLeft) {
    GData::mChkFriendDataList = Records(4, 2000);
    List& list = OpenedList(EPage::FRIEND_CECKLIST);
    list.B_AllRefuse(nullptr);
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    // The number in the text is the count of requests about to be refused.
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"t50024 4");
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    Settle();
    const auto refused = SentAs(15, 12);
    ASSERT_EQ(refused.size(), 1u);
    // A first byte of 0 with nothing after it refuses all. Refusing a single request starts with 1
    // and names the request.
    EXPECT_EQ(refused.back().payload, (std::vector<std::uint8_t>{0}));
    EXPECT_TRUE(GData::mChkFriendDataList.empty());
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(Label(kList + "S1/L_FriendCount"), u"0/100");
    list.B_AllRefuse(nullptr);
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "no rows, nothing to refuse";

    // Without a connection the refusal cannot leave: the requests stay.
    GData::mChkFriendDataList = Records(2, 2000);
    // GData was changed behind the page's back, so the rows have to be rebuilt before there is
    // anything to refuse again.
    list.UpdateAllList();
    Settle();
    // Taken away only around the refusal and put back before the screens settle, so nothing but
    // the refusal meets the missing connection.
    GData::mQEVSocket = nullptr;
    list.B_AllRefuse(nullptr);
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    GData::mQEVSocket = game;
    Settle();
    // Still the one packet from the first half of the test.
    EXPECT_EQ(SentAs(15, 12).size(), 1u);
    EXPECT_EQ(GData::mChkFriendDataList.size(), 2u);
    EXPECT_EQ(list.Rows().size(), 2u);
}

// A number is nine digits: two for the server group and seven for the player id. The search sends
// just the id, and input that does not fit is answered with a box and sends nothing.
TEST_F(UI_FriendTest, TheSearchTakesOnlyAnotherPlayersNineDigits) {
    OpenedFriend();
    Friend::Inst()->ShowUI(Friend::EFriendPage::FRIEND_SERACH);
    // The search page does not appear at once, so its button is waited for before the input is
    // used.
    ASSERT_TRUE(t.stepUntil([this] { return Ui().active(kFriend + "FriendSearch/B_Search"); }, 200));
    Settle();
    EXPECT_EQ(Label(kFriend + "FriendSearch/L_MyID"), u"030,001,234");
    engine::InputField* input = Ui().find(kFriend + "FriendSearch/I_ID")->getComponent<engine::InputField>();
    // For 030005678 the last seven digits are 0005678, so 5678 is sent. In 991234567 the group
    // differs from the player's own and the id still goes out. Refused are the form with commas,
    // eight digits, letters and the player's own number; a sent value of 0 marks these.
    const struct {
        const char16_t* input;
        std::uint32_t sent;
    } cases[] = {{u"030005678", 5678}, {u"030,005,678", 0}, {u"03000567", 0},
                 {u"abcdefghi", 0},    {u"030001234", 0},   {u"991234567", 1234567}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::text::toUtf8(c.input));
        // Searches add up over the cases, so each one is compared with the count before its own
        // tap.
        const std::size_t before = SentAs(15, 7).size();
        input->setValue(c.input);
        ASSERT_TRUE(Ui().tap(kFriend + "FriendSearch/B_Search"));
        t.step(1);
        if (c.sent != 0) {
            EXPECT_EQ(SentAs(15, 7).size(), before + 1);
            EXPECT_EQ(LastSearch(), c.sent);
            // Lets the screens come to rest after the search before the next case types and taps
            // again.
            Settle();
            continue;
        }
        EXPECT_EQ(SentAs(15, 7).size(), before);
        // The same text for each kind of bad input. The box has to be closed before the next case
        // can tap the search button.
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 50015);
        ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        EXPECT_EQ(input->value(), u"") << "the input is cleared";
    }
    Friend::Inst()->BackUI();
    EXPECT_EQ(Friend::Inst()->mShowPage, Friend::EFriendPage::FRIEND) << "back from the search to the menu";
}

// The pop-up picks its two buttons by the kind asked for and by whether the player is a friend
// already.
TEST_F(UI_FriendTest, ThePopUpsButtonsFollowItsKind) {
    GData::mFriendDataList = {Record(77, 3)};
    // Player 77 is in both lists and 88 only among the helper candidates, so 77 shows that being a
    // friend decides the buttons even when a candidate record exists too.
    GData::mParnterDataList = {Record(77, 0), Record(88, 0)};
    struct Case {
        Kind kind;
        std::uint32_t id;
        const char16_t* left;
        const char16_t* right;
    };
    for (const Case& c : {Case{Kind::FRIEND_ADD_CHAT, 77, u"t50018 {0}", u"t50019 {0}"},
                          Case{Kind::FRIEND_ADD_CHAT, 88, u"t50017 {0}", u"t50016 {0}"},
                          Case{Kind::FRIEND_MESSAGE, 77, u"t50018 {0}", u"t50019 {0}"}}) {
        Friend::OpenFriendInfo(c.kind, c.id);
        ASSERT_TRUE(Loaded<Friend>());
        // Gives the box time to open before its labels are read.
        t.step(15);
        EXPECT_EQ(Label(kFriend + "FriendMessage/Tween/B_2/Label"), c.left);
        EXPECT_EQ(Label(kFriend + "FriendMessage/Tween/B_1/Label"), c.right);
        // Group 3 and id 77 give 030000077, shown as 030,000,077. The fixed part ends in one 0, so
        // this check works only for ids of two digits.
        EXPECT_EQ(Label(kFriend + "FriendMessage/Tween/ID"), u"ID 030,000,0" + engine::text::toString(c.id));
        EXPECT_FALSE(Ui().active(kFriend + "Bak")) << "the pop-up alone has no page behind it";
        Friend::CloseAndDestroy();
        t.step(2);
    }
    // A friend's remove button turns the box into the remove check; its cancel closes the whole screen.
    Friend::OpenFriendInfo(Kind::FRIEND_MESSAGE, 77);
    ASSERT_TRUE(Loaded<Friend>());
    t.step(15);
    // For a friend the left button is the one that removes, so the same tap on player 88 would
    // mean something else.
    ASSERT_TRUE(Ui().tap(kFriend + "FriendMessage/Tween/B_2"));
    t.step(15);
    EXPECT_TRUE(Ui().active(kFriend + "RemoveCheck"));
    EXPECT_EQ(Label(kFriend + "RemoveCheck/Tween/L1"), u"t50025 P77");
    ASSERT_TRUE(Ui().tap(kFriend + "RemoveCheck/Tween/B_Canel"));
    EXPECT_TRUE(t.stepUntil([] { return !Friend::IsExist(); }, 30));
    // Cancelling must not have sent the removal.
    EXPECT_TRUE(SentAs(15, 5).empty());
}

// The refuse button only opens the friend screen's check box. The packet is sent from there, and
// the list beneath has to drop the row as well.
TEST_F(UI_FriendTest, RefusingOneRequestDropsItOnceTheRefusalLeft) {
    GData::mChkFriendDataList = Records(3, 2000);
    List& list = OpenedList(EPage::FRIEND_CECKLIST);
    ASSERT_TRUE(Ui().tap(kList + "ListPanel/1/B_NO"));
    ASSERT_TRUE(Loaded<Friend>());
    t.step(15);
    // The same box as for removing a friend, told apart by its text. The name shows that it was
    // opened for the second row.
    EXPECT_EQ(Label(kFriend + "RemoveCheck/Tween/L1"), u"t50023 P2001");
    ASSERT_TRUE(Ui().tap(kFriend + "RemoveCheck/Tween/B_Remove"));
    EXPECT_TRUE(t.stepUntil([] { return !Friend::IsExist(); }, 30));
    Settle();
    const auto refused = SentAs(15, 12);
    ASSERT_EQ(refused.size(), 1u);
    wire::Reader r(refused.back().payload);
    // Reads as one request, then its index 2, then its id 2001. The 1 in front sets it apart from
    // the 0 that refuses all.
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 2);
    EXPECT_EQ(static_cast<std::uint32_t>(r.i32()), 2001u);
    EXPECT_EQ(GData::mChkFriendDataList.size(), 2u);
    // The page keeps its own copy of the list, so both have to shrink, or the row would still be
    // there to tap.
    EXPECT_EQ(list.mFriendDataList.size(), 2u);
    EXPECT_EQ(Label(kList + "S1/L_FriendCount"), u"2/100");
}

// The menu button either asks the server for the requests or opens the list it already has. The
// count of 15/8 packets shows which of the two happened.
TEST_F(UI_FriendTest, TheRequestListIsFetchedAtMostOnceInFiveSeconds) {
    // The number of unread requests, which the menu shows beside its button.
    GData::mUnreadFriendInviteCount = 2;
    OpenedFriend();
    EXPECT_TRUE(Ui().active(kFriend + "FriendUI/CheckCount"));
    EXPECT_EQ(Label(kFriend + "FriendUI/CheckCount/L_Count"), u"2");
    Friend::Inst()->FriendMenu(Ui().find(kFriend + "FriendUI/B_FriendCheck"));
    // Nothing has been answered yet at this point; the page opens with the delivery below.
    EXPECT_EQ(SentAs(15, 8).size(), 1u);
    // The answer opens the page and holds the list for 5 s.
    Deliver(15, 8, wire::Writer().u8(0));
    EXPECT_TRUE(Loaded<List>());
    Settle();
    EXPECT_TRUE(List::ExistAndVisible());
    // While this is false the menu takes the held list instead of asking. An empty answer counts
    // as fetched too.
    EXPECT_FALSE(Friend::mIsNeedGetFriendChkList);
    UI_MainBottom::Inst()->closeLvAPage(1);
    Settle();
    // The menu is needed for the second tap, so it is opened again if leaving the list did not
    // bring it back.
    if (!Friend::IsExist()) OpenedFriend();
    Friend::Inst()->FriendMenu(Ui().find(kFriend + "FriendUI/B_FriendCheck"));
    EXPECT_TRUE(Loaded<List>());
    EXPECT_EQ(SentAs(15, 8).size(), 1u) << "the second tap opens the list kept";
    EXPECT_TRUE(List::ExistAndVisible());
}

// A row can outlive its record for a moment when the list changes. Each handler must then find
// nothing and stop, and not act on a default record or on a neighbour.
TEST_F(UI_FriendTest, ARowWhoseRecordIsGoneDoesNothing) {
    GData::mFriendDataList = Records(3);
    List& list = OpenedList();
    engine::SceneObject* row = list.Rows()[0].friendObj.get();
    engine::SceneObject* card = list.Rows()[0].friendCardObj.get();
    // Only the page's list changes; the row object stays as it was. Record 1 now sits at index 0,
    // so a lookup by place instead of by id would pick the wrong player.
    list.mFriendDataList.erase(list.mFriendDataList.begin());
    list.B_FriendBox(row);
    list.GoToCharacterInfo(card);
    EXPECT_FALSE(Friend::IsExist());
    EXPECT_TRUE(SentAs(15, 2).empty());
    EXPECT_TRUE(SentAs(15, 7).empty()) << "no search for player 0";
    List::CloseAndDestroy();
    t.step(2);

    GData::mChkFriendDataList = Records(2, 2000);
    List& requests = OpenedList(EPage::FRIEND_CECKLIST);
    // The rows are kept on purpose, so their buttons still exist and can be handed to the handlers
    // while no record is left to match them.
    requests.mFriendDataList.clear();
    requests.B_Agree(requests.Rows()[0].agreeBtn.mBtnObj.get());
    requests.B_Refuse(requests.Rows()[0].refuseBtn.mBtnObj.get());
    EXPECT_TRUE(SentAs(15, 4).empty());
    EXPECT_FALSE(Friend::IsExist());
}

}  // namespace UI_FriendTest_cpp
