// The rank list: seven pooled rows whatever the ranking's length, the markers for the scroll length, the rows moved
// and refilled as the clip offset runs, the point lines of the three kinds, the rank pictures and the message that
// runs sideways only when it is printed wider than its field.

#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/versus/UI_RankList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace UI_RankListTest_cpp {

using Kind = UI_RankList::ERankType;

const std::string kRoot = "UI Root (2D)/Camera/UI_RankList/UI_RankList/";

std::vector<TPlayerRank> Players(int n) {
    std::vector<TPlayerRank> list;
    for (int i = 0; i < n; ++i) {
        TPlayerRank p;
        p.playerId = 20001 + i;
        p.playerName = u"P" + engine::text::format(u"{0}", i);
        p.cardId = 1;
        p.playerLv = static_cast<std::uint16_t>(10 + i);
        p.playerMessage = i == 1 ? u"" : u"Hi";
        p.playerPoint = 3000 - 10 * i;
        p.winVal = 7;
        p.loseVal = 2;
        p.playerRank = i + 1;
        list.push_back(p);
    }
    return list;
}

void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(std::move(text))});
}

class UI_RankListTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        Text(80004, u"Points");
        Text(80005, u"Wins");
        Text(80006, u"Losses");
        Text(50184, u"No. {0}");
        Text(50028, u"No comment yet.");
        Text(61005, u"yyyy/MM/dd HH:mm");
        Text(61006, u"{0} pt");
    }
    void TearDown() override {
        UI_RankList::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
    }
    UI_RankList& Open(Kind kind = Kind::PVP_RANK) {
        UI_RankList* list = UI_RankList::Inst();
        if (kind == Kind::PVP_RANK) list->OpenPvpRankList(data);
        if (kind == Kind::FRONTIER_RANK) list->OpenFrontierRankList(data);
        if (kind == Kind::CRUSADE_RANK) list->OpenCrusadeRankList(data);
        EXPECT_TRUE(t.stepUntil([] { return UI_RankList::Inst()->IsLoaded(); }, 200));
        t.step();
        return *list;
    }
    // The data index each pooled row shows, ordered from the top of the screen down.
    static std::vector<int> ShownTopDown(const UI_RankList& list) {
        std::vector<const UI_RankList::TPlayerBox*> rows;
        for (const auto& r : list.Rows()) rows.push_back(&r);
        std::sort(rows.begin(), rows.end(), [](auto a, auto b) {
            return a->mObj->transform().localPosition().y > b->mObj->transform().localPosition().y;
        });
        std::vector<int> out;
        for (const auto* r : rows) out.push_back(r->dataIdx);
        return out;
    }
    engine::testkit::TestEngine t;
    std::vector<TPlayerRank> data;
};

TEST_F(UI_RankListTest, SevenRowsAtMostAndTheScrollLengthFollowsTheCount) {
    struct Case {
        int players;
        std::size_t rows;
        float bottom;
        int maxTop;
    };
    for (const Case c : {Case{0, 0, 465.0f, 0}, Case{6, 6, 465.0f, 0}, Case{7, 7, -875.0f, 0}, Case{8, 7, -1065.0f, 1},
                         Case{100, 7, -18545.0f, 93}}) {
        SCOPED_TRACE(c.players);
        data = Players(c.players);
        UI_RankList& list = Open();
        EXPECT_EQ(list.Rows().size(), c.rows);
        EXPECT_FLOAT_EQ(list.BottomMarker()->transform().localPosition().y, c.bottom);
        // The top index: the clip offset over the row spacing, truncated and held in the list.
        EXPECT_EQ(list.IndexForOffset(0.0f), 0);
        EXPECT_EQ(list.IndexForOffset(189.0f), 0) << "towards the top is held at 0";
        EXPECT_EQ(list.IndexForOffset(-189.9f), 0);
        EXPECT_EQ(list.IndexForOffset(-190.0f), std::min(1, c.maxTop));
        EXPECT_EQ(list.IndexForOffset(-190.0f * 500.0f), c.maxTop);
        UI_RankList::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(UI_RankListTest, ScrollingMovesTheTopRowBelowTheLastAndBack) {
    data = Players(20);
    UI_RankList& list = Open();
    ASSERT_EQ(ShownTopDown(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    engine::Panel* panel = list.ListPanel();
    // One row on: the first row goes under the last and shows player 7.
    panel->setClipOffset({0.0f, -190.0f});
    t.step();
    EXPECT_EQ(list.NowDataIdx(), 1);
    EXPECT_EQ(ShownTopDown(list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FLOAT_EQ(list.Rows()[0].mObj->transform().localPosition().y, 370.0f - 7 * 190.0f);
    EXPECT_EQ(engine::testkit::UiDriver(t).plainText(kRoot + "List/0/L_Name"), u"P7");
    // Several rows at once, past the pool's length, then back to the top.
    panel->setClipOffset({0.0f, -190.0f * 9.5f});
    t.step();
    EXPECT_EQ(ShownTopDown(list), (std::vector<int>{9, 10, 11, 12, 13, 14, 15}));
    panel->setClipOffset({0.0f, 0.0f});
    t.step();
    EXPECT_EQ(ShownTopDown(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FLOAT_EQ(list.Rows()[0].mObj->transform().localPosition().y, 370.0f);
    // Past the end: the last seven.
    panel->setClipOffset({0.0f, -190.0f * 40.0f});
    t.step();
    EXPECT_EQ(ShownTopDown(list), (std::vector<int>{13, 14, 15, 16, 17, 18, 19}));
}

TEST_F(UI_RankListTest, RowsByKindRankAndMessage) {
    data = Players(8);
    data[2].playerRank = 3;
    data[3].playerRank = 57;
    data[4].playerRank = 0;
    data[0].recordTime = 1704067200.0 + 3600.0;  // 2024-01-01 01:00 UTC
    Open();
    engine::testkit::UiDriver ui(t);
    EXPECT_EQ(ui.plainText(kRoot + "List/0/L_Point"), u"Points 3000    Wins 7    Losses 2");
    EXPECT_EQ(ui.plainText(kRoot + "List/0/L_Rank"), u"No. 1");
    EXPECT_EQ(ui.plainText(kRoot + "List/0/L_Lv"), u"Lv.10");
    EXPECT_EQ(ui.plainText(kRoot + "List/1/LabelPanel/L_Message"), u"No comment yet.");
    struct Pic {
        const char* row;
        int shown;  // 0: none
    };
    for (const Pic p : {Pic{"0", 1}, Pic{"2", 3}, Pic{"3", 4}, Pic{"4", 0}}) {
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(ui.activeSelf(kRoot + "List/" + std::string(p.row) + "/RankPicture" + std::to_string(i)),
                      i == p.shown)
                << p.row << " " << i;
    }
    UI_RankList::CloseAndDestroy();
    t.step(2);
    Open(Kind::FRONTIER_RANK);
    EXPECT_EQ(ui.plainText(kRoot + "List/0/L_Point"), u"3000pt");
    UI_RankList::CloseAndDestroy();
    t.step(2);
    // The crusade row: local time (the fake zone is UTC+8) in the table's own format, no rank number.
    Open(Kind::CRUSADE_RANK);
    EXPECT_EQ(ui.plainText(kRoot + "List/0/L_Point"), u"2024/01/01 09:00 3000 pt");
    EXPECT_EQ(ui.plainText(kRoot + "List/0/L_Rank"), u"");
}

TEST_F(UI_RankListTest, RankAndPointTextsKeepWhatTheirFormatsAsk) {
    // The row texts are put together without the composite formatter where their formats are plain; the rest still
    // read alignments, format strings and braces; a negative count keeps its sign.
    struct Case {
        std::u16string rank;
        std::u16string expected;
    };
    data = Players(8);
    data[3].playerRank = 57;
    data[3].playerPoint = -40;
    for (const Case& c : {Case{u"No. {0}", u"No. 57"}, Case{u"#{0:D4}", u"#0057"}, Case{u"{{{0}}}", u"{57}"},
                          Case{u"{0}{0}", u"5757"}, Case{u"{1} no", u"{1} no"}, Case{u"", u""}}) {
        SCOPED_TRACE(std::string(c.rank.begin(), c.rank.end()));
        Text(50184, c.rank);
        Open();
        engine::testkit::UiDriver ui(t);
        EXPECT_EQ(ui.plainText(kRoot + "List/3/L_Rank"), c.expected);
        EXPECT_EQ(ui.plainText(kRoot + "List/3/L_Point"), u"Points -40    Wins 7    Losses 2");
        EXPECT_EQ(ui.plainText(kRoot + "List/3/L_Lv"), u"Lv.13");
        UI_RankList::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(UI_RankListTest, AMessageRunsOnlyWhenPrintedWiderThanItsField) {
    data = Players(2);
    UI_RankList& list = Open();
    // At size 2 every Latin glyph is 1 px wide: the message's printed width is its length.
    engine::testkit::UiDriver ui(t);
    ui.find(kRoot + "PlayerSample/LabelPanel/L_Message")->getComponent<engine::Label>()->setFontSize(2);
    data[0].playerMessage = std::u16string(430, u'a');
    data[1].playerMessage = std::u16string(431, u'a');
    list.OpenPvpRankList(data);
    t.step();
    const auto x = [&](const char* row) {
        return ui.find(kRoot + "List/" + row + "/LabelPanel/L_Message")->transform().localPosition().x;
    };
    t.stepFor(0.98);
    EXPECT_FLOAT_EQ(x("0"), -130.0f);
    EXPECT_FLOAT_EQ(x("1"), -130.0f) << "a pass waits 1 s";
    t.stepFor(5.0);
    EXPECT_FLOAT_EQ(x("0"), -130.0f) << "430 wide stays";
    EXPECT_NEAR(x("1"), -130.0f - 0.5f * (431.0f + 20.0f), 3.0f);
    // The pass ends at -130 - 431 - 20; the next starts from the right edge without delay.
    t.stepFor(5.02);
    EXPECT_NEAR(x("1"), 300.0f, 3.0f) << "a frame into the next pass";
    t.stepFor(1.0);
    EXPECT_LT(x("1"), 300.0f - 40.0f);
}

}  // namespace UI_RankListTest_cpp
