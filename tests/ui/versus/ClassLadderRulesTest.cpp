// The class ladder's rules that the screens show: the report rings and sentences, the result's breakdown and the
// rewards a result reaches.

#include "engine/testkit/TestEngine.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/versus/pvp/UI_PvpFinish.h"
#include "ui/versus/pvp/UI_PvpReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ClassLadderRulesTest_cpp {

using Report = UI_PvpReport;
using Type = UI_PvpReport::EReportType;

// The newest record stands at idx - 1, and the order runs backwards from there and round the end:
// index 3 in a full ring gives 2, 1, 0, then 9 down to 3. Seven records do not fill the ring, so
// nothing has wrapped and the index plays no part: 6 down to 0.
TEST(ClassLadderRules, TheExplorationRingShowsTheNewestFirst) {
    struct Case {
        std::uint8_t idx;
        std::size_t count;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        {3, 10, {2, 1, 0, 9, 8, 7, 6, 5, 4, 3}},
        {3, 7, {6, 5, 4, 3, 2, 1, 0}},
        {10, 10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        // The ring's index 0 is its end, as 10 is: no position -1.
        {0, 10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {1, 10, {0, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        // More than the ring holds, or an index past it: the records as they came, last first.
        {12, 10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {3, 12, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    // The index is cast for the message because a uint8_t would be printed as a character.
    for (const Case& c : cases)
        EXPECT_EQ(Report::ExploreOrder(c.idx, c.count), c.order) << int(c.idx) << " " << c.count;
}

TEST(ClassLadderRules, AnExplorationListIsShownNewestFirstInPlaceOfTheHeldOne) {
    // Declared first, so the engine is still there when the screen is closed at the end.
    engine::testkit::TestEngine t;
    Report* screen = Report::Inst();
    std::vector<TReportData> explore;
    for (const std::uint32_t id : {9999u, 10000u, 10001u}) {
        TReportData r;
        r.playerLeaderId = 7;
        r.playerName = u"P";
        r.playerId = id;
        r.reportState = 1;
        r.reportPoint = -15;
        explore.push_back(r);
    }
    // Three records do not fill the ring of ten, so the index 3 is not used and the list is simply
    // reversed.
    screen->GetServerExploreReportList(3, explore);
    ASSERT_EQ(screen->mReportDataList.size(), 3u);
    // Shown last first.
    EXPECT_EQ(screen->mReportDataList[2].playerId, 9999u);
    EXPECT_EQ(screen->mReportDataList[1].playerId, 10000u);
    EXPECT_EQ(screen->mReportDataList[0].playerId, 10001u);
    EXPECT_EQ(screen->mReportDataList[0].reportPoint, -15);

    // Both kinds of report share mReportDataList, so this one record takes the place of the three
    // exploration ones.
    screen->GetServerRankReportList({explore[0]});
    ASSERT_EQ(screen->mReportDataList.size(), 1u);
    EXPECT_EQ(screen->mReportDataList[0].playerId, 9999u);
    Report::CloseAndDestroy();
}

TEST(ClassLadderRules, ReportSentencesFollowKindAndState) {
    // A placeholder past the arguments a sentence gets stays as written: it shows how many each one is given.
    const std::u16string fmt = u"{0}|{1}|{2}|{3}";
    struct Case {
        Type type;
        TReportData r;
        std::int32_t textId;
        std::u16string sentence;
    };
    // The state follows the sign of the points, 1 above zero and 0 otherwise, so a case gives only
    // the kind and the points.
    const auto rank = [](std::uint8_t kind, std::int32_t points) {
        TReportData r;
        r.rankReportKind = kind;
        r.reportPoint = points;
        r.reportState = points > 0 ? 1 : 0;
        r.reportTimeMonth = 12;
        r.reportTimeDay = 3;
        r.playerName = u"Ann";
        return r;
    };
    const auto explore = [](std::uint8_t state) {
        TReportData r;
        r.reportState = state;
        r.reportPoint = 40;
        r.playerName = u"Bo";
        return r;
    };
    // For rank reports the kind and the state choose the text. Kind 2 with state 0 gets three
    // arguments, without the points. Exploration sentences carry no date; state 255 gets the
    // points alone, and state 9 has no text, which is id 0.
    const Case cases[] = {
        {Type::RANK_TYPE, rank(1, 25), 50029, u"12|3|Ann|25"},
        // Points -15: state 0, the sentence gets 15.
        {Type::RANK_TYPE, rank(1, -15), 50030, u"12|3|Ann|15"},
        {Type::RANK_TYPE, rank(2, 10), 50031, u"12|3|Ann|10"},
        {Type::RANK_TYPE, rank(2, -15), 50032, u"12|3|Ann|{3}"},
        {Type::EXPLORE_TYPE, explore(1), 50035, u"Bo|40|{2}|{3}"},
        {Type::EXPLORE_TYPE, explore(2), 50040, u"Bo|{1}|{2}|{3}"},
        {Type::EXPLORE_TYPE, explore(4), 50037, u"Bo|{1}|{2}|{3}"},
        {Type::EXPLORE_TYPE, explore(255), 50034, u"40|{1}|{2}|{3}"},
        {Type::EXPLORE_TYPE, explore(9), 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.textId);
        EXPECT_EQ(Report::ReportTextId(c.type, c.r), c.textId);
        // Id 0 means there is no text to fill in.
        if (c.textId != 0) {
            EXPECT_EQ(Report::ReportSentence(c.type, c.r, fmt), c.sentence);
        }
    }
    // One record is changed a field at a time, so each new id comes from that one change. Under
    // FIGHT_TYPE the kind, the state and isSucFight all take part in the choice.
    TReportData rob;
    rob.rankReportKind = 1;
    rob.reportState = 1;
    rob.isSucFight = 1;
    EXPECT_EQ(Report::ReportTextId(Type::FIGHT_TYPE, rob), 50070);
    rob.isSucFight = 0;
    EXPECT_EQ(Report::ReportTextId(Type::FIGHT_TYPE, rob), 50074);
    rob.reportState = 0;
    EXPECT_EQ(Report::ReportTextId(Type::FIGHT_TYPE, rob), 50071);
    rob.rankReportKind = 2;
    EXPECT_EQ(Report::ReportTextId(Type::FIGHT_TYPE, rob), 50215);
    rob.isSucFight = 1;
    EXPECT_EQ(Report::ReportTextId(Type::FIGHT_TYPE, rob), 50073);
    rob.reportState = 1;
    EXPECT_EQ(Report::ReportTextId(Type::FIGHT_TYPE, rob), 50072);
}

// The arguments are the result, the mode, the number left standing and the turns, and Total adds
// the four terms: 60 + 60 + 60 + 45 = 225 and 20 + 20 + 8 + 0 = 48.
TEST(ClassLadderRules, TheBreakdownOfAResult) {
    // Win on hard with 5 standing in 3 turns; loss on easy with the opponent keeping 2, in 10 turns.
    const UI_PvpFinish::TBreakdown win = UI_PvpFinish::Breakdown(true, 3, 5, 3);
    EXPECT_EQ((std::vector<int>{win.winLose, win.mode, win.bonus1, win.bonus2}), (std::vector<int>{60, 60, 60, 45}));
    EXPECT_EQ(win.Total(), 225);
    const UI_PvpFinish::TBreakdown loss = UI_PvpFinish::Breakdown(false, 1, 2, 10);
    EXPECT_EQ((std::vector<int>{loss.winLose, loss.mode, loss.bonus1, loss.bonus2}), (std::vector<int>{20, 20, 8, 0}));
    EXPECT_EQ(loss.Total(), 48);
    struct Turn {
        std::int32_t turns;
        std::int32_t winTerm;
        std::int32_t lossTerm;
    };
    // Turns 1 and 2 give the same term, 3 gives less, and from 9 on it is 0. At each count here a
    // loss earns a third of what a win does, such as 15 against 45.
    for (const Turn c :
         {Turn{1, 60, 20}, Turn{2, 60, 20}, Turn{3, 45, 15}, Turn{8, 15, 5}, Turn{9, 0, 0}, Turn{30, 0, 0}}) {
        EXPECT_EQ(UI_PvpFinish::Breakdown(true, 1, 0, c.turns).bonus2, c.winTerm) << c.turns;
        EXPECT_EQ(UI_PvpFinish::Breakdown(false, 1, 0, c.turns).bonus2, c.lossTerm) << c.turns;
    }
    EXPECT_EQ(UI_PvpFinish::Breakdown(true, 7, 0, 1).mode, 0) << "an unknown mode";
}

// start and end are positions in the descending list. A reward is reached when the old value is
// below its threshold and the new one is not: 150 to 320 passes 200 at position 3 and 300 at
// position 2. The range runs from start down to end, so a start below the end, as in 3, 4 or -1,
// 0, is an empty one.
TEST(ClassLadderRules, TheRewardsAResultReaches) {
    // Thresholds from the highest down; the last ones received.
    const std::vector<std::int32_t> t = {500, 400, 300, 200, 100};
    struct Case {
        const char* name;
        std::int32_t received;
        std::int32_t oldValue;
        std::int32_t newValue;
        std::int32_t start;
        std::int32_t end;
    };
    // With 2 received, 200 and 100 are left out although 50 to 450 passes them too, so the range
    // covers 300 and 400, positions 2 and 1.
    const Case cases[] = {
        {"two crossed, shown from the higher position", 0, 150, 320, 3, 2},
        {"equal to the new counts, equal to the old does not", 0, 200, 400, 2, 1},
        {"none crossed", 0, 120, 180, 3, 4},
        {"all received", 5, 0, 1000, -1, 0},
        {"received ones never again", 2, 50, 450, 2, 1},
        {"up to the top", 0, 350, 9999, 1, 0},
    };
    for (const Case& c : cases) {
        std::int32_t start = 0;
        std::int32_t end = 0;
        UI_PvpFinish::RewardRange(t.size(), c.received, c.oldValue, c.newValue, t, start, end);
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
    }
}

}  // namespace ClassLadderRulesTest_cpp
