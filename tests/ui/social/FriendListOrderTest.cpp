// The friend list's order and the player card's texts: the filter sets, the stable sort on unsigned keys in both
// directions, the last-online kinds reversed, friends ahead on the helper pages, a kind without a key; how long
// ago a player was online and which messages run.

#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TTextData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/SortTexts.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/social/UI_Friend.h"
#include "ui/social/UI_FriendList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FriendListOrderTest_cpp {

// Fields a test does not name keep values that cannot upset its order: equal attack and time keys
// of 0, and friendType 1, which the helper page test counts as a friend.
TFriendData Record(std::uint32_t id, std::uint16_t leader, std::uint16_t atk = 0, std::uint32_t lastOnline = 0,
                   std::uint8_t friendType = 1) {
    TFriendData f;
    f.friendId = id;
    f.friendLeaderId = leader;
    f.friendLeaderAtk = atk;
    f.lastOnline = lastOnline;
    f.friendType = friendType;
    return f;
}

std::vector<std::uint32_t> Ids(const std::vector<TFriendData>& list) {
    std::vector<std::uint32_t> ids;
    for (const TFriendData& f : list) ids.push_back(f.friendId);
    return ids;
}

// Holds the one list instance and the leader cards its filter looks up. The list pointer is
// borrowed from UI_FriendList::Inst and is dead once TearDown has closed the window.
class FriendListOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        // Leaders: 1 profession 3 rarity 2 weapon type 31; 2 profession 3 rarity 4 weapon type 12; 3 profession 1
        // rarity 2 weapon type 35.
        const struct {
            std::uint16_t id;
            std::uint8_t occu, rare, wp;
        } cards[] = {{1, 3, 2, 31}, {2, 3, 4, 12}, {3, 1, 2, 35}};
        for (const auto& c : cards) {
            TBattleCharData b;
            b.charID = c.id;
            b.occuType = c.occu;
            b.rareVal = c.rare;
            b.wpType = c.wp;
            GData::mBattleCharDic[c.id] = b;
        }
        // SortKindBase + 4 is the text GetSortStr is expected to give after a sort by attack; the
        // two direction texts serve GetSortHTOLStr in the same way.
        for (const auto& [id, text] :
             std::vector<std::pair<std::int32_t, std::u16string>>{{FriendTexts::LongAgo, u"long ago"},
                                                                  {FriendTexts::DaysAgo, u" days"},
                                                                  {FriendTexts::HoursAgo, u" hours"},
                                                                  {FriendTexts::MinutesAgo, u" min"},
                                                                  {SortTexts::SortKindBase + 4, u"Attack"},
                                                                  {FriendTexts::SortHighToLow, u"High"},
                                                                  {FriendTexts::SortLowToHigh, u"Low"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
        list = UI_FriendList::Inst();
    }
    void TearDown() override {
        UI_FriendList::CloseAndDestroy();
        t.step(1);
        GData::ResetStore();
    }
    // Runs one sort through the list's own state: the settings go into mFriendSortData,
    // GetSortData does the work, and the result is read back from mFriendDataList. Kind, direction
    // and filter are overwritten on each call, so calls do not affect one another through them.
    // The page is not touched, so a test that depends on mPage sets it beforehand.
    std::vector<std::uint32_t> Ordered(const std::vector<TFriendData>& source, std::uint8_t kind, bool htol,
                                       std::vector<std::uint16_t> filter = {}) {
        list->mFriendSortData.SortKind = kind;
        list->mFriendSortData.SortHTOL = htol;
        list->mFriendSortData.FilterData.clear();
        // An empty filter adds no list at all, so the case without a filter runs with FilterData
        // itself empty, not with one empty list inside it.
        if (!filter.empty()) list->mFriendSortData.FilterData.push_back(std::move(filter));
        list->GetSortData(source);
        return Ids(list->mFriendDataList);
    }

    engine::testkit::TestEngine t;
    UI_FriendList* list = nullptr;
};

TEST_F(FriendListOrderTest, TheFilterKeepsLeadersOfEverySetNamed) {
    const std::vector<TFriendData> source = {Record(10, 1), Record(20, 2), Record(30, 3)};
    const auto atk = static_cast<std::uint8_t>(EFriendSortType::ATK);
    // Filter numbers fall into groups: 3 is profession 3, 12 is rarity 2, 23 is weapon types 30 to
    // 39. Numbers of one group add up, so {1, 3} keeps all three leaders, while different groups
    // must all match. For {3, 12}, profession 3 allows leaders 1 and 2 and rarity 2 allows leaders
    // 1 and 3, which leaves leader 1 and so record 10.
    const struct {
        const char* what;
        std::vector<std::uint16_t> filter;
        std::vector<std::uint32_t> kept;
    } cases[] = {
        {"no filter list", {}, {10, 20, 30}},
        {"profession 3 and rarity 2", {3, 12}, {10}},
        {"10 and 20 name nothing", {10, 20}, {10, 20, 30}},
        {"weapon types 30 to 39", {23}, {10, 30}},
        {"two professions", {1, 3}, {10, 20, 30}},
    };
    // Every record has attack 0, so the stable sort leaves the source order alone and a difference
    // can only come from the filter.
    for (const auto& c : cases) EXPECT_EQ(Ordered(source, atk, false, c.filter), c.kept) << c.what;
    EXPECT_TRUE(Ordered({}, atk, false, {3}).empty()) << "an empty source";
}

TEST_F(FriendListOrderTest, TheSortIsStableOnUnsignedKeysAndTheLastOnlineKindsAreReversed) {
    const auto atk = static_cast<std::uint8_t>(EFriendSortType::ATK);
    const auto online = static_cast<std::uint8_t>(EFriendSortType::LASTONLINE);
    const auto byDefault = static_cast<std::uint8_t>(EFriendSortType::DEFAULT);
    // Records 1 and 3 share the key 500, so their relative order shows whether the sort is stable.
    // High to low must give 1, 3, 2; merely reversing the low to high result 2, 1, 3 would give 3,
    // 1, 2.
    const std::vector<TFriendData> attacks = {Record(1, 1, 500), Record(2, 1, 300), Record(3, 1, 500)};
    const std::vector<TFriendData> times = {Record(1, 1, 0, 100), Record(2, 1, 0, 300), Record(3, 1, 0, 200)};
    const struct {
        const char* what;
        // A reference, not a copy: it binds to the two vectors above, which outlive the table.
        const std::vector<TFriendData>& source;
        std::uint8_t kind;
        bool htol;
        std::vector<std::uint32_t> order;
    } cases[] = {
        {"attack low to high, equal keys in their order", attacks, atk, false, {2, 1, 3}},
        {"attack high to low", attacks, atk, true, {1, 3, 2}},
        {"last online low to high: the latest first", times, online, false, {2, 3, 1}},
        {"last online high to low", times, online, true, {1, 3, 2}},
        {"the default kind as last online", times, byDefault, false, {2, 3, 1}},
        {"kind 3 has no key: the default order", times, 3, false, {2, 3, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(Ordered(c.source, c.kind, c.htol), c.order) << c.what;
    // Reads what the last case left behind. That case asks for kind 3, so the check shows the
    // fallback to DEFAULT only while kind 3 stays at the end of the table.
    EXPECT_EQ(list->mFriendSort, EFriendSortType::DEFAULT) << "the kind sorted by";

    // Two records alike in every field both stay.
    EXPECT_EQ(Ordered({Record(7, 1, 9), Record(7, 1, 9), Record(8, 1, 1)}, atk, false),
              (std::vector<std::uint32_t>{8, 7, 7}));
    // Flipping the direction twice comes back to the first order.
    Ordered(attacks, atk, true);
    EXPECT_EQ(Ordered(attacks, atk, false), (std::vector<std::uint32_t>{2, 1, 3}));
    // Both texts describe the latest sort, attack from low to high, so they must be read before
    // another call to Ordered.
    EXPECT_EQ(list->GetSortStr(), u"Attack");
    EXPECT_EQ(list->GetSortHTOLStr(), u"Low");
}

TEST_F(FriendListOrderTest, OnAHelperPageTheFriendsComeFirst) {
    const auto atk = static_cast<std::uint8_t>(EFriendSortType::ATK);
    // Sorted B, A, C; B is not a friend.
    const std::vector<TFriendData> source = {Record(1, 1, 20, 0, 1), Record(2, 1, 10, 0, 0), Record(3, 1, 30, 0, 1)};
    // By attack alone the order is 2 (10), 1 (20), 3 (30). On the helper pages below, record 2
    // drops to the end although its key is the lowest, and the friends 1 and 3 keep their sorted
    // order.
    EXPECT_EQ(Ordered(source, atk, false), (std::vector<std::uint32_t>{2, 1, 3})) << "the friend page";
    for (const EFriendListTpye page : {EFriendListTpye::PARTNER_LIST, EFriendListTpye::TEAM_FIGHT_PARTNER,
                                       EFriendListTpye::DEFEND_PARTNET, EFriendListTpye::CRUSAGE_PARTNER}) {
        list->mPage = page;
        EXPECT_EQ(Ordered(source, atk, false), (std::vector<std::uint32_t>{1, 3, 2})) << int(page);
    }
}

// Runs without the fixture, so it puts in the texts it needs and clears the shared dictionary
// itself.
TEST(FriendCardTextTest, HowLongAgoAPlayerWasOnline) {
    GData::mCommonStrDic.insert_or_assign(FriendTexts::LongAgo, TTextData{FriendTexts::LongAgo, u"long ago"});
    GData::mCommonStrDic.insert_or_assign(FriendTexts::DaysAgo, TTextData{FriendTexts::DaysAgo, u" days"});
    GData::mCommonStrDic.insert_or_assign(FriendTexts::HoursAgo, TTextData{FriendTexts::HoursAgo, u" hours"});
    GData::mCommonStrDic.insert_or_assign(FriendTexts::MinutesAgo, TTextData{FriendTexts::MinutesAgo, u" min"});
    constexpr double kNow = 1'700'000'000.0;
    constexpr std::uint32_t kDay = 86400;
    // The cases sit on the edges: 30 days is still counted in days and 31 is not, 3 hours and 59
    // seconds is cut down to 3 hours, and anything under a minute, even 0, is raised to 1 min.
    const struct {
        std::uint32_t ago;
        std::u16string text;
    } cases[] = {
        {31 * kDay, u"long ago"}, {30 * kDay, u"30 days"}, {kDay, u"1 days"}, {3 * 3600 + 59, u"3 hours"},
        {45 * 60, u"45 min"},     {20, u"1 min"},          {0, u"1 min"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI_Friend::LastOnlineStr(kNow, static_cast<std::uint32_t>(kNow) - c.ago), c.text) << c.ago;
    // A time 300 seconds in the future gives a difference of -300, shown by its size as 5 minutes.
    EXPECT_EQ(UI_Friend::LastOnlineStr(kNow, static_cast<std::uint32_t>(kNow) + 300), u"5 min")
        << "ahead of the clock: without the sign";
    GData::mCommonStrDic.clear();

    // A width of 454 fits and gives no end position; 455 is the first tested width that runs. Its
    // end is -155 - 455 - 20 = -630, so a wider text travels further left.
    EXPECT_FALSE(UI_Friend::RunTextEndX(454.0f));
    ASSERT_TRUE(UI_Friend::RunTextEndX(455.0f));
    EXPECT_FLOAT_EQ(*UI_Friend::RunTextEndX(455.0f), -155.0f - 455.0f - 20.0f);
}

}  // namespace FriendListOrderTest_cpp
