// The city defence event over the game connection: the defence map's merge of guilds and events by city and its
// painting, a tap on an open city (one ask however quick the taps) and on a finished one (the board held while
// fresh, and only a board of the tapped city asked afterwards); the defence screen's main page, its boards (a
// stable sort by points, ranks written back), the rank rule of every row and the reward pairs; the battle result's
// three touches; and replies cut short, which change nothing.

#include "app/GConst.h"
#include "data/GPageStates.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "rules/GFunction.h"
#include "support/LogCapture.h"
#include "ui/battle/UI_DefenceFinish.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/common/UI_CommonRewardList.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/social/UI_FriendList.h"
#include "ui/system/LoginBench.h"
#include "ui/system/UI_Connect.h"
#include "ui/versus/defence/UI_Defence.h"
#include "ui/versus/defence/UI_DefenceFinalRank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DefenceTest_cpp {

// Each of these three paths ends in a slash, so a test appends the path of a child directly, as in
// kMap + "City/City_3_2".
const std::string kMap = "UI Root (2D)/Camera/UI_WorldMap/UI_WorldMap/";
const std::string kDefence = "UI Root (2D)/Camera/UI_Defence/UI_Defence/";
const std::string kFinish = "UI Root (2D)/Camera/UI_DefenceFinish/UI_DefenceFinish/";
// Unsigned here, while the ids in a personal board's reply are signed 32-bit values; that is why
// the reply built further down casts it.
constexpr std::uint32_t kMe = 100001;
constexpr std::int32_t kGuild = 77;

// Sets one entry of the common text table. The id goes in twice, as key and inside the record, and
// an entry already there is replaced.
void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(std::move(text))});
}

// The argument order differs from the record's: the points come first here and the rank last, so
// that most callers can leave out the old points and the rank. Row(78, 900, 0, 1) makes {78, 1,
// "P78", 900, 0}. The generated name lets a test tell a name read from the board from one read
// elsewhere.
TDefenceBoard Row(std::int32_t id, std::int32_t now, std::int32_t old = 0, std::int32_t rank = 0) {
    return {id, rank, u"P" + engine::text::format(u"{0}", id), now, old};
}

// Every test starts from a connected game socket, empty stores and a known player and guild.
// Requests are read back with SentAs and replies are fed in with Reply, so a test plays the server
// itself and decides when a wait ends.
class DefenceTest : public login_test::LoginBench {
protected:
    // The base set-up runs first because the socket it provides is handed to GData right after the
    // stores are reset. The player and guild ids are written last, after the (1,1) reply has been
    // read, so nothing done on that reply can replace them.
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        UI_Defence::ResetStatics();
        UI_DefenceFinish::ResetStatics();
        UI_MainBottom::ClearPageStack();
        Text(130001, u"Guild: ");
        Text(130002, u"You: ");
        Text(130003, u"pt");
        Text(130004, u"Reward {0}");
        Text(130009, u"Rank {0}");
        Text(130016, u"No reward");
        Text(130019, u"At rank {0}");
        Text(130025, u"All {0}");
        Text(130026, u"Mine {0}");
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        // A fatal failure here ends SetUp, and gtest then skips the test body but still runs
        // TearDown. The wait is bounded at 20 steps, so a connection that does not come up fails
        // instead of hanging.
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
        GData::mPlayerLoginInfo.playerID = kMe;
        GData::mSelfGuildData->guildID = kGuild;
        GData::mSelfGuildData->guildName = u"Owls";
    }
    // Screens are closed before the statics and stores are reset, with two steps in between so
    // that the closing runs while the data is still there. The statics outlive a test, so leaving
    // out their reset would let one test's event or start values reach the next.
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_DefenceFinalRank::CloseAndDestroy();
        UI_DefenceFinish::CloseAndDestroy();
        UI_CommonRewardList::CloseAndDestroy();
        UI_ApAdd::CloseAndDestroy();
        UI_ExploreSetting::CloseAndDestroy();
        UI_Defence::CloseAndDestroy();
        UI_WorldMap::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        UI_MainBottom::ClearPageStack();
        t.step(2);
        UI_Defence::ResetStatics();
        UI_DefenceFinish::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // A reply as the server sends it: it ends its own wait (and the connecting overlay) as it is read.
    void Reply(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        // The step after the delivery lets work set off by the reply run before the test looks at
        // the result.
        Deliver(main, sub, w);
        t.step(1);
    }
    // Steps until screen S exists and has finished loading, at most 300 steps, and reports whether
    // it got there. The result is taken before the clean-up below, so the closing of the overlay
    // and the last step do not change it.
    template <class S>
    bool Loaded() {
        const bool loaded = t.stepUntil(
            [this] {
                // Ending the waits is a side effect of the condition: it happens at each check
                // while the screen loads, not just once at the end. A test that wants a request to
                // stay pending must therefore not call Loaded in between.
                game->ForceStopWaitServer();
                return S::IsExist() && S::Inst()->IsLoaded();
            },
            300);
        // Nobody answers the bottom bar's own asks here: their waits and the connecting overlay end.
        game->ForceStopWaitServer();
        if (UI_Connect::IsExist()) UI_Connect::Inst()->CloseUI();
        t.step(1);
        return loaded;
    }
    // The clock the tests use to date a held board. Now() gives a board received this moment, and
    // Now() - 61 one that is 61 seconds old.
    double Now() const { return GFunction::GetRealTimeTotalSecs(); }
    // The map with city 3 open for battle (event 31) and city 5 finished (event 37).
    void OpenMap() {
        // The order follows the exchange: the guild list (19,6) is asked for and answered first,
        // then the event list (19,7).
        UI_WorldMap::sendToGetDefenceIcon();
        Reply(19, 6, wire::Writer().u8(1).u8(3).text(u"Owls").u16(5));
        // After the count of 2, each record is the city, the event and a flag. 3, 31, 0 is city 3
        // with event 31 open for battle; 5, 37, 1 is city 5 with event 37 finished.
        Reply(19, 7, wire::Writer().u8(2).u8(3).u16(31).u8(0).u8(5).u16(37).u8(1));
        ASSERT_TRUE(Loaded<UI_WorldMap>());
        t.step(3);
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    // Gives the name of the first active marker directly under a city. A missing city yields "no
    // city" and not the empty string, so a test expecting "" for a city without an event fails if
    // the path itself is wrong.
    std::string MarkerOf(const std::string& city) {
        const engine::SceneObject* c = Ui().find(kMap + "City/" + city);
        if (!c) return "no city";
        // rfind with position 0 matches at the start of the name only, so this is a prefix test.
        // Inactive markers are passed over.
        for (const engine::SceneObject* child : c->children())
            if (child->name().rfind("EF0200", 0) == 0 && child->activeSelf()) return child->name();
        return "";
    }
};

TEST_F(DefenceTest, TheMapMergesGuildsAndEventsByCityAndDropsCitiesOffTheMap) {
    engine::test::LogCapture log;
    UI_WorldMap::sendToGetDefenceIcon();
    ASSERT_EQ(SentAs(19, 6).size(), 1u);
    EXPECT_EQ(SentAs(19, 6)[0].payload, (std::vector<std::uint8_t>{0}));
    // City 3 named twice: the later name where it is set, the earlier icon where the later has none; city 12 is
    // no city of the map.
    Reply(19, 6, wire::Writer().u8(3).u8(3).text(u"Owls").u16(5).u8(3).text(u"Cats").u16(0).u8(12).text(u"X").u16(1));
    UI_WorldMap* map = UI_WorldMap::Inst();
    // Three records come down to one: the two for city 3 share an entry, and city 12 leaves a
    // warning but no entry. In city 3, Cats replaces Owls, while the later icon of 0 leaves the 5
    // standing.
    ASSERT_EQ(map->mMapInfo.size(), 1u);
    EXPECT_EQ(map->mMapInfo.at(3).guildName, u"Cats");
    EXPECT_EQ(map->mMapInfo.at(3).iconID, 5);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "defence city 12"));
    // The event list is requested on reading the guild list, without a further call from the test.
    ASSERT_EQ(SentAs(19, 7).size(), 1u);
    // A cut-short event list changes nothing and shows nothing.
    Reply(19, 7, wire::Writer().u8(2).u8(3).u16(31));
    // The list announces two records but ends after the first one's event number, before its flag.
    // Even the part that could be read is not applied: city 3 is not marked, and the map is still
    // not shown.
    EXPECT_FALSE(map->mMapInfo.at(3).isBattle);
    EXPECT_FALSE(UI_WorldMap::ExistAndVisible());
    // City 5 only in the event list: a record with no guild.
    Reply(19, 7, wire::Writer().u8(2).u8(3).u16(31).u8(0).u8(5).u16(37).u8(1));
    // The flag is 0 for an open battle, so a 0 on the wire becomes isBattle true. The event list
    // adds to the record made from the guild list and leaves its guild name alone.
    EXPECT_TRUE(map->mMapInfo.at(3).isBattle);
    EXPECT_EQ(map->mMapInfo.at(3).guildName, u"Cats");
    EXPECT_EQ(map->mMapInfo.at(5).guildName, u"");
    EXPECT_EQ(map->mMapInfo.at(5).defenceID, 37);
    ASSERT_TRUE(Loaded<UI_WorldMap>());
    t.step(3);
    // A city held by a guild shows the guild's name. City 5 has an empty guild name, so its label
    // falls back to the city's own.
    EXPECT_EQ(Ui().text(kMap + "City/City_3_2/CityL"), u"Cats");
    EXPECT_EQ(Ui().text(kMap + "City/City_5_3/CityL"), GFunction::GetCityNameStr(1042));
    EXPECT_EQ(MarkerOf("City_3_2"), "EF02006(Clone)") << "open for battle";
    EXPECT_EQ(MarkerOf("City_5_3"), "EF02007(Clone)") << "finished";
    EXPECT_EQ(MarkerOf("City_1_1"), "") << "no event";
    EXPECT_FALSE(Ui().active(kMap + "Map_All/Map_1_1/MapL")) << "the regions' names are hidden";
}

TEST_F(DefenceTest, AnOpenCityIsAskedOnceHoweverQuickTheTaps) {
    OpenMap();
    ASSERT_TRUE(Ui().tap(kMap + "City/City_3_2"));
    // The connecting overlay covers the map while the reply is awaited; a tap that comes through anyway asks
    // nothing.
    EXPECT_EQ(Ui().receiverAt(480, 790)->name(), "Mask");
    // Calling clickFunc directly gets round the overlay that would catch a real tap. The arguments
    // are the city, its event and whether the battle is open, as the map holds them for city 3.
    UI_WorldMap::Inst()->clickFunc(3, 31, true);
    t.step(2);
    const auto asked = SentAs(19, 4);
    ASSERT_EQ(asked.size(), 1u) << "the second tap comes while the first waits";
    // The request carries an empty text and the event number, but not the city. The tapped city is
    // kept on this side in mDefenceMapCity, which the next check reads.
    EXPECT_EQ(asked[0].payload, wire::Writer().text(u"").u16(31).bytes());
    EXPECT_EQ(GData::mDefenceMapCity, 3);
}

TEST_F(DefenceTest, AFinishedCityShowsTheBoardHeldWhileFreshAndOnlyItsOwnBoardAfterAnAsk) {
    OpenMap();
    // A board of city 5 received just now: shown at once.
    GData::mDefenceGuildCity = 5;
    // City, event, time of receipt and rows together describe the held board. They are set as a
    // group here, for the tap on city 5 to find a board that matches it and is fresh.
    GData::mDefenceGuildID = 37;
    GData::mDefenceGuildBoardTime = Now();
    GData::mDefenceGuildBoard = {Row(kGuild + 1, 900, 0, 1), Row(kGuild, 400, 0, 2)};
    ASSERT_TRUE(Ui().tap(kMap + "City/City_5_3"));
    t.step(2);
    // With a fresh board of the right city the ranking opens straight from the held rows: nothing
    // is sent, and the page stack already names the ranking page.
    EXPECT_TRUE(SentAs(19, 3).empty());
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::DEFENCE_RANK_PAST);
    ASSERT_TRUE(Loaded<UI_DefenceFinalRank>());
    t.step(2);
    EXPECT_EQ(UI_DefenceFinalRank::Inst()->Rows().size(), 2u);
    const std::string rank = "UI Root (2D)/Camera/UI_DefenceFinalRank/UI_DefenceFinalRank/";
    // The own row's name comes from the player's guild data. The board entry for guild 77 is
    // called P77, yet the label reads Owls; the 400 points beside it match the board entry.
    EXPECT_EQ(Ui().text(rank + "PlayerSample/GuildName"), u"Owls");
    EXPECT_EQ(Ui().text(rank + "PlayerSample/PtLabel"), u"400 pt");
    // The notice belongs to an empty board, and this one has two rows.
    EXPECT_FALSE(Ui().active(rank + "Title/L_Info"));
    // Closing through the page stack's own entry and then emptying the stack leaves no ranking
    // behind. The later checks that the screen does not exist would mean nothing if this one were
    // still there.
    UI_MainBottom::NowLvAPage().CloseFunc();
    UI_MainBottom::ClearPageStack();
    t.step(2);

    // 61 seconds old: asked again; a board of another city that comes back opens nothing.
    GData::mDefenceGuildBoardTime = Now() - 61;
    UI_WorldMap::Inst()->clickFunc(5, 37, false);
    t.step(1);
    ASSERT_EQ(SentAs(19, 3).size(), 1u);
    // The board is requested by city, a single byte, unlike the request for an open battle, which
    // names the event.
    EXPECT_EQ(SentAs(19, 3)[0].payload, (std::vector<std::uint8_t>{5}));
    // The reply gives the city, the event and the number of rows. It is well formed, with event 12
    // and no rows, but its city 2 is not the tapped 5.
    Reply(19, 3, wire::Writer().u8(2).u16(12).u8(0));
    t.step(3);
    EXPECT_FALSE(UI_DefenceFinalRank::IsExist()) << "another city's board is not this city's ranking";
    // This city's board, naming no event: the message.
    GData::mDefenceGuildBoardTime = Now() - 61;
    // The board's time was set back once more just above, so that this click has to ask again
    // whatever the previous reply left behind.
    UI_WorldMap::Inst()->clickFunc(5, 37, false);
    t.step(1);
    // The city is the right one this time, but the event number is 0. That leads to the message
    // box instead of an empty ranking.
    Reply(19, 3, wire::Writer().u8(5).u16(0).u8(0));
    t.step(3);
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_FALSE(UI_DefenceFinalRank::IsExist());
}

TEST_F(DefenceTest, EveryRowFollowsTheRankRule) {
    // With no rows there is no entry for the own guild either, so its row shows no rank picture
    // and the notice appears.
    UI_DefenceFinalRank::Inst()->OpenUI(37, 0, 0, {});
    ASSERT_TRUE(Loaded<UI_DefenceFinalRank>());
    const std::string row = "UI Root (2D)/Camera/UI_DefenceFinalRank/UI_DefenceFinalRank/PlayerSample/";
    EXPECT_FALSE(Ui().active(row + "Rank"));
    EXPECT_TRUE(Ui().active("UI Root (2D)/Camera/UI_DefenceFinalRank/UI_DefenceFinalRank/Title/L_Info"))
        << "an empty board shows the notice";
    // One input of rank and points with the row it must give: whether a rank picture shows, which
    // one, and the text beside it.
    struct Case {
        std::int32_t rank, point;
        bool sprite;
        std::string spriteName;
        std::u16string number;
    };
    // Ranks 1 and 3 have a picture and no number, 4 and 5 share a picture and add the number, and
    // 6 has the number alone. A rank below 1 gives a dash, and so do missing points: rank 2 with 0
    // points shows no picture and a dash.
    const Case cases[] = {{1, 100, true, "UIp_072a", u""}, {3, 5, true, "UIp_072c", u""},
                          {4, 50, true, "UIp_072d", u"4"}, {5, 1, true, "UIp_072d", u"5"},
                          {6, 10, false, "", u"6"},        {2, 0, false, "", u"-"},
                          {0, 10, false, "", u"-"},        {-1, -5, false, "", u"-"}};
    // One row object is redrawn for all the cases, so each call also has to undo the one before.
    // After rank 5 with its picture, rank 6 must hide it again.
    engine::SceneObject* obj = Ui().find(row);
    ASSERT_NE(obj, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        UI_Defence::setRankObj(obj, c.rank, u"Name", c.point, nullptr);
        EXPECT_EQ(Ui().active(row + "Rank"), c.sprite);
        // The picture's name is compared only where it shows; a hidden one may keep the name of an
        // earlier case.
        if (c.sprite) {
            EXPECT_EQ(Ui().sprite(row + "Rank"), c.spriteName);
        }
        EXPECT_EQ(Ui().text(row + "RankNumber"), c.number);
        // The points are printed as they are, even where the rank is a dash: -5 gives "-5 pt".
        EXPECT_EQ(Ui().text(row + "PtLabel"), engine::text::format(u"{0} pt", c.point));
    }
}

TEST_F(DefenceTest, PersonalBoardsSortStablyByTheirKeyAndWriteTheRanksBack) {
    // Each row has current and old points that rank differently: 50, 80, 20 now and 5, 9, 7
    // before.
    std::vector<TDefenceBoard> board = {Row(1, 50, 5), Row(2, 80, 9), Row(3, 20, 7)};
    UI_Defence::SortPersonBoard(board, false);
    // False sorts by the current points, highest first: 80, 50, 20 gives ids 2, 1, 3. The ranks 1
    // to 3 are then written into the rows themselves, which all came in with rank 0.
    EXPECT_EQ((std::vector<std::int32_t>{board[0].id, board[1].id, board[2].id}), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ((std::vector<std::int32_t>{board[0].rank, board[1].rank, board[2].rank}),
              (std::vector<std::int32_t>{1, 2, 3}));
    UI_Defence::SortPersonBoard(board, true);
    // True sorts by the old points: 9, 7, 5 gives ids 2, 3, 1. The input is the board already
    // sorted above, so the order really changes.
    EXPECT_EQ((std::vector<std::int32_t>{board[0].id, board[1].id, board[2].id}), (std::vector<std::int32_t>{2, 3, 1}));
    // Equal points keep the order received, with ranks of their own.
    std::vector<TDefenceBoard> ties = {Row(1, 10), Row(2, 30), Row(3, 10), Row(4, 30)};
    UI_Defence::SortPersonBoard(ties, false);
    EXPECT_EQ((std::vector<std::int32_t>{ties[0].id, ties[1].id, ties[2].id, ties[3].id}),
              (std::vector<std::int32_t>{2, 4, 1, 3}));
    // Ids 2 and 4 both have 30 points, but the second gets rank 2 and does not share rank 1.
    EXPECT_EQ(ties[1].rank, 2);
}

TEST_F(DefenceTest, TheRewardListPairsRankBoundsAndTurnsThePointListsRound) {
    TDefence def;
    def.id = 9;
    // The reward tables are keyed by this reward id and not by the event id: event 9 leads to the
    // lists stored under 4.
    def.rewardID = 4;
    GData::mDefenceDic.insert_or_assign(9, def);
    // Each entry holds only the last rank of its band. A band starts one past the previous bound,
    // so 1, 3, 10 becomes 1 to 1, 2 to 3 and 4 to 10.
    GData::mDefenceGuildRankDic[4] = {TClassReward{1, {}}, TClassReward{3, {}}, TClassReward{10, {}}};
    // Stored from the lowest threshold up but shown from the highest down: 100, 500, 1000 comes
    // out as 1000, 500, 100, with the second value left at 0.
    GData::mDefenceSelfPointDic[4] = {TClassReward{100, {}}, TClassReward{500, {}}, TClassReward{1000, {}}};
    GData::mGuildBattleData.defenceRank = 0;
    const std::vector<TCommRewardGrp> groups = UI_Defence::BuildRewardGroups(9);
    // The groups have fixed places: guild rank, guild points, own points. The middle one stays in
    // the list even when it is empty, so the own points are still found at index 2.
    ASSERT_EQ(groups.size(), 3u);
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const TCommReward& r : groups[0].rewardList) pairs.emplace_back(r.getValue, r.getValue2);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}, {2, 3}, {4, 10}}));
    EXPECT_EQ(groups[0].infoText, u"At rank 0") << "an unranked guild reads 0 here";
    EXPECT_TRUE(groups[1].rewardList.empty()) << "no guild point rewards for this event";
    pairs.clear();
    for (const TCommReward& r : groups[2].rewardList) pairs.emplace_back(r.getValue, r.getValue2);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1000, 0}, {500, 0}, {100, 0}}));
}

TEST_F(DefenceTest, TheMainPageShowsTheBoardHeldAndAsksOnlyWhenItIsStale) {
    GData::mDefenceGuildCity = 3;
    GData::mDefenceGuildBoardTime = Now();
    GData::mDefenceGuildBoard = {Row(kGuild + 1, 900, 0, 1), Row(kGuild, 400, 0, 2)};
    GData::mGuildBattleData = {2, 0, 120, 400};
    // City, event and the seconds left must be set before the page is opened, because
    // openDefenceMain takes no arguments.
    UI_Defence::setDefenceMain(3, 31, 3600);
    UI_Defence::Inst()->openDefenceMain();
    ASSERT_TRUE(Loaded<UI_Defence>());
    t.step(2);
    EXPECT_TRUE(SentAs(19, 3).empty()) << "the board is fresh";
    // A row of the list takes its name from the board, here P78, while the own guild's row shows
    // the name from the guild data.
    EXPECT_EQ(Ui().text(kDefence + "InfoFlame/Grp_List/ListSample/GuildName"), u"P78");
    EXPECT_EQ(Ui().text(kDefence + "InfoFlame/Grp_List/PlayerGuild/GuildName"), u"Owls");
    // The third row has no entry.
    engine::SceneObject* third = UI_Defence::Inst()->MainRow(2);
    // MainRow counts from 0. The board has two entries, so row 2 stays on the page with a dash and
    // 0 points.
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(FindUnder<engine::Label>(third, "RankNumber")->text(), u"-");
    EXPECT_EQ(FindUnder<engine::Label>(third, "PtLabel")->text(), u"0 pt");
    EXPECT_EQ(Ui().sprite(kDefence + "InfoFlame/UpFlame/Energy/S1"), "UI_100");
    GData::mGuildBattleData.defenceAP = 5;
    // The last digit of the picture's name follows the action points: 5 gives UI_105. The test
    // calls the update itself after writing the field.
    UI_Defence::Inst()->updateDefenceAP();
    EXPECT_EQ(Ui().sprite(kDefence + "InfoFlame/UpFlame/Energy/S1"), "UI_105");

    // No action points: the refill pop-up.
    GData::mGuildBattleData.defenceAP = 0;
    ASSERT_TRUE(Ui().tap(kDefence + "InfoFlame/UpFlame"));
    t.step(2);
    EXPECT_TRUE(UI_ApAdd::ExistAndVisible());
    UI_ApAdd::CloseAndDestroy();
    t.step(2);
    // Action points: the partner choice of the defence battle, which leads on to its team setting.
    GData::mGuildBattleData.defenceAP = 3;
    ASSERT_TRUE(Ui().tap(kDefence + "InfoFlame/UpFlame"));
    EXPECT_TRUE(t.stepUntil(
        [this] {
            game->ForceStopWaitServer();
            return UI_FriendList::ExistAndVisible() && UI_FriendList::Inst()->IsLoaded();
        },
        100));
    EXPECT_EQ(UI_FriendList::Inst()->mPage, EFriendListTpye::DEFEND_PARTNET);
    // The partner choice gets the event number 31 as its stage id, the value passed to
    // setDefenceMain.
    EXPECT_EQ(UI_FriendList::mStageId, 31);
    UI_FriendList::Inst()->CloseFriendList();

    // Another city: asked, then shown only with that city's board.
    UI_Defence::CloseAndDestroy();
    UI_ExploreSetting::CloseAndDestroy();
    t.step(2);
    // The held board belongs to city 3. The page for city 4 must ask for its own board, although
    // no other board has been received since.
    UI_Defence::setDefenceMain(4, 32, 3600);
    UI_Defence::Inst()->openDefenceMain();
    t.step(1);
    ASSERT_EQ(SentAs(19, 3).size(), 1u);
    EXPECT_EQ(SentAs(19, 3)[0].payload, (std::vector<std::uint8_t>{4}));
    // Cut short: nothing stored, the page stays closed.
    Reply(19, 3, wire::Writer().u8(4).u16(32).u8(1).i32(1));
    t.step(3);
    // The reply broke off after the first row's id. The city is still 3, so not even the fields
    // read before the break were stored.
    EXPECT_EQ(GData::mDefenceGuildCity, 3);
    EXPECT_FALSE(UI_Defence::ExistAndVisible());
}

TEST_F(DefenceTest, TheEventOverRefusesTheBattle) {
    GData::mDefenceGuildCity = 3;
    GData::mDefenceGuildBoardTime = Now();
    // Action points are on hand, so that having none cannot be what stops the battle.
    GData::mGuildBattleData.defenceAP = 3;
    // A hundredth of a second is left when the page is set up. The 0.2 seconds stepped below take
    // the event past its end while the page is open.
    UI_Defence::setDefenceMain(3, 31, 0.01);
    UI_Defence::Inst()->openDefenceMain();
    ASSERT_TRUE(Loaded<UI_Defence>());
    t.stepFor(0.2);
    ASSERT_TRUE(Ui().tap(kDefence + "InfoFlame/UpFlame"));
    t.step(2);
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_FALSE(UI_ExploreSetting::IsExist());
}

TEST_F(DefenceTest, ThePersonalBoardsAreDrawnInOrderAndToggled) {
    GData::mGuildBattleData = {2, 3, 120, 400};
    UI_Defence::setDefenceMain(3, 31, 3600);
    UI_Defence::Inst()->openDefencePersonBoard(31);
    t.step(1);
    ASSERT_EQ(SentAs(19, 5).size(), 1u);
    EXPECT_EQ(SentAs(19, 5)[0].payload, (std::vector<std::uint8_t>{0}));
    // After the event and the count, each row is id, name, current points and old points. Ann has
    // 50 and 70, the player 80 and 10, Bo 20 and 30, so the two boards put them in different
    // orders.
    Reply(19, 5,
          wire::Writer()
              .u16(31)
              .u8(3)
              .i32(5)
              .text(u"Ann")
              .i32(50)
              .i32(70)
              .i32(static_cast<std::int32_t>(kMe))
              .text(u"Me")
              .i32(80)
              .i32(10)
              .i32(6)
              .text(u"Bo")
              .i32(20)
              .i32(30));
    ASSERT_TRUE(Loaded<UI_Defence>());
    t.step(2);
    UI_Defence* screen = UI_Defence::Inst();
    // Reads the names from the rows each time it is called, so the same helper serves before and
    // after the toggle.
    const auto names = [screen] {
        std::vector<std::u16string> out;
        for (const auto& row : screen->BoardRows())
            out.push_back(FindUnder<engine::Label>(row.get(), "GuildName")->text());
        return out;
    };
    // Current points 80, 50, 20 put the player first, although the reply listed Ann first. The
    // stored board is sorted as well, as the rank written into its first entry shows.
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"Me", u"Ann", u"Bo"}));
    EXPECT_EQ(GData::mDefenceSelfBoard[0].rank, 1);
    // The own entry is drawn from the own template, in its place.
    const engine::SceneObject* own = screen->BoardRows()[0].get();
    EXPECT_EQ(own->name(), "PlayerSample(Clone)");
    // Rows 1 and 2 are compared because both belong to other players. Each row lies 110 below the
    // one before it.
    EXPECT_FLOAT_EQ(
        screen->BoardRows()[1]->transform().localPosition().y - screen->BoardRows()[2]->transform().localPosition().y,
        110.0f);
    ASSERT_TRUE(Ui().tap(kDefence + "RankList/B_Rank"));
    t.step(2);
    EXPECT_EQ(screen->OpenPage(), UI_Defence::EDefencePage::RankPersonPast);
    // Old points 70, 30, 10 reverse the player's place from first to last.
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"Ann", u"Bo", u"Me"}));
    // The total is added up from the rows' old points, 70 + 30 + 10 = 110, and the player's share
    // is the 10 of the own row.
    EXPECT_EQ(Ui().text(kDefence + "RankList/GuildFlame/L_Pt"), u"All 110");
    EXPECT_EQ(Ui().text(kDefence + "RankList/GuildFlame/L_Rank"), u"Mine 10");
    EXPECT_EQ(SentAs(19, 5).size(), 1u) << "the toggle asks nothing";
}

TEST_F(DefenceTest, TheResultCountsJumpsThenGoesBack) {
    // The event set here is the one that the third touch asks for again further down.
    GDefenceEvent::SetDefenceID(31);
    UI_DefenceFinish::setDefenceFinishBeforeBattle(900, 300);
    // 120 points were won, which takes the guild from 900 to 1020 and the player from 300 to 420.
    // The 0 is the reward points, hence the text for no reward.
    UI_DefenceFinish::Inst()->openDefenceFinishAfterBattle(120, 1020, 420, 0, {});
    ASSERT_TRUE(Loaded<UI_DefenceFinish>());
    t.step(2);
    EXPECT_EQ(Ui().text(kFinish + "BillingFlame/L_Pt"), u"120");
    EXPECT_EQ(Ui().text(kFinish + "BillingFlame/L_GuildPt"), u"Guild: 900 pt");
    EXPECT_EQ(Ui().text(kFinish + "BillingFlame/L_MyPt"), u"You: 300 pt");
    EXPECT_EQ(Ui().text(kFinish + "BillingFlame/L_Info"), u"No reward");
    UI_DefenceFinish* finish = UI_DefenceFinish::Inst();
    ASSERT_TRUE(Ui().tap(kFinish + "Touch"));
    // Ten steps are short enough for the count to be still running, which the second touch needs
    // in order to have something to cut short.
    t.step(10);
    EXPECT_TRUE(finish->Counting());
    EXPECT_NE(Ui().text(kFinish + "BillingFlame/L_GuildPt"), u"Guild: 900 pt") << "counting";
    ASSERT_TRUE(Ui().tap(kFinish + "Touch"));
    t.step(1);
    EXPECT_FALSE(finish->Counting());
    // The points won run down while the totals run up: at the end 120 has become 0 and both totals
    // stand at their final values.
    EXPECT_EQ(Ui().text(kFinish + "BillingFlame/L_Pt"), u"0");
    EXPECT_EQ(Ui().text(kFinish + "BillingFlame/L_GuildPt"), u"Guild: 1020 pt");
    EXPECT_EQ(Ui().text(kFinish + "BillingFlame/L_MyPt"), u"You: 420 pt");
    // The second touch ends the count and nothing more; going back takes a third one.
    EXPECT_TRUE(SentAs(19, 4).empty());
    ASSERT_TRUE(Ui().tap(kFinish + "Touch"));
    t.step(1);
    ASSERT_EQ(SentAs(19, 4).size(), 1u);
    EXPECT_EQ(SentAs(19, 4)[0].payload, wire::Writer().text(u"").u16(31).bytes());
    // The result closes as the request goes out, without waiting for the reply.
    EXPECT_FALSE(UI_DefenceFinish::ExistAndVisible());
    // While (19,4) is awaited a second return sends nothing.
    UI_DefenceFinish::returnDefencePage();
    EXPECT_EQ(SentAs(19, 4).size(), 1u);
}

TEST_F(DefenceTest, AResultWithRewardPointsNamesThem) {
    // No values from before the battle are set, so the count starts from 0. That holds after the
    // test above only because SetUp resets the screen's statics.
    UI_DefenceFinish::Inst()->openDefenceFinishAfterBattle(40, 40, 40, 15, {});
    ASSERT_TRUE(Loaded<UI_DefenceFinish>());
    t.step(2);
    EXPECT_EQ(Ui().text(kFinish + "BillingFlame/L_Info"), u"Reward 15");
    EXPECT_EQ(Ui().text(kFinish + "BillingFlame/L_GuildPt"), u"Guild: 0 pt") << "no start values stored: from 0";
}

}  // namespace DefenceTest_cpp
