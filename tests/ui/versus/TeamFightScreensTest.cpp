// The co-op lobby, room information, drop list and stage choice on their layouts: the recycled room rows, the
// filters, the badge, the password at the server's yes, the drop grid, and the stage choice's modes and checks.

#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PopupList.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/Sprite.h"
#include "net/NetTestUtil.h"
#include "res/MMS.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "support/battle/StandInModels.h"
#include "support/net/SecondServerLink.h"
#include "support/net/WireCodec.h"
#include "support/tables/SampleData.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/versus/TeamFightFixture.h"
#include "ui/versus/UI_DropItem.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRanking.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"
#include "ui/versus/teamfight/UI_TeamFightStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace team_fight_screens_test {

using team_fight_test::kMe;

// Builds one lobby search entry from the three values the tests vary; the name follows the id, so
// Room(1000, 500) is hosted by "Host 1000". The fixed fields matter elsewhere: two members fill
// the information's room bar to 0.5, and isLock 0 makes the room open. A test that needs a locked
// or full room changes the returned copy.
TConnBattSearRoom Room(std::int32_t id, std::uint32_t host, std::uint16_t stage = 1) {
    return TConnBattSearRoom{.roomID = id,
                             .connectID = stage,
                             .require = EConnBattRequire::Warrior,
                             .hostID = host,
                             .hostName = u"Host " + engine::text::toString(id),
                             .hostLv = 30,
                             .hostHeadID = 1,
                             .nowNum = 2,
                             .isLock = 0,
                             .message = u"Come along"};
}

// Shared helpers for the screens. The lobby reads its rooms from the static
// GData::mConnSearchList, so a test fills that list first and then asks the screen to show or
// update.
class TeamFightScreensTest : public team_fight_test::TeamFightFixture {
protected:
    // Waits up to 300 steps for screen S to exist and finish loading, then runs five more frames
    // before handing it out. The caller must already have asked for the screen to open, because
    // nothing here opens it. The check is an EXPECT because an ASSERT returns without a value and
    // can't be used in a function that returns one.
    template <class S>
    S& Loaded() {
        EXPECT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        t.step(5);
        return *S::Inst();
    }
    // Replaces the server's list with rooms whose id is 1000 + index and whose host is 500 +
    // index, so a row's content can be checked from its index alone. UpdateRoomData is called by
    // hand because the lobby may already be open from an earlier call in the same test, and must
    // then take the new list.
    UI_TeamFightMain& LobbyWith(int rooms) {
        GData::mConnSearchList.clear();
        for (int i = 0; i < rooms; ++i) GData::mConnSearchList.push_back(Room(1000 + i, 500 + i));
        UI_TeamFightMain::Inst()->Show(true);
        UI_TeamFightMain& lobby = Loaded<UI_TeamFightMain>();
        lobby.UpdateRoomData();
        return lobby;
    }
    // The driver starts at the screen's own object, and paths begin with that object's name, as in
    // "UI_TeamFightMain/ChatHint".
    template <class S>
    engine::testkit::UiDriver Ui() {
        return engine::testkit::UiDriver(t, &S::Inst()->object());
    }
    // Gives the names in pool order, not from top to bottom. A row is named after the data index
    // it shows, so the list tells which pooled row was refilled. A missing object becomes "?",
    // which fails the comparison instead of crashing the test.
    static std::vector<std::string> RowNames(const UI_TeamFightMain& lobby) {
        std::vector<std::string> out;
        for (const auto& row : lobby.RowList().Rows()) out.push_back(row.mObj ? row.mObj->name() : "?");
        return out;
    }
    // Takes the distance scrolled down as a positive number and negates it, since the clip
    // offset's y falls as the list goes down: ScrollTo(lobby, 240) sets -240. The step gives the
    // lobby a frame to notice the move and refill its rows.
    void ScrollTo(UI_TeamFightMain& lobby, float down) {
        lobby.mRoomParent->setClipOffset({0.0f, -down});
        t.step(1);
    }
};

// The checks on children are EXPECTs, so one run reports each missing child and not just the
// first. The double negation turns the different handle types into plain bools that fit one list.
TEST_F(TeamFightScreensTest, EveryChildTheScreensLookUpIsInTheirLayouts) {
    // One room is enough, but zero would not do: the row's children are looked up on a row of the
    // pool, and Rows().at(0) needs one to be there.
    UI_TeamFightMain& lobby = LobbyWith(1);
    for (const bool found :
         {!!lobby.mChatHintObj, !!lobby.mChatMsgObj, !!lobby.mChatMsgNum, !!lobby.mRoomSelect, !!lobby.mRoomParent,
          !!lobby.mRoomObj, !!lobby.mRoomEmptyObj, !!lobby.mRoomScrollBar, !!lobby.mSearchIdInput})
        EXPECT_TRUE(found);
    // This driver is rooted at the row itself, so the paths below are relative to the row and
    // carry no screen name.
    engine::testkit::UiDriver ui(t, lobby.RowList().Rows().at(0).mObj.get());
    for (const char* child : {"MissionName", "Lock", "CardObject", "L_Name", "L_Lv", "S_Room", "S_Level",
                              "LabelPanel/L_Message", "NeedObject/NeedText1", "RoomNum/Num", "Info"})
        EXPECT_NE(ui.find(child), nullptr) << child;
    EXPECT_NE(lobby.RowList().Rows()[0].mMsgLabel.get(), nullptr);
    for (const char* path : {"B_Help", "B_Refresh", "OtherPanel/B01", "OtherPanel/B02", "ListPanel/EndPos"})
        EXPECT_NE(Ui<UI_TeamFightMain>().find(std::string("UI_TeamFightMain/") + path), nullptr) << path;

    UI_TeamFightInfo::OpenUI(Room(1, 2), u"");
    UI_TeamFightInfo& info = Loaded<UI_TeamFightInfo>();
    for (const bool found : {!!info.mStageBanner, !!info.mRoomIdLabel, !!info.mApLabel, !!info.mRequireSprite,
                             !!info.mPlayerNum, !!info.mPwInput, !!info.mPwEmptyObj, !!info.mMsgLabel})
        EXPECT_TRUE(found);

    UI_TeamFightStage::OpenForCreate();
    UI_TeamFightStage& stage = Loaded<UI_TeamFightStage>();
    for (const bool found :
         {!!stage.mStageObj, !!stage.mStageScrollBar, !!stage.mRequirePopupList, !!stage.mPasswordInput,
          !!stage.mPasswordIcon, !!stage.mMessageInput, !!stage.mRoomOkBtn, !!stage.mRoomOkBtnLabel})
        EXPECT_TRUE(found);
    // The battle entries are built from the stage table, so at(0) also demands that the table gave
    // at least one.
    engine::testkit::UiDriver entry(t, stage.StageObjs().at(0).get());
    for (const char* child : {"L_Ap", "TimeLeft", "Banner", "Select"}) EXPECT_NE(entry.find(child), nullptr) << child;

    UI_TeamFightRoom::Inst()->Show(true);
    UI_TeamFightRoom& room = Loaded<UI_TeamFightRoom>();
    for (const bool found :
         {!!room.mRoomIdLabel, !!room.mApLabel, !!room.mInviteBadge, !!room.mLockIcon, !!room.mRequireSprite,
          !!room.mBannerPic, !!room.mSettingBtn, !!room.mInviteBtn, !!room.mStartBtn, !!room.mReadyBtn})
        EXPECT_TRUE(found);
    // All the slots are checked, though no members were set up by this test: a slot's objects have
    // to be found whether or not somebody sits in it.
    for (const auto& slot : room.mSlots) {
        EXPECT_TRUE(slot.mObj && slot.mUI && slot.mStatus && slot.mModelParent);
        engine::testkit::UiDriver s(t, slot.mUI.get());
        for (const char* child : {"L_Lv1", "L_Name1", "B_Change", "Touch", "Master", "Delete"})
            EXPECT_NE(s.find(child), nullptr) << child;
    }

    UI_TeamFightRanking::openTeamFightRanking(true);
    UI_TeamFightRanking& ranking = Loaded<UI_TeamFightRanking>();
    // The ranking has four fixed places, each with a member object and a background of its own,
    // and both are needed at every index.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ranking.mPlayerObj[static_cast<std::size_t>(i)] && ranking.mBackObj[static_cast<std::size_t>(i)]);
        engine::testkit::UiDriver p(t, ranking.mPlayerObj[static_cast<std::size_t>(i)].get());
        for (const char* child : {"L_Name", "L_Damage", "CardObject"}) EXPECT_NE(p.find(child), nullptr) << child;
    }
    UI_DropItem::OpenUI({});
    Loaded<UI_DropItem>();
    for (const char* path : {"UI_DropItem/ItemList/ItemSample", "UI_DropItem/CloseBtn"})
        EXPECT_NE(Ui<UI_DropItem>().find(path), nullptr) << path;
}

// The scroll is divided by the row step of 230, truncated, and held between 0 and count - 5. So
// -229.9 still gives 0 and -230 gives 1; -5000 over six rooms would be 21 but stops at 6 - 5 = 1.
// Pulling the list above its start (40) stays at 0, five rooms leave no room to move, and row 996
// of a thousand stops at 995.
TEST(TeamFightRowList, TheTopIndexIsTheTruncatedScrollOverTheStepClampedToTheLastFullPool) {
    struct Case {
        float clipY;
        int count, top;
    };
    for (const Case& c : {Case{0, 6, 0},
                          {-229.9f, 6, 0},
                          {-230, 6, 1},
                          {-5000, 6, 1},
                          {40, 6, 0},
                          {-1000, 5, 0},
                          {-230 * 500, 1000, 500},
                          {-230 * 996, 1000, 995}}) {
        SCOPED_TRACE(testing::Message() << c.clipY << " of " << c.count);
        EXPECT_EQ(TeamFightRowList::TopIndex(0, c.clipY, 230, c.count, 5), c.top);
    }
}

TEST_F(TeamFightScreensTest, TheLobbyKeepsFiveRowsAndRefillsOnlyTheRowsThatScrollIntoView) {
    // Five rooms or fewer: nothing moves however far the panel goes.
    UI_TeamFightMain* lobby = &LobbyWith(5);
    ScrollTo(*lobby, 900);
    EXPECT_EQ(RowNames(*lobby), (std::vector<std::string>{"0", "1", "2", "3", "4"}));

    // Six: the top index runs from 0 to 1, and the row that showed 0 now shows 5.
    lobby = &LobbyWith(6);
    // 240 / 230 truncates to 1, so indices 1 to 5 are in view. Only the pooled row that showed 0
    // has left the view; it takes index 5 and keeps its place at the front of the pool, which is
    // why the names read 5, 1, 2, 3, 4.
    ScrollTo(*lobby, 240);
    EXPECT_EQ(lobby->RowList().TopDataIdx(), 1);
    EXPECT_EQ(RowNames(*lobby), (std::vector<std::string>{"5", "1", "2", "3", "4"}));
    // Far past the end the index stays at 6 - 5 = 1, so the rows can't run off the data.
    ScrollTo(*lobby, 5000);
    EXPECT_EQ(lobby->RowList().TopDataIdx(), 1);
    // Scrolling back refills the same row once more, from 5 to 0, and the pool is in its first
    // order again.
    ScrollTo(*lobby, 0);
    EXPECT_EQ(RowNames(*lobby), (std::vector<std::string>{"0", "1", "2", "3", "4"}));

    // A thousand: still five rows, each at its index's place and filled with its room.
    lobby = &LobbyWith(1000);
    // The ten units past the 500th step keep the truncated index at 500 without resting on an
    // exact division.
    ScrollTo(*lobby, 230 * 500 + 10);
    ASSERT_EQ(lobby->RowList().Rows().size(), 5u);
    // After a long jump, which pooled row took which index is of no interest, so the names are
    // sorted. They all have three digits, so sorting them as text matches sorting them as numbers.
    std::vector<std::string> names = RowNames(*lobby);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"500", "501", "502", "503", "504"}));
    // Being named right is not enough: a recycled row must also stand at its index's place and
    // show that index's room. For index 500 that is y = 285 - 115000 = -114715 and room number
    // 1500.
    for (const auto& row : lobby->RowList().Rows()) {
        const int d = std::stoi(row.mObj->name());
        EXPECT_FLOAT_EQ(row.mObj->transform().localPosition().y, 285.0f - 230.0f * static_cast<float>(d));
        engine::testkit::UiDriver ui(t, row.mObj.get());
        EXPECT_EQ(ui.text("RoomNum/Num"), engine::text::toString(1000 + d));
    }
    // 998 lies past the last full pool, so the index stops at 1000 - 5 = 995 and the last row
    // shows index 999.
    ScrollTo(*lobby, 230 * 998);
    EXPECT_EQ(lobby->RowList().TopDataIdx(), 995);
}

// A room's message wider than the lobby's 418 units scrolls in a loop: from 525 right of its place, after a second,
// to 20 past its own width left of it in ten, then again; one no wider stands still, the bound being strict.
TEST_F(TeamFightScreensTest, ARoomMessageWiderThanTheRowScrollsInALoopAndOneThatFitsStands) {
    // The list is written here instead of through LobbyWith because the second room needs its long
    // message before the rows are filled.
    GData::mConnSearchList = {Room(1, 500), Room(2, 501)};
    GData::mConnSearchList[1].message = std::u16string(60, u'W');
    UI_TeamFightMain::Inst()->Show(true);
    UI_TeamFightMain& lobby = Loaded<UI_TeamFightMain>();
    lobby.UpdateRoomData();
    EXPECT_FLOAT_EQ(lobby.RowList().Config().msgSize, 418.0f);
    // Finds a row by the index it is named after. The return type is spelled out because a lambda
    // would otherwise return a copy of the row, and the test wants to watch the list's own row and
    // tween. The fallback to the first row only keeps the lambda returning something when the name
    // is absent.
    const auto row = [&](const char* name) -> const TeamFightRowList::TRowObj& {
        for (const auto& r : lobby.RowList().Rows())
            if (r.mObj && r.mObj->name() == name) return r;
        return lobby.RowList().Rows().front();
    };
    const TeamFightRowList::TRowObj& fits = row("0");
    const TeamFightRowList::TRowObj& wide = row("1");
    ASSERT_TRUE(fits.mMsgLabel && wide.mMsgLabel);
    const float origin = lobby.RowList().Config().msgOrigin.x;
    const float width = wide.mMsgLabel->printedSize().x;
    // These two are conditions on the font and texts: if the sixty letters fitted, or the short
    // message did not, the checks below would prove nothing.
    ASSERT_GT(width, 418.0f);
    ASSERT_LE(fits.mMsgLabel->printedSize().x, 418.0f);
    const auto x = [](const TeamFightRowList::TRowObj& r) { return r.mMsgLabel->transform().localPosition().x; };
    // Half a second lies inside the one second the wide message waits at its start, 525 right of
    // its place.
    t.stepFor(0.5);
    EXPECT_FALSE(fits.mMsgTween.isActive());
    EXPECT_FLOAT_EQ(x(fits), origin);
    EXPECT_FLOAT_EQ(x(wide), origin + 525.0f) << "waiting its second";
    // The whole path of one loop: from 525 right of the place to width + 20 left of it. With a
    // width of 600 it would be 1145 units, covered in ten seconds.
    const float run = 525.0f + width + 20.0f;
    // Now six seconds in: one second of waiting and five of the ten spent moving, so half the path
    // is done. The tolerance is the distance covered in a tenth of a second, since the frames need
    // not land on the exact moment.
    t.stepFor(5.5);
    EXPECT_NEAR(x(wide), origin + 525.0f - run / 2.0f, run / 10.0f * 0.1f) << "half way at five seconds";
    // 11.2 seconds in, the loop of 1 + 10 seconds is over and the next wait has run for 0.2, so
    // the position is exact again.
    t.stepFor(5.2);
    EXPECT_FLOAT_EQ(x(wide), origin + 525.0f) << "back at the start, waiting again";

    // The bound on a list of the lobby's rows: a message exactly as wide as the visible width stands.
    for (const float visible : {width, width - 1.0f}) {
        // A separate list over the lobby's template and parent, so the visible width can be set to
        // the measured width without touching the lobby's own rows.
        TeamFightRowList::TConfig config = lobby.RowList().Config();
        config.msgSize = visible;
        TeamFightRowList list(config);
        list.Bind(lobby.mRoomObj.get(), lobby.mRoomParent.get(), nullptr, nullptr);
        // The fill callback does nothing, so the text is set by hand afterwards and the check on
        // the message is called directly for row 0.
        list.Rebuild(1, [&](engine::SceneObject*, int) {});
        ASSERT_EQ(list.Rows().size(), 1u);
        const TeamFightRowList::TRowObj& only = list.Rows()[0];
        ASSERT_TRUE(only.mMsgLabel);
        only.mMsgLabel->setText(GData::mConnSearchList[1].message);
        list.CheckMsgTween(0);
        // A visible width equal to the message's leaves it standing, and one unit less sets it
        // scrolling.
        EXPECT_EQ(only.mMsgTween.isActive(), visible < width) << visible;
    }
}

TEST_F(TeamFightScreensTest, TheEndMarkerAndEmptyNoticeFollowTheCount) {
    // With no rooms the empty notice shows and the scroll bar's object is off.
    UI_TeamFightMain& lobby = LobbyWith(0);
    engine::testkit::UiDriver ui = Ui<UI_TeamFightMain>();
    EXPECT_TRUE(ui.active("UI_TeamFightMain/NoRoonInfo"));
    EXPECT_FALSE(lobby.mRoomScrollBar->object().activeSelf());
    // 0 rooms: (-1) x 230 + 120 below the template, that is 110 above it.
    const float templateY = lobby.mRoomObj->transform().localPosition().y;
    EXPECT_FLOAT_EQ(ui.find("UI_TeamFightMain/ListPanel/EndPos")->transform().localPosition().y, templateY + 110.0f);
    // The same open lobby takes three rooms, so the notice has to be switched off again as well as
    // on.
    LobbyWith(3);
    EXPECT_FALSE(ui.active("UI_TeamFightMain/NoRoonInfo"));
    // Three rooms put the marker (3 - 1) x 230 + 120 = 580 below the template.
    EXPECT_FLOAT_EQ(ui.find("UI_TeamFightMain/ListPanel/EndPos")->transform().localPosition().y,
                    templateY - (2 * 230.0f + 120.0f));
}

// Filter 0 keeps all rooms but the player's own, 1 keeps those hosted by friends, and from 2 on
// the filter picks stages[filter - 2]. Filter 2 therefore means stage 1 and gives rooms 3 and 5;
// room 2 has that stage too but is the player's own. Filter 3 means stage 2 and gives rooms 1 and
// 4. Filter 4 would be index 2 of a list of two and must give an empty result, not read past the
// end.
TEST(TeamFightLobbyRules, FiltersDropOwnRoomsKeepFriendsOrOneStageInServerOrder) {
    const std::vector<TConnBattSearRoom> rooms = {Room(1, 7, 2), Room(2, kMe, 1), Room(3, 8, 1), Room(4, 9, 2),
                                                  Room(5, 7, 1)};
    std::vector<TFriendData> friends(1);
    friends[0].friendId = 7;
    const std::vector<std::uint16_t> stages = {1, 2};
    const auto ids = [&](int filter) {
        std::vector<std::int32_t> out;
        for (const auto& r : UI_TeamFightMain::FilterRooms(rooms, filter, friends, stages, kMe))
            out.push_back(r.roomID);
        return out;
    };
    EXPECT_EQ(ids(0), (std::vector<std::int32_t>{1, 3, 4, 5}));
    EXPECT_EQ(ids(1), (std::vector<std::int32_t>{1, 5}));
    EXPECT_EQ(ids(2), (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(ids(3), (std::vector<std::int32_t>{1, 4}));
    EXPECT_TRUE(ids(4).empty()) << "a filter past the stages shows nothing";
}

// The badge counts exactly up to 200 and shows "200+" from 201 on.
TEST(TeamFightLobbyRules, TheBadgeAndTheSearchInput) {
    EXPECT_EQ(UI_TeamFightMain::UnreadText(200), u"200");
    EXPECT_EQ(UI_TeamFightMain::UnreadText(201), u"200+");
    EXPECT_EQ(UI_TeamFightMain::UnreadText(7), u"7");
    struct Case {
        std::u16string text;
        std::uint32_t id;
    };
    // 0 stands for no usable id, so empty text, a typed zero, a sign and a trailing letter all
    // give it; "12a" is not read as 12. The largest 32-bit value still parses, and one more no
    // longer fits and gives 0.
    for (const Case& c : {Case{u"301", 301},
                          {u"", 0},
                          {u"0", 0},
                          {u"12a", 0},
                          {u"-5", 0},
                          {u"4294967295", 4294967295u},
                          {u"4294967296", 0}}) {
        SCOPED_TRACE(engine::text::toUtf8(c.text));
        EXPECT_EQ(UI_TeamFightMain::ParseRoomID(c.text), c.id);
    }
}

TEST_F(TeamFightScreensTest, ASearchShowsTheFoundRoomEvenTheOwnAndNothingForNone) {
    UI_TeamFightMain& lobby = LobbyWith(4);
    // A found room is shown even when the player hosts it, unlike in the filtered list, which
    // drops own rooms. The result replaces the four rooms shown before.
    lobby.GetSearRoomIdResult(Room(77, kMe));
    ASSERT_EQ(lobby.ShownRooms().size(), 1u);
    EXPECT_EQ(lobby.ShownRooms()[0].roomID, 77);
    // A default entry is how an answer without a room arrives; it must clear the room found
    // before, not leave it standing.
    lobby.GetSearRoomIdResult(TConnBattSearRoom{});
    EXPECT_TRUE(lobby.ShownRooms().empty());
    EXPECT_TRUE(Ui<UI_TeamFightMain>().active("UI_TeamFightMain/NoRoonInfo"));
}

TEST_F(TeamFightScreensTest, TheChatBadgeHidesAtZeroAndTheButtonDuringTheTutorial) {
    UI_TeamFightMain& lobby = LobbyWith(0);
    engine::testkit::UiDriver ui = Ui<UI_TeamFightMain>();
    // With no unread line only the badge inside the button is hidden, and the button itself stays.
    lobby.UpdateMsgNum();
    EXPECT_TRUE(ui.active("UI_TeamFightMain/ChatHint"));
    EXPECT_FALSE(ui.active("UI_TeamFightMain/ChatHint/MsgObj")) << "no unread line";
    // During the tutorial the parent object goes, and with it the button and its badge.
    GData::mIsNovice = true;
    lobby.UpdateMsgNum();
    EXPECT_FALSE(ui.active("UI_TeamFightMain/ChatHint"));
}

TEST_F(TeamFightScreensTest, TheFilterListsEveryRoomFriendsThenTheStagesAndItsChangeRebuilds) {
    UI_TeamFightMain& lobby = LobbyWith(0);
    // The list is changed behind the open lobby's back and UpdateRoomData is not called, so the
    // rooms checked at the end can only have come through the change of filter.
    GData::mConnSearchList = {Room(1, 7, 2), Room(2, 8, 1)};
    t.step(10);
    engine::PopupList& select = *lobby.mRoomSelect;
    // Every room, friends, and one item for each of the three battles. The item's index is the
    // filter number, so the order here must match the one FilterRooms expects.
    ASSERT_EQ(select.items.size(), 5u);
    EXPECT_EQ(select.items[0], GFunction::GetCommStr(110043));
    EXPECT_EQ(select.items[1], GFunction::GetCommStr(110042));
    EXPECT_EQ(select.items[2], GFunction::GetConnectBattleTitleStr(1));
    EXPECT_FLOAT_EQ(select.dropDownOffset.y, -34.0f);
    // Item 3 is the second battle, 3 - 2 = index 1, whose id is 2. Room 1 has that stage and room
    // 2 has stage 1, so one room remains.
    select.select(3);
    EXPECT_EQ(lobby.GetRoomSelect(), 3);
    ASSERT_EQ(lobby.ShownRooms().size(), 1u);
    EXPECT_EQ(lobby.ShownRooms()[0].roomID, 1);
}

TEST_F(TeamFightScreensTest, TheInformationSendsThePasswordAsTypedAtTheServersYes) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    // The player is in a room already, and opens another room's information over it.
    UI_TeamFightRoom::Inst()->Show(true);
    Loaded<UI_TeamFightRoom>();
    // The room asks for its members' flags when it shows. That request has to be answered before
    // going on, or the game would still be waiting for the server when the information is used.
    ASSERT_TRUE(t.stepUntil([&] { return !link.Requests(120, 34).empty(); }, 10));
    link.Deliver(120, 34, std::vector<std::uint8_t>{0, 0});
    ASSERT_FALSE(GFunction::IsWaitServer());
    TConnBattSearRoom locked = Room(42, 9);
    locked.isLock = 1;
    // Four members fill the bar to 1.0, where the two of the default room give 0.5.
    locked.nowNum = 4;
    UI_TeamFightInfo::OpenUI(locked, u"abc");
    UI_TeamFightInfo& info = Loaded<UI_TeamFightInfo>();
    engine::testkit::UiDriver ui = Ui<UI_TeamFightInfo>();
    EXPECT_TRUE(ui.active("UI_TeamFightInfo/PassWordInput"));
    EXPECT_FALSE(ui.active("UI_TeamFightInfo/L_NoPassword"));
    EXPECT_EQ(info.mPwInput->value(), u"abc");
    EXPECT_FLOAT_EQ(ui.fill("UI_TeamFightInfo/S_Room"), 1.0f);
    EXPECT_EQ(ui.sprite("UI_TeamFightInfo/S_Condition"), "UI_158");
    EXPECT_EQ(ui.text("UI_TeamFightInfo/RoomNum/L_Num"), u"42");

    // The requests sent while the screens opened are dropped, so the counts below belong to the
    // tap alone.
    link.ClearSent();
    ASSERT_TRUE(ui.tap("UI_TeamFightInfo/B_Ok"));
    t.step(2);
    const auto asks = link.Requests(120, 4);
    ASSERT_EQ(asks.size(), 1u);
    // The question carries the room id and then the password as it stood at the tap.
    wire::Reader r(asks[0]);
    EXPECT_EQ(r.i32(), 42);
    EXPECT_EQ(r.text(), u"abc");
    // Corrected while the answer is on its way; in a room, the yes moves at once.
    info.mPwInput->setValue(u"abd");
    link.Deliver(120, 4, std::vector<std::uint8_t>{0});
    // Read right after the answer with no frame in between: inside a room the join leaves during
    // the handling of the yes itself. It carries the field's present text, "abd", not the "abc"
    // that was asked about.
    const auto joins = link.Requests(120, 5);
    ASSERT_EQ(joins.size(), 1u);
    wire::Reader j(joins[0]);
    EXPECT_EQ(j.i32(), 42);
    EXPECT_EQ(j.text(), u"abd");
    // The team in use is counted from 0 in the role data and from 1 on the wire.
    EXPECT_EQ(j.u8(), GData::mRoleData.BattleTeamUse + 1);
    t.step(2);
    EXPECT_FALSE(UI_TeamFightInfo::IsExist());
}

TEST_F(TeamFightScreensTest, AnOpenRoomHidesItsPasswordAndARefusalThreeKeepsThePopUp) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightInfo::OpenUI(Room(43, 9), u"");
    Loaded<UI_TeamFightInfo>();
    engine::testkit::UiDriver ui = Ui<UI_TeamFightInfo>();
    EXPECT_FALSE(ui.active("UI_TeamFightInfo/PassWordInput"));
    EXPECT_TRUE(ui.active("UI_TeamFightInfo/L_NoPassword"));
    EXPECT_FLOAT_EQ(ui.fill("UI_TeamFightInfo/S_Room"), 0.5f);
    ASSERT_TRUE(ui.tap("UI_TeamFightInfo/B_Ok"));
    t.step(2);
    // A first byte of 3 is a refusal: its message opens, and the pop-up stays so the player can
    // still act on the room.
    link.Deliver(120, 4, std::vector<std::uint8_t>{3});
    EXPECT_TRUE(UI_TeamFightInfo::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 110019);
}

TEST_F(TeamFightScreensTest, TheDropListPutsFourIconsARowAndTheFifthBelow) {
    // Five items are the smallest list that shows the wrap after four.
    std::vector<TCommItemData> items(5, TCommItemData{.itemKind = 1, .itemPraAy = {0, 100}});
    UI_DropItem::OpenUI(items);
    UI_DropItem& drop = Loaded<UI_DropItem>();
    ASSERT_EQ(drop.Icons().size(), 5u);
    const engine::Vec3 first = drop.Icons()[0]->transform().localPosition();
    // The fourth icon stands 3 x 140 = 420 right of the first in the same row; the fifth returns
    // to the first column, 185 lower.
    EXPECT_FLOAT_EQ(drop.Icons()[3]->transform().localPosition().x, first.x + 3 * 140.0f);
    EXPECT_FLOAT_EQ(drop.Icons()[4]->transform().localPosition().x, first.x);
    EXPECT_FLOAT_EQ(drop.Icons()[4]->transform().localPosition().y, first.y - 185.0f);
    // Opening again while the list is already up must clear the old icons. The reference from
    // before is still used, so this is the same screen and not a new one.
    UI_DropItem::OpenUI({});
    t.step(2);
    EXPECT_TRUE(drop.Icons().empty());
}

// The date holds a two-digit year, month, day and hour. At 4:30, a close at 6:00 is 90 minutes or
// 5400 seconds away, and one at 4:00 is -1800: a battle already closed gives a negative count,
// which is different from no count at all. Month 13, 30 February, hour 24 and an all-zero date
// give none.
TEST(TeamFightStageRules, CloseDatesCountFromTheDeviceClockAndABadDateIsNone) {
    const engine::DateTime now = *engine::DateTime::tryMake(2026, 12, 31, 4, 30);
    EXPECT_EQ(UI_TeamFightStage::SecondsUntilClose(TDate{26, 12, 31, 6}, now), 5400);
    EXPECT_EQ(UI_TeamFightStage::SecondsUntilClose(TDate{26, 12, 31, 4}, now), -1800);
    for (const TDate bad : {TDate{26, 13, 1, 0}, TDate{26, 2, 30, 0}, TDate{26, 1, 1, 24}, TDate{}})
        EXPECT_FALSE(UI_TeamFightStage::SecondsUntilClose(bad, now).has_value());
}

TEST_F(TeamFightScreensTest, CreateModeWaitsForAChoiceAndAPasswordSwitchedOnMustBeTyped) {
    UI_TeamFightStage::OpenForCreate();
    UI_TeamFightStage& stage = Loaded<UI_TeamFightStage>();
    // Three battles, in entries 180 apart. None is chosen when creating, and the confirm button's
    // collider is off until one is.
    ASSERT_EQ(stage.StageObjs().size(), 3u);
    EXPECT_FLOAT_EQ(stage.StageObjs()[1]->transform().localPosition().y,
                    stage.StageObjs()[0]->transform().localPosition().y - 180.0f);
    EXPECT_FALSE(stage.mRoomOkBtn->getComponent<engine::BoxCollider>()->enabled()) << "no battle chosen yet";
    engine::testkit::UiDriver ui = Ui<UI_TeamFightStage>();
    // The entries are named by index, so "1" is the second battle; choosing it must also leave the
    // first one unmarked.
    ASSERT_TRUE(ui.tap("UI_TeamFightStage/Grp_Room/ListPanel/1"));
    t.step(1);
    EXPECT_EQ(stage.StageChoiceIdx(), 1);
    EXPECT_TRUE(ui.active("UI_TeamFightStage/Grp_Room/ListPanel/1/Select"));
    EXPECT_FALSE(ui.active("UI_TeamFightStage/Grp_Room/ListPanel/0/Select"));
    EXPECT_TRUE(stage.mRoomOkBtn->getComponent<engine::BoxCollider>()->enabled());

    // Switched on with nothing typed, the password blocks the confirmation with a message, so a
    // room can't be made with a lock and no password.
    stage.ClickedPwSet();
    stage.ClickedRoomOk();
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 110002);
    stage.mPasswordInput->setValue(u"pw1");
    EXPECT_EQ(stage.PwValue(), u"pw1");
    // Off and then on again. Checking only after both presses shows that the text was really
    // dropped: while the switch is off, an empty value could just mean that the password is not in
    // use.
    stage.ClickedPwSet();
    stage.ClickedPwSet();
    EXPECT_EQ(stage.PwValue(), u"") << "switching the password off drops it";
    EXPECT_EQ(stage.mPasswordInput->value(), u"");
    stage.mRequirePopupList->select(5);
    EXPECT_EQ(stage.Require(), EConnBattRequire::Shooter);
}

TEST_F(TeamFightScreensTest, ModifyModeSendsOnlyAChangeAndTakesItAtTheServersYes) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    // Modify mode starts from the room's present settings. Stage id 2 is found as entry 1, and a
    // stored password means the switch starts on with its text filled in.
    GData::mConnStageID = 2;
    GData::mConnRequire = EConnBattRequire::Healer;
    GData::mConnRoomPw = u"old";
    GData::mConnRoomMsg = u"hello";
    UI_TeamFightStage::OpenForModify();
    UI_TeamFightStage& stage = Loaded<UI_TeamFightStage>();
    EXPECT_EQ(stage.StageChoiceIdx(), 1);
    EXPECT_TRUE(stage.IsSetPw());
    EXPECT_EQ(stage.mPasswordInput->value(), u"old");
    EXPECT_TRUE(stage.mRoomOkBtn->getComponent<engine::BoxCollider>()->enabled());
    link.ClearSent();
    // Confirming the settings as they were opened must send nothing.
    stage.ClickedRoomOk();
    t.step(2);
    EXPECT_TRUE(link.Requests(120, 29).empty()) << "nothing changed";

    // One changed field is enough to send, and the request then carries all four settings, not
    // just the changed one.
    stage.mMessageInput->setValue(u"new words");
    stage.ClickedRoomOk();
    t.step(2);
    const auto sent = link.Requests(120, 29);
    ASSERT_EQ(sent.size(), 1u);
    // The order on the wire is stage, requirement, message, password. The two texts would read
    // just as well the other way round, so only their contents tell a swap. The failed check makes
    // sure no read ran past the end.
    wire::Reader r(sent[0]);
    EXPECT_EQ(r.u16(), 2);
    EXPECT_EQ(r.u16(), 7);
    EXPECT_EQ(r.text(), u"new words");
    EXPECT_EQ(r.text(), u"old");
    EXPECT_FALSE(r.failed());
    // The first byte 0 is the yes, and with it the room's stored message becomes the new one.
    link.Deliver(120, 29, std::vector<std::uint8_t>{0});
    EXPECT_EQ(GData::mConnRoomMsg, u"new words");
}

TEST_F(TeamFightScreensTest, ARoomWhoseBattleIsGoneOpensWithNothingChosen) {
    // An id that no entry carries gives the choice -1. Confirming then returns without a message,
    // and the index must not be used to look up an entry.
    GData::mConnStageID = 99;
    UI_TeamFightStage::OpenForModify();
    UI_TeamFightStage& stage = Loaded<UI_TeamFightStage>();
    EXPECT_EQ(stage.StageChoiceIdx(), -1);
    stage.ClickedRoomOk();
    EXPECT_FALSE(UI_MsgBox::Inst()->IsShow());
}

// A playerID of 0 marks an empty place. Sorting is by damage downwards and must be stable: members
// 2 and 3 with 400 each keep their slot order. In the last case, members with no damage still come
// before the empty places, so damage can't be used to tell whether a place is taken.
TEST(TeamFightRankingRules, DamageDescendingEmptyPlacesLastAndTiesKeepSlotOrder) {
    const auto member = [](std::uint32_t id, std::int32_t damage) {
        TConnBattMemInfo m;
        m.playerID = id;
        m.damage = damage;
        return m;
    };
    const TConnBattMemInfo none;
    struct Case {
        std::array<TConnBattMemInfo, 4> members;
        std::vector<std::uint32_t> order;
    };
    for (const Case& c : {Case{{member(1, 300), member(2, 500), none, none}, {2, 1, 0, 0}},
                          Case{{none, member(1, 100), member(2, 400), member(3, 400)}, {2, 3, 1, 0}},
                          Case{{member(4, 0), none, member(5, 0), none}, {4, 5, 0, 0}}}) {
        std::vector<std::uint32_t> got;
        for (const TConnBattMemInfo& m : UI_TeamFightRanking::Ranked(c.members)) got.push_back(m.playerID);
        EXPECT_EQ(got, c.order);
    }
}

TEST_F(TeamFightScreensTest, TheRankingHidesEmptyPlacesAndGivesTiesTheFirstBackground) {
    // The player's own name is taken from the role data and not from the member entry, which still
    // says "old".
    GData::mRoleData.roleName = u"Me now";
    GData::mConnMemAry[0] = TConnBattMemInfo{.playerID = 200, .playerName = u"A", .damage = 400, .colorKind = 1};
    GData::mConnMemAry[1] = TConnBattMemInfo{.playerID = kMe, .playerName = u"old", .damage = 400, .colorKind = 2};
    // 9 lies past the colour table, so the name is shown bare and the table is not read out of its
    // range.
    GData::mConnMemAry[2] = TConnBattMemInfo{.playerID = 300, .playerName = u"C", .damage = 100, .colorKind = 9};
    UI_TeamFightRanking::openTeamFightRanking(false);
    UI_TeamFightRanking& ranking = Loaded<UI_TeamFightRanking>();
    engine::testkit::UiDriver ui = Ui<UI_TeamFightRanking>();
    // A and the player tie at 400 and keep their slot order. The name and the damage both wear the
    // member's colour.
    EXPECT_EQ(ui.text("UI_TeamFightRanking/PartyMember0/L_Name"), u"[c][00FFFF]A[-]");
    EXPECT_EQ(ui.text("UI_TeamFightRanking/PartyMember1/L_Name"), u"[c][FFDC00]Me now[-]");
    EXPECT_EQ(ui.text("UI_TeamFightRanking/PartyMember1/L_Damage"), u"[c][FFDC00]400[-]");
    EXPECT_EQ(ui.text("UI_TeamFightRanking/PartyMember2/L_Name"), u"C") << "a colour kind past the table: no colour";
    EXPECT_FALSE(ui.active("UI_TeamFightRanking/PartyMember3"));
    EXPECT_FALSE(ui.active("UI_TeamFightRanking/Background3"));
    // The tied second place takes the first place's background, and the third, with less damage,
    // has another.
    EXPECT_EQ(ranking.mBackObj[1]->getComponent<engine::Sprite>()->spriteName(),
              ranking.mBackObj[0]->getComponent<engine::Sprite>()->spriteName());
    EXPECT_NE(ranking.mBackObj[2]->getComponent<engine::Sprite>()->spriteName(),
              ranking.mBackObj[0]->getComponent<engine::Sprite>()->spriteName());
}

// A battle fought from a standing room ends on the ranking, and its tap takes the way the battle's end would have:
// the result after a win, the room after a loss. Whoever was dropped or gave up goes on without it.
TEST_F(TeamFightScreensTest, ARoomsBattleEndsOnTheRankingWhoseTapGoesOnToTheResultOrTheRoom) {
    struct Case {
        const char* name;
        std::int32_t mode;
        bool isWin, isConnectOut, ranked;
    };
    for (const Case& c : {Case{"won in the room", ConnectBattle::MODE_CONNECT, true, false, true},
                          Case{"lost in the room", ConnectBattle::MODE_CONNECT, false, false, true},
                          Case{"gave up with the loss button", ConnectBattle::MODE_CONNECT, false, true, false},
                          Case{"dropped from the room, won", ConnectBattle::MODE_CONNECT_OUT, true, true, false}}) {
        SCOPED_TRACE(c.name);
        // These are statics that outlive a round, so each case sets them all. The experience of 40
        // serves as a marker: finding it in UI_BattleFinish means the way to the result was taken,
        // and 0 means it was not.
        BattleSys::mBattleMode = c.mode;
        GData::mConnMemAry = {};
        GData::mConnMemAry[0] = TConnBattMemInfo{.playerID = kMe, .playerName = u"me", .damage = 300};
        GData::mConnMemAry[1] = TConnBattMemInfo{.playerID = 200, .playerName = u"B", .damage = 500, .colorKind = 1};
        ConnectBattle::mCharExp = 40;
        UI_BattleFinish::mWinCheck = false;
        UI_BattleFinish::mCharExp = 0;
        ConnectBattle::connectBattleReturn(c.isWin, c.isConnectOut);
        t.step(2);
        EXPECT_EQ(UI_TeamFightRanking::IsExist(), c.ranked);
        if (c.ranked) {
            // Still 0 although the battle has ended: the ranking holds back the rest until it is
            // tapped.
            EXPECT_EQ(UI_BattleFinish::mCharExp, 0) << "nothing goes on before the tap";
            Loaded<UI_TeamFightRanking>();
            engine::testkit::UiDriver ui = Ui<UI_TeamFightRanking>();
            // B did 500 against the player's 300 and stands first although it sits in slot 1. Only
            // two members fought, so the third place is hidden.
            EXPECT_EQ(ui.text("UI_TeamFightRanking/PartyMember0/L_Damage"), u"[c][00FFFF]500[-]");
            EXPECT_FALSE(ui.active("UI_TeamFightRanking/PartyMember2"));
            ASSERT_TRUE(ui.tap("UI_TeamFightRanking/Background"));
            t.step(3);
            EXPECT_FALSE(UI_TeamFightRanking::IsExist());
        }
        EXPECT_EQ(UI_BattleFinish::mCharExp, c.isWin ? 40 : 0);
        EXPECT_EQ(UI_BattleFinish::mWinCheck, c.isWin);
        // After a loss the way leads back to the room, or to the lobby if the player is out of it.
        // That screen may need time to open, so up to 300 steps are allowed.
        if (!c.isWin) {
            EXPECT_TRUE(t.stepUntil(
                [&] { return (c.isConnectOut ? UI_TeamFightMain::IsExist() : UI_TeamFightRoom::IsExist()); }, 300))
                << "back to the " << (c.isConnectOut ? "lobby" : "room");
        }
        // Closed before the next case, because a room or lobby left open would satisfy its check
        // without anything having happened.
        UI_BattleFinish::CloseAndDestroy();
        UI_TeamFightRoom::CloseAndDestroy();
        UI_TeamFightMain::CloseAndDestroy();
        t.step(3);
    }
}

// The room with two members, seen by its host or by its guest.
class TeamFightRoomTest : public TeamFightScreensTest {
protected:
    void SetUp() override {
        TeamFightScreensTest::SetUp();
        // Start sets this flag, so it begins at false, and the points are plentiful so that only a
        // test which lowers them is refused.
        GMissionMgr::mIsTFLeader = false;
        GData::mConnStageID = 1;
        GData::mRoleData.maxAct = 100;
        GData::mRoleData.nowAct = 100;
    }
    // After the link's login: a room id held at the second server's login means the server forgot that room.
    UI_TeamFightRoom& RoomAs(bool host, peers::SecondServerLink* link = nullptr, std::uint16_t guestCard = 2) {
        GData::mConnRoomID = 301;
        // The host sits in slot 0 and the guest in slot 1 either way; the role decides which of
        // the two is the player, and the other one has id 200. Slots 2 and 3 are not filled here.
        GData::mConnMemAry[0] = TConnBattMemInfo{.playerID = host ? kMe : 200u,
                                                 .playerLv = 30,
                                                 .cardID = 1,
                                                 .playerName = u"H",
                                                 .colorKind = 1,
                                                 .isHost = true};
        // With guestCard 1 both members lead with the same card, which the model tests rely on.
        GData::mConnMemAry[1] = TConnBattMemInfo{
            .playerID = host ? 200u : kMe, .playerLv = 20, .cardID = guestCard, .playerName = u"G", .colorKind = 2};
        UI_TeamFightRoom::Inst()->Show(true);
        UI_TeamFightRoom& room = Loaded<UI_TeamFightRoom>();
        // The room's flags are asked for at every show; no member's flag changes here.
        if (link) link->Deliver(120, 34, std::vector<std::uint8_t>{0, 0});
        t.step(2);
        return room;
    }
};

TEST_F(TeamFightRoomTest, TheHostGetsStartInviteAndKickTheGuestReadyAndTeamChange) {
    for (const bool host : {true, false}) {
        SCOPED_TRACE(host);
        RoomAs(host);
        engine::testkit::UiDriver ui = Ui<UI_TeamFightRoom>();
        EXPECT_EQ(ui.active("UI_TeamFightRoom/B_Start"), host);
        EXPECT_EQ(ui.active("UI_TeamFightRoom/B_Invite"), host);
        EXPECT_EQ(ui.active("UI_TeamFightRoom/Banner/Setting"), host);
        EXPECT_EQ(ui.active("UI_TeamFightRoom/B_Ready"), !host);
        // The player's own slot offers the team change and no kick. The other slot offers the
        // kick, but only to the host.
        const std::string own = host ? "Char0" : "Char1";
        const std::string other = host ? "Char1" : "Char0";
        EXPECT_TRUE(ui.active("UI_TeamFightRoom/CharPanel/" + own + "/UI/B_Change"));
        EXPECT_FALSE(ui.active("UI_TeamFightRoom/CharPanel/" + own + "/UI/Delete"));
        EXPECT_EQ(ui.active("UI_TeamFightRoom/CharPanel/" + other + "/UI/Delete"), host);
        EXPECT_FALSE(ui.active("UI_TeamFightRoom/CharPanel/Char2/UI"));
        EXPECT_EQ(ui.text("UI_TeamFightRoom/CharPanel/Char1/UI/L_Name1"), u"[c][FFDC00]G[-]");
        // Closed so that the second round builds the room for the other role instead of reusing
        // the host's buttons.
        UI_TeamFightRoom::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(TeamFightRoomTest, AHostChangeGivesTheHostButtonsAtOnce) {
    UI_TeamFightRoom& room = RoomAs(false);
    // The host mark moves from slot 0 to the player's slot 1, and UpdateCharHost has to reread
    // both entries: the buttons change and the old host loses the mark, without the room being
    // opened again.
    GData::mConnMemAry[0].isHost = false;
    GData::mConnMemAry[1].isHost = true;
    room.UpdateCharHost();
    engine::testkit::UiDriver ui = Ui<UI_TeamFightRoom>();
    EXPECT_TRUE(ui.active("UI_TeamFightRoom/B_Start"));
    EXPECT_FALSE(ui.active("UI_TeamFightRoom/B_Ready"));
    EXPECT_TRUE(ui.active("UI_TeamFightRoom/CharPanel/Char1/UI/Master"));
    EXPECT_FALSE(ui.active("UI_TeamFightRoom/CharPanel/Char0/UI/Master"));
}

TEST_F(TeamFightRoomTest, ReadyIsDebouncedOnTheRealClockAndChecksTheAp) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = RoomAs(false, &link);
    // Only maxAct drops below what the battle costs while nowAct stays at 100, and that alone is
    // enough for the refusal.
    GData::mRoleData.maxAct = 5;
    link.ClearSent();
    room.ClickedReady();
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 50075);
    GData::mRoleData.maxAct = 100;
    // The refused press also counts for the one-second limit, so this one, half a second later, is
    // ignored.
    t.stepFor(0.5);
    room.ClickedReady();
    t.step(2);
    EXPECT_TRUE(link.Requests(120, 10).empty()) << "a second press within 1 s, even after a refusal";
    // About 1.1 seconds after the first press but only 0.6 after the ignored one. The request goes
    // out, so an ignored press must not start the second anew.
    t.stepFor(0.6);
    room.ClickedReady();
    t.step(2);
    const auto sent = link.Requests(120, 10);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::vector<std::uint8_t>{1});
}

TEST_F(TeamFightRoomTest, StartNeedsEveryMemberReadyThenSendsAndMarksTheLeader) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = RoomAs(true, &link);
    link.ClearSent();
    // The guest is not ready, so the host gets a message and no request leaves.
    room.ClickedStart();
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 110021);
    t.step(2);
    EXPECT_TRUE(link.Requests(120, 12).empty());
    // The guest's flag alone is enough: the host's own is not set by this test, and the empty
    // slots don't hold the start back.
    GData::mConnMemAry[1].isReady = true;
    room.ClickedStart();
    t.step(2);
    EXPECT_EQ(link.Requests(120, 12).size(), 1u);
    EXPECT_TRUE(GMissionMgr::mIsTFLeader);
}

TEST_F(TeamFightRoomTest, ASlotOutsideTheRoomChangesNothingAndALeaverIsHidden) {
    UI_TeamFightRoom& room = RoomAs(true);
    engine::testkit::UiDriver ui = Ui<UI_TeamFightRoom>();
    // Just below the range, just past its end, and far outside it. A slot number must be checked
    // before it indexes the members or slots, and a bad one must leave the guest's slot as it is.
    for (const int bad : {-1, 4, 1000}) {
        room.UpdateCharObj(bad);
        room.UpdateCharReady(bad, false, true);
    }
    EXPECT_TRUE(ui.active("UI_TeamFightRoom/CharPanel/Char1/UI"));
    // An empty entry is how a leaver looks in the shared array. Thirty frames follow so that a
    // model still on its way would have time to turn up wrongly.
    GData::mConnMemAry[1] = {};
    room.UpdateCharObj(1);
    t.step(30);
    EXPECT_FALSE(ui.active("UI_TeamFightRoom/CharPanel/Char1/UI"));
    EXPECT_EQ(room.Model(1), nullptr) << "a member gone while the model loaded gets no model";
}

// The room over the stand-in cards' models.
class TeamFightRoomModelsTest : public TeamFightRoomTest {
protected:
    void SetUp() override {
        // The models' folder is read once, when the first resource is asked: written before the layouts are, then
        // their rows put back into the store the fixture empties.
        battlerig::InstallStandInModels(t.dataDir());
        TeamFightRoomTest::SetUp();
        battlerig::InstallStandInModels(t.dataDir());
    }
};

// Two members leading with one card, its model still loading when the room shows (the first slot's load, or any
// other screen's): neither slot builds before the load has answered, and each builds its own model when it has.
TEST_F(TeamFightRoomModelsTest, TwoMembersLeadingWithOneCardEachGetItsModelOnceItHasLoaded) {
    const SourceDataPtr model = MMS::Inst()->mSourceDataDic.at("CM1");
    // The state is held at Loading by hand, so the test decides when the load answers and the ten
    // frames below can't race it.
    model->mLoadState = ELoadState::Loading;
    UI_TeamFightRoom& room = RoomAs(false, nullptr, 1);
    t.step(10);
    EXPECT_EQ(room.Model(0), nullptr);
    EXPECT_EQ(room.Model(1), nullptr);
    model->mLoadState = ELoadState::Done;
    EXPECT_TRUE(t.stepUntil([&] { return room.Model(0) && room.Model(1); }, 30));
    // Each slot needs an instance of its own; one shared object could stand in only one of the two
    // places.
    EXPECT_NE(room.Model(0), room.Model(1));
}

// A member who leaves while the model of its leader is still loading keeps an empty slot once the load has answered;
// the host, loading the same card, gets its model.
TEST_F(TeamFightRoomModelsTest, AMemberWhoLeavesWhileItsModelLoadsGetsNoneAfterTheLoad) {
    const SourceDataPtr model = MMS::Inst()->mSourceDataDic.at("CM1");
    model->mLoadState = ELoadState::Loading;
    UI_TeamFightRoom& room = RoomAs(true, nullptr, 1);
    t.step(10);
    // The guest leaves while the load is still open, so the slot has a build pending when its
    // member disappears.
    GData::mConnMemAry[1] = {};
    room.UpdateCharObj(1);
    model->mLoadState = ELoadState::Done;
    // The host's model shows that the load has been answered. Ten more frames then give a late
    // build for the leaver's slot the chance to show itself.
    ASSERT_TRUE(t.stepUntil([&] { return room.Model(0) != nullptr; }, 30));
    t.step(10);
    EXPECT_EQ(room.Model(1), nullptr);
    EXPECT_FALSE(Ui<UI_TeamFightRoom>().active("UI_TeamFightRoom/CharPanel/Char1/UI"));
}

}  // namespace team_fight_screens_test
