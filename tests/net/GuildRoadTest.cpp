// The guild road: requests judged by its own codec, guilds found, applied to and founded, the scripted guild's
// members, applicants, jobs and facilities, a refusal in the shape of every reply, and its answers read by the
// client's own handlers.

#include "net/SocialTestServer.h"
#include "support/net/LoginRoad.h"
#include "support/peers/GuildRoad.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GuildRoadTest_cpp {

using peers::GuildRoad;
using Replies = GuildRoad::Replies;
using Bytes = std::vector<std::uint8_t>;

// Both the sample state and the logins in these tests are built from this one fixed time, so no
// result depends on the clock of the machine running them.
constexpr std::uint32_t kNow = 1700003600;
constexpr std::uint32_t kSelf = 100001;
constexpr std::uint32_t kOther = 100002;
constexpr std::int32_t kLanterns = 8001;

// Four little-endian bytes, used for player and guild ids alike: 200014 is 0x30D4E and goes out as
// 4E 0D 03 00.
Bytes Id(std::uint32_t id) { return wire::Writer().u32(id).bytes(); }

// Turns the replies into "main,sub" strings in the order sent, so one comparison checks their
// number, kind and order. Tests that index into the replies assert on this first, which keeps
// out[0] and out[1] in range.
std::vector<std::string> Kinds(const Replies& out) {
    std::vector<std::string> kinds;
    for (const auto& r : out) kinds.push_back(std::to_string(r.main) + "," + std::to_string(r.sub));
    return kinds;
}

// Runs requests straight against a GuildRoad state, without a connection or a client. The player
// starts logged in but in no guild. Requests change the state in place, so later steps of a test
// build on earlier ones, while each test starts from a new sample.
class GuildRoadTest : public ::testing::Test {
protected:
    GuildRoadTest() : s(GuildRoad::Sample(kNow)) { GuildRoad::AfterLogin(s, kSelf, u"Ann"); }
    Replies Ask(std::uint8_t main, std::uint8_t sub, Bytes payload = {}) {
        return GuildRoad::Request(s, kSelf, wire::clientFrame(main, sub, std::move(payload)));
    }
    // The player takes the master's seat of the scripted guild.
    void BecomeMaster() { s.FindGuild(kLanterns)->members.front().id = kSelf; }
    // Reads only the first reply. No reply, or one without payload, gives 255, a value that no
    // test here expects, so a missing answer fails the comparison instead of reading past the end.
    std::uint8_t Result(const Replies& out) { return out.empty() || out[0].payload.empty() ? 255 : out[0].payload[0]; }

    GuildRoad::State s;
};

TEST_F(GuildRoadTest, AFoundedGuildSendsTheResultThenTheNewGuildId) {
    const Replies out = Ask(18, 34, wire::Writer().text(u"Wardens").u16(7).bytes());
    ASSERT_EQ(Kinds(out), (std::vector<std::string>{"18,34", "3,0"}));
    EXPECT_EQ(out[0].payload, Bytes{0});
    // The payload is a u16 property number followed by a u32 value, both little-endian: 84 is 54
    // 00 in hex, and 9001 is 0x2329, sent as 29 23 00 00.
    EXPECT_EQ(out[1].payload, (Bytes{84, 0, 0x29, 0x23, 0, 0})) << "property 84, guild 9001";
    const GuildRoad::Guild* made = s.GuildOf(kSelf);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->pic, 7);
    EXPECT_EQ(made->members.front().rank, 1);
    EXPECT_EQ(made->need[0], 20000) << "the first level's need";

    EXPECT_EQ(Result(Ask(18, 34, wire::Writer().text(u"Again").u16(1).bytes())), 2) << "already in a guild";
    EXPECT_EQ(Result(Ask(18, 33, wire::Writer().i32(8002).bytes())), 5);
    // Refusals under the guild rules, such as results 2 and 5 above, are ordinary answers and
    // record no fault. Faults are for requests like a cut payload, a facility that does not exist
    // or the refusal of someone who never applied.
    EXPECT_TRUE(s.faults.empty());
}

// A run's second player applies to the guild the player founds, through the road's own application handler: the
// new master hears of it, and the applicant is listed with a team to show; one already seated elsewhere does not.
TEST_F(GuildRoadTest, TheNamedPlayerAppliesToAGuildAsSoonAsItIsFounded) {
    // Must be set before the founding request, since the application is made while that request is
    // being answered and adds the third reply, 18,48.
    s.applicantOnFounding = 200001;
    const Replies out = Ask(18, 34, wire::Writer().text(u"Wardens").u16(7).bytes());
    ASSERT_EQ(Kinds(out), (std::vector<std::string>{"18,34", "3,0", "18,48"}));
    const GuildRoad::Guild* made = s.GuildOf(kSelf);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->applicants, (std::vector<std::uint32_t>{200001}));
    const Replies listed = Ask(18, 36);
    // The list starts with a one-byte count, and each entry begins with the applicant's id and
    // name. The reads must follow that order because the reader only moves forward.
    wire::Reader r(listed[0].payload);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.i32(), 200001);
    EXPECT_EQ(r.text(), u"Aster");
    EXPECT_EQ(Kinds(Ask(15, 26, Id(200001))), (std::vector<std::string>{"15,26"}));
    EXPECT_EQ(Ask(18, 37, Id(200001))[0].payload[0], 0);
    EXPECT_NE(made->SeatOf(200001), nullptr);

    // A second state is needed because the player in s now has a guild, and another founding there
    // would be refused with result 2 before any applicant was considered.
    GuildRoad::State other = GuildRoad::Sample(kNow);
    GuildRoad::AfterLogin(other, kSelf, u"Ann");
    other.applicantOnFounding = 200010;  // a member of the scripted guild
    EXPECT_EQ(Kinds(GuildRoad::Request(other, kSelf,
                                       wire::clientFrame(18, 34, wire::Writer().text(u"Wardens").u16(1).bytes()))),
              (std::vector<std::string>{"18,34", "3,0"}));
    EXPECT_TRUE(s.faults.empty());
    EXPECT_TRUE(other.faults.empty());
}

TEST_F(GuildRoadTest, NamesAreJudgedByTheirLengthAndTheWaitComesWithItsSeconds) {
    // Lengths of 2 to 12 characters pass: 1 and 13 give result 3, while 2 and 12 give 0.
    // "Lanterns" has 8 characters, so its length is fine and result 5 comes from the name being
    // that of the scripted guild.
    const struct {
        std::u16string name;
        std::uint8_t result;
    } cases[] = {{u"A", 3}, {u"Ab", 0}, {u"Abcdefghijkl", 0}, {u"Abcdefghijklm", 3}, {u"Lanterns", 5}};
    for (const auto& c : cases) {
        // Each case gets its own state. After one successful founding the player would be in a
        // guild, and each later case would answer 2 whatever its name.
        GuildRoad::State fresh = GuildRoad::Sample(kNow);
        GuildRoad::AfterLogin(fresh, kSelf, u"Ann");
        const Replies out =
            GuildRoad::Request(fresh, kSelf, wire::clientFrame(18, 34, wire::Writer().text(c.name).u16(1).bytes()));
        EXPECT_EQ(Result(out), c.result) << c.name.size();
    }
    // With a wait set, a valid name is answered by result 6 and the seconds as four little-endian
    // bytes: 90000 is 0x15F90, sent as 90 5F 01 00.
    s.createWaitSeconds = 90000;
    EXPECT_EQ(Ask(18, 34, wire::Writer().text(u"Wardens").u16(1).bytes())[0].payload,
              (Bytes{6, 0x90, 0x5F, 0x01, 0x00}));
    // The picture number after the name is left out. The request still gets one reply, but unlike
    // a refusal by the rules it also records a fault.
    EXPECT_TRUE(Ask(18, 34, wire::Writer().text(u"Wardens").bytes()).size() == 1) << "cut short: refused";
    EXPECT_EQ(s.faults.size(), 1u);
}

TEST_F(GuildRoadTest, GuildsAreFoundAppliedToAndWithdrawnFrom) {
    const Replies list = Ask(18, 30);
    ASSERT_EQ(Kinds(list), (std::vector<std::string>{"18,30"}));
    EXPECT_EQ(list[0].payload[0], 5);
    EXPECT_EQ(Result(Ask(18, 33, wire::Writer().i32(8002).bytes())), 0);
    EXPECT_EQ(Result(Ask(18, 33, wire::Writer().i32(8004).bytes())), 3) << "applications closed";
    EXPECT_EQ(Result(Ask(18, 33, wire::Writer().i32(1).bytes())), 3) << "no such guild";
    // The first byte counts the player's open applications. Only the one to 8002 was taken, so the
    // two refused ones must not appear.
    EXPECT_EQ(Ask(18, 0)[0].payload[0], 1);

    // Reads the whole guild answer field by field: result, id, name, picture, members, open flag,
    // four levels and the notice. The final check for no remaining bytes matters, because members
    // of the guild get the needs of its facilities after these fields.
    const Replies one = Ask(18, 31, Id(8002));
    wire::Reader r(one[0].payload);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.i32(), 8002);
    EXPECT_EQ(r.text(), u"Owlery");
    EXPECT_EQ(r.u16(), 2) << "picture";
    EXPECT_EQ(r.u16(), 7) << "members";
    EXPECT_EQ(r.u8(), 1) << "open";
    for (std::uint16_t lv : {2, 1, 2, 1}) EXPECT_EQ(r.u16(), lv);
    EXPECT_EQ(r.text(), u"Welcome, traveller.");
    EXPECT_EQ(r.remaining(), 0u) << "no needs for a guild not the asker's";
    EXPECT_EQ(Ask(18, 31, Id(4242))[0].payload, Bytes{1}) << "a guild that is gone";

    EXPECT_EQ(Result(Ask(18, 1, wire::Writer().i32(8002).bytes())), 0);
    EXPECT_EQ(Result(Ask(18, 1, wire::Writer().i32(8002).bytes())), 2) << "nothing left to withdraw";
    // Comparing the whole payload with a single zero byte shows that the withdrawn application
    // left no entry behind.
    EXPECT_EQ(Ask(18, 0)[0].payload, Bytes{0});
    EXPECT_TRUE(s.faults.empty());
}

TEST_F(GuildRoadTest, TheMasterAcceptsRefusesSetsJobsAndHearsOfApplicants) {
    // Replaces the id in the first seat instead of adding one, so the guild keeps six members. The
    // login is repeated afterwards because the one in the fixture ran before the player had a seat
    // and so could not report the guild or its applicants.
    BecomeMaster();
    const Replies login = GuildRoad::AfterLogin(s, kSelf, u"Ann");
    ASSERT_EQ(Kinds(login), (std::vector<std::string>{"3,0", "18,48"})) << "the seat, then the applicants";
    EXPECT_EQ(login[0].payload, (Bytes{84, 0, 0x41, 0x1F, 0, 0})) << "property 84, guild 8001";
    EXPECT_EQ(Ask(18, 45)[0].payload[0], 6);
    EXPECT_EQ(Ask(18, 36)[0].payload[0], 3);

    // The answer is the result byte followed by the applicant's id. Accepting takes the applicant
    // off the list, which is why the same request then gives 2.
    EXPECT_EQ(Ask(18, 37, Id(200014))[0].payload, (Bytes{0, 0x4E, 0x0D, 0x03, 0}));
    EXPECT_EQ(Result(Ask(18, 37, Id(200014))), 2) << "no longer an applicant";
    EXPECT_TRUE(Ask(18, 38, Id(200015)).empty()) << "a refusal has no answer";
    EXPECT_TRUE(s.faults.empty());
    // The reply list cannot tell a good refusal from a bad one, so the fault list is what
    // separates them: the first refusal leaves it empty, and this repeat adds one entry.
    Ask(18, 38, Id(200015));
    EXPECT_EQ(s.faults.size(), 1u) << "refusing one who is not an applicant";

    // Two sub-masters in the sample: two more fill the four seats, a fifth is refused.
    EXPECT_EQ(Result(Ask(18, 41, wire::Writer().u32(200011).u8(2).bytes())), 0);
    EXPECT_EQ(Result(Ask(18, 41, wire::Writer().u32(200012).u8(2).bytes())), 0);
    EXPECT_EQ(Result(Ask(18, 41, wire::Writer().u32(200013).u8(2).bytes())), 4);
    // Giving rank 1 to another member hands over the guild and moves the player to rank 2. The
    // next job request is therefore refused with 1, so this step has to stay after those that need
    // the master's rights.
    EXPECT_EQ(Result(Ask(18, 41, wire::Writer().u32(200009).u8(1).bytes())), 0);
    EXPECT_EQ(s.FindGuild(kLanterns)->SeatOf(kSelf)->rank, 2) << "the old master steps down";
    EXPECT_EQ(Result(Ask(18, 41, wire::Writer().u32(200013).u8(0).bytes())), 1) << "only the master sets jobs";

    // Another player applies through the road's own handlers; the connected sub-master hears of it.
    GuildRoad::AfterLogin(s, kOther, u"Bea");
    // Makes Ann the connected player again after Bea's login. The replies are then those meant for
    // Ann: the 18,48 notice alone, without an 18,33 answer to Bea's application.
    s.current = kSelf;
    const Replies heard =
        GuildRoad::Request(s, kOther, wire::clientFrame(18, 33, wire::Writer().i32(kLanterns).bytes()));
    EXPECT_EQ(Kinds(heard), (std::vector<std::string>{"18,48"}));
}

TEST_F(GuildRoadTest, ContributionsLowerTheNeedAndRaiseTheLevel) {
    BecomeMaster();
    // The answer carries the result, the facility, what is still needed and a total that grows by
    // each amount. The total goes from 57000 here to 73000 after the next 16000.
    EXPECT_EQ(Ask(18, 43, wire::Writer().u8(1).i32(5000).bytes())[0].payload,
              (wire::Writer().u8(0).u8(1).i32(15000).i32(57000).bytes()));
    // 15000 is still needed, so 16000 completes the level with 1000 left over. The leftover counts
    // towards the next need of 50000, leaving 49000, and 18,46 follows the answer.
    const Replies up = Ask(18, 43, wire::Writer().u8(1).i32(16000).bytes());
    ASSERT_EQ(Kinds(up), (std::vector<std::string>{"18,43", "18,46"}));
    EXPECT_EQ(up[0].payload, (wire::Writer().u8(0).u8(1).i32(49000).i32(73000).bytes())) << "the rest counts on";
    EXPECT_EQ(up[1].payload, (Bytes{1, 0, 2, 0}));

    // Facilities are numbered from 1 in requests but from 0 in the arrays, so index 3 is facility
    // 4 in the request below. Level 5 is the top, with nothing more needed.
    s.FindGuild(kLanterns)->lv[3] = 5;
    s.FindGuild(kLanterns)->need[3] = 0;
    EXPECT_EQ(Result(Ask(18, 43, wire::Writer().u8(4).i32(1000).bytes())), 1) << "at the top level";
    // Gives the same result byte as a facility at its top level, but records a fault because there
    // are only four facilities. The fault count is what tells the two apart.
    EXPECT_EQ(Result(Ask(18, 43, wire::Writer().u8(5).i32(1000).bytes())), 1);
    EXPECT_EQ(s.faults.size(), 1u) << "facility 5";
}

// Coins as the game server takes them: the client knows its total only from (3,0) 5, so a paid request is answered
// after it; a request the coins do not cover is refused and takes nothing.
TEST(GuildRoadPurseTest, FoundingAndContributingPayFromTheBagsCoins) {
    const std::u16string account = u"Guest";
    peers::LoginData data = peers::LoginRoad::GeneratedPlayer(account);
    data.role.coin = 10000;
    peers::BagRoad bags;
    bags.Apply(account, data);
    GuildRoad road;
    road.Change([](GuildRoad::State& s) {
        s = GuildRoad::Sample(kNow);
        GuildRoad::AfterLogin(s, kSelf, u"Ann");
    });
    // Founding costs 3000 here, so the 10000 coins loaded above drop to 7000. Requests in this
    // test go through the bags, which hold the coins, and not directly to the guild road.
    road.InstallPurse(bags, 3000);
    const auto ask = [&](std::uint8_t sub, Bytes payload) {
        return bags.On(account, wire::clientFrame(18, sub, payload));
    };
    const Bytes coins7000 = wire::Writer().u16(5).u32(7000).bytes();

    Replies out = ask(34, wire::Writer().text(u"Wardens").u16(7).bytes());
    ASSERT_EQ(Kinds(out), (std::vector<std::string>{"3,0", "18,34", "3,0"}));
    EXPECT_EQ(out[0].payload, coins7000);
    EXPECT_EQ(out[1].payload, Bytes{0});

    // One coin more than the 7000 held, the smallest amount that must be refused. No 3,0 message
    // comes first, because the coin total did not change.
    out = ask(43, wire::Writer().u8(1).i32(7001).bytes());
    ASSERT_EQ(Kinds(out), (std::vector<std::string>{"18,43"})) << "more than the coins held";
    EXPECT_EQ(out[0].payload, Bytes{1});
    out = ask(43, wire::Writer().u8(1).i32(2000).bytes());
    ASSERT_EQ(Kinds(out), (std::vector<std::string>{"3,0", "18,43"}));
    EXPECT_EQ(out[0].payload, wire::Writer().u16(5).u32(5000).bytes());
    EXPECT_EQ(bags.Of(account)->coins, 5000u);

    // Refused by the guild's own rules (facility 5), cut short: nothing paid.
    EXPECT_EQ(Kinds(ask(43, wire::Writer().u8(5).i32(1000).bytes())), (std::vector<std::string>{"18,43"}));
    // The facility and only one of the amount's four bytes. The request must be refused before any
    // coins are taken.
    EXPECT_EQ(Kinds(ask(43, Bytes{1, 2})), (std::vector<std::string>{"18,43"}));
    EXPECT_EQ(Kinds(ask(34, wire::Writer().text(u"Again").u16(1).bytes())), (std::vector<std::string>{"18,34"}))
        << "already in a guild";
    EXPECT_EQ(bags.Of(account)->coins, 5000u);
    // Four contributions and two foundings were asked for, and one of each was paid. The counts
    // match those and leave out the refused ones.
    EXPECT_EQ(bags.Count(18, 43, true), 1);
    EXPECT_EQ(bags.Count(18, 34, true), 1);
}

TEST_F(GuildRoadTest, EveryReplyHasItsRefusal) {
    BecomeMaster();
    const struct {
        std::uint8_t sub;
        Bytes payload;
        Bytes refusal;
    } cases[] = {
        {31, Id(kLanterns), {1}},
        {33, Id(8002), {1}},
        {1, Id(8002), {1}},
        {34, wire::Writer().text(u"Wardens").u16(1).bytes(), {1}},
        {35, wire::Writer().text(u"Hi").bytes(), {1}},
        {37, Id(200014), {1, 0x4E, 0x0D, 0x03, 0}},
        {40, Id(200011), {1, 0x4B, 0x0D, 0x03, 0}},
        {41, wire::Writer().u32(200011).u8(2).bytes(), {1, 0x4B, 0x0D, 0x03, 0, 2}},
        {43, wire::Writer().u8(1).i32(1000).bytes(), {1}},
        {50, {}, {1, 0, 0, 0, 0}},
        {51, {0}, {1}},
    };
    for (const auto& c : cases) {
        // The key is main in the high byte and sub in the low byte, so sub 37 gives 18 * 256 + 37
        // = 4645. Assigning a new map drops the entry of the previous case, so only the kind under
        // test is refused. The cast is needed because c.sub is no constant and braces forbid the
        // narrowing.
        s.refusals = {{static_cast<std::uint16_t>(18 << 8 | c.sub), 1}};
        const Replies out = Ask(18, c.sub, c.payload);
        ASSERT_EQ(out.size(), 1u) << int(c.sub);
        EXPECT_EQ(out[0].payload, c.refusal) << int(c.sub);
    }
    s.refusals = {{18 << 8 | 45, 1}};
    EXPECT_TRUE(Ask(18, 45).empty()) << "a list has no result byte: its refusal is silence";
    // The refused acceptance of 200014 would have made seven members had it gone through.
    EXPECT_EQ(s.FindGuild(kLanterns)->members.size(), 6u) << "nothing refused changed";
}

TEST_F(GuildRoadTest, LeavingSendsNoAnswerButTheGuildIdZero) {
    // Seats the player directly with rank 0, an ordinary member, so that the guild outlives the
    // departure. The last request of the test still finds it with result 0.
    s.FindGuild(kLanterns)->members.push_back({kSelf, 0, 0});
    const Replies out = Ask(18, 39);
    ASSERT_EQ(Kinds(out), (std::vector<std::string>{"3,0"}));
    EXPECT_EQ(out[0].payload, (Bytes{84, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.GuildOf(kSelf), nullptr);
    EXPECT_EQ(Ask(18, 31, Id(kLanterns))[0].payload[0], 0);
}

// The road's answers as the client's handlers read them: the lists and the scripted guild's members, names with
// markup kept as typed.
class GuildRoadClientTest : public social_test::SocialServerTest {
protected:
    // The guild screen's static data outlives a single test, so it is reset both before the state
    // is set up and after the test ends.
    GuildRoadClientTest() : s(GuildRoad::Sample(kNow)) {
        UI_Guild::ResetStatics();
        GuildRoad::AfterLogin(s, kSelf, u"Ann");
    }
    ~GuildRoadClientTest() override { UI_Guild::ResetStatics(); }
    // Passes a request to the road and sends each reply, in order and with its bytes unchanged, to
    // the client as a server message. This way the client's handlers are tested against what the
    // road really encodes.
    void Deliver(std::uint8_t main, std::uint8_t sub, Bytes payload = {}) {
        for (const auto& r : GuildRoad::Request(s, kSelf, wire::clientFrame(main, sub, std::move(payload))))
            Send(r.main, r.sub, wire::Writer().raw(r.payload));
    }
    GuildRoad::State s;
};

TEST_F(GuildRoadClientTest, TheClientReadsTheListsTheGuildAndItsMembers) {
    UI_GuildMenu::Inst();
    Deliver(18, 30);
    ASSERT_EQ(GData::mSearchGuildDataList.size(), 5u);
    EXPECT_EQ(GData::mSearchGuildDataList[0]->guildID, kLanterns);
    EXPECT_EQ(GData::mSearchGuildDataList[0]->guildMemberCount, 6);
    EXPECT_NE(GData::mSearchGuildDataList[4]->guildName, u"[FF0000]Ember[-]") << "escaped, shown as typed";

    // Both sides have to agree on the membership: the seat makes the road add the facility needs
    // to its answer, and the client's guildId marks the guild as its own. No 3,0 message is
    // delivered here that would set the latter.
    s.FindGuild(kLanterns)->members.front().id = kSelf;
    GData::mRoleData.guildId = kLanterns;
    Deliver(18, 31, Id(kLanterns));
    ASSERT_TRUE(GData::mSelfGuildData);
    EXPECT_EQ(GData::mSelfGuildData->guildName, u"Lanterns");
    EXPECT_EQ(GData::mSelfGuildData->guildAtkBaseNeedValue, 50000);
    Deliver(18, 45);
    ASSERT_EQ(GData::mGuildMemberDataList.size(), 6u);
    EXPECT_EQ(GData::mGuildMemberDataList.at(kSelf)->guildRank, 1);
    EXPECT_EQ(GData::mGuildMemberDataList.at(200009)->playerName, u"Iris");
    EXPECT_EQ(GData::mGuildMemberDataList.at(200009)->guildPoint, 31000);

    Deliver(18, 34, wire::Writer().text(u"Spare").u16(1).bytes());
    EXPECT_EQ(BoxShown(), 50125) << "result 2: already in a guild";
}

}  // namespace GuildRoadTest_cpp
