// The friend list's row ring: where its rows stand for a list's length and page, the top index a scroll stands
// for, and the rows moved and refilled both ways, a long jump refilling only the rows that end up in view.

#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/text/Format.h"
#include "rules/texts/CommonTexts.h"
#include "ui/social/UI_FriendList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace FriendListRowsTest_cpp {

using Ring = UI_FriendList::TRowRing;
// The expected numbers below rest on a pitch of 190 here and 270 for the check page.
constexpr float kPitch = UI_FriendList::BOX_SPACING;
constexpr float kCheckPitch = UI_FriendList::FRIEND_CHECK_SPACING;

// The records the rows show from the top of the ring down.
std::vector<int> Shown(const Ring& ring) {
    // Starts at slot mObjListIdx and wraps round. With record 10 on top of seven rows the slots
    // are read as 3, 4, 5, 6, 0, 1, 2. An empty ring skips the loop, so the modulo never divides
    // by zero.
    std::vector<int> shown;
    for (std::size_t k = 0; k < ring.rowData.size(); ++k)
        shown.push_back(ring.rowData[(static_cast<std::size_t>(ring.mObjListIdx) + k) % ring.rowData.size()]);
    return shown;
}

TEST(FriendListRowsTest, RowsStandByTheListsLengthAndPage) {
    Ring ring;
    EXPECT_EQ(ring.Build(3, kPitch, 0.0f), 0.0f) << "the end marker of a short list";
    EXPECT_EQ(ring.rowY, (std::vector<float>{0.0f, -190.0f, -380.0f}));
    ring.mFriendidx = 1;
    // No fill callback is given, which works because a list this short moves no row and so has
    // nothing to refill.
    ring.UpdateObjList(nullptr);
    EXPECT_EQ(ring.rowY[0], 0.0f) << "three rows never move";

    EXPECT_EQ(ring.Build(20, kPitch, 0.0f), -3800.0f);
    EXPECT_EQ(ring.rowY.size(), 7u);
    // The marker is 20 * 270 = 5400 down. The start offset of -45 shifts the rows but does not
    // enter the marker.
    EXPECT_EQ(ring.Build(20, kCheckPitch, UI_FriendList::FRIEND_CHECK_ORI_POSITION_Y), -5400.0f);
    EXPECT_EQ((std::vector<float>(ring.rowY.begin(), ring.rowY.begin() + 3)),
              (std::vector<float>{-45.0f, -315.0f, -585.0f}));
    EXPECT_EQ(ring.Build(7, kPitch, 0.0f), -1330.0f) << "seven rows: the marker below them";
}

// The top index is the scroll distance divided by the pitch, cut to a whole number, then held
// between 0 and count - 7. So -379 gives 1 and -380 gives 2; -10000 would give 52 but stops at 20
// - 7 = 13, and seven records always give 0.
TEST(FriendListRowsTest, TheTopIndexIsTruncatedAndClamped) {
    const struct {
        float clipY;
        int count;
        int top;
    } cases[] = {{-379.0f, 20, 1},    {-380.0f, 20, 2}, {0.0f, 20, 0},   {50.0f, 20, 0},
                 {-10000.0f, 20, 13}, {-190.0f, 8, 1},  {-400.0f, 8, 1}, {-400.0f, 7, 0}};
    for (const auto& c : cases) EXPECT_EQ(Ring::TopIndex(c.clipY, kPitch, c.count), c.top) << c.clipY;
}

TEST(FriendListRowsTest, TheRingMovesBothWaysAndALongJumpFillsTheLastSeven) {
    Ring ring;
    ring.Build(20, kPitch, 0.0f);
    std::vector<std::pair<int, int>> filled;
    const auto fill = [&filled](int pool, int data) { filled.emplace_back(pool, data); };

    // mFriendidx is the wanted top record; UpdateObjList moves rows until mNowDataIdx, the current
    // one, reaches it.
    ring.mFriendidx = 1;
    ring.UpdateObjList(fill);
    // Slot 0 takes record 7, whose place is 7 * -190 = -1330. Scrolling back returns the slot to
    // record 0 at 0.
    EXPECT_EQ(ring.rowY[0], -1330.0f) << "row 0 below row 6";
    EXPECT_EQ(filled, (std::vector<std::pair<int, int>>{{0, 7}}));
    ring.mFriendidx = 0;
    filled.clear();
    ring.UpdateObjList(fill);
    EXPECT_EQ(ring.rowY[0], 0.0f);
    EXPECT_EQ(filled, (std::vector<std::pair<int, int>>{{0, 0}}));

    ring.mFriendidx = 10;
    filled.clear();
    ring.UpdateObjList(fill);
    EXPECT_EQ(ring.mNowDataIdx, 10) << "ten rows moved";
    // Ten moves bring in records 7 to 16, but 7, 8 and 9 would be scrolled past again, so only 10
    // to 16 are filled.
    EXPECT_EQ(filled.size(), 7u) << "only the last seven moves refilled";
    EXPECT_EQ(Shown(ring), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
    // Starts at 1 because the top row has no row above it; its own place is checked after the
    // loop.
    for (std::size_t k = 1; k < 7; ++k) {
        const auto above = ring.rowY[(ring.mObjListIdx + k - 1) % 7];
        EXPECT_EQ(ring.rowY[(ring.mObjListIdx + k) % 7], above - kPitch) << "one pitch apart";
    }
    EXPECT_EQ(ring.rowY[ring.mObjListIdx], -1900.0f) << "record 10 at its own place";

    // Back three rows, and forward past the end stops at the last full view.
    ring.mFriendidx = 7;
    ring.UpdateObjList(fill);
    EXPECT_EQ(Shown(ring), (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(ring.rowY[ring.mObjListIdx], -1330.0f);
    // With 20 records the last full view starts at 13, so asking for 30 shows 13 to 19.
    ring.mFriendidx = 30;
    ring.UpdateObjList(fill);
    EXPECT_EQ(Shown(ring), (std::vector<int>{13, 14, 15, 16, 17, 18, 19}));
}

TEST(FriendListRowsTest, TheCardShowsTheValueTheListIsSortedBy) {
    GData::mCommonStrDic.insert_or_assign(CommonTexts::Level, TTextData{CommonTexts::Level, u"Lv"});
    // Each field has a different value, so a kind that reads the wrong one fails. DEFAULT shows
    // the leader's level, as LV does.
    TFriendData f;
    f.friendLeaderAtk = 512;
    f.friendLeaderDef = 300;
    f.friendLeaderHp = 70000;
    f.breakCount = 3;
    f.friendLeaderLv = 45;
    const struct {
        EFriendSortType kind;
        std::u16string text;
    } cases[] = {{EFriendSortType::ATK, u"512"}, {EFriendSortType::DEF, u"300"},      {EFriendSortType::HP, u"70000"},
                 {EFriendSortType::BREAK, u"3"}, {EFriendSortType::DEFAULT, u"Lv45"}, {EFriendSortType::LV, u"Lv45"}};
    for (const auto& c : cases)
        EXPECT_EQ(UI_FriendList::LeaderValueStr(f, static_cast<std::uint8_t>(c.kind)), c.text) << int(c.kind);
    // The expected text is built from BattleVal itself, so this checks which value is chosen and
    // how it is written, not the formula behind it.
    EXPECT_EQ(UI_FriendList::LeaderValueStr(f, static_cast<std::uint8_t>(EFriendSortType::BATTLEVAL)),
              engine::text::format(u"{0}", f.BattleVal()));
    GData::mCommonStrDic.clear();
}

}  // namespace FriendListRowsTest_cpp
