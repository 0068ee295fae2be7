// The friend road: requests judged by its own codec, friendships and requests kept on both sides, the other
// players' scripted acts, invitation codes, and its answers read by the client's own handlers.

#include "battle/BattleSys.h"
#include "net/SocialTestServer.h"
#include "support/peers/FriendRoad.h"
#include "support/peers/RoadWire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FriendRoadTest_cpp {

using peers::FriendRoad;
using Replies = FriendRoad::Replies;
using Bytes = std::vector<std::uint8_t>;

// Drives FriendRoad, a scripted peer that plays the server's side of friendships, requests and
// invitation codes over a State. Request takes a player's id and a client frame, changes the State
// and returns the replies meant for the connected player; odd requests are also noted in
// State::faults. AfterLogin comes first, as it gives the account its friends and first request.
// One fixture checks replies and State directly, the other sends the replies through the client's
// own handlers.
constexpr std::uint32_t kNow = 1700003600;
constexpr std::uint32_t kSelf = 100001;
// Players with a scripted part: this one agrees at once when asked, kAsker has asked by the first
// login, kAsksAfter asks once kAgreer has agreed, and kGuest enters the player's invitation code.
constexpr std::uint32_t kAgreer = 200001;
constexpr std::uint32_t kAsker = 200005;
constexpr std::uint32_t kAsksAfter = 200006;
constexpr std::uint32_t kGuest = 200007;

Bytes Id(std::uint32_t id) { return wire::Writer().u32(id).bytes(); }
// Serves requests that name a list number and a player, and also replies made of a result and a
// player, as both are one byte and an id.
Bytes IdxId(std::uint8_t idx, std::uint32_t id) { return wire::Writer().u8(idx).u32(id).bytes(); }

// The kinds of the replies, in order, as "main,sub".
std::vector<std::string> Kinds(const Replies& out) {
    std::vector<std::string> kinds;
    for (const auto& r : out) kinds.push_back(std::to_string(r.main) + "," + std::to_string(r.sub));
    return kinds;
}
// Points into the given replies, so they must outlive the result. It is null when the kind is
// missing; the tests check the kinds before they use it.
const peers::ServerPeer::Reply* Of(const Replies& out, std::uint8_t main, std::uint8_t sub) {
    for (const auto& r : out)
        if (r.main == main && r.sub == sub) return &r;
    return nullptr;
}

class FriendRoadTest : public ::testing::Test {
protected:
    // The login is done in the body because it works on s, so each test starts with the account
    // already logged in.
    FriendRoadTest() : s(FriendRoad::Sample(kNow)) { login = FriendRoad::AfterLogin(s, kSelf, u"Ann"); }
    Replies Ask(std::uint8_t main, std::uint8_t sub, Bytes payload = {}) {
        // Goes through a real client frame, so the peer's own reading of the bytes is tested too.
        return FriendRoad::Request(s, kSelf, wire::clientFrame(main, sub, std::move(payload)));
    }
    // Follows Find's pointer without a check, so kSelf must be a player of the State.
    const FriendRoad::Player& Self() { return *s.Find(kSelf); }

    FriendRoad::State s;
    Replies login;
};

TEST_F(FriendRoadTest, ANewAccountHasThreeFriendsAndOneRequestAtItsFirstLogin) {
    ASSERT_EQ(Kinds(login), (std::vector<std::string>{"15,6", "3,0"}));
    wire::Reader list(login[0].payload);
    list.u8();
    EXPECT_EQ(list.u8(), 3);
    // The last byte is the number of unread requests: 1 here, 2 once another player has asked.
    EXPECT_EQ(login[1].payload, (Bytes{44, 0, 1})) << "one unread request";
    // Asked from the other side: a friendship stands in both players' lists.
    for (std::uint32_t id : {200002u, 200003u, 200004u}) EXPECT_TRUE(s.Find(id)->IsFriend(kSelf)) << id;
    EXPECT_EQ(Self().requests, (std::vector<std::uint32_t>{kAsker}));

    // A later login sends the same friends and seeds nothing again.
    const Replies again = FriendRoad::AfterLogin(s, kSelf, u"Ann");
    EXPECT_EQ(again[0].payload, login[0].payload);
    EXPECT_EQ(Self().requests.size(), 1u);
}

TEST_F(FriendRoadTest, FriendRequestsAreAnsweredByTheirCodes) {
    // Fills the list with blank entries up to the limit; the answer depends on its length, not on
    // who is in it.
    s.Find(200010)->friends.resize(s.friendLimit);
    // The order counts: the repeat is one because the row before it left a request with 200008.
    const struct {
        const char* what;
        std::uint32_t to;
        std::uint8_t result;
    } cases[] = {
        {"another player", 200008, 0}, {"a repeat", 200008, 2}, {"a friend", 200002, 1},
        {"an unknown player", 999, 7}, {"oneself", kSelf, 7},   {"a player whose list is full", 200010, 3},
    };
    for (const auto& c : cases) {
        const Replies out = Ask(15, 3, Id(c.to));
        ASSERT_FALSE(out.empty()) << c.what;
        EXPECT_EQ(out[0].payload, wire::Writer().u8(c.result).u32(c.to).bytes()) << c.what;
    }
    EXPECT_EQ(s.Find(200008)->requests, (std::vector<std::uint32_t>{kSelf}));

    auto& own = s.Find(kSelf)->friends;
    // Done after the table, since a full own list gives code 4 even for a player who could be
    // asked.
    own.resize(s.friendLimit);
    EXPECT_EQ(Ask(15, 3, Id(200009))[0].payload.front(), 4) << "the own list full";
    EXPECT_TRUE(s.faults.empty());
    // Three bytes cannot hold a four-byte id. The answer is 7, as for an unknown player, but this
    // one is also noted as a fault, which the refusals above are not.
    EXPECT_TRUE(Ask(15, 3, {1, 2, 3}).front().payload.front() == 7);
    EXPECT_EQ(s.faults.size(), 1u) << "a request of three bytes";
}

TEST_F(FriendRoadTest, TheAgreeingPlayerShowsAtOnceAndAnotherThenAsks) {
    const Replies out = Ask(15, 3, Id(kAgreer));
    EXPECT_EQ(Kinds(out), (std::vector<std::string>{"15,3", "15,11", "3,0"}));
    wire::Reader added(Of(out, 15, 11)->payload);
    // Three friends from the login plus this one.
    EXPECT_EQ(added.u8(), 4) << "the fourth friend";
    EXPECT_EQ(peers::roadwire::U32(added), kAgreer);
    EXPECT_EQ(Of(out, 3, 0)->payload, (Bytes{44, 0, 2}));
    EXPECT_TRUE(s.Find(kAgreer)->IsFriend(kSelf));
    EXPECT_EQ(Self().requests, (std::vector<std::uint32_t>{kAsker, kAsksAfter}));

    // The request list numbers them; the agreement names a request by that number and its player.
    const Replies listed = Ask(15, 8);
    EXPECT_EQ(listed[0].payload.front(), 2);
    const Replies agreed = Ask(15, 4, IdxId(2, kAsksAfter));
    EXPECT_EQ(Kinds(agreed), (std::vector<std::string>{"15,4", "15,11"}));
    EXPECT_EQ(agreed[0].payload, IdxId(0, kAsksAfter));
    EXPECT_TRUE(s.Find(kAsksAfter)->IsFriend(kSelf));
    EXPECT_TRUE(s.faults.empty());

    EXPECT_EQ(Ask(15, 4, IdxId(2, kAsksAfter))[0].payload.front(), 4) << "agreed twice: already friends";
    EXPECT_TRUE(s.faults.empty()) << "the list's numbers stay until the next list";
    // Number 1 belongs to kAsker, so the pair does not match the list.
    EXPECT_EQ(Ask(15, 4, IdxId(1, 200011))[0].payload.front(), 1) << "no such request";
    EXPECT_EQ(s.faults.size(), 1u) << "a request the list did not number so";
}

TEST_F(FriendRoadTest, RemovalsAndRefusalsChangeBothSides) {
    // Another player asks and the request reaches the connected player as its unread count.
    EXPECT_EQ(Kinds(FriendRoad::Request(s, 200009, wire::clientFrame(15, 3, Id(kSelf)))),
              (std::vector<std::string>{"3,0"}));
    // Numbers the requests, so that 200009 can be refused as number 2.
    Ask(15, 8);
    EXPECT_TRUE(Ask(15, 12, wire::Writer().u8(1).u8(2).u32(200009).bytes()).empty()) << "no answer to a refusal";
    EXPECT_EQ(Self().requests, (std::vector<std::uint32_t>{kAsker}));
    // A leading 1 refuses the listed requests by number and player; a lone 0 refuses all that are
    // left.
    Ask(15, 12, {0});
    EXPECT_TRUE(Self().requests.empty());
    EXPECT_TRUE(s.faults.empty());

    const Replies removed = Ask(15, 5, IdxId(2, 200003));
    EXPECT_EQ(Kinds(removed), (std::vector<std::string>{"15,5"}));
    EXPECT_FALSE(Self().IsFriend(200003));
    EXPECT_FALSE(s.Find(200003)->IsFriend(kSelf));
    // Removed by the other: the connected player's list loses it too.
    const Replies lost = FriendRoad::Request(s, 200004, wire::clientFrame(15, 5, IdxId(1, kSelf)));
    EXPECT_EQ(Kinds(lost), (std::vector<std::string>{"15,5"}));
    EXPECT_EQ(lost[0].payload, (wire::Writer().u8(0).u32(200004).u8(3).bytes()));
    // Of the three friends from the login, 200003 and 200004 are gone.
    EXPECT_EQ(Self().friends.size(), 1u);

    // 200004 was removed above, so this names someone who is no longer a friend. The 2 on the next
    // line is neither of the two kinds of refusal, 0 and 1.
    Ask(15, 5, IdxId(1, 200004));
    Ask(15, 12, {2});
    EXPECT_EQ(s.faults.size(), 2u) << "a removal of no friend and a refusal of neither kind";
}

TEST_F(FriendRoadTest, AnInvitationCodeCountsOnceForItsOwner) {
    // The scripted guest enters the player's code when its page first opens.
    const Replies page = Ask(2, 6);
    wire::Reader r(page[0].payload);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 1) << "the guest stands above level 20";
    // The page shows the player's own code, which is the one the guest has entered.
    EXPECT_EQ(r.text(), Self().inviteCode);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_TRUE(s.Find(kGuest)->enteredCode);

    // The order counts: the two codes refused with 7 do not use up the player's one entry, the
    // third does, and the fourth is then refused with 1 although it exists.
    const struct {
        const char* what;
        std::u16string code;
        std::uint8_t result;
    } cases[] = {
        {"the own code", Self().inviteCode, 7},
        {"no one's code", u"FRZZZZ", 7},
        {"another player's", s.Find(200012)->inviteCode, 0},
        {"a second code", s.Find(200011)->inviteCode, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ask(2, 11, wire::Writer().text(c.code).bytes())[0].payload, Bytes{c.result}) << c.what;
    EXPECT_EQ(s.Find(200012)->invited, 1);
    // The refused second code must not count for its owner.
    EXPECT_EQ(s.Find(200011)->invited, 0);
}

// The road's answers through the client's own handlers: each must read whole.
class FriendRoadClientTest : public social_test::SocialServerTest {
protected:
    void Deliver(const Replies& out) {
        // Wraps the payload bytes unchanged and keeps the replies in order, as the client would
        // receive them.
        for (const auto& r : out) Send(r.main, r.sub, wire::Writer().raw(r.payload));
    }
    FriendRoad::State s = FriendRoad::Sample(kNow);
};

TEST_F(FriendRoadClientTest, TheClientReadsTheListsTheCandidatesAndAHelper) {
    // This fixture does not log in by itself, so the friends and the first request are made here.
    Deliver(FriendRoad::AfterLogin(s, kSelf, u"Ann"));
    ASSERT_EQ(GData::mFriendDataList.size(), 3u);
    EXPECT_EQ(GData::mFriendDataList[0].friendName, u"Briar");
    EXPECT_EQ(GData::mUnreadFriendInviteCount, 1);

    Deliver(FriendRoad::Request(s, kSelf, wire::clientFrame(15, 13)));
    ASSERT_EQ(GData::mParnterDataList.size(), 12u) << "three friends, then the nine players who are not";
    // The friends come first with type 1 at indexes 0 to 2; from index 3 on the type is 0.
    EXPECT_EQ(GData::mParnterDataList[0].friendType, 1);
    EXPECT_EQ(GData::mParnterDataList[3].friendType, 0);
    EXPECT_EQ(GData::mParnterDataList[11].friendId, 200012u);

    const Replies helper = FriendRoad::Request(s, kSelf, wire::clientFrame(15, 25, Id(200008)));
    ASSERT_EQ(helper.size(), 1u);
    EXPECT_EQ(helper[0].payload.front(), 0);
    // Set the wrong way on purpose, so that the check below proves the answer cleared it.
    BattleSys::mFriend.isNpc = true;
    Deliver(helper);
    EXPECT_FALSE(BattleSys::mFriend.isNpc);
    EXPECT_EQ(BattleSys::mFriend.cardID, s.Find(200008)->leaderId);
    // Covers the replies delivered in this test: a handler that wanted more bytes than the peer
    // wrote would have logged this.
    EXPECT_FALSE(LoggedError("cut short"));
}

}  // namespace FriendRoadTest_cpp
