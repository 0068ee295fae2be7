// The mission road: its lists read whole by the client's own mission readers, claims accepted, refused as
// scripted or kept as faults, the progress after a claim sent once, the client's progress stored and echoed, and
// the gift codes answered from the table and taken once; the login rewards with the first lists, the calendar's
// re-signs and the first-week bonus, each reply read whole in the client's field order.

#include "data/GData.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"
#include "rules/GMissionMgr.h"
#include "support/net/WireCodec.h"
#include "support/peers/MissionRoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MissionRoadTest_cpp {

using Road = peers::MissionRoad;
using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t kNow = 1700003600;

class MissionRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        state = Road::Sample(kNow);
    }
    void TearDown() override { GData::ResetStore(); }
    std::vector<peers::ServerPeer::Reply> Ask(std::uint8_t main, std::uint8_t sub, Bytes payload) {
        return Road::Answer(state, wire::clientFrame(main, sub, std::move(payload)));
    }
    static PacketData Packet(const Bytes& bytes) {
        PacketData pd;
        pd.PushBytes(bytes);
        return pd;
    }
    Road::State state;
};

TEST_F(MissionRoadTest, TheListsAreWhatTheClientsReadersTake) {
    const auto replies = Ask(6, 4, {0});
    ASSERT_EQ(replies.size(), 1u);
    PacketData pd = Packet(replies[0].payload);
    EXPECT_EQ(pd.Get<std::uint8_t>(), 0);
    ASSERT_TRUE(GMissionMgr::ChkMissionListsWhole(pd, {false, true, false, false}));
    GMissionMgr::ReceiveMissionData(pd);
    GMissionMgr::ReceiveTimeMissionData(pd);
    GMissionMgr::ReceiveDailyMissionData(pd);
    GMissionMgr::ReceiveWeeklyMissionData(pd);
    EXPECT_FALSE(pd.HasReadError());
    EXPECT_EQ(pd.Index(), pd.Size()) << "nothing left over";
    EXPECT_EQ(GData::mMissionAy[0].mID, 10);
    EXPECT_EQ(GData::mMissionAy[3].mID, 12);
    EXPECT_EQ(GData::mMissionAy[3].nowVal, 3u);
    EXPECT_EQ(GData::mTimeMissionAy[0].endTimeUNIX, kNow + 3600.0);
    EXPECT_EQ(GData::mDailyMissionAy[1].mID, 9);
    EXPECT_EQ(GData::mWeeklyMissionAy[0].mID, 5);
    // One kind's list, as a refused claim asks it; the daily one carries its counts and ends first.
    for (std::uint8_t part = 1; part <= 4; ++part) {
        const auto one = Ask(6, 4, {part});
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0].payload[0], part);
    }
    EXPECT_EQ(Ask(6, 4, {3})[0].payload.size(), 1u + 9u + 1u + 2u * 7u);
    EXPECT_TRUE(Ask(6, 4, {5}).empty());
    EXPECT_TRUE(Ask(6, 4, {0, 0}).empty());
    EXPECT_EQ(state.faults.size(), 2u);
}

TEST_F(MissionRoadTest, ClaimsAreAcceptedRefusedAsScriptedOrKeptAsFaults) {
    state.refusals = {2};
    struct Case {
        Bytes claim;
        Bytes answer;  // empty: no answer
        std::size_t replies;
    };
    const Case cases[] = {
        {{1, 1, 10, 0}, {2, 1, 1, 10, 0}, 1},  // refused as scripted, still held
        {{1, 1, 10, 0}, {1, 1, 1, 10, 0}, 2},  // claimed, then the progress of slot 2
        {{1, 1, 10, 0}, {}, 0},                // no longer held
        {{1, 4, 12, 0}, {1, 1, 4, 12, 0}, 1},  // the progress went out once
        {{5, 1, 10, 0}, {}, 0},                // no such kind
        {{3, 2, 9}, {}, 0},                    // cut short
    };
    for (const Case& c : cases) {
        const auto replies = Ask(6, 3, c.claim);
        ASSERT_EQ(replies.size(), c.replies);
        if (c.replies == 0) continue;
        EXPECT_EQ(replies[0].payload, c.answer);
    }
    EXPECT_EQ(state.faults.size(), 3u);
    ASSERT_EQ(state.claims.size(), 2u);
    EXPECT_EQ(state.lists[0].size(), 2u);
    // The progress after the first claim, read as the client reads (6,2): slot 2 of the normal kind at 2.
    const Bytes progress = Road::ProgressOf({{1, 2, 11, 2}});
    EXPECT_EQ(progress, (Bytes{1, 2, 11, 0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state.lists[0][0].value, 2u);
}

TEST_F(MissionRoadTest, TheClientsProgressIsStoredAndEchoed) {
    const Bytes report{0, 0, 1, 2, 9, 0, 7, 0, 0, 0, 0};
    const auto replies = Ask(6, 2, report);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].payload, report);
    EXPECT_EQ(state.lists[2][1].value, 7u);
    EXPECT_TRUE(Ask(6, 2, {0, 0, 1, 2, 9, 0, 7, 0}).empty()) << "cut short";
    EXPECT_TRUE(Ask(6, 2, {0, 0, 1, 7, 9, 0, 7, 0, 0, 0, 0}).empty()) << "a slot not held";
    EXPECT_EQ(state.faults.size(), 2u);
}

TEST_F(MissionRoadTest, GiftCodesAreAnsweredFromTheTableAndTakenOnce) {
    const auto code = [this](std::u16string_view text) -> int {
        const auto replies = Ask(2, 7, wire::Writer().text(text).bytes());
        return replies.empty() ? -1 : replies[0].payload.at(0);
    };
    struct Case {
        std::u16string code;
        int result;
    };
    const Case cases[] = {{u"GIFT2026", 0},   {u"GIFT2026", 1}, {u"EXPIRED", 2},          {u"NOPE", 3},
                          {u" GIFT2026", -1}, {u"", -1},        {u"ABCDEFGHIJKLMNOP", -1}};
    for (const Case& c : cases) EXPECT_EQ(code(c.code), c.result) << engine::text::toUtf8(c.code);
    EXPECT_EQ(state.codesAsked.size(), 4u);
    EXPECT_EQ(state.faults.size(), 3u);
}

TEST_F(MissionRoadTest, TheLoginRewardsFollowTheFirstLoginThenReSignsAndTheFirstWeek) {
    EXPECT_TRUE(Road::AfterLogin(state).empty()) << "off unless asked for";
    state.login = Road::SampleLogin(kNow);
    const peers::missions::LoginRewards l = state.login;
    // 1700003600 is the 15th of November 2023 on the server's calendar: the 13th granted.
    EXPECT_EQ(l.month, 11);
    EXPECT_EQ(l.granted, 13);
    // After the first login only; the mission lists come alone.
    EXPECT_EQ(Ask(6, 4, {0}).size(), 1u);
    const std::vector<peers::ServerPeer::Reply> after = Road::AfterLogin(state);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(Road::AfterLogin(state).empty());
    EXPECT_EQ(std::make_pair(after[0].main, after[0].sub), std::make_pair(std::uint8_t{2}, std::uint8_t{4}));
    EXPECT_EQ(std::make_pair(after[2].main, after[2].sub), std::make_pair(std::uint8_t{21}, std::uint8_t{2}));
    {
        PacketData pd = Packet(after[0].payload);
        EXPECT_EQ(pd.Get<std::uint8_t>(), 11);
        EXPECT_EQ(pd.Get<std::uint8_t>(), 13);
        EXPECT_EQ(pd.Get<std::uint8_t>(), 2);
        EXPECT_EQ(pd.Index(), pd.Size());
    }
    {
        PacketData pd = Packet(after[1].payload);
        EXPECT_EQ(pd.Get<std::uint16_t>(), 2);
        EXPECT_EQ(pd.Get<std::uint16_t>(), 0);
        EXPECT_EQ(pd.Get<std::uint16_t>(), 0);
        EXPECT_EQ(pd.Get<std::uint8_t>(), 3);
        EXPECT_EQ(pd.Index(), pd.Size());
    }
    {
        PacketData pd = Packet(after[2].payload);
        EXPECT_EQ(pd.Get<std::uint16_t>(), 12);
        pd.Get<std::uint16_t>();
        EXPECT_EQ(pd.Get<std::uint32_t>(), 300u);
        EXPECT_EQ(pd.Get<std::uint8_t>(), 5);
        EXPECT_EQ(pd.Get<std::uint32_t>(), 400u);
        EXPECT_EQ(pd.Get<std::uint8_t>(), 3);
        EXPECT_FALSE(pd.HasReadError());
        EXPECT_EQ(pd.Index(), pd.Size());
    }
    // A re-sign grants the next day; one with a payload is a fault.
    const auto resign = Ask(2, 4, {});
    ASSERT_EQ(resign.size(), 1u);
    EXPECT_EQ(resign[0].payload, (Bytes{11, 14, 3}));
    EXPECT_TRUE(Ask(2, 4, {0}).empty());
    EXPECT_EQ(state.faults.size(), 1u);
    // The first-week bonus: due, granted once; asked again, refused with the step kept.
    struct Case {
        std::uint8_t result, step;
    };
    for (const Case c : {Case{0, 3}, Case{1, 3}}) {
        const auto week = Ask(2, 13, {});
        ASSERT_EQ(week.size(), 1u);
        PacketData pd = Packet(week[0].payload);
        EXPECT_EQ(pd.Get<std::uint8_t>(), c.result);
        EXPECT_EQ(pd.Get<std::uint8_t>(), c.step);
        EXPECT_EQ(pd.Get<std::uint32_t>(), kNow + 86400);
        EXPECT_EQ(pd.Get<std::uint32_t>(), kNow);
        EXPECT_EQ(pd.Index(), pd.Size());
    }
}

}  // namespace MissionRoadTest_cpp
