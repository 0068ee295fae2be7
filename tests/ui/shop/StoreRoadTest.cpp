// The store road's judgement of item purchases: the request's bytes against its own table, the limits, the
// wallet it pays from, and the answers it gives.

#include "data/GData.h"
#include "data/TShopData.h"
#include "support/billing/PricePoints.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/StoreRoad.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StoreRoadTest_cpp {

using peers::ServerPeer;
using peers::StoreRoad;
namespace tables = peers::store_tables;

// Builds client frames byte by byte, hands them to the store road's handlers and checks the
// verdict, the recorded faults and what became of the wallet and bag. Handlers take the road's
// state, an optional set of bags and the frame, and return replies in sending order, with the
// verdict last and the saves before it. State carries over from one request to the next, so the
// order of the cases in a table matters. Result codes differ by message: 1 is success for
// purchases (14,16) and exchanges (14,18), but 0 is success for (14,14).
wire::ClientFrame Buy(std::uint16_t id, std::uint8_t count, const tables::Product& as) {
    wire::ClientFrame f;
    f.main = 14;
    f.sub = 16;
    wire::Writer w;
    w.u16(id).u8(count).u8(as.kind);
    // A reward of kind 0 is sent as its kind alone, making 4 bytes; the others add a rarity and
    // two 32-bit values, making 13.
    if (as.kind != 0) w.u8(as.rarity).i32(as.p0).i32(as.p1);
    f.payload = w.bytes();
    return f;
}

// Reads the first byte of the last reply, since saves may come before the verdict. 255 stands for
// a missing or foreign answer; the tests expect 0 or 1, so it can't pass for a refusal.
std::uint8_t Result(const std::vector<peers::ServerPeer::Reply>& out) {
    if (out.empty() || out.back().main != 14 || out.back().sub != 16 || out.back().payload.empty()) return 255;
    return out.back().payload.front();
}

TEST(StoreRoadTest, PurchasesAreJudgedByTheRoadsOwnTable) {
    const tables::Product& coins = *tables::Find(40004);
    const tables::Product& limited = *tables::Find(40006);
    tables::Product other = limited;
    // One changed value makes the reward differ from the table's row, as from a client whose data
    // does not match the road's.
    other.p1 = 99;
    const struct {
        const char* what;
        wire::ClientFrame frame;
        std::uint8_t result;
        // The cases share one state and run in order: the first buys 2 of 40006, so the second
        // would make 4 against a limit of 3. With no bags given, the purchases are judged without
        // a wallet to pay from.
        bool fault;
    } cases[] = {
        {"a product as its row has it", Buy(40006, 2, limited), 1, false},
        {"past the limit of 3", Buy(40006, 2, limited), 0, true},
        {"a product not sold", Buy(39999, 1, limited), 0, true},
        {"a reward unlike the row's", Buy(40005, 1, other), 0, true},
        {"a count of 0", Buy(40004, 0, coins), 0, true},
    };
    StoreRoad::State s;
    for (const auto& c : cases) {
        // Faults pile up in the shared state, so each case looks at whether the list grew and not
        // at its size.
        const std::size_t faults = s.faults.size();
        EXPECT_EQ(Result(StoreRoad::OnBuy(s, nullptr, c.frame)), c.result) << c.what;
        EXPECT_EQ(s.faults.size() > faults, c.fault) << c.what;
    }
    wire::ClientFrame cut = Buy(40004, 1, coins);
    // One byte short, the frame no longer holds the whole reward and is refused.
    cut.payload.pop_back();
    EXPECT_EQ(Result(StoreRoad::OnBuy(s, nullptr, cut)), 0);
    // Still the 2 of the first case: the refused requests added nothing to the count.
    EXPECT_EQ(s.Bought(40006), 2);

    // The product's save comes before the answer with the count bought so far, not the count of this purchase.
    const std::vector<peers::ServerPeer::Reply> last = StoreRoad::OnBuy(s, nullptr, Buy(40006, 1, limited));
    EXPECT_EQ(Result(last), 1) << "the third of 3";
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last[last.size() - 2].main, 3);
    // 2 bought before and 1 now make the 3 in the last byte.
    EXPECT_EQ(last[last.size() - 2].payload, wire::Writer().u16(88).u16(40006).u8(3).bytes());
}

TEST(StoreRoadTest, AWalletPaysTheDiscountedPriceAndCoinProductsPayIn) {
    StoreRoad::State s;
    peers::BagRoad::Bags bags;
    bags.freeGem = 30;
    bags.payGem = 50;
    bags.coins = 1000;
    const tables::Product& cut = *tables::Find(40005);  // 20, discounted to 14
    // 3 * 14 = 42: the 30 free crystals go first, then 12 of the 50 paid ones, which leaves 38.
    const std::vector<peers::ServerPeer::Reply> out = StoreRoad::OnBuy(s, &bags, Buy(40005, 3, cut));
    EXPECT_EQ(Result(out), 1);
    EXPECT_EQ(bags.freeGem, 0u);
    EXPECT_EQ(bags.payGem, 38u) << "42: the free crystals first";
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[0].main, 3);

    // The same purchase needs 42 again. It is refused, but no fault is recorded, because an honest
    // client can send it.
    EXPECT_EQ(Result(StoreRoad::OnBuy(s, &bags, Buy(40005, 3, cut))), 0) << "38 crystals left";
    EXPECT_TRUE(s.faults.empty()) << "a short wallet is the player's, not the client's, fault";

    const tables::Product& coins = *tables::Find(40004);  // 5,000 coins for 100
    EXPECT_EQ(Result(StoreRoad::OnBuy(s, &bags, Buy(40004, 2, coins))), 1);
    // Two units cost 2 * 100 and pay in 2 * 5,000, so 1,000 becomes 10,800.
    EXPECT_EQ(bags.coins, 1000u - 200u + 10000u);
    // The question about the timed products has no payload; its answer starts with a 16-bit count,
    // here 1, followed by the product's id.
    wire::ClientFrame none;
    none.main = 14;
    none.sub = 17;
    const std::vector<peers::ServerPeer::Reply> timers = StoreRoad::OnTimers(s, none);
    ASSERT_EQ(timers.size(), 1u);
    wire::Reader r(timers[0].payload);
    EXPECT_EQ(r.u16(), 1);
    EXPECT_EQ(r.u16(), 40007);
}

// What an answer list sends, as (main, sub) in order.
std::vector<std::pair<int, int>> Messages(const std::vector<peers::ServerPeer::Reply>& out) {
    std::vector<std::pair<int, int>> ids;
    for (const peers::ServerPeer::Reply& r : out) ids.emplace_back(r.main, r.sub);
    return ids;
}

TEST(StoreRoadTest, AnItemRewardGoesIntoTheBagBeforeTheAnswerOrIsRefusedBeforeItIsPaid) {
    StoreRoad::State s;
    peers::BagRoad::Bags bags;
    bags.freeGem = 1000;
    // Place 3, item 1, serial 77, count 9990: close enough to the stack limit of 9,999 that one
    // purchase of 5 fits and a second does not.
    bags.items.orders = {{{3, 1, 77, 9990}}};  // item 1 at place 3, of which the prestige row gives 5 a unit
    const tables::Product& five = *tables::Find(40001);
    const tables::Product& two = *tables::Find(40006);  // 1 of item 2, not held, 3 at most

    std::vector<peers::ServerPeer::Reply> out = StoreRoad::OnBuy(s, &bags, Buy(40001, 1, five));
    // The order is part of the contract: the client has the new amounts and the stack before it
    // reads the verdict. A changed stack is sent as (5,14), a new one as (5,12).
    const std::vector<std::pair<int, int>> held{{3, 0}, {3, 0}, {5, 14}, {3, 0}, {14, 16}};
    EXPECT_EQ(Messages(out), held) << "crystals, the changed stack and the product's save before the answer";
    ASSERT_EQ(out.size(), held.size());
    // The stack keeps its place and serial and is sent with its new total, 9990 + 5 = 9995, not
    // with the 5 that were added.
    EXPECT_EQ(out[2].payload, wire::Writer().u8(1).u8(3).u16(1).u32(77).u8(0).u16(9995).i32(0).u16(0).bytes());

    out = StoreRoad::OnBuy(s, &bags, Buy(40006, 2, two));
    EXPECT_EQ(Result(out), 1);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[2].main, 5);
    EXPECT_EQ(out[2].sub, 12) << "a new stack at the first free place";
    // Place 1 is free, since only place 3 is taken. Both units land in one stack of 2, and its
    // serial is 78, the next after 77.
    EXPECT_EQ(out[2].payload, wire::Writer().u8(1).u8(1).u16(2).u32(78).u8(0).u16(2).i32(0).u16(0).bytes());
    EXPECT_EQ(peers::bagwire::heldItems(bags.items, 2), 2u);

    // A stack past 9,999 and a bag without a free place: refused before anything is paid.
    const std::uint32_t crystals = bags.freeGem;
    // 9,995 + 5 = 10,000 is one too many.
    EXPECT_EQ(Result(StoreRoad::OnBuy(s, &bags, Buy(40001, 1, five))), 0) << "9,995 + 5";
    peers::BagRoad::Bags full = bags;
    // Starts from a copy of the bags and fills places 1 to 254 with another item, so no stack can
    // take the reward and no place is free. One unit would still be within the limit of 3, so the
    // bag alone is the reason for the refusal.
    full.items.orders.assign(1, {});
    for (std::uint8_t i = 1; i < 255; ++i) full.items.orders[0].push_back({i, 500, i, 1});
    EXPECT_EQ(Result(StoreRoad::OnBuy(s, &full, Buy(40006, 1, two))), 0) << "254 stacks of another item";
    // The room is checked before the payment; the other way round, the player would lose crystals
    // without getting the item.
    EXPECT_EQ(bags.freeGem, crystals);
    EXPECT_EQ(full.freeGem, crystals);
    EXPECT_EQ(s.Bought(40006), 2);
    // Both refusals for lack of room are recorded as faults, unlike the short wallet in the test
    // before.
    EXPECT_EQ(s.faults.size(), 2u);
}

// A credit the ledger pushes names a point: a crystal pack's uses that pack's first-purchase bonus, as the next
// (14,20) tells; the offers' rows (no bonus bit), a point of no row and a second credit change no other bit.
TEST(StoreRoadTest, ACreditedPackUsesItsOwnBonusAndNoOtherPointChangesOne) {
    wire::ClientFrame ask;
    ask.main = 14;
    ask.sub = 20;
    // Asks with (14,20) on a copy of the road's state and returns the payload. If there is not
    // exactly one answer it returns an empty one.
    const auto bits = [&ask](const StoreRoad& road) {
        StoreRoad::State s = road.Now();
        const std::vector<peers::ServerPeer::Reply> out = StoreRoad::OnCrystals(s, ask);
        return out.size() == 1 ? out[0].payload : std::vector<std::uint8_t>{};
    };
    const std::vector<peers::PricePoint>& rows = peers::SamplePricePoints();
    int packs = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A new road for each row, so that the bits of one credit can't hide those of another.
        StoreRoad road;
        const std::vector<std::uint8_t> before = bits(road);
        road.CreditPack(rows[i].point);
        // The second credit of the same point must leave the answer as the first made it.
        road.CreditPack(rows[i].point);
        std::vector<std::uint8_t> expected = before;
        if (const std::uint8_t pos = peers::SampleBitSavePos(i); pos != 0 && pos <= 24) {
            ++packs;
            // Positions count from 1, and their 24 bits lie in bytes 9 to 11. Position 10, for
            // example, is byte 9 + 9 / 8 = 10 and bit 9 % 8 = 1, so the byte gains the value 2.
            // Rows with position 0 expect no change.
            expected.at(9 + (pos - 1) / 8) |= static_cast<std::uint8_t>(1u << ((pos - 1) % 8));
        }
        EXPECT_EQ(bits(road), expected) << rows[i].partialId;
    }
    // Keeps the loop from passing without having met a pack that has a bonus bit.
    EXPECT_GE(packs, 3);
    StoreRoad road;
    const std::vector<std::uint8_t> none = bits(road);
    road.CreditPack(0);
    road.CreditPack(65535);
    EXPECT_EQ(bits(road), none);
}

// The frame carries the price the client believes in, so that the road can compare it with its own
// before it takes anything.
wire::ClientFrame Expand(std::uint16_t id, std::uint32_t price) {
    wire::ClientFrame f;
    f.main = 14;
    f.sub = 14;
    f.payload = wire::Writer().u16(id).u32(price).bytes();
    return f;
}

// Works like Result, but for (14,14), where 0 means bought and 1 refused.
std::uint8_t ExpandResult(const std::vector<peers::ServerPeer::Reply>& out) {
    if (out.empty() || out.back().main != 14 || out.back().sub != 14 || out.back().payload.empty()) return 255;
    return out.back().payload.front();
}

// The ids of a (14,13) answer's records, in order; none when the count does not match the records.
std::vector<std::uint16_t> Listed(const std::vector<peers::ServerPeer::Reply>& out) {
    // An answer that is missing, foreign or of the wrong length gives the single id 0xFFFF, which
    // can't be confused with a proper answer of no records.
    if (out.size() != 1 || out[0].main != 14 || out[0].sub != 13 || out[0].payload.empty()) return {0xFFFF};
    const std::vector<std::uint8_t>& p = out[0].payload;
    // One count byte, then 12 bytes a record: the id (2), the price (4), another 32-bit value and
    // two single bytes.
    if (p.size() != 1 + 12u * p[0]) return {0xFFFF};
    std::vector<std::uint16_t> ids;
    // Ids are sent low byte first, so the bytes 7, 0 are product 7.
    for (std::size_t i = 1; i < p.size(); i += 12) ids.push_back(static_cast<std::uint16_t>(p[i] | p[i + 1] << 8));
    return ids;
}

// Every road's products in the store's one list: a product asked alone is its record, 0 asks for the listed ones in
// the order they were listed, and a purchase goes to the judge of the product it names.
TEST(StoreRoadTest, TheProductListAnswersTheStatesAndPurchasesOfEveryRegisteredProduct) {
    peers::ServerPeer game;
    StoreRoad store;
    peers::BattleRoad battles;  // registers its continue (12), not listed
    std::vector<std::uint16_t> judged;
    // Makes a product whose judge only notes its id and answers with it. It ignores the bags,
    // which is why the purchases below can pass none.
    const auto product = [&judged](std::uint16_t id, std::uint32_t price) {
        peers::store::Product p;
        p.id = id;
        p.record = [id, price] { return peers::store::Record{id, price}; };
        p.judge = [&judged, id](const wire::ClientFrame&, peers::BagRoad::Bags*) {
            judged.push_back(id);
            return std::vector<ServerPeer::Reply>{{14, 14, wire::Writer().u8(0).u16(id).bytes()}};
        };
        return p;
    };
    // One road's log hook, shared by two of its products: told once a request that lists either.
    int told = 0;
    const auto asked = std::make_shared<const std::function<void(const wire::ClientFrame&)>>(
        [&told](const wire::ClientFrame&) { ++told; });
    // These go into the battle road's own list first, and SellThrough then brings them into the
    // store's list in the same order. That is why 7 and 12 stand at the head of the expected ids,
    // ahead of the store's 10.
    battles.Products().Register(product(7, 10), true);
    battles.Products().List(12);
    battles.Products().Register(product(8, 60), false);
    battles.SellThrough(store.ProductList());
    peers::store::Product ten = product(10, 30), twenty = product(20, 40);
    // Both products hold the same hook object. It has to be set before the products are moved into
    // the list below.
    ten.asked = twenty.asked = asked;
    store.Products().Register(std::move(ten), true);
    store.Products().Register(std::move(twenty), false);
    // Adds the capacity products, 2 to 4, 6 and 16 to 19, after everything listed so far.
    store.InstallProducts(game, nullptr);
    store.Products().Register(product(7, 11), true);  // registered again: replaced, in its place

    // The payload is a 16-bit product id, low byte first, with 0 for the whole list. An unknown id
    // and a frame of the wrong length both get an answer without records, but only the wrong
    // length is a fault.
    const struct {
        const char* what;
        std::vector<std::uint8_t> payload;
        std::vector<std::uint16_t> ids;
        bool fault;
    } states[] = {
        {"every listed product", {0, 0}, {7, 12, 10, 2, 3, 4, 6, 16, 17, 18, 19}, false},
        {"a product not listed, alone, told", {20, 0}, {20}, false},
        {"a capacity product alone", {16, 0}, {16}, false},
        {"a product not listed, alone", {8, 0}, {8}, false},
        {"a product no road sells", {99, 0}, {}, false},
        {"cut short", {0}, {}, true},
        {"a byte too many", {0, 0, 0}, {}, true},
    };
    for (const auto& c : states) {
        const std::size_t faults = store.Products().Faults().size();
        EXPECT_EQ(Listed(store.Products().States(wire::clientFrame(14, 13, c.payload))), c.ids) << c.what;
        EXPECT_EQ(store.Products().Faults().size() > faults, c.fault) << c.what;
    }
    EXPECT_EQ(told, 2) << "once for the list, once for 20 alone";
    const auto seven = store.Products().States(wire::clientFrame(14, 13, {7, 0}));
    // The price is 11, from the second registration, while the list above still shows 7 in first
    // place.
    EXPECT_EQ(seven.at(0).payload, wire::Writer().u8(1).u16(7).u32(11).u32(0).u8(0).u8(0).bytes());
    const auto twelve = battles.Answer(wire::clientFrame(14, 13, {12, 0}));
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->at(0).payload,
              wire::Writer().u8(1).u16(12).u32(peers::BattleRoad::kContinuePrice).u32(0).u8(0).u8(0).bytes())
        << "the battle road answers from the store's list";

    // The payload is the id and a 32-bit price. Product 8 can be bought although it is not listed:
    // listing decides what the store shows, not what can be paid for.
    EXPECT_EQ(store.Products().Buy(wire::clientFrame(14, 14, {8, 0, 60, 0, 0, 0}), nullptr).size(), 1u);
    EXPECT_EQ(store.Products().Buy(wire::clientFrame(14, 14, {10, 0, 30, 0, 0, 0}), nullptr).size(), 1u);
    EXPECT_EQ(judged, (std::vector<std::uint16_t>{8, 10}));
    // An id without a product and a frame cut to one byte reach no judge: there is no reply, and
    // one fault is added. Asking for the state of 99 was no fault, but trying to buy it is.
    for (const std::vector<std::uint8_t>& unsold : {std::vector<std::uint8_t>{99, 0, 1, 0, 0, 0}, {8}}) {
        const std::size_t faults = store.Products().Faults().size();
        EXPECT_TRUE(store.Products().Buy(wire::clientFrame(14, 14, unsold), nullptr).empty());
        EXPECT_EQ(store.Products().Faults().size(), faults + 1);
    }
    EXPECT_EQ(judged.size(), 2u);
}

TEST(StoreRoadTest, CapacityProductsAreBoughtAndGrowTheBag) {
    StoreRoad::State s;
    peers::BagRoad::Bags bags;
    // Enough for 50 and 800 with 30 left over, so the last case fails on the price of 50 and not
    // on a limit.
    bags.freeGem = 880;
    // The product of 5 places raises this number by 1, from 8 to 9, and the maximum takes it to
    // 29. Once there, neither product can be bought again.
    bags.characters.capacity = 8;
    const struct {
        const char* what;
        wire::ClientFrame frame;
        std::uint8_t result;
        bool fault;
        std::uint8_t capacity;
    } cases[] = {
        {"5 character places", Expand(2, 50), 0, false, 9},
        {"at a price unlike the road's", Expand(2, 49), 1, true, 9},
        {"the maximum", Expand(16, 800), 0, false, 29},
        {"the maximum twice", Expand(16, 800), 1, true, 29},
        {"5 more after the maximum", Expand(2, 50), 1, true, 29},
        {"short of crystals", Expand(3, 50), 1, false, 29},
    };
    for (const auto& c : cases) {
        const std::size_t faults = s.faults.size();
        const auto out = StoreRoad::OnExpand(s, &bags, c.frame);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(ExpandResult(*out), c.result) << c.what;
        EXPECT_EQ(s.faults.size() > faults, c.fault) << c.what;
        EXPECT_EQ(bags.characters.capacity, c.capacity) << c.what;
    }
    EXPECT_EQ(bags.freeGem, 30u);
    // Only the purchases that went through are remembered, in their order.
    EXPECT_EQ(s.expanded, (std::vector<std::uint16_t>{2, 16}));
    // No value means that the product is not this road's to judge, which is different from a
    // refusal with result 1.
    EXPECT_FALSE(StoreRoad::OnExpand(s, &bags, Expand(12, 50))) << "another road's product";
    // Without bags there is nothing to pay from or to grow, yet the expansion is accepted and
    // counted.
    const auto friends = StoreRoad::OnExpand(s, nullptr, Expand(6, 50));
    ASSERT_TRUE(friends);
    wire::Reader r(friends->back().payload);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u16(), 6);
    EXPECT_EQ(r.u8(), 4) << "the friend list's expansions after this one";
}

// The same layout as a purchase, under (14,18) and filled from a row of the exchange table.
wire::ClientFrame Trade(std::uint16_t id, std::uint8_t count, const tables::Exchange& as) {
    wire::ClientFrame f;
    f.main = 14;
    f.sub = 18;
    wire::Writer w;
    w.u16(id).u8(count).u8(as.kind);
    if (as.kind != 0) w.u8(as.rarity).i32(as.p0).i32(as.p1);
    f.payload = w.bytes();
    return f;
}

TEST(StoreRoadTest, ExchangesAreJudgedByTheRoadsTableAndPaidFromTheWallet) {
    const tables::Exchange& a = *tables::FindExchange(40101);
    const tables::Exchange& b = *tables::FindExchange(40102);
    tables::Exchange other = a;
    other.p1 = 999;
    // The rows run in order on one state, and coins and crystals are the wallet after each. The
    // second step is refused until the first is done; the first costs 100 coins for 50 crystals
    // and the second 200 for 120, so the wallet ends at 700 and 170.
    const struct {
        const char* what;
        wire::ClientFrame frame;
        std::uint8_t result;
        bool fault;
        std::uint32_t coins, crystals;
    } cases[] = {
        {"the chain's second step first", Trade(40102, 1, b), 0, true, 1000, 0},
        {"a target unlike the row's", Trade(40101, 1, other), 0, true, 1000, 0},
        {"past the limit of 1", Trade(40101, 2, a), 0, true, 1000, 0},
        {"an exchange not offered", Trade(40199, 1, a), 0, true, 1000, 0},
        {"the first step", Trade(40101, 1, a), 1, false, 900, 50},
        {"the first step again", Trade(40101, 1, a), 0, true, 900, 50},
        {"then the second", Trade(40102, 1, b), 1, false, 700, 170},
    };
    StoreRoad::State s;
    peers::BagRoad::Bags bags;
    bags.coins = 1000;
    for (const auto& c : cases) {
        const std::size_t faults = s.faults.size();
        const std::vector<ServerPeer::Reply> out = StoreRoad::OnExchange(s, &bags, c.frame);
        ASSERT_FALSE(out.empty()) << c.what;
        EXPECT_EQ(out.back().sub, 18) << c.what;
        EXPECT_EQ(out.back().payload.front(), c.result) << c.what;
        EXPECT_EQ(s.faults.size() > faults, c.fault) << c.what;
        EXPECT_EQ(bags.coins, c.coins) << c.what;
        EXPECT_EQ(bags.freeGem, c.crystals) << c.what;
        if (c.result == 1) {
            // The wallet's amounts and the exchange's count come before the answer.
            ASSERT_EQ(out.size(), 4u) << c.what;
            // The third of the four messages saves the exchange's count. Its second field is read
            // only to get past it; the last byte is 1 because each step has been taken once.
            wire::Reader count(out[2].payload);
            EXPECT_EQ(count.u16(), 90);
            count.u16();
            EXPECT_EQ(count.u8(), 1);
        }
    }
    bags.coins = 0;
    // Without clearing the record, the limit of 1 would refuse the exchange before the empty
    // wallet could be tested.
    s.exchanged.clear();
    EXPECT_EQ(StoreRoad::OnExchange(s, &bags, Trade(40101, 1, a)).back().payload.front(), 0) << "short of coins";
    wire::ClientFrame cut = Trade(40101, 1, a);
    cut.payload.pop_back();
    EXPECT_EQ(StoreRoad::OnExchange(s, &bags, cut).back().payload.front(), 0);
}

TEST(StoreRoadTest, TheTimedExchangesSecondsAreAnsweredAndAFrameWithAPayloadIsRefused) {
    StoreRoad::State s;
    wire::ClientFrame ask;
    ask.main = 14;
    ask.sub = 19;
    const std::vector<ServerPeer::Reply> out = StoreRoad::OnExchangeTimes(s, ask);
    ASSERT_EQ(out.size(), 1u);
    wire::Reader r(out[0].payload);
    // One record: a 16-bit count, the id and the seconds. Checking that nothing remains makes sure
    // the record has no further fields.
    ASSERT_EQ(r.u16(), 1);
    EXPECT_EQ(r.u16(), 40111);
    EXPECT_EQ(static_cast<std::uint32_t>(r.i32()), tables::kExchangeSecs);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_TRUE(s.faults.empty());
    // The question must come without a payload; a single extra byte gets no reply at all and is
    // recorded as a fault.
    ask.payload = {0};
    EXPECT_TRUE(StoreRoad::OnExchangeTimes(s, ask).empty());
    EXPECT_EQ(s.faults.size(), 1u);
}

// The client's sample tables hold the road's exchanges as it judges them, named, in groups the pages tell apart.
TEST(StoreRoadTest, TheSampleTablesHoldTheRoadsExchangesNamedInTheirGroups) {
    // The store is static and shared by every test in the program, so it is emptied before the
    // sample tables are loaded and again at the end.
    GData::ResetStore();
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    for (const tables::Exchange& e : tables::kExchanges) {
        // Checked with ASSERT because the lookup with at() on the next line throws for a missing
        // id.
        ASSERT_TRUE(GData::mExchangeDataDic.contains(e.id)) << e.id;
        const TExchangeData& row = GData::mExchangeDataDic.at(e.id);
        EXPECT_EQ(row.GroupID, e.group) << e.id;
        EXPECT_EQ(row.GuildLv, e.guildLv) << e.id;
        // The road marks a timed exchange with a flag and the client's row with an opening year,
        // so a year of 0 has to mean that it is not timed.
        EXPECT_EQ(row.OpenYear != 0, e.timed) << e.id;
        // Kind, rarity and both values are compared together: the client sends them with its
        // request, and the road refuses a target unlike its own row.
        EXPECT_EQ(row.ExchangeItem, (TCommItemData{e.kind, e.rarity, {e.p0, e.p1}})) << e.id;
        ASSERT_TRUE(GData::mExchangeItemStrDic.contains(e.id)) << e.id;
        EXPECT_FALSE(GData::mExchangeItemStrDic.at(e.id).textStr.str().empty()) << e.id;
        ASSERT_TRUE(GData::mExchangeGroupStrDic.contains(e.group)) << int{e.group};
    }
    GData::ResetStore();
}

}  // namespace StoreRoadTest_cpp
