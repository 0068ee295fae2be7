// The prestige login, rank-up and points windows: the points gained over the ranks passed, the bar climbing one
// rank per second with the rank-up step between, OK held while it climbs, the login chain going on through the
// rank-up window, and the points window armed by the prestige update and shown on demand.

#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "ui/event/UI_PrestigeClimb.h"
#include "ui/event/UI_PrestigeLoginNew.h"
#include "ui/event/UI_PrestigeLvUpNew.h"
#include "ui/event/UI_PrestigeNew.h"
#include "ui/event/UI_PrestigePoint.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <string>

namespace PrestigeWindowsTest_cpp {

// Checks how a rise in prestige is told to the player, from the points gained to the windows that
// show them. The fixture runs on a connected login bench with six small ranks and short text
// templates, so an expected label shows both its template and its number. A server message or a
// prestige update arms a window through static state, a later call shows it, its bar climbs as
// time is stepped, and OK leads on to the rank-up window if the rank rose. The final test checks
// the benefit texts of the prestige page on their own. Timings are counted in engine seconds, one
// per step of the climb.
const std::string kLogin = "UI Root (2D)/Camera/UI_PrestigeLoginNew/UI_PrestigeLoginNew/";
const std::string kLvUp = "UI Root (2D)/Camera/UI_PrestigeLvUpNew/UI_PrestigeLvUpNew/";
const std::string kPoint = "UI Root (2D)/Camera/UI_PrestigePoint/UI_PrestigePoint/";

class PrestigeWindowsTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        // The bench comes first because it provides the session and the engine that the rest of
        // the setup uses.
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        // Whether a window is armed is kept in statics that exist without the window, so they are
        // cleared here and in TearDown to keep one test from arming the next.
        UI_PrestigeLoginNew::ResetStatics();
        UI_PrestigePoint::ResetStatics();
        // Six ranks; the sixth is the top.
        for (std::uint32_t up : {50u, 80u, 100u, 200u, 300u, 400u}) {
            TVip row;
            // The id is the list size plus one, so ids run from 1 to 6 and rank n sits at index n
            // - 1.
            row.vipID = static_cast<std::uint8_t>(GData::mVipDataList.size() + 1);
            row.upVal = up;
            // Every rank has a single rank-up reward, placed in the second entry with the first
            // left empty.
            row.itemData[1].itemKind = 1;
            row.itemData[1].itemPraAy = {0, 1000};
            GData::mVipDataList.push_back(row);
            TVipLogin login;
            login.vipID = row.vipID;
            // Rank 5 alone has login rewards, in entries 0 and 2 with a gap between, so a window
            // at another rank must show none.
            if (row.vipID == 5) {
                login.itemData[0].itemKind = 1;
                login.itemData[0].itemPraAy = {0, 100};
                login.itemData[2].itemKind = 2;
                login.itemData[2].itemPraAy = {0, 5};
            }
            GData::mVipLoginDataList.push_back(login);
        }
        const std::pair<std::int32_t, const char16_t*> texts[] = {
            {145006, u"Rank {0}"}, {145007, u"+{0}"},      {145008, u"{0} to go"}, {145010, u"Rank {0} reached"},
            {145011, u"R{0}"},     {145012, u"{0}d +{1}"}, {145013, u"MAX"}};
        for (const auto& [id, text] : texts) GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
        // The connection has to stand before a message can be delivered, so the test waits for it
        // before the first Deliver.
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    // Windows go first and get two steps to disappear, then the statics and the store are cleared,
    // and the bench, which the earlier lines still use, is taken down last.
    void TearDown() override {
        UI_PrestigeLoginNew::CloseAndDestroy();
        UI_PrestigeLvUpNew::CloseAndDestroy();
        UI_PrestigePoint::CloseAndDestroy();
        t.step(2);
        UI_PrestigeLoginNew::ResetStatics();
        UI_PrestigePoint::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // Sets where the player stands now. The old rank and points are passed separately to the code
    // under test, which compares them with these.
    static void Now(std::uint8_t rank, std::uint32_t points) {
        GData::mRoleData.vipRank = rank;
        GData::mRoleData.vipPoint = points;
    }
    // Waits until window S exists and has loaded, for at most 300 steps. IsExist is asked first so
    // that Inst is not called before there is a window.
    template <class S>
    void Loaded() {
        ASSERT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    float Fill(const std::string& path) { return Ui().find(path)->getComponent<engine::Sprite>()->fillAmount(); }
};

TEST_F(PrestigeWindowsTest, PointsGainedCountEveryRankPassed) {
    struct Case {
        std::uint8_t oldRank;
        std::uint32_t oldPoint;
        std::uint8_t rank;
        std::uint32_t points;
        std::uint64_t gained;
    };
    // From rank 3 with 40 to rank 5 with 30: 60 left of rank 3's 100, the whole 200 of rank 4, and
    // 30 make 290. From rank 1 to the top, 50 + 80 + 100 + 200 + 300 + 7 make 737. In the last
    // case the points fell within a rank, which must count as 0 and not wrap round as an unsigned
    // difference.
    const Case cases[] = {
        {3, 40, 5, 30, 290}, {3, 40, 3, 70, 30}, {3, 90, 4, 10, 20}, {1, 0, 6, 7, 737}, {4, 150, 4, 100, 0}};
    for (const Case& c : cases) {
        Now(c.rank, c.points);
        EXPECT_EQ(UI_PrestigeClimb::GainedPoints(c.oldRank, c.oldPoint), c.gained)
            << int(c.oldRank) << " " << c.oldPoint;
    }
}

TEST_F(PrestigeWindowsTest, TheLoginWindowClimbsOneRankASecondThenTheRankUpCarriesTheChainOn) {
    // (21,2): day 4, now rank 5 with 30 points, before rank 3 with 40.
    Deliver(21, 2, wire::Writer().u16(4).u16(0).u32(30).u8(5).u32(40).u8(3));
    // The message only arms the window. CheckLoginReward opens it, and once it is open the armed
    // state must be gone, so that it does not open twice.
    ASSERT_TRUE(UI_PrestigeLoginNew::IsNeedOpen());
    GFunction::CheckLoginReward();
    Loaded<UI_PrestigeLoginNew>();
    EXPECT_FALSE(UI_PrestigeLoginNew::IsNeedOpen());
    UI_PrestigeLoginNew& window = *UI_PrestigeLoginNew::Inst();
    EXPECT_EQ(Ui().plainText(kLogin + "L_Text"), u"4d +290");
    EXPECT_EQ(Ui().plainText(kLogin + "Grp2/L1"), u"R5");
    EXPECT_EQ(window.RewardObjList().size(), 2u) << "rank 5's two login rewards";
    // The badge starts at the old rank 3, although the store already holds rank 5.
    EXPECT_EQ(Ui().sprite(kLogin + "Grp1/Icon"), "UI_073");
    EXPECT_FALSE(Ui().activeSelf(kLogin + "EF_RankUp"));
    // The field after is the time since the previous moment, not since the start, so the looks
    // fall at about 0.5, 1.5 and 2.5 seconds, in the middle of ranks 3, 4 and 5.
    struct Moment {
        double after;
        std::string badge;
        std::u16string suffix;
        bool effect;
    };
    for (const Moment& m : {Moment{0.5, "UI_073", u"/100", false}, Moment{1.0, "UI_074", u"/200", true},
                            Moment{1.0, "UI_075", u"/300", true}}) {
        t.stepFor(m.after);
        SCOPED_TRACE(m.badge);
        EXPECT_TRUE(window.IsTween());
        EXPECT_EQ(Ui().sprite(kLogin + "Grp1/Icon"), m.badge);
        // Only the goal after the slash is compared, because the number before it is still moving
        // and depends on the exact step.
        const std::u16string label = Ui().plainText(kLogin + "Grp1/PrestigeExp/Text");
        EXPECT_TRUE(label.ends_with(m.suffix)) << engine::text::toUtf8(label);
        EXPECT_EQ(Ui().activeSelf(kLogin + "EF_RankUp"), m.effect);
        // OK waits for the climb.
        ASSERT_TRUE(Ui().tap(kLogin + "B_Ok"));
        t.step(1);
        EXPECT_TRUE(UI_PrestigeLoginNew::ExistAndVisible());
    }
    // This brings the total to a little over 3.5 seconds, past the end of the three steps.
    t.stepFor(1.0);
    EXPECT_FALSE(window.IsTween()) << "three ranks' worth of steps in three seconds";
    EXPECT_EQ(Ui().plainText(kLogin + "Grp1/PrestigeExp/Text"), u"30/300");
    // 30 of rank 5's 300 points.
    EXPECT_FLOAT_EQ(Fill(kLogin + "Grp1/PrestigeExp/ExpBar"), 0.1f);
    ASSERT_TRUE(Ui().tap(kLogin + "B_Ok"));
    Loaded<UI_PrestigeLvUpNew>();
    t.step(2);
    EXPECT_FALSE(UI_PrestigeLoginNew::ExistAndVisible());
    EXPECT_EQ(Ui().plainText(kLvUp + "Grp1/L1"), u"Rank 5 reached");
    EXPECT_EQ(UI_PrestigeLvUpNew::Inst()->RewardObjList().size(), 1u);
    // The end function is set when the rank-up window was reached from the login window; from the
    // points window it must be empty, as the test of that window checks.
    EXPECT_TRUE(UI_PrestigeLvUpNew::Inst()->mEndFunc != nullptr);
    ASSERT_TRUE(Ui().tap(kLvUp + "B_Ok"));
    t.step(2);
    EXPECT_FALSE(UI_PrestigeLvUpNew::ExistAndVisible());
}

TEST_F(PrestigeWindowsTest, WithinARankOrIntoTheTopTheClimbIsOneStep) {
    struct Case {
        std::uint8_t oldRank;
        std::uint32_t oldPoint;
        std::uint8_t rank;
        std::uint32_t points;
        std::u16string label;
        float fill;
        bool rankUp;
    };
    // Within rank 3 the bar ends at 70 of 100, which is 0.7. At the top rank it ends full and
    // labelled MAX, whatever the 50 points would give.
    const Case cases[] = {{3, 40, 3, 70, u"70/100", 0.7f, false}, {5, 100, 6, 50, u"50/MAX", 1.0f, true}};
    for (const Case& c : cases) {
        Now(c.rank, c.points);
        UI_PrestigeLoginNew::SetPrestigeLogin(1, c.oldRank, c.oldPoint);
        UI_PrestigeLoginNew::Inst()->Show(true);
        Loaded<UI_PrestigeLoginNew>();
        // A rank-up gets a second more than a climb within a rank; the extra 0.05 keeps the check
        // off the exact end of the tween.
        t.stepFor(c.rankUp ? 2.05 : 1.05);
        EXPECT_FALSE(UI_PrestigeLoginNew::Inst()->IsTween());
        EXPECT_EQ(Ui().plainText(kLogin + "Grp1/PrestigeExp/Text"), c.label);
        EXPECT_FLOAT_EQ(Fill(kLogin + "Grp1/PrestigeExp/ExpBar"), c.fill);
        EXPECT_EQ(UI_PrestigeLoginNew::Inst()->RewardObjList().size(), 0u) << "no login rewards at this rank";
        ASSERT_TRUE(Ui().tap(kLogin + "B_Ok"));
        t.step(3);
        EXPECT_FALSE(UI_PrestigeLoginNew::ExistAndVisible());
        // The rank-up window follows only if the rank changed. It is then closed so that the next
        // case starts without it.
        EXPECT_EQ(UI_PrestigeLvUpNew::ExistAndVisible(), c.rankUp);
        UI_PrestigeLvUpNew::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(PrestigeWindowsTest, ThePrestigeUpdateArmsThePointsWindowWhichClimbsOnShow) {
    // No rank known yet: nothing armed.
    GUIUpdate::UpdateVipRankPoint(90, 3);
    EXPECT_FALSE(UI_PrestigePoint::IsNeedOpen());
    // The arguments are points, then rank. The call before left the player at rank 3 with 90 of
    // 100, so reaching rank 4 with 10 gains 10 + 10 = 20 and leaves 200 - 10 = 190 to go.
    GUIUpdate::UpdateVipRankPoint(10, 4);
    EXPECT_TRUE(UI_PrestigePoint::IsNeedOpen());
    EXPECT_FALSE(UI_PrestigePoint::IsExist()) << "arming creates no window";
    UI_PrestigePoint::Inst()->Show(true);
    Loaded<UI_PrestigePoint>();
    EXPECT_FALSE(UI_PrestigePoint::IsNeedOpen());
    EXPECT_EQ(Ui().plainText(kPoint + "L_Prestige"), u"+20");
    EXPECT_EQ(Ui().plainText(kPoint + "L_Next"), u"190 to go");
    // Right after loading the window still shows the old rank and its goal of 100; the new rank
    // appears only in the second step of the climb.
    EXPECT_EQ(Ui().plainText(kPoint + "UserExp/PlayerLv"), u"Rank 3");
    EXPECT_EQ(Ui().plainText(kPoint + "UserExp/LevelText/ExpCound"), u"100");
    t.stepFor(1.5);
    EXPECT_EQ(Ui().plainText(kPoint + "UserExp/PlayerLv"), u"Rank 4");
    EXPECT_EQ(Ui().plainText(kPoint + "UserExp/LevelText/ExpCound"), u"200");
    EXPECT_TRUE(Ui().activeSelf(kPoint + "UserExp/LevelUp"));
    ASSERT_TRUE(Ui().tap(kPoint + "B_Ok"));
    t.step(2);
    EXPECT_TRUE(UI_PrestigePoint::ExistAndVisible()) << "OK waits for the climb";
    // 1.5 and 0.6 seconds together pass the two-second climb, after which the bar rests at 10 of
    // 200, or 0.05.
    t.stepFor(0.6);
    EXPECT_EQ(Ui().plainText(kPoint + "UserExp/LevelText/Text1"), u"10");
    EXPECT_FLOAT_EQ(Fill(kPoint + "UserExp/ExpBar/Bar"), 0.05f);
    ASSERT_TRUE(Ui().tap(kPoint + "B_Ok"));
    Loaded<UI_PrestigeLvUpNew>();
    EXPECT_TRUE(UI_PrestigeLvUpNew::Inst()->mEndFunc == nullptr);
    EXPECT_EQ(UI_PrestigeLvUpNew::Inst()->mVipRank, 4);
}

TEST_F(PrestigeWindowsTest, ABenefitIsListedAtTheRankItIsNewOrGrows) {
    const std::pair<std::int32_t, const char16_t*> texts[] = {{145014, u"a{0}"},        {145015, u"b{0}"},
                                                              {145016, u"c{0}"},        {145017, u"d{0}"},
                                                              {145018, u"new {0} {1}"}, {145019, u"more {0} {1}"}};
    for (const auto& [id, text] : texts) GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
    // Past the benefit table's twenty ranks.
    while (GData::mVipDataList.size() < 22) {
        TVip row;
        row.vipID = static_cast<std::uint8_t>(GData::mVipDataList.size() + 1);
        GData::mVipDataList.push_back(row);
    }
    // Only rank 1 gets these four values, so the first four lines of every later rank show 0.
    GData::mVipDataList[0].loopTime = 5;
    GData::mVipDataList[0].rotaryCount = 1;
    GData::mVipDataList[0].rotaryTime = 2;
    GData::mVipDataList[0].searchTime = 3;
    TPrestigeData stamina{2, u"Stamina", {}}, slots{1, u"Slots", {}};
    // A line is written only where the amount differs from the rank before. Stamina is new at rank
    // 1, unchanged and so left out at rank 2, more at rank 3, and new again at rank 20, because
    // the entry before it is 0.
    stamina.QuantityAy[0] = 5;
    stamina.QuantityAy[1] = 5;
    stamina.QuantityAy[2] = 8;
    stamina.QuantityAy[19] = 9;
    slots.QuantityAy[2] = 1;
    // Put in with id 2 before id 1, while the text for rank 3 lists Slots first: lines follow the
    // id, not the order of insertion.
    GData::mPrestigeDataDic.insert_or_assign(2, stamina);
    GData::mPrestigeDataDic.insert_or_assign(1, slots);
    struct Case {
        std::uint8_t rank;
        std::u16string text;
    };
    // Ranks 0 and 23 have no row and give an empty text. Ranks 21 and 22 have a row but lie past
    // the quantities, so they show the four basic lines and nothing more.
    const Case cases[] = {
        {0, u""},
        {1, u"a5\nb1\nc2\nd3\nnew Stamina 5"},
        {2, u"a0\nb0\nc0\nd0"},
        {3, u"a0\nb0\nc0\nd0\nnew Slots 1\nmore Stamina 8"},
        {20, u"a0\nb0\nc0\nd0\nnew Stamina 9"},
        {21, u"a0\nb0\nc0\nd0"},
        {22, u"a0\nb0\nc0\nd0"},
        {23, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(UI_PrestigeNew::GetVipPowerText(c.rank), c.text) << int(c.rank);
}

}  // namespace PrestigeWindowsTest_cpp
