// The infinity tower on its layout and over the game connection: the floors' states by the floor reached, the
// friends' heads and their teams, the entry check by action points, the minute between requests, and the ranking's
// two views with the friends' order, the switch and the time line.

#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/versus/TowerFixture.h"
#include "ui/versus/tower/UI_InFinity.h"
#include "ui/versus/tower/UI_InFinityRank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace InfinityTowerTest_cpp {

using Tower = UI_InFinity;
using Rank = UI_InFinityRank;
// Goes down to the floor list, while kRank stops at its screen; paths to the tower's buttons are
// therefore written out in full.
const std::string kRoot = "UI Root (2D)/Camera/UI_InFinity/UI_InFinity/P_FloorList/";
const std::string kRank = "UI Root (2D)/Camera/UI_InFinityRank/UI_InFinityRank/";

using tower_test::Text;

// Fills the tower fixture's hooks with this event's data and screens. Floor rows are looked up by
// the entry they show and not by their place in the layout.
class InfinityTowerTest : public tower_test::TowerFixture {
protected:
    void ResetScreens() override {
        Tower::ResetStatics();
        Rank::ResetStatics();
    }
    // Thirty floors are set up, each with a cost of 10 action points. The event number 3 appears
    // again in the ranking requests and in the choice of background, and player 5 is the one added
    // to the friends' ranking.
    void Prepare() override {
        Text(10090, u"Floor {0}");
        Text(10092, u"Top 100");
        Text(10093, u"Friends");
        Text(10094, u"floor {0}");
        Text(50028, u"No comment yet.");
        for (std::uint16_t f = 1; f <= 30; ++f)
            GData::mSanctuaryDic.insert_or_assign(f, TSanctuaryData{f, 10, 1, 1, 11, 0, {1, 0, {100, 0}}});
        GData::mInFinityActID = 3;
        GData::mIsInFinity = true;
        GData::mPlayerLoginInfo.playerID = 5;
    }
    void CloseScreens() override {
        UI_BattleSetting::CloseAndDestroy();
        UI_ApAdd::CloseAndDestroy();
        Tower::CloseAndDestroy();
        Rank::CloseAndDestroy();
    }
    // Shows the tower and gives it three more steps after loading. The reference is good until the
    // screen is closed.
    Tower& Shown() {
        Tower::Inst()->Show(true);
        EXPECT_TRUE(Loaded<Tower>());
        t.step(3);
        return *Tower::Inst();
    }
    // The row showing entry n.
    std::string RowOf(int n) {
        // The row objects are reused while the list scrolls, so the object's number o need not be
        // the entry it shows. The path has to be looked up again after each scroll. An entry not
        // on the screen is reported as a failure, and the path given back matches no row.
        const auto& rows = Tower::Inst()->Rows();
        for (std::size_t o = 0; o < rows.size(); ++o)
            if (rows[o].dataIdx == n) return kRoot + "ListObject_" + std::to_string(o);
        ADD_FAILURE() << "entry " << n << " not shown";
        return kRoot + "none";
    }
    // A floor that cannot be entered keeps its collider but has it switched off, and that is what
    // is read here. The entry must be among the rows shown.
    bool Pressable(int n) { return Ui().find(RowOf(n))->getComponent<engine::BoxCollider>()->enabled(); }
};

TEST_F(InfinityTowerTest, EveryNamedChildOfTheLayoutIsThere) {
    Shown();
    std::vector<std::string> paths = {"P_Button/B_Rank", "P_Button/B_Help", "P_Button/B_TeamSetting",
                                      "ScrollBar",       "P_FloorList",     "P_FloorList/BottomObject"};
    for (int o = 0; o < Tower::OBJ_COUNT; ++o) {
        const std::string row = "P_FloorList/ListObject_" + std::to_string(o);
        // The empty part stands for the row itself. A friend's head carries both numbers in its
        // name, the row and its place in it, such as G_Friend_2_3.
        for (const char* part :
             {"", "/L_Title", "/L_APcost", "/G_Item", "/S_Get", "/S_ObjBak", "/S_Titlebak", "/S_Mask0"})
            paths.push_back(row + part);
        for (int j = 0; j < Tower::FD_MAX; ++j)
            paths.push_back(row + "/G_Friend_" + std::to_string(o) + "_" + std::to_string(j));
    }
    for (const std::string& p : paths)
        EXPECT_NE(Ui().find("UI Root (2D)/Camera/UI_InFinity/UI_InFinity/" + p), nullptr) << p;
}

TEST_F(InfinityTowerTest, TheTeamButtonOpensTheRefugeSetUpFromACleanSavedState) {
    Shown();
    // Both statics are given other values first, so that finding -1 after the tap proves that the
    // button reset them.
    UI_BattleSetting::mstaticRefugeNumber = 2;
    UI_BattleSetting::mStaticGoToPage = 1;
    ASSERT_TRUE(Ui().tap("UI Root (2D)/Camera/UI_InFinity/UI_InFinity/P_Button/B_TeamSetting"));
    t.step(2);
    EXPECT_EQ(UI_BattleSetting::mstaticRefugeNumber, -1);
    EXPECT_EQ(UI_BattleSetting::mStaticGoToPage, -1);
    EXPECT_TRUE(t.stepUntil([] { return UI_MainBottom::NowLvAPage().Page == EPage::BATTLE_SETTING; }, 120));
    EXPECT_TRUE(Loaded<UI_BattleSetting>()) << "the refuge set-up opens";
    UI_MainBottom::ClearPageStack();
}

TEST_F(InfinityTowerTest, FloorsShowTheirStateByTheFloorReached) {
    GData::mNowInFinityFloor = 1;
    Tower& tower = Shown();
    // The list has the thirty floors and the ground row as entry 0.
    EXPECT_EQ(tower.DataCount(), 31);
    EXPECT_FLOAT_EQ(tower.ScrollValue(), 0.0f) << "not set below floor 2";
    EXPECT_FALSE(Ui().activeSelf(RowOf(0) + "/S_Titlebak")) << "the ground row";
    EXPECT_EQ(Ui().find(RowOf(0) + "/S_ObjBak")->getComponent<engine::Sprite>()->spriteName(), "mm01");
    EXPECT_FALSE(Pressable(0));
    // Event 3: floor 1 has background (1 + 3) mod 10.
    EXPECT_EQ(Ui().find(RowOf(1) + "/S_ObjBak")->getComponent<engine::Sprite>()->spriteName(), "mm04");
    // The scroll position is worked out when the page is shown, so the tower is closed and opened
    // anew for the other floor reached.
    Tower::CloseAndDestroy();
    t.step(2);

    GData::mNowInFinityFloor = 5;
    Shown();
    EXPECT_FLOAT_EQ(Tower::Inst()->ScrollValue(), 0.2f) << "(5 + 1) / 30";
    // Floors already reached cost nothing, carry the mark and can be entered again.
    for (int n = 3; n <= 5; ++n) {
        EXPECT_EQ(Ui().plainText(RowOf(n) + "/L_APcost"), u"AP 0") << n;
        EXPECT_TRUE(Ui().activeSelf(RowOf(n) + "/S_Get")) << n;
        EXPECT_TRUE(Pressable(n)) << n;
    }
    // Floor 6 is the next one after the 5 reached: it can be pressed but costs its 10 points.
    // Floor 7 lies beyond it and is masked and locked.
    EXPECT_EQ(Ui().plainText(RowOf(6) + "/L_APcost"), u"AP 10");
    EXPECT_FALSE(Ui().activeSelf(RowOf(6) + "/S_Mask0"));
    EXPECT_TRUE(Pressable(6));
    EXPECT_FALSE(Ui().activeSelf(RowOf(6) + "/S_Get"));
    EXPECT_TRUE(Ui().activeSelf(RowOf(7) + "/S_Mask0"));
    EXPECT_FALSE(Pressable(7));
    EXPECT_NE(Ui().find(RowOf(6) + "/L_APcost")->getComponent<engine::Label>()->color(),
              Ui().find(RowOf(5) + "/L_APcost")->getComponent<engine::Label>()->color());
    // Scrolled down to floor 10: every tenth floor is tinted red.
    Tower::Inst()->ListPanel()->setClipOffset({0.0f, -160.0f * 8.0f});
    // The step lets the rows follow the new offset, eight rows of 160 down; before it floor 10 may
    // have no row to look up.
    t.step();
    EXPECT_EQ(Ui().find(RowOf(10) + "/S_ObjBak")->getComponent<engine::Sprite>()->color(),
              (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Ui().find(RowOf(9) + "/S_ObjBak")->getComponent<engine::Sprite>()->color(),
              (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(InfinityTowerTest, FriendsAreAskedOnceAMinuteAndFiveShowPerFloor) {
    Tower::Inst()->OpenUI();
    ASSERT_EQ(SentAs(16, 28).size(), 1u);
    wire::Writer w;
    w.u8(8);
    // Seven friends stand on floor 2, more than a row has heads for, and the eighth record has
    // player id 0, which is to be dropped. The last number of each record is the floor.
    for (std::uint32_t i = 0; i < 7; ++i) w.u32(900 + i).text(u"F").u16(1).u16(2);
    w.u32(0).text(u"Nobody").u16(1).u16(3);
    Deliver(16, 28, w);
    EXPECT_EQ(GData::mFriendFloorDataDic[2].size(), 7u);
    EXPECT_FALSE(GData::mFriendFloorDataDic.contains(3)) << "player id 0 dropped";
    EXPECT_EQ(Tower::mLastOpenTime, 100u);
    ASSERT_TRUE(Loaded<Tower>());
    t.step(3);
    // All seven friends are held, but the row shows no more than FD_MAX heads.
    for (int j = 0; j < Tower::FD_MAX; ++j)
        EXPECT_TRUE(Ui().activeSelf(RowOf(2) + "/G_Friend_2_" + std::to_string(j))) << j;
    EXPECT_FALSE(Ui().activeSelf(RowOf(1) + "/G_Friend_1_0"));
    // A friend's head asks for the friend's team; a name that is not a head's asks nothing.
    game->ForceStopWaitServer();
    Tower::Inst()->BtnFriendClick(Ui().find(RowOf(2) + "/G_Friend_2_3"));
    ASSERT_EQ(SentAs(15, 28).size(), 1u);
    // Head 3 of floor 2 belongs to the fourth friend, 900 + 3 = 903, and the request carries that
    // id.
    EXPECT_EQ(SentAs(15, 28)[0].payload, wire::Writer().u32(903).bytes());
    game->ForceStopWaitServer();
    Tower::Inst()->BtnFriendClick(Ui().find(RowOf(2)));
    Tower::Inst()->BtnFriendClick(Ui().find(RowOf(1) + "/G_Friend_1_0"));
    // Neither the row itself nor the head on floor 1, where no friend stands, leads to a request.
    EXPECT_EQ(SentAs(15, 28).size(), 1u);
    // Within the minute the page opens from what is held; after it, a new request.
    GData::mGameSec = 159.0;
    Tower::Inst()->OpenUI();
    // The last request was at 100, so 159 is 59 seconds later and still inside the minute, while
    // 161 is past it.
    EXPECT_EQ(SentAs(16, 28).size(), 1u);
    GData::mGameSec = 161.0;
    game->ForceStopWaitServer();
    Tower::Inst()->OpenUI();
    EXPECT_EQ(SentAs(16, 28).size(), 2u);
}

TEST_F(InfinityTowerTest, ANewFloorNeedsItsActionPointsAReachedOneNone) {
    GData::mNowInFinityFloor = 5;
    // Starts at -1 so that the 0 reported for a reached floor is seen to be written by the check.
    std::int32_t need = -1;
    GData::mRoleData.nowAct = 0;
    EXPECT_TRUE(Tower::ChkEnterFloor(3, need));
    EXPECT_EQ(need, 0);
    EXPECT_FALSE(Tower::ChkEnterFloor(7, need)) << "past the next";
    EXPECT_FALSE(Tower::ChkEnterFloor(0, need)) << "the ground";
    // A floor that is out of reach is refused without the refill dialog; that appears only when
    // points are what is missing.
    EXPECT_FALSE(UI_ApAdd::IsExist());
    GData::mRoleData.nowAct = 9;
    EXPECT_FALSE(Tower::ChkEnterFloor(6, need));
    EXPECT_EQ(need, 10);
    EXPECT_TRUE(UI_ApAdd::IsExist()) << "the refill dialog";
    // Exactly the cost is enough.
    GData::mRoleData.nowAct = 10;
    EXPECT_TRUE(Tower::ChkEnterFloor(6, need));
    // With floor 30 reached, 31 would be the next one in order, but there is no data for it.
    GData::mNowInFinityFloor = 30;
    EXPECT_FALSE(Tower::ChkEnterFloor(31, need)) << "no such floor";
}

TEST_F(InfinityTowerTest, TheFriendsViewSortsAndTheSwitchSendsOnce) {
    GData::mNowInFinityFloor = 12;
    wire::Writer w;
    // The 400 in the header is the player's own time. Together with the floor held in GData, 12,
    // it makes the player's own entry, which is not among the four rows that follow.
    w.u16(0).u32(400).u8(4);
    const auto row = [&](std::uint32_t id, std::uint16_t floor, std::uint32_t time) {
        w.u32(id).text(u"P").u16(1).u16(10).text(u"").u16(floor).u32(time);
    };
    row(9, 12, 500);
    row(30, 12, 400);
    row(2, 15, 900);
    row(44, 0, 100);
    Rank::OpenFriendRank();
    ASSERT_EQ(SentAs(16, 29).size(), 1u);
    EXPECT_EQ(SentAs(16, 29)[0].payload, wire::Writer().u16(3).bytes());
    Deliver(16, 29, w);
    std::vector<std::uint32_t> ids;
    for (const TInFinityRankData& r : GData::mInFinityFriendRankList) ids.push_back(r.playerID);
    // Higher floors come first, then earlier times: id 2 on floor 15, then 5 and 30 on floor 12 at
    // 400, then 9 at 500. Player 5 stands before 30 at equal floor and time.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{2, 5, 30, 9})) << "floor 0 dropped, the player at 12 and 400";
    ASSERT_TRUE(Loaded<Rank>());
    t.step(3);
    EXPECT_EQ(Rank::Inst()->mMode, 1);
    engine::testkit::UiDriver ui = Ui();
    // The button names the view it leads to, so the friends' view shows the top ranking's title.
    EXPECT_EQ(ui.plainText(kRank + "B_Change/L_Change"), u"Top 100");
    // The time 900 is read as seconds from the start of 1970, so it shows fifteen minutes past
    // midnight.
    EXPECT_EQ(ui.plainText(kRank + "P_RankList/RankItem_0/L_Time"), u"70/01/01 00:15:00 floor 15");
    EXPECT_EQ(ui.plainText(kRank + "P_RankList/RankItem_0/MsgPanel/L_Message"), u"No comment yet.");

    // Two presses, one request; its wait ending without a reply frees the switch.
    game->ForceStopWaitServer();
    Rank::Inst()->BtnRankSwitchClick();
    Rank::Inst()->BtnRankSwitchClick();
    ASSERT_EQ(SentAs(16, 30).size(), 1u);
    EXPECT_EQ(SentAs(16, 30)[0].payload, wire::Writer().u16(3).u32(0).bytes());
    EXPECT_TRUE(Rank::Inst()->SwitchLocked());
    // Status 2 keeps the list held; the top view shows.
    GData::mInFinityRank100List = {TInFinityRankData{77, 1, 10, u"", 20, 0}};
    Deliver(16, 30, wire::Writer().u8(2));
    // A reply of status 2 is this one byte and no rows. The entry put into the list by hand must
    // survive it, and the view still changes and frees the switch.
    EXPECT_EQ(GData::mInFinityRank100List.size(), 1u);
    EXPECT_EQ(Rank::Inst()->mMode, 0);
    EXPECT_FALSE(Rank::Inst()->SwitchLocked());
    EXPECT_EQ(Rank::TimeLine(GData::mInFinityRank100List[0]), u"70/01/01 00:00:00 floor 20");
    // Back to the friends within the minute: no request.
    game->ForceStopWaitServer();
    Rank::Inst()->BtnRankSwitchClick();
    // The friends' ranking was asked for under a minute ago by the game clock, so the view changes
    // at once from the list held.
    EXPECT_EQ(SentAs(16, 29).size(), 1u);
    EXPECT_EQ(Rank::Inst()->mMode, 1);
    // Status 1 empties the top view.
    GData::mGameSec = 200.0;
    game->ForceStopWaitServer();
    // The clock now stands at 200, more than a minute on, so the switch asks again and the status
    // 1 reply has a request to answer.
    Rank::Inst()->BtnRankSwitchClick();
    Deliver(16, 30, wire::Writer().u8(1));
    EXPECT_TRUE(GData::mInFinityRank100List.empty());
}

}  // namespace InfinityTowerTest_cpp
