// The home peer's answers to the interaction room, byte for byte: the server side of the day's allowance, the
// bond change after a success and the restore purchase, whose price the server checks because the client sends it.

#include "support/net/WireCodec.h"
#include "support/peers/HomeRoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace HomeRoadPeerTest_cpp {

using peers::HomeRoad;
using Bytes = std::vector<std::uint8_t>;

struct Answer {
    std::uint8_t main, sub;
    Bytes payload;
};

void ExpectReplies(const std::vector<peers::ServerPeer::Reply>& got, const std::vector<Answer>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].main, want[i].main) << "answer " << i;
        EXPECT_EQ(got[i].sub, want[i].sub) << "answer " << i;
        EXPECT_EQ(got[i].payload, want[i].payload) << "answer " << i;
    }
}

TEST(HomeRoadPeerTest, AStartSpendsTheDaysInteractionsUntilNoneIsLeftAndABoughtOneAddsOne) {
    HomeRoad::Interactions s;
    s.allowance = 2;
    const wire::ClientFrame start = wire::clientFrame(2, 16, {1, 4, 1, 0});
    // Used count as player value kind 21 (u16 kind, u16 value), then the start's result 0.
    ExpectReplies(HomeRoad::AnswerStart(s, start), {{3, 0, {21, 0, 1, 0}}, {2, 16, {0}}});
    ExpectReplies(HomeRoad::AnswerStart(s, start), {{3, 0, {21, 0, 2, 0}}, {2, 16, {0}}});
    ExpectReplies(HomeRoad::AnswerStart(s, start), {{2, 16, {1}}});
    EXPECT_EQ(s.used, 2);

    // The restore: product 13 at its price, then its purchase at that price.
    s.restorePrice = 300;
    ExpectReplies(HomeRoad::AnswerStoreInfo(s, wire::clientFrame(14, 13, {13, 0})),
                  {{14, 13, {1, 13, 0, 0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}}});
    ExpectReplies(HomeRoad::AnswerPurchase(s, wire::clientFrame(14, 14, {13, 0, 0x2C, 0x01, 0, 0})),
                  {{3, 0, {22, 0, 1, 0}}, {14, 14, {0, 13, 0}}});
    ExpectReplies(HomeRoad::AnswerStart(s, start), {{3, 0, {21, 0, 3, 0}}, {2, 16, {0}}});
    ExpectReplies(HomeRoad::AnswerStart(s, start), {{2, 16, {1}}});
}

TEST(HomeRoadPeerTest, APurchaseAtAnyOtherPriceOrOfAnotherProductOrCutShortIsRefused) {
    struct Case {
        const char* what;
        Bytes payload;
        Bytes refusal;
    };
    const Case cases[] = {
        {"a price below the store's", {13, 0, 1, 0, 0, 0}, {1, 13, 0}},
        {"a price above it", {13, 0, 0x2D, 0x01, 0, 0}, {1, 13, 0}},
        {"a price past 16 bits", {13, 0, 0x2C, 0x01, 1, 0}, {1, 13, 0}},
        {"another product", {7, 0, 0x2C, 0x01, 0, 0}, {1, 7, 0}},
        {"cut short", {13, 0, 0x2C}, {1, 13, 0}},
    };
    for (const Case& c : cases) {
        HomeRoad::Interactions s;
        s.restorePrice = 300;
        ExpectReplies(HomeRoad::AnswerPurchase(s, wire::clientFrame(14, 14, c.payload)), {{14, 14, c.refusal}});
        EXPECT_EQ(s.bought, 0) << c.what;
    }
}

TEST(HomeRoadPeerTest, AnEndIsKeptAsSentAndOnlyASuccessChangesTheBondByTheScriptedGain) {
    HomeRoad::Interactions s;
    s.npcId = 0x0102;
    s.bond = 90;
    s.bondGain = 25;
    const Bytes success{0, 1, 4, 1, 0};
    const Bytes timeOut{1, 1, 4, 1, 0};
    // The bond after the gain: npc id, new value; then the end's result.
    ExpectReplies(HomeRoad::AnswerEnd(s, wire::clientFrame(2, 18, success)),
                  {{2, 15, {0x02, 0x01, 115, 0}}, {2, 18, {0}}});
    ExpectReplies(HomeRoad::AnswerEnd(s, wire::clientFrame(2, 18, timeOut)), {{2, 18, {0}}});
    ExpectReplies(HomeRoad::AnswerEnd(s, wire::clientFrame(2, 18, success)),
                  {{2, 15, {0x02, 0x01, 140, 0}}, {2, 18, {0}}});
    EXPECT_EQ(s.endRequests, (std::vector<Bytes>{success, timeOut, success}));
    // Without a scripted character no bond answer goes out.
    HomeRoad::Interactions none;
    ExpectReplies(HomeRoad::AnswerEnd(none, wire::clientFrame(2, 18, success)), {{2, 18, {0}}});
}

}  // namespace HomeRoadPeerTest_cpp
