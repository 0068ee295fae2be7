// The class ladder's entrance and its reward lists on their layouts: the class labels, the board's clones and rank
// marks, and where each reward list puts its titles and rows.

#include "data/GData.h"
#include "data/TBoardData.h"
#include "data/TRewardData.h"
#include "data/TRoleData.h"
#include "data/TTextData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Format.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/kit/WidgetFind.h"
#include "ui/versus/pvp/UI_PvpClassEnterance.h"
#include "ui/versus/pvp/UI_PvpClassReward.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ClassLadderScreensTest_cpp {

// Fills the global GData store with ladder data, opens the class entrance and the class reward
// screen on their layouts, and compares texts, row positions and visibility with values worked out
// by hand. Both screens are reached through Inst() and read GData, so a test fills the store
// first, then opens the screen, then steps the engine until it has loaded. Labels at a fixed place
// are read by path through UiDriver, while cloned rows are reached through BoardRows() and Made().
// The store and the screens are shared by the tests, so the fixture clears both around each one.
const std::string kEntrance = "UI Root (2D)/Camera/UI_PvpClassEnterance/UI_PvpClassEnterance/";
const std::string kReward = "UI Root (2D)/Camera/UI_PvpClassReward/UI_PvpClassReward/";

std::u16string LabelText(engine::SceneObject* row, const char* name) {
    engine::Label* l = FindUnder<engine::Label>(row, name);
    return l ? l->text() : u"<none>";
}

class ClassLadderScreensTest : public ::testing::Test {
protected:
    // The store is emptied before the texts go in, so entries left by an earlier test cannot
    // answer for one that is not listed here.
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        // The board and the reward titles are built from these ids. A text with {0} or {1} is a
        // pattern that takes its numbers when the screen sets the label.
        const std::pair<std::int32_t, std::u16string> texts[] = {
            {80001, u"Class"},           {80003, u"Rank"},
            {80004, u"Points"},          {80005, u"Wins"},
            {80006, u"Losses"},          {15065, u"Class Ladder"},
            {80048, u"Your place: {0}"}, {80046, u"Places {0} to {1}"},
            {80051, u"Place {0}"},       {80052, u"Places {0} to {1}"},
            {80027, u"Your class: {0}"}};
        for (const auto& [id, text] : texts)
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
    }
    // The screens are closed and the engine stepped before the store is emptied, so closing can
    // finish while the data they read is still there.
    void TearDown() override {
        UI_PvpClassEnterance::CloseAndDestroy();
        UI_PvpClassReward::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
    }
    // Steps up to 200 times until the screen reports that it has loaded, then once more so that
    // its first update has run. A timeout is a non-fatal failure: the caller still gets the screen
    // back. Call it after the screen has been opened.
    template <class S>
    S& Loaded() {
        EXPECT_TRUE(t.stepUntil([] { return S::Inst()->IsLoaded(); }, 200));
        t.step();
        return *S::Inst();
    }
    engine::testkit::TestEngine t;
};

TEST_F(ClassLadderScreensTest, TheEntranceShowsTheClassAndTheBoard) {
    // There is no stored number of losses: the screen takes it from plays less wins, 12 - 5 = 7,
    // which the LoseLabel check expects.
    GData::mPvpData.playVal = 12;
    GData::mPvpData.winVal = 5;
    GData::mPvpData.rank = 9;
    GData::mPvpData.point = 1250;
    GData::mPvpData.classVal = 3;
    GData::mClassOpenDate = u"2026/12/01 05:00";
    GData::mClassCloseDate = u"2026/12/31 05:00";
    // Six players in falling order of points: index 0 is PA with 2000, index 5 is PF with 1950.
    // Six is enough to reach the first row without a rank mark.
    for (std::uint32_t i = 0; i < 6; ++i)
        GData::mPlayerRankList.push_back({20001 + i, u"P" + std::u16string(1, char16_t(u'A' + i)), 1,
                                          static_cast<std::int32_t>(2000 - 10 * i), 9, 3});
    UI_PvpClassEnterance::Inst()->Show(true);
    UI_PvpClassEnterance& screen = Loaded<UI_PvpClassEnterance>();
    engine::testkit::UiDriver ui(t);
    EXPECT_EQ(ui.plainText(kEntrance + "Info/LoseLabel"), u"Losses 7");
    EXPECT_EQ(ui.plainText(kEntrance + "Info/WinLabel"), u"Wins 5");
    EXPECT_EQ(ui.plainText(kEntrance + "Info/RankLabel"), u"Rank 9");
    EXPECT_EQ(ui.plainText(kEntrance + "Info/LevelLabel"), u"Class 3");
    EXPECT_EQ(ui.plainText(kEntrance + "Info/TimeLabel"), u"2026/12/01 05:00 ~ 2026/12/31 05:00");

    const auto& rows = screen.BoardRows();
    ASSERT_EQ(rows.size(), 6u);
    const float y0 = rows[0]->transform().localPosition().y;
    struct Row {
        std::size_t i;
        const char* sprite;  // nullptr: hidden
        std::u16string number;
    };
    // Ranks 1 to 3 are told by their own mark, so the number stays empty. Ranks 4 and 5 share
    // UIp_072d and need the number beside it, and rank 6 has the number alone with the mark
    // hidden.
    for (const Row& r : {Row{0, "UIp_072a", u""}, Row{2, "UIp_072c", u""}, Row{3, "UIp_072d", u"4"},
                         Row{4, "UIp_072d", u"5"}, Row{5, nullptr, u"6"}}) {
        SCOPED_TRACE(r.i);
        engine::SceneObject* row = rows[r.i].get();
        // Rows are cloned 170 apart below the first, so index 5 lies 850 under y0.
        EXPECT_FLOAT_EQ(row->transform().localPosition().y, y0 - 170.0f * static_cast<float>(r.i));
        EXPECT_EQ(LabelText(row, "RankLabel"), r.number);
        engine::SceneObject* mark = FindUnder(row, "RankSprite");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->activeSelf(), r.sprite != nullptr);
        if (r.sprite) {
            EXPECT_EQ(mark->getComponent<engine::Sprite>()->spriteName(), r.sprite);
        }
        EXPECT_EQ(LabelText(row, "L_Point"), u"Points " + engine::text::format(u"{0}", 2000 - 10 * int(r.i)));
    }

    // An empty board: the template row hidden, the group shown.
    GData::mPlayerRankList.clear();
    // Showing the open screen again makes it rebuild the board from the emptied list. The
    // reference held in rows still reaches the first row, which serves as the template and is
    // therefore hidden rather than removed.
    screen.Show(true);
    t.step();
    EXPECT_FALSE(rows[0]->activeSelf());
    EXPECT_TRUE(ui.active(kEntrance + "Leaderboard"));
}

TEST_F(ClassLadderScreensTest, RewardListsPlaceTheirTitlesAndRows) {
    using Page = UI_PvpClassReward::EClassRewardPage;
    GData::mPvpData.rank = 14;
    // The first number of an entry is the last place it covers; its first place follows from the
    // entry before. So 10, 50 and 100 read as 1 to 10, 11 to 50 and 51 to 100. The inner list
    // holds the reward bags, one row for each.
    GData::mClassRewardWin = {{10, {301}}, {50, {302, 303, 304}}, {100, {305}}};
    GData::mClassRewardRanking = {{1, {}}, {10, {}}};
    UI_PvpClassReward* screen = UI_PvpClassReward::Inst();
    // The page is chosen before the screen has loaded, so this also covers a choice that has to
    // wait for the layout.
    screen->openPvpClassReward(Page::Win);
    Loaded<UI_PvpClassReward>();
    engine::testkit::UiDriver ui(t);
    EXPECT_EQ(ui.plainText(kReward + "Grp_Info/L_Text"), u"Your place: 14");
    // Titles and rows in the order made, with their heights: one bag 100 + 110, three 100 + 175 + 175 + 110.
    std::vector<float> ys;
    std::vector<std::u16string> titles;
    for (const auto& obj : screen->Made()) {
        ys.push_back(obj->transform().localPosition().y);
        // Titles and rows come in one sequence; the L_Top1 label is what tells a title from a row.
        if (FindUnder(obj.get(), "L_Top1")) titles.push_back(LabelText(obj.get(), "L_Top1"));
    }
    // Traced: title 350, its bag 250, next title 250 - 110 = 140, its three bags 40, -135 and
    // -310, last title -420, its bag -520.
    EXPECT_EQ(ys, (std::vector<float>{350, 250, 140, 40, -135, -310, -420, -520}));
    EXPECT_EQ(titles, (std::vector<std::u16string>{u"Places 1 to 10", u"Places 11 to 50", u"Places 51 to 100"}));
    EXPECT_FALSE(ui.active(kReward + "ClippingGrp/Grp_Rank"));

    // Ranking: one place alone, then a range; rows 100 under their titles, 210 between entries.
    screen->openPvpClassReward(Page::Ranking);
    // After the change of page Made() holds the four new objects, not the eight of the Win page,
    // as the list of heights below proves.
    t.step();
    ys.clear();
    titles.clear();
    for (const auto& obj : screen->Made()) {
        ys.push_back(obj->transform().localPosition().y);
        if (FindUnder(obj.get(), "L_Top1")) titles.push_back(LabelText(obj.get(), "L_Top1"));
    }
    EXPECT_EQ(ys, (std::vector<float>{350, 250, 140, 40}));
    // The first entry covers places 1 to 1, so it takes the single-place text 80051; the second
    // starts at 2 and takes the range text 80052.
    EXPECT_EQ(titles, (std::vector<std::u16string>{u"Place 1", u"Places 2 to 10"}));

    // Rank: no class-level rewards puts the top title 120 under the template, its rows 115 under that.
    GData::mClassRewardTop = {{5, {}}, {8, {}}};
    screen->openPvpClassReward(Page::Rank);
    t.step();
    ASSERT_EQ(screen->Made().size(), 2u);
    // Heights are taken relative to the template, so the check holds wherever the layout puts that
    // group.
    const float p = ui.find(kReward + "ClippingGrp/Grp_Rank/Grp_Rank")->transform().localPosition().y;
    EXPECT_FLOAT_EQ(ui.find(kReward + "ClippingGrp/Grp_Rank/TitleTop")->transform().localPosition().y, p - 120.0f);
    // 120 down to the top title and 115 more to its first row make 235.
    EXPECT_FLOAT_EQ(screen->Made()[0]->transform().localPosition().y, p - 235.0f);
    EXPECT_EQ(LabelText(screen->Made()[0].get(), "L_Num"), u"+7") << "the last entry first: 8 - 1 - 0";
}

}  // namespace ClassLadderScreensTest_cpp
