// Main 3 from the game server: every property index of (3,0), the recovery timers (3,1) and the lucky-bag prizes
// (3,5); and the store's product states, timers and crystal list of main 14. Each frame is written by the servers'
// own codec and dispatched by its numbers.

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/GuildTexts.h"
#include "support/net/WireCodec.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_Store.h"
#include "ui/social/UI_Guild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace PropertyMessagesTest_cpp {

// Used both to connect and to find the endpoint in Send, so the two always agree on which
// connection a frame is delivered to.
constexpr const char* kHost = "game.test";
constexpr std::uint16_t kPort = 5172;

// The tests work on the static store in GData and on shared network state, so the fixture resets
// both before and after each test. Values left by one test would otherwise decide the next one's
// result.
class PropertyMessagesTest : public ::testing::Test {
protected:
    PropertyMessagesTest() {
        net_test::ResetNetState();
        GData::ResetStore();
        // Fills in socket, which the constructor dereferences below. Googletest's fatal ASSERT
        // macros cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(net_test::ConnectSocket(t, socket, kHost, kPort));
        // The greeting ends the connection's first wait, so that no time-out falls into a test.
        Send(1, 1, wire::Writer());
        EXPECT_FALSE(socket->IsWaitServer());
    }
    // The body of a destructor runs before the members are destroyed, so the engine in t still
    // exists while the store and the network state are reset.
    ~PropertyMessagesTest() override {
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // Delivers one server message and returns after the client has had two steps to handle it, so
    // callers check the store on the very next line. The whole frame is scrambled in place, which
    // is why it must be complete first.
    void Send(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, w.bytes());
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kHost, kPort).peer().deliver(frame);
        t.step(2);
    }
    // Wraps a value as message (3,0): the index as a u16, then the value's bytes without a length.
    // Property(4, u16(10)) thus sends index 4 followed directly by 10, and the reader must know
    // from the index how many bytes belong to it.
    void Property(std::uint16_t index, const wire::Writer& value) {
        wire::Writer w;
        w.u16(index).raw(value.bytes());
        Send(3, 0, w);
    }

    // Members are built before the constructor's body runs, so the engine is there for the first
    // reset and the connection. The fixture never deletes socket.
    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
};

struct PropertyCase {
    std::uint16_t index;
    wire::Writer value;
    // A function and not a value, because the table is built before any frame is sent and the
    // field must be read after its own frame. The signed 64-bit result holds the 16-bit and 32-bit
    // fields as well as the packed sums.
    std::function<std::int64_t()> stored;
    std::int64_t expected;
};

// Each index with its fields, and where its value lands. Values differ from each other and from the fresh store.
std::vector<PropertyCase> PropertyCases() {
    using W = wire::Writer;
    // These references name static store objects, which outlive this function, so the returned
    // lambdas stay usable. Capturing a local copy by reference instead would leave them dangling.
    TRoleData& r = GData::mRoleData;
    TPvpData& p = GData::mPvpData;
    TRoleAccuData& a = GData::mRoleAccuData;
    TMoneyEvtAccuData& m = GData::mMoneyEvtAccuData;
    // Where one index carries several fields, the lambda packs them into one number so that a
    // single comparison covers all. Index 31 gives 3131 * 10 + 5 = 31315; index 32 gives 6 *
    // 100000 + 3 * 10000 + 3232 = 633232. Selectors count from 1: index 10 with selector 2 lands
    // in Equip_Enhance_Stone[1].
    return {
        {1, W().u16(61), [&] { return r.nowAct; }, 61},
        {2, W().u16(130), [&] { return r.maxAct; }, 130},
        {3, W().u32(77777), [&] { return r.roleExp; }, 77777},
        {5, W().u32(5555), [&] { return r.gameCoin; }, 5555},
        {6, W().u32(606), [&] { return r.freeMoney; }, 606},
        {7, W().u32(707), [&] { return r.payMoney; }, 707},
        {8, W().u32(808), [&] { return r.FriendPoint; }, 808},
        {9, W().u8(3).u32(909), [&] { return r.Medal3; }, 909},
        {10, W().u8(2).u32(1010), [&] { return r.Equip_Enhance_Stone[1]; }, 1010},
        {11, W().u16(11), [&] { return p.classAP; }, 11},
        {12, W().u16(12), [&] { return p.classMaxAP; }, 12},
        {14, W().u16(14), [&] { return p.robAP; }, 14},
        {15, W().u16(15), [&] { return p.robMaxAP; }, 15},
        {16, W().u16(16), [] { return GData::mPlayerCrusadeData.crusadeEnergy(); }, 16},
        {18, W().u32(1818), [&] { return r.rebornWater; }, 1818},
        {19, W().u16(19), [] { return GData::mGuildBattleData.defenceAP; }, 19},
        {21, W().u16(21), [] { return GData::mInteractCount; }, 21},
        {22, W().u16(22), [] { return GData::mInteractCountPurchased; }, 22},
        {24, W().u8(1).u32(2424), [&] { return r.DefendWater; }, 2424},
        {25, W().u8(2).u32(2525), [&] { return p.robWaterMax; }, 2525},
        {27, W().u8(1).u32(2727), [&] { return p.robStop8hr; }, 2727},
        {28, W().u8(2).u32(2828), [] { return GData::mPlayerCrusadeData.crusadeEnergyDrink2; }, 2828},
        {29, W().u8(2).u16(29), [&] { return r.stageKey2; }, 29},
        {30, W().u8(1).u32(3030), [&] { return r.ticket_EqEnhanceBless; }, 3030},
        {30, W().u8(2).u32(3031), [&] { return r.ticket_WpReorder; }, 3031},
        {31, W().u32(3131).u8(5), [&] { return r.vipPoint * 10 + r.vipRank; }, 31315},
        {32, W().u8(6).u8(3).u32(3232),
         [&] { return r.RotaryCountTotal * 100000 + r.RotaryCountCurrent * 10000 + r.RotaryNextSeconds; }, 633232},
        {33, W().u8(33), [] { return GData::mTowerAct; }, 33},
        {44, W().u8(44), [] { return GData::mUnreadFriendInviteCount; }, 44},
        {47, W().u32(4747), [&] { return r.mTotalPrepaid; }, 4747},
        {62, W().u16(62), [&] { return std::lround(r.actRecTime - GFunction::GetRealTimeTotalSecs()); }, 62},
        {63, W().u16(63), [&] { return std::lround(p.classAPRecTime - GFunction::GetRealTimeTotalSecs()); }, 63},
        {64, W().u16(64), [&] { return std::lround(p.robAPRecTime - GFunction::GetRealTimeTotalSecs()); }, 64},
        {65, W().u16(65),
         [] {
             // Recovery times are sent as seconds left but stored as a moment on the real-time
             // clock. Subtracting the present gives slightly less than 65, since the clock has
             // moved on since dispatch, and rounding absorbs up to half a second.
             return std::lround(GData::mPlayerCrusadeData.crusadeEnergyRecTime() - GFunction::GetRealTimeTotalSecs());
         },
         65},
        {68, W().u16(5).u16(68), [] { return GData::mGachaSaveDic[5].Ticket; }, 68},
        {69, W().u16(69), [&] { return r.NormalOrderTicket; }, 69},
        {70, W().u16(70), [&] { return r.RareOrderTicket; }, 70},
        {71, W().u16(5).u16(71).u16(72).u8(3),
         [] {
             // Three fields in one number: 71 * 1000000 + 72 * 10 + 3 = 71000723. The factors keep
             // the digits apart, so swapped or missing fields change the sum.
             const TGachaSave& g = GData::mGachaSaveDic[5];
             return g.NormalOrderTicket * 1000000 + g.RareOrderTicket * 10 + g.Step;
         },
         71000723},
        {72, W().u16(72), [&] { return r.NormalRefineTicket; }, 72},
        {73, W().u16(73), [&] { return r.RareRefineTicket; }, 73},
        {84, W().u32(8484), [&] { return r.guildId; }, 8484},
        {88, W().u16(880).u8(8), [] { return GFunction::GetProductSave(880).Bought; }, 8},
        {89, W().u16(890).u8(9), [] { return GFunction::GetProductSave(890).Bought; }, 9},
        {90, W().u16(900).u8(10), [] { return GFunction::GetExchangeSave(900).ExchangeNum; }, 10},
        {91, W().u16(910).u8(11), [] { return GFunction::GetExchangeSave(910).ExchangeNum; }, 11},
        {100, W().u16(100), [&] { return a.exceedTimes; }, 100},
        {101, W().u32(100001), [&] { return a.rankUpTime; }, 100001},
        {102, W().u16(102), [&] { return a.createOrgTimes; }, 102},
        {103, W().u16(103), [&] { return a.joinOrgTimes; }, 103},
        {105, W().u32(100005), [&] { return a.totalFriendPt; }, 100005},
        {106, W().u32(100006), [&] { return a.totalStageClear; }, 100006},
        {107, W().u16(107), [&] { return m.refillDays; }, 107},
        {108, W().u32(100008), [&] { return m.newRefillDays; }, 100008},
        {109, W().u32(100009), [&] { return m.totalRefill; }, 100009},
        {110, W().u32(100010), [&] { return m.totalUseGamePt; }, 100010},
        {111, W().u16(111), [&] { return a.RobWarTimes; }, 111},
        {112, W().u16(112), [&] { return a.RankWarTimes; }, 112},
        {113, W().u16(113), [&] { return a.RankWarNoDieTimes; }, 113},
        {114, W().u16(114), [&] { return a.DefWarTimes; }, 114},
        {115, W().u16(115), [&] { return a.FrontierTimes; }, 115},
        {116, W().u16(116), [&] { return a.BossWarTimes; }, 116},
        {117, W().u16(117), [&] { return a.GetBeadCount; }, 117},
        {118, W().u16(118), [&] { return a.EqEnhance6Count; }, 118},
        {119, W().u16(119), [&] { return a.EqEnhance10Count; }, 119},
        {120, W().u16(120), [&] { return a.WpReorderCount; }, 120},
        {121, W().u16(121), [&] { return a.DecorationEqCount; }, 121},
    };
}

TEST_F(PropertyMessagesTest, EveryPropertyIndexStoresItsValue) {
    // Indexes 68 and 71 both name gacha 5. Its row starts with zeros, so the tickets and the step
    // compared later can only come from the frames.
    GData::mGachaSaveDic.insert_or_assign(5, TGachaSave{5, 0, 0, 0, 0, 0});
    // A set, because index 30 stands in the table twice, once for each of its two kinds, and must
    // count once. The table has 65 distinct indexes; index 4 makes 66.
    std::set<std::uint16_t> covered;
    for (const PropertyCase& c : PropertyCases()) {
        // All cases share the same EXPECT line, so the trace is what tells which index failed.
        SCOPED_TRACE(c.index);
        Property(c.index, c.value);
        // Read straight after its own frame: the timer cases compare with the running clock and
        // would drift if they were checked after the loop.
        EXPECT_EQ(c.stored(), c.expected);
        covered.insert(c.index);
    }
    // Index 4 has its own test below.
    EXPECT_EQ(covered.size() + 1, 66u) << "every listed index is in the table";
    // A handler that reads more bytes than the table sends for its index would log this error,
    // even where the compared field came out right.
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Error, "cut short"));

    // An index that is not listed reads nothing more and changes nothing, however much follows.
    const TRoleData before = GData::mRoleData;
    // 13 lies in a gap between listed indexes, 0 below the first and 999 above the last. The
    // all-ones value would stand out in a field if it were stored.
    for (const std::uint16_t index : {std::uint16_t{13}, std::uint16_t{0}, std::uint16_t{999}})
        Property(index, wire::Writer().u32(0xFFFFFFFF));
    // Two fields stand for the rest: one set from a 16-bit value, one from a 32-bit value.
    EXPECT_EQ(GData::mRoleData.nowAct, before.nowAct);
    EXPECT_EQ(GData::mRoleData.gameCoin, before.gameCoin);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "property 999, which this client does not know"));
}

// Fields that depend on a selector byte: a slot or kind out of range reads no value, so the next index is read
// where it starts; and a cut value stores nothing.
TEST_F(PropertyMessagesTest, SelectorsOutOfRangeReadNoValueAndCutValuesStoreNothing) {
    // Three different values, so a write to any slot shows in the comparison of the whole array.
    GData::mRoleData.Equip_Enhance_Stone = {1, 2, 3};
    // 0 and 4 lie just outside the slots 1 to 3. No value follows the selector, so a handler that
    // tried to read one would run past the end and log the "cut short" error checked for below.
    Property(10, wire::Writer().u8(0));
    Property(10, wire::Writer().u8(4));
    EXPECT_EQ(GData::mRoleData.Equip_Enhance_Stone, (std::array<std::uint32_t, 3>{1, 2, 3}));
    Property(30, wire::Writer().u8(3));
    EXPECT_EQ(GData::mRoleData.ticket_EqEnhanceBless, 0u);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "property 30 names kind 3"));
    // Kinds read with their value: the value is taken and dropped.
    const TRoleData before = GData::mRoleData;
    // The values have the same widths as in the table, u32 for index 9 and u16 for index 29, so
    // reading them causes no cut.
    Property(9, wire::Writer().u8(6).u32(77));
    Property(29, wire::Writer().u8(0).u16(77));
    EXPECT_EQ(GData::mRoleData.GuildPoint, before.GuildPoint);
    EXPECT_EQ(GData::mRoleData.stageKey1, before.stageKey1);
    EXPECT_EQ(GData::mRoleData.stageKey2, before.stageKey2);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "property 9 names kind 6"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "property 29 names kind 0"));
    // Has to stay above the next frame, which is cut on purpose: the log is not cleared in this
    // test, so the error would be found from then on.
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Error, "cut short"));

    Property(5, wire::Writer().u16(7));  // two bytes of a uint
    // The fresh store holds 0. A handler that accepted the two bytes would have left 7.
    EXPECT_EQ(GData::mRoleData.gameCoin, 0u);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "cut short"));
}

TEST_F(PropertyMessagesTest, ANewLevelOpensTheRouletteAndTheGuildOnlyWhenCrossed) {
    struct Case {
        std::uint16_t from, to;
        bool rouletteCleared, guildOpened;
    };
    // Sets only the guild's threshold; the roulette's level of 10 comes from the code under test.
    GData::mGuildOpenLv = 15;
    // A threshold counts as crossed when the old level is below it and the new one reaches it: 9
    // to 10 for the roulette, 14 to 15 for the guild. An old level of 0 is not a crossing, so 0 to
    // 20 passes both and changes neither flag. Starting on the threshold, as in 10 to 12 or 15 to
    // 16, does not count either.
    for (const Case& c : {Case{9, 10, true, false}, Case{0, 10, false, false}, Case{10, 12, false, false},
                          Case{14, 15, false, true}, Case{0, 20, false, false}, Case{15, 16, false, false}}) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        GData::mRoleData.roleLV = c.from;
        // The two flags work in opposite directions: a crossing clears this one and sets the
        // guild's. Each case starts both from the value that a crossing would change.
        GData::mRotaryFirstOpen = true;
        GData::mGuildFisrtOpen = false;
        Property(4, wire::Writer().u16(c.to));
        EXPECT_EQ(GData::mRoleData.roleLV, c.to);
        EXPECT_EQ(!GData::mRotaryFirstOpen, c.rouletteCleared);
        EXPECT_EQ(GData::mGuildFisrtOpen, c.guildOpened);
    }
}

TEST_F(PropertyMessagesTest, RecoveryTimersAndLuckyBagPrizes) {
    // The frame carries only a kind and the new amount. The 180 seconds, and the 1800 for kind 4,
    // are the client's own intervals, counted from the moment the message is handled.
    Send(3, 1, wire::Writer().u8(1).u16(40));
    EXPECT_EQ(GData::mRoleData.nowAct, 40);
    EXPECT_EQ(std::lround(GData::mRoleData.actRecTime - GFunction::GetRealTimeTotalSecs()), 180);
    Send(3, 1, wire::Writer().u8(4).u16(9));
    EXPECT_EQ(GData::mPlayerCrusadeData.crusadeEnergy(), 9);
    EXPECT_EQ(std::lround(GData::mPlayerCrusadeData.crusadeEnergyRecTime() - GFunction::GetRealTimeTotalSecs()), 1800);
    // Kind 7 matches no timer: the action points stay at 40 and do not become 1.
    Send(3, 1, wire::Writer().u8(7).u16(1));
    EXPECT_EQ(GData::mRoleData.nowAct, 40);

    // Kind 1 carries the bag's id, 77, and one prize, whose first i32 is read back as Param(0).
    // Kind 2 with a zero still adds an entry, with an empty prize list, while kind 3 adds none, so
    // three frames leave two entries.
    Send(3, 5, wire::Writer().u8(1).u16(77).u8(1).u8(6).u8(3).i32(401).i32(2));
    Send(3, 5, wire::Writer().u8(2).u8(0));
    Send(3, 5, wire::Writer().u8(3).u16(1));
    ASSERT_EQ(GData::LuckyBagPrizeCache.size(), 2u);
    EXPECT_EQ(GData::LuckyBagPrizeCache[0].luckyBagId, 77);
    ASSERT_EQ(GData::LuckyBagPrizeCache[0].luckyBagPrizeAy.size(), 1u);
    EXPECT_EQ(GData::LuckyBagPrizeCache[0].luckyBagPrizeAy[0].Param(0), 401);
    EXPECT_EQ(GData::LuckyBagPrizeCache[1].kind, 2);
    EXPECT_TRUE(GData::LuckyBagPrizeCache[1].luckyBagPrizeAy.empty());
}

TEST_F(PropertyMessagesTest, StoreStatesTimersAndTheCrystalList) {
    TStoreData row;
    row.ProductID = 880;
    row.PrestigeID = 3;
    GData::mStoreDataDic.insert_or_assign(880, row);
    // Comes after the store row is inserted, because the row supplies the prestige group under
    // which the 2 bought are counted.
    GFunction::UpdateProductBought(880, 2);
    GFunction::UpdateProductBought(881, 4);  // no store row: no prestige group
    // Two rows of id, Price, Pra, Bought and MaxNum follow the count. Product 2 costs 50 with a
    // maximum of 5; product 7 costs 30 and has 1 bought.
    Send(14, 13, wire::Writer().u8(2).u16(2).u32(50).u32(1).u8(0).u8(5).u16(7).u32(30).u32(0).u8(1).u8(1));
    // The size is checked before the first operator[], which on a standard map would add a missing
    // key and hide a lost row.
    ASSERT_EQ(GData::mStoreSaveDic.size(), 2u);
    EXPECT_EQ(GData::mStoreSaveDic[2].Price, 50u);
    EXPECT_EQ(GData::mStoreSaveDic[2].Pra, 1u);
    EXPECT_EQ(GData::mStoreSaveDic[2].MaxNum, 5);
    EXPECT_EQ(GData::mStoreSaveDic[7].Bought, 1);
    // Only group 3 exists, with the 2 bought of product 880. The 4 of product 881 are counted in
    // no group.
    EXPECT_EQ(GData::mPrestigeBoughtDic.size(), 1u);
    EXPECT_EQ(GData::mPrestigeBoughtDic[3], 2);
    Send(14, 13, wire::Writer().u8(1).u16(2).u32(60));  // cut: nothing of it is stored
    // Id and price arrived whole, yet 60 is not taken: a row is stored only once all its fields
    // have been read.
    EXPECT_EQ(GData::mStoreSaveDic[2].Price, 50u);

    // A count, then an id and seconds for each row. The check on Bought relies on the 2 recorded
    // for product 880 at the start of the test.
    Send(14, 17, wire::Writer().u16(1).u16(880).u32(600));
    EXPECT_EQ(GFunction::GetProductSave(880).Secs, 600u);
    EXPECT_EQ(GFunction::GetProductSave(880).Bought, 2) << "the other field stays";
    // Checking the second row, 901, shows that the reader moves on correctly from one row to the
    // next.
    Send(14, 19, wire::Writer().u16(2).u16(900).u32(700).u16(901).u32(701));
    EXPECT_EQ(GFunction::GetExchangeSave(901).Secs, 701u);

    UI_Store::Inst()->Show(true);
    // Three pairs of a u8 and a u16 come first, in the order second monthly, first monthly,
    // weekly. The last three bytes, 1, 0 and 2, go to mFirstChargeSaveAy in the order sent.
    Send(14, 20, wire::Writer().u8(0).u16(20).u8(0).u16(10).u8(0).u16(30).u8(1).u8(0).u8(2));
    EXPECT_EQ(GData::mFirstChargeSaveAy, (std::array<std::uint8_t, 3>{1, 0, 2}));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "RefreshCrystalList 10 20 30"))
        << "first monthly, second monthly, weekly, though the second monthly card comes first";
}

TEST_F(PropertyMessagesTest, GachaTimeAndPricesReachTheStoreAndTheShownGachaScreen) {
    // Builds a whole (14,1) body: server time, flag, three prices and the rookie seconds. Each
    // call below passes a new flag, which shows whether that very frame was stored.
    auto gacha = [](std::uint32_t rookieSecs, std::uint8_t flag) {
        return wire::Writer().u32(1'700'000'000).u8(flag).u16(10).u16(20).u16(30).u32(rookieSecs);
    };
    Send(14, 1, gacha(3600, 1));
    EXPECT_EQ(GData::mGachaFlag, 1);
    // The remaining time is kept as a moment on the clock, now plus 3600, so the comparison allows
    // for the time passed since the frame was handled.
    EXPECT_NEAR(GData::mRookieRemainTime, GFunction::GetRealTimeTotalSecs() + 3600, 5.0);
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "ReceiveServerTime")) << "no gacha screen shown";

    UI_GashaponNew::Inst()->Show(true);
    Send(14, 1, gacha(60, 2));
    EXPECT_EQ(GData::mGachaFlag, 2);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "ReceiveServerTime 1700000000 10 20 30"));

    UI_Meet::Inst()->Show(true);
    // The earlier ReceiveServerTime line would still match the check below if the log were not
    // cleared.
    t.log().clear();
    Send(14, 1, gacha(60, 3));
    EXPECT_EQ(GData::mGachaFlag, 3);
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "ReceiveServerTime")) << "not over the new character";

    // The time and the flag 4 are complete and only the later fields are missing, so a handler
    // that stored while reading would leave 4 here.
    Send(14, 1, wire::Writer().u32(1).u8(4).u16(1));  // cut: nothing of it is stored
    EXPECT_EQ(GData::mGachaFlag, 3);
}

// The guild id cleared while the guild page or the store's guild exchange shows: the page the player sees says the
// guild is gone, once, as its master or as a member; a store on another page over the guild page, no page, or a
// player who stays in a guild hears nothing.
TEST_F(PropertyMessagesTest, AGuildLeftIsToldByTheGuildPageOrTheGuildExchangeShown) {
    // An empty store means that the store is not opened, rank 1 is the master, and a box of 0
    // means that no message box may show.
    struct Case {
        const char* name;
        bool guildShown;
        std::optional<EEntryType> store;
        std::uint8_t rank;
        std::uint32_t newGuild;
        int box;
    };
    const Case cases[] = {
        {"guild page, a member", true, std::nullopt, 2, 0, GuildTexts::GoneAsMember},
        {"guild page, the master", true, std::nullopt, 1, 0, GuildTexts::GoneAsMaster},
        {"guild exchange over the guild page", true, EEntryType::GuildExchange, 2, 0, GuildTexts::GoneAsMember},
        {"guild exchange alone, the master", false, EEntryType::GuildExchange, 1, 0, GuildTexts::GoneAsMaster},
        {"the store's own page over the guild page", true, EEntryType::Store, 2, 0, 0},
        {"no page", false, std::nullopt, 2, 0, 0},
        {"still in a guild", true, std::nullopt, 2, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts inside guild 7, so that a new id of 0 is a real loss. The last case
        // changes to 9, which is still a guild.
        GData::mRoleData.guildId = 7;
        auto self = std::make_shared<TGuildMemberData>();
        self->playerId = GData::mPlayerLoginInfo.playerID;
        self->guildRank = c.rank;
        // The list is keyed by player id and holds just the player, so the rank that picks the
        // master's or the member's text is the one from this case.
        GData::mGuildMemberDataList.clear();
        GData::mGuildMemberDataList.insert_or_assign(self->playerId, self);
        // The guild page is shown first so that the store, when a case has one, opens over it.
        if (c.guildShown) UI_Guild::Inst()->Show(true);
        if (c.store) {
            UI_Store::Inst()->OpenPage(*c.store, true);
            UI_Store::Inst()->Show(true);
        }
        t.step(2);
        t.log().clear();
        Property(84, wire::Writer().u32(c.newGuild));
        EXPECT_EQ(GData::mRoleData.guildId, c.newGuild);
        // Shown() is asked only while a box is up; otherwise 0 stands for no box and matches the
        // cases that expect none.
        EXPECT_EQ(UI_MsgBox::Inst()->IsShow() ? UI_MsgBox::Inst()->Shown().strID : 0, c.box);
        // These screens are single shared instances. Left alive, a box or page from this case
        // would still count as shown in the next.
        UI_MsgBox::DestroyInst();
        UI_Store::DestroyInst();
        UI_Guild::DestroyInst();
        t.step(2);
    }
}

}  // namespace PropertyMessagesTest_cpp
