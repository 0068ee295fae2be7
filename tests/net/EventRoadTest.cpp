// The event road: its stage list read whole by the client's own readers, key uses checked byte for byte and paid
// from the player's keys, and stage entries allowed for listed stages only, refused as scripted or kept as faults.

#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/net/WireCodec.h"
#include "support/peers/EventRoad.h"

#include <gtest/gtest.h>

#include <vector>

namespace EventRoadTest_cpp {

using Road = peers::EventRoad;
using Bytes = std::vector<std::uint8_t>;
// The time given to the sample state. The stage list ends with it, and a successful key use
// reports it.
constexpr std::uint32_t kNow = 1700003600;

// Drives the scripted server directly, without a connection. Each test gets a fresh state, while
// GData is shared and is reset on both sides of a test.
class EventRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        state = Road::Sample(kNow, {6, 7});
    }
    void TearDown() override { GData::ResetStore(); }
    // Wraps the payload in a main 16 frame and returns the answers, none if the request is a
    // fault. Answering changes the state, so the order of calls within a test matters.
    std::vector<peers::ServerPeer::Reply> Ask(std::uint8_t sub, Bytes payload) {
        wire::ClientFrame f;
        f.main = 16;
        f.sub = sub;
        f.payload = std::move(payload);
        return Road::Answer(state, f);
    }
    Road::State state;
};

TEST_F(EventRoadTest, TheStageListIsWhatTheClientsReadersTake) {
    // Group 2 was opened a minute ago, so its key time has to show up in GData once the list is
    // read.
    state.keyTimes[2] = static_cast<std::int32_t>(kNow - 60);
    const auto replies = Ask(0, {});
    ASSERT_EQ(replies.size(), 1u);
    PacketData pd;
    pd.PushBytes(replies[0].payload);
    EXPECT_EQ(pd.Get<std::uint8_t>(), 0);
    // A u8 count precedes the rows. The reader must take all 9 bytes of a row, including the two
    // values it ignores, or the next id would be read from the wrong place.
    const auto rows = pd.ReadList<std::uint8_t>([](PacketData& p) {
        const auto id = p.Get<std::int32_t>();
        p.Get<std::uint8_t>();
        p.Get<std::int32_t>();
        return id;
    });
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front(), 1000901);
    EXPECT_EQ(rows.back(), 1000910);
    // Continues in the same packet right behind the stages, so it must consume exactly the key
    // section for the time after it to read correctly.
    GFunction::ReciveActGroupKeys(pd);
    EXPECT_EQ(pd.Get<std::uint32_t>(), kNow);
    EXPECT_FALSE(pd.HasReadError());
    EXPECT_EQ(pd.Index(), pd.Size()) << "nothing left over";
    EXPECT_EQ(GData::mActGroupKeyTime.count(2), 1u);
    // One extra byte makes the request a fault: it gets no answer and is recorded in the state.
    EXPECT_TRUE(Ask(0, {0}).empty()) << "the list request carries nothing";
    EXPECT_EQ(state.faults.size(), 1u);
}

TEST_F(EventRoadTest, AKeyUseIsCheckedAndPaidFromTheKeysHeld) {
    const TCommItemData key = state.keyed.at(2).key;
    const Bytes use = Road::UnlockRequest(2, key);
    EXPECT_EQ(use, (Bytes{2, 32, 1, 1, 0, 0, 0, 1, 0, 0, 0})) << "group, kind, rarity, each parameter as an int";
    // Scripted results are used up one per request: the first use gets 2, the next is judged by
    // the keys held.
    state.unlockRefusals = {2};
    // A single key that opens group 2, so the second successful request would find none.
    state.keys = {1, 0};
    struct Case {
        Bytes request;
        Bytes answer;  // empty: no answer
    };
    const auto time = wire::Writer().u8(2).u8(0).i32(static_cast<std::int32_t>(kNow)).bytes();
    const Case cases[] = {
        {use, {2, 2}},                            // refused as scripted, nothing paid
        {use, time},                              // the one key paid
        {use, {2, 1}},                            // none left
        {Road::UnlockRequest(1, key), {}},        // group 1 takes no key
        {Bytes(use.begin(), use.end() - 4), {}},  // no count precedes the ints: one of them is missing
        {{}, {}},
    };
    // The cases build on each other: the refusal must leave the key for the second, and the second
    // must spend it for the third to get result 1.
    for (const Case& c : cases) {
        const auto replies = Ask(2, c.request);
        if (c.answer.empty()) {
            EXPECT_TRUE(replies.empty());
            continue;
        }
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].payload, c.answer);
    }
    EXPECT_EQ(state.keys[0], 0);
    EXPECT_EQ(state.unlocked, (std::vector<std::uint8_t>{2}));
    EXPECT_EQ(state.keyTimes.at(2), static_cast<std::int32_t>(kNow));
    // The wrong group, the shortened request and the empty one. Refusals are proper answers and
    // leave no fault.
    EXPECT_EQ(state.faults.size(), 3u);
}

TEST_F(EventRoadTest, StageEntriesAreAllowedForListedStagesOnly) {
    // Turns down the first entry with result 2, so the same stage can be seen refused and then
    // allowed.
    state.enterRefusals = {2};
    struct Case {
        Bytes request;
        int result;  // -1: no answer
    };
    const Case cases[] = {
        {wire::Writer().i32(1000903).bytes(), 2},
        {wire::Writer().i32(1000903).bytes(), 0},
        {wire::Writer().i32(42).bytes(), 1},
        {{3, 0}, -1},
    };
    // Stage 42 is not listed and is answered with 1; the two-byte request is too short for an id
    // and gets no answer.
    for (const Case& c : cases) {
        const auto replies = Ask(3, c.request);
        if (c.result < 0) {
            EXPECT_TRUE(replies.empty());
            continue;
        }
        ASSERT_EQ(replies.size(), 1u);
        // An answer repeats the request's stage id and adds the result byte.
        Bytes answer = c.request;
        answer.push_back(static_cast<std::uint8_t>(c.result));
        EXPECT_EQ(replies[0].payload, answer);
    }
    // Only the allowed entry is recorded, neither the scripted refusal nor the unlisted stage.
    EXPECT_EQ(state.entered, (std::vector<std::int32_t>{1000903}));
    EXPECT_EQ(state.faults.size(), 1u);
}

}  // namespace EventRoadTest_cpp
