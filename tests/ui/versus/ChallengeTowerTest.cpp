// The challenge tower on its layout and over the game connection: the minute between data requests (stamped by
// the reply), the floors listed and enterable, a battle's result with its new stars and their panel, the ring of
// ten rows as the list scrolls, the condition ticker, the information panel's enemies and the reward list.

#include "app/GConst.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "rules/GTowerMgr.h"
#include "ui/common/UI_CommonRewardList.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/TowerFixture.h"
#include "ui/versus/tower/UI_ChallengeTower.h"
#include "ui/versus/tower/UI_ChallengeTowerRank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ChallengeTowerTest_cpp {

using Tower = UI_ChallengeTower;
const std::string kRoot = "UI Root (2D)/Camera/UI_ChallengeTower/UI_ChallengeTower/";

using tower_test::Text;

class ChallengeTowerTest : public tower_test::TowerFixture {
protected:
    // mLastOpenTime and mNeedShowGetStar belong to the class and outlast a closed page. Left as
    // they were, a stamp from one test could keep the next test's opening from sending its
    // request.
    void ResetScreens() override {
        Tower::ResetStatics();
        UI_ChallengeTowerRank::ResetStatics();
    }
    // The strings the tests expect come from these texts with {0} filled in: 10149 with a
    // condition's 10 gives "Win within 10 turns", and the page puts the star sign in front.
    void Prepare() override {
        Text(10149, u"Win within {0} turns");
        Text(10167, u"Tower energy {0}");
        Text(10166, u"Tower floor {0}");
        Text(10169, u"{0} stars");
        Text(10170, u"Stars earned: {0}");
        Text(10174, u"No tower energy left.");
        Floors(12);
    }
    void CloseScreens() override {
        UI_MsgBox::CloseAndDestroy();
        UI_CommonRewardList::CloseAndDestroy();
        Tower::CloseAndDestroy();
    }
    // Floors 1..n, each with the enemies 5, 7, 0 and three turn conditions of 10, 11 and 12 turns.
    static void Floors(int n) {
        // Emptied first, so that a second call replaces the floors: after the 12 of Prepare,
        // Floors(30) leaves 30 and not 42. The names need no clearing, as insert_or_assign
        // overwrites them.
        GData::mTowerDataList.clear();
        for (int f = 1; f <= n; ++f) {
            TTowerData d;
            d.towerFloor = static_cast<std::uint16_t>(f);
            d.battleVal = static_cast<std::uint32_t>(1000 * f);
            // The 0 is an empty place, so a floor has two enemies to lay out and a third figure to
            // hide.
            d.cardIDAy = {5, 7, 0};
            for (int c = 0; c < 3; ++c)
                d.towerConditionAy[static_cast<std::size_t>(c)] = {1, 0, 10 + c, {1, 0, {500, 0}}};
            GData::mTowerDataList.push_back(d);
            GData::mTowerStrDic.insert_or_assign(static_cast<std::uint16_t>(f),
                                                 TTextUshortIdData{static_cast<std::uint16_t>(f), u"Floor name"});
        }
    }
    bool Loaded() { return TowerFixture::Loaded<Tower>(); }
    // A failed load is noted with EXPECT_TRUE, because gtest's fatal assertions can't stand in a
    // function that returns a value. The reference ends with CloseAndDestroy; a test that closes
    // the page calls Shown again.
    Tower& Shown() {
        Tower::OpenTowerPage();
        EXPECT_TRUE(Loaded());
        t.step(2);
        return *Tower::Inst();
    }
    // The floor, then the star flags. Only the first flag byte is filled, with 0x05, which has
    // bits 0 and 2 set and so counts as two stars. A smaller flagBytes makes a message that ends
    // too early.
    static wire::Writer TowerData(std::uint8_t floor, std::size_t flagBytes = 75) {
        wire::Writer w;
        w.u8(floor);
        for (std::size_t i = 0; i < flagBytes; ++i) w.u8(i == 0 ? 0x05 : 0);
        return w;
    }
    std::u16string Cond(int slot) {
        return Ui().plainText(kRoot + "G_Stage/Item_" + std::to_string(slot) + "/CondPanel/L_Message");
    }
};

// With ten rows this comes to 111 paths: 11 fixed ones, 7 for each row and 10 for each of the
// three rewards. EXPECT_NE goes on after a miss, so one run names all that are missing.
TEST_F(ChallengeTowerTest, EveryNamedChildOfTheLayoutIsThere) {
    Shown();
    std::vector<std::string> paths = {
        "G_Stage",          "G_Stage/BottomObj",  "SlideBar",  "ChallengeEnergy/Label",
        "B_RewardList",     "B_RankList",         "B_Help",    "G_StageInfo/G_BattleVal/L_Num",
        "G_StageInfo/B_Ok", "G_GetStarInfo/B_Ok", "EF_GetStar"};
    for (int o = 0; o < Tower::OBJ_COUNT; ++o) {
        const std::string row = "G_Stage/Item_" + std::to_string(o);
        for (const char* part : {"", "/L_Name", "/CondPanel/L_Message", "/L_Num", "/S_Star", "/G_Char"})
            paths.push_back(row + part);
        paths.push_back(row + "/B_Info_" + std::to_string(o));
    }
    for (int c = 1; c <= 3; ++c) {
        const std::string info = "G_StageInfo/G_Reward" + std::to_string(c);
        for (const char* part : {"/L_Info", "/G_Item", "/S_Chk", "/Get_Label"}) paths.push_back(info + part);
        paths.push_back("G_StageInfo/EnemyInfo/G_Char" + std::to_string(c));
        const std::string star = "G_GetStarInfo/Reward" + std::to_string(c);
        for (const char* part : {"/G_Item", "/G_Get", "/G_Get/Particle System", "/S_Chk", "/L_Cond"})
            paths.push_back(star + part);
    }
    for (const std::string& p : paths) EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;
    // Row 1 lies below row 0.
    EXPECT_GT(Tower::Inst()->GapY(), 0.0f);
}

// A request without an answer leaves mLastOpenTime alone, so the next opening is free to ask. A
// stamp taken on sending would hold back that retry for a minute.
TEST_F(ChallengeTowerTest, TheDataIsAskedOnceAMinuteAndTheMinuteStartsAtTheReply) {
    Tower::OpenUI();
    ASSERT_EQ(SentAs(17, 1).size(), 1u);
    EXPECT_TRUE(SentAs(17, 1)[0].payload.empty());
    // The reply never came: the next opening asks again.
    game->ForceStopWaitServer();
    GData::mGameSec = 130.0;
    Tower::OpenUI();
    ASSERT_EQ(SentAs(17, 1).size(), 2u);
    Deliver(17, 1, TowerData(3));
    EXPECT_EQ(GData::mNowTowerFloor, 3);
    EXPECT_EQ(GData::mRoleTowerStarNum, 2);
    EXPECT_EQ(Tower::mLastOpenTime, 130u);
    ASSERT_TRUE(Loaded());
    struct Case {
        double at;
        std::size_t requests;
    };
    // The counts are totals for the test, and two requests are already sent. 189 is 59 seconds
    // after the stamp and adds none; 191 is 61 seconds after it and adds the third.
    for (const Case c : {Case{130.0 + 59.0, 2}, Case{130.0 + 61.0, 3}}) {
        GData::mGameSec = c.at;
        Tower::OpenUI();
        EXPECT_EQ(SentAs(17, 1).size(), c.requests) << c.at;
    }
    // Cut short: nothing changes.
    game->ForceStopWaitServer();
    // Ten flag bytes come in place of 75. The floor 9 stands first and could be read alone, so the
    // 3 still held shows that a short message is not applied in part.
    Deliver(17, 1, TowerData(9, 10));
    EXPECT_EQ(GData::mNowTowerFloor, 3);
}

// The number listed is mNowTowerFloor + 1, up to the floors in the table: 0 gives 1, 4 gives 5,
// and both 12 and 40 give 12, as there is no thirteenth floor to open.
TEST_F(ChallengeTowerTest, TheClearedFloorsAndTheNextAreListedAndEnterable) {
    struct Case {
        std::int32_t now;
        int listed;
    };
    for (const Case c : {Case{0, 1}, Case{4, 5}, Case{12, 12}, Case{40, 12}}) {
        SCOPED_TRACE(c.now);
        GData::mNowTowerFloor = c.now;
        Tower& tower = Shown();
        EXPECT_EQ(tower.DataCount(), c.listed);
        for (int o = 0; o < Tower::OBJ_COUNT; ++o)
            EXPECT_EQ(Ui().activeSelf(kRoot + "G_Stage/Item_" + std::to_string(o)), o < c.listed) << o;
        GData::mTowerAct = 1;
        // ChkEnterTower takes an index from 0, not a floor number. At mNowTowerFloor 4, index 4 is
        // floor 5, the next to clear, and index 5 is refused. For 12 and 40, min keeps the index
        // on the last floor, 11.
        EXPECT_TRUE(Tower::ChkEnterTower(std::min(c.now, 11)));
        EXPECT_FALSE(Tower::ChkEnterTower(c.now + 1));
        EXPECT_FALSE(Tower::ChkEnterTower(-1));
        Tower::CloseAndDestroy();
        t.step(2);
    }
    // No energy: the message, no page.
    GData::mNowTowerFloor = 2;
    Shown();
    EXPECT_EQ(Ui().plainText(kRoot + "G_Stage/Item_0/L_Name"), u"Floor name");
    EXPECT_EQ(Ui().plainText(kRoot + "G_Stage/Item_1/L_Num"), u"2000");
    // The 1 is the mTowerAct that the loop left behind.
    EXPECT_EQ(Ui().plainText(kRoot + "ChallengeEnergy/Label"), u"Tower energy 1");
    GData::mTowerAct = 0;
    Tower::Inst()->BtnEnterTowerClick(Ui().find(kRoot + "G_Stage/Item_0"));
    t.step(5);
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_NE(UI_MainBottom::NowLvAPage().Page, EPage::EXPLORE_INFO);
    // Index 0 could be entered in the loop with energy 1, so here the energy alone refuses it.
    EXPECT_FALSE(Tower::ChkEnterTower(0));
}

TEST_F(ChallengeTowerTest, AResultKeepsTheHighestFloorAndEarnsEachStarOnce) {
    GData::mNowTowerFloor = 5;
    GTowerMgr::SetTowerConditionStat(6, 1, 1);
    // The count is kept apart from the condition flags, so it is set by hand to match the one star
    // marked above.
    GData::mRoleTowerStarNum = 1;
    // Cleared, floor, and the conditions when there are any.
    const auto result = [&](std::vector<std::uint8_t> bytes) {
        // The third field says whether conditions came at all. Without it {1, 3} would look like a
        // battle with all three unmet, since met starts as zeros.
        TTowerResult end{bytes[0], bytes[1], bytes.size() > 2, {}};
        for (std::size_t i = 2; i < bytes.size() && i < 5; ++i) end.met[i - 2] = bytes[i];
        Tower::ReceiveTowerResult(end);
    };
    // Won for floor 3: stays 5.
    result({1, 3});
    EXPECT_EQ(GData::mNowTowerFloor, 5);
    EXPECT_FALSE(Tower::mNeedShowGetStar) << "no condition bytes, no stars";
    // Lost on 6 with conditions 1, 1, 1: the floor stays, the two new stars count, the old one is not new.
    result({0, 6, 1, 1, 1});
    EXPECT_EQ(GData::mNowTowerFloor, 5);
    // The flags held were 0, 1, 0 and the result brings 1, 1, 1. New is what the result has and
    // the flags had not, 1, 0, 1, so the count goes from 1 to 3 and not to 4.
    EXPECT_EQ(Tower::mGetStarStatAy, (std::array<std::uint8_t, 3>{1, 0, 1}));
    EXPECT_EQ(GData::mRoleTowerStarNum, 3);
    EXPECT_TRUE(Tower::mNeedShowGetStar);
    // A zero never clears an earned star.
    ASSERT_TRUE(Loaded());
    t.step(2);
    // The page takes the flag down as it shows the panel; left set, it would ask for the same
    // stars again.
    EXPECT_FALSE(Tower::mNeedShowGetStar) << "shown once";
    // The panel is shown by moving it to x 0 and put away by moving it to 1000, so its position is
    // read. The effect EF_GetStar is switched on and off instead.
    EXPECT_EQ(Ui().find(kRoot + "G_GetStarInfo")->transform().localPosition().x, 0.0f);
    EXPECT_TRUE(Ui().activeSelf(kRoot + "EF_GetStar"));
    EXPECT_TRUE(Ui().activeSelf(kRoot + "G_GetStarInfo/Reward2/G_Get")) << "earned before";
    EXPECT_EQ(Ui().plainText(kRoot + "G_GetStarInfo/Reward1/L_Cond"), u"★Win within 10 turns");
    Tower::Inst()->BtnHideGetStarClick();
    EXPECT_EQ(Ui().find(kRoot + "G_GetStarInfo")->transform().localPosition().x, 1000.0f);
    EXPECT_FALSE(Ui().activeSelf(kRoot + "EF_GetStar"));
    // Won on 6 with 0, 0, 0: cleared, nothing new.
    result({1, 6, 0, 0, 0});
    EXPECT_EQ(GData::mNowTowerFloor, 6);
    EXPECT_FALSE(Tower::mNeedShowGetStar);
    // The flag comes from the lost battle. The 0 in this result says only that this battle missed
    // the condition.
    EXPECT_TRUE(GTowerMgr::GetTowerConditionStat(6, 0));
    EXPECT_EQ(GData::mRoleTowerStarNum, 3);
}

// A slot holds the entry whose index mod 10 is the slot's number, so it changes only when its
// entry leaves the window. The window starts two entries before d, the row the list is scrolled
// to. d stays between 2 and the entry count less 8, so that ten entries exist from there: with 30
// floors the last window is 22 - 2 = 20 up to 29.
TEST_F(ChallengeTowerTest, TheRingOfTenRefillsOnlyWhatScrollingBringsIn) {
    Floors(30);
    GData::mNowTowerFloor = 30;
    GTowerMgr::SetTowerConditionStat(1, 2, 1);
    Tower& tower = Shown();
    ASSERT_EQ(tower.DataCount(), 30);
    EXPECT_FLOAT_EQ(tower.Rows()[0].imgStar->fillAmount(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(tower.Rows()[1].imgStar->fillAmount(), 0.0f);
    const float gap = tower.GapY();
    const auto shown = [&] {
        std::vector<int> out;
        for (const auto& r : tower.Rows()) out.push_back(r.dataIdx);
        return out;
    };
    struct Case {
        float rows;  // the clip offset in rows
        std::vector<int> entries;
    };
    const Case cases[] = {
        {0.5f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},              // d held at 2: nothing to refill
        {5.5f, {10, 11, 12, 3, 4, 5, 6, 7, 8, 9}},           // d 5: entries 3..12 in slots by entry mod 10
        {100.0f, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},  // past the end: d = 30 - 8, the last entry kept
        {0.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // The cases run on one page, each from the ring the last one left. Going from 100 rows back to
    // 0 replaces all ten entries at once, as none of 20 to 29 stays.
    for (const Case& c : cases) {
        tower.ListPanel()->setClipOffset({0.0f, -gap * c.rows});
        t.step();
        EXPECT_EQ(shown(), c.entries) << c.rows;
    }
    // The height follows the entry, not the slot: entry 0 stands at 365 and each next one a gap
    // lower. A row moved down for a later entry must be put back when its slot takes an early one
    // again.
    for (const auto& r : tower.Rows())
        EXPECT_FLOAT_EQ(r.objItem->transform().localPosition().y, 365.0f - gap * static_cast<float>(r.dataIdx));
}

TEST_F(ChallengeTowerTest, TheConditionLineCyclesThroughTheThreeConditions) {
    GData::mNowTowerFloor = 2;
    Tower& tower = Shown();
    EXPECT_EQ(Cond(0), u"☆Win within 10 turns");
    t.stepFor(4.9);
    EXPECT_EQ(tower.MoveStat(), 0);
    EXPECT_EQ(Cond(1), u"☆Win within 10 turns");
    t.stepFor(0.4);  // out to the left
    EXPECT_EQ(tower.MoveStat(), 1);
    t.stepFor(0.6);  // the next one slides in from the right
    EXPECT_EQ(Cond(0), u"☆Win within 11 turns");
    EXPECT_EQ(Cond(1), u"☆Win within 11 turns");
    t.stepFor(0.6);
    EXPECT_EQ(tower.MoveStat(), 0);
    const float x0 = Ui().find(kRoot + "G_Stage/Item_0/CondPanel/L_Message")->transform().localPosition().x;
    EXPECT_FLOAT_EQ(x0, -170.0f);
    t.stepFor(6.2);
    EXPECT_EQ(Cond(0), u"☆Win within 12 turns");
    t.stepFor(6.2);
    EXPECT_EQ(Cond(0), u"☆Win within 10 turns");
}

TEST_F(ChallengeTowerTest, TheInformationPanelPlacesTheEnemiesThereAre) {
    GData::mNowTowerFloor = 1;
    GTowerMgr::SetTowerConditionStat(2, 0, 1);
    Shown();
    Tower::Inst()->BtnShowInfoClick(Ui().find(kRoot + "G_Stage/Item_1/B_Info_1"));
    EXPECT_EQ(Ui().find(kRoot + "G_StageInfo")->transform().localPosition().x, 0.0f);
    EXPECT_EQ(Ui().plainText(kRoot + "G_StageInfo/G_BattleVal/L_Num"), u"2000");
    const auto at = [&](const char* head) {
        return Ui().find(kRoot + "G_StageInfo/EnemyInfo/" + head)->transform().localPosition();
    };
    // Enemies 5 and 7 stand evenly about the middle, at -80 and 80. The third id is 0, so its
    // figure is switched off.
    EXPECT_FLOAT_EQ(at("G_Char1").x, -80.0f);
    EXPECT_FLOAT_EQ(at("G_Char2").x, 80.0f);
    EXPECT_FLOAT_EQ(at("G_Char2").y, -104.0f);
    EXPECT_FALSE(Ui().activeSelf(kRoot + "G_StageInfo/EnemyInfo/G_Char3"));
    // The tick is shown and hidden through its alpha, so that is what has to be read. Floor 2 has
    // its first condition met and not its second.
    EXPECT_EQ(Ui().find(kRoot + "G_StageInfo/G_Reward1/S_Chk")->getComponent<engine::Sprite>()->alpha(), 1.0f);
    EXPECT_EQ(Ui().find(kRoot + "G_StageInfo/G_Reward2/S_Chk")->getComponent<engine::Sprite>()->alpha(), 0.0f);
    Tower::Inst()->BtnHideInfoClick();
    EXPECT_EQ(Ui().find(kRoot + "G_StageInfo")->transform().localPosition().x, 1000.0f);
    // A slot with nothing in it opens nothing.
    Tower::Inst()->BtnShowInfoClick(Ui().find(kRoot + "G_Stage/Item_5/B_Info_5"));
    // mNowTowerFloor 1 lists two floors, so slot 5 holds no entry and the panel stays where
    // BtnHideInfoClick put it.
    EXPECT_EQ(Ui().find(kRoot + "G_StageInfo")->transform().localPosition().x, 1000.0f);
}

TEST_F(ChallengeTowerTest, TheRewardListMarksWhatTheStarsReach) {
    // A reward is marked when the stars are at least its threshold: with 10 stars, 9 and 10 are
    // reached and 11 is not.
    GData::mRoleTowerStarNum = 10;
    GData::mTowerRewardList = {{9, {1, 0, {100, 0}}}, {10, {1, 0, {200, 0}}}, {11, {1, 0, {300, 0}}}};
    Shown();
    Tower::Inst()->BtnRewardListClick();
    ASSERT_TRUE(t.stepUntil(
        [this] {
            game->ForceStopWaitServer();
            return UI_CommonRewardList::IsExist() && UI_CommonRewardList::Inst()->IsLoaded();
        },
        300));
    t.step(2);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::TOWER_REWARD);
    const auto& grp = UI_CommonRewardList::Inst()->Groups();
    ASSERT_EQ(grp.size(), 1u);
    EXPECT_TRUE(grp[0].isTower);
    EXPECT_EQ(grp[0].infoText, u"Stars earned: 10");
    std::vector<bool> got;
    for (const TCommReward& r : grp[0].rewardList) got.push_back(r.isGet);
    EXPECT_EQ(got, (std::vector<bool>{true, true, false}));
}

// ---- the ranking ----

const std::string kRank = "UI Root (2D)/Camera/UI_ChallengeTowerRank/UI_ChallengeTowerRank/P_RankList/";

// Status 0, the serial 777 and the row count, then the rows. Levels rise from 20 and stars fall
// from 90, so a label tells its row. Row 1 has an empty comment, and row 7 carries the id given as
// me.
wire::Writer RankReply(int rows, std::uint32_t me) {
    wire::Writer w;
    w.u8(0).u32(777).u8(static_cast<std::uint8_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const std::uint32_t id = i == 7 ? me : 40001u + static_cast<std::uint32_t>(i);
        w.u32(id).text(u"R" + engine::text::format(u"{0}", i)).u16(1).u16(static_cast<std::uint16_t>(20 + i));
        w.text(i == 1 ? u"" : u"Hi").u16(static_cast<std::uint16_t>(90 - i));
    }
    return w;
}

TEST_F(ChallengeTowerTest, TheRankingIsAskedOnceAMinuteAndShowsItsRows) {
    Text(50184, u"No. {0}");
    Text(10173, u"{0} stars");
    Text(50028, u"No comment yet.");
    GData::mPlayerLoginInfo.playerID = 100001;
    GData::mInFinityActID = 3;
    GData::mTowerRankSN = 12;
    UI_ChallengeTowerRank::OpenRank();
    ASSERT_EQ(SentAs(17, 4).size(), 1u);
    // The request carries mInFinityActID and mTowerRankSN as the client holds them; the reply's
    // 777 then takes the place of the 12.
    EXPECT_EQ(SentAs(17, 4)[0].payload, wire::Writer().u16(3).u32(12).bytes());
    Deliver(17, 4, RankReply(20, 100001));
    EXPECT_EQ(GData::mTowerRankSN, 777u);
    ASSERT_TRUE(t.stepUntil(
        [this] {
            game->ForceStopWaitServer();
            return UI_ChallengeTowerRank::IsExist() && UI_ChallengeTowerRank::Inst()->IsLoaded();
        },
        300));
    t.step(2);
    engine::testkit::UiDriver ui = Ui();
    EXPECT_EQ(ui.plainText(kRank + "RankItem_0/L_Rank"), u"No. 1");
    EXPECT_EQ(ui.plainText(kRank + "RankItem_0/L_Pt"), u"90 stars");
    EXPECT_EQ(ui.plainText(kRank + "RankItem_0/L_Lv"), u"LV.20");
    EXPECT_EQ(ui.plainText(kRank + "RankItem_1/MsgPanel/L_Message"), u"No comment yet.");
    EXPECT_FALSE(ui.activeSelf("UI Root (2D)/Camera/UI_ChallengeTowerRank/UI_ChallengeTowerRank/G_Empty"));
    // The first three rows have a picture of their own and the rows from 3 on share the fourth.
    // All four are checked for a row, so two shown at once would fail.
    struct Pic {
        int row;
        int shown;
    };
    for (const Pic p : {Pic{0, 1}, Pic{2, 3}, Pic{3, 4}, Pic{7, 4}, Pic{8, 4}})
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(ui.activeSelf(kRank + "RankItem_" + std::to_string(p.row) + "/RankPicture" + std::to_string(i)),
                      i == p.shown)
                << p.row << " " << i;
    // Rows 7 and 8 both use RankPicture4, so a difference in colour comes from row 7 bearing the
    // player's id.
    const auto colour = [&](int row, const char* sprite) {
        return ui.find(kRank + "RankItem_" + std::to_string(row) + "/RankPicture4/" + sprite)
            ->getComponent<engine::Sprite>()
            ->color();
    };
    EXPECT_EQ(colour(7, "Normal"), GConst::CLR_RANK_SELFNORMAL) << "the player's own row";
    EXPECT_EQ(colour(7, "S2"), GConst::CLR_RANK_SELFS2);
    EXPECT_EQ(colour(8, "Normal"), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    // Scrolled: the ring of nine shows entries by entry mod 9.
    UI_ChallengeTowerRank& rank = *UI_ChallengeTowerRank::Inst();
    // At 6.5 rows d is 6, and the nine entries from d - 2 are 4 to 12. By entry mod 9, entries 9
    // to 12 fall in slots 0 to 3, while 4 to 8 keep theirs.
    rank.ListPanel()->setClipOffset({0.0f, -rank.GapY() * 6.5f});
    t.step();
    std::vector<int> shown;
    for (const auto& r : rank.Rows()) shown.push_back(r.dataIdx);
    EXPECT_EQ(shown, (std::vector<int>{9, 10, 11, 12, 4, 5, 6, 7, 8}));

    // Within the minute: no request, the list held.
    GData::mGameSec += 59.0;
    UI_ChallengeTowerRank::OpenRank();
    EXPECT_EQ(SentAs(17, 4).size(), 1u);
    GData::mGameSec += 2.0;
    UI_ChallengeTowerRank::OpenRank();
    ASSERT_EQ(SentAs(17, 4).size(), 2u);
    // Status 1: no list; the page shows its empty note.
    Deliver(17, 4, wire::Writer().u8(1));
    // With status 1 the single byte is the whole reply, and the 20 rows held are dropped.
    EXPECT_TRUE(GData::mTowerRankList.empty());
    for (int i = 0; i < 40; ++i) {
        game->ForceStopWaitServer();
        t.step();
    }
    EXPECT_TRUE(ui.activeSelf("UI Root (2D)/Camera/UI_ChallengeTowerRank/UI_ChallengeTowerRank/G_Empty"));
}

}  // namespace ChallengeTowerTest_cpp
