// The server's side of the equipment pages, fed with the bytes the client sends: what it takes, what it refuses and
// why, and the answers it gives.

#include "support/net/BagRoad_Equip.h"
#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"
#include "support/peers/SampleBag.h"
#include "support/peers/SampleEquipment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bag_test {
namespace {

namespace eq = peers::equip;
using Bytes = std::vector<std::uint8_t>;
using Reply = peers::ServerPeer::Reply;
using peers::LoginData;

class BagRoadEquipTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_shared<eq::State>();
        eq::Rules& r = state->rules;
        for (std::uint32_t i = 0; i < 60; ++i) r.enhancePrice.push_back(100 + i);
        r.decorationPrice = {0, 10, 20, 30, 40, 50};
        r.weapons[700] = {4, 1};  // rarity 4, profession 1
        r.weapons[701] = {3, 2};  // rarity 3, profession 2
        r.armor[800] = {3, 1};    // rarity 3, armour kind 1
        r.beads[37001] = {0b1, {1, 10, 100}, {}};
        r.beads[37002] = {1 << 5, {1, 50, 60}, {2, 5, 5}};
        r.takeMax[4001] = 3;
        state->wallet = {1000, 100, {2, 2, 2}, 1, 1};
        eq::AddEquipment(road, state);

        LoginData data;
        data.weaponBag.orders = {{{1, 700, 1, 6, {}, 0, {}, 4}, {2, 701, 2, 9, {}, 0, {37001, 40, 0, 0, 0, 0}, 0}}};
        data.armorBag.orders = {{{1, 800, 3, 6, {}, 0, {37002, 55, 5, 0, 0, 0}, 0}}};
        data.itemBag.orders = {{{1, 37001, 11, 1}, {2, 37002, 12, 3}, {3, 4001, 13, 5}}};
        road.Apply(kAccount, data);
    }
    std::vector<Reply> Send(std::uint8_t sub, Bytes payload) {
        wire::ClientFrame f;
        f.main = 5;
        f.sub = sub;
        f.payload = std::move(payload);
        return road.On(kAccount, f);
    }
    LoginData::EquipCard Weapon(std::uint8_t index) { return *road.Of(kAccount)->Weapon({1, index}); }
    LoginData::EquipCard Armor(std::uint8_t index) { return *road.Of(kAccount)->Armor({1, index}); }

    static inline const std::u16string kAccount = u"equip";
    peers::BagRoad road;
    std::shared_ptr<eq::State> state;
};

TEST_F(BagRoadEquipTest, AnEnhanceStepIsPricedByTheServersOwnTable) {
    // Weapon 700 (rarity 4) at level 6: entry 36, 136 coins; no blessing below 7.
    const Bytes step{2, 1, 1, 0xBC, 0x02, 7, 136, 0, 0, 0, 0};
    EXPECT_EQ(eq::readEnhance(step)->price, 136u);
    const std::vector<Reply> answers = Send(22, step);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].payload, (Bytes{1, 2, 1, 1, 0xBC, 0x02, 7}));
    EXPECT_EQ(answers[1].payload, (Bytes{5, 0, 0x60, 0x03, 0, 0})) << "coins: 864 left";
    EXPECT_EQ(answers[2].payload, (Bytes{10, 0, 2, 1, 0, 0, 0})) << "stone 2 (rarity 4): one left";
    EXPECT_EQ(Weapon(1).level, 7);

    // A scripted fall (blessed), then refusals that change nothing: a price the client made up, a skipped level,
    // a blessing without a ticket, another id, a cut-short step.
    state->enhanceOutcomes = {-1};
    Send(22, {2, 1, 1, 0xBC, 0x02, 8, 137, 0, 0, 0, 1});
    EXPECT_EQ(Weapon(1).level, 6);
    EXPECT_EQ(state->wallet.blessTickets, 0u);
    for (const Bytes& bad :
         {Bytes{2, 1, 1, 0xBC, 0x02, 7, 1, 0, 0, 0, 0}, Bytes{2, 1, 1, 0xBC, 0x02, 8, 136, 0, 0, 0, 0},
          Bytes{2, 1, 2, 0xBD, 0x02, 10, 129, 0, 0, 0, 1}, Bytes{2, 1, 1, 0xBD, 0x02, 7, 136, 0, 0, 0, 0},
          Bytes{2, 1, 1, 0xBC, 0x02, 7}}) {
        const std::vector<Reply> refused = Send(22, bad);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].payload, (Bytes{0}));
    }
    EXPECT_EQ(Weapon(1).level, 6);
    EXPECT_EQ(road.Count(5, 22, true), 2);
    EXPECT_EQ(road.Count(5, 22, false), 5);
}

TEST_F(BagRoadEquipTest, ADecorationChecksFitSocketAndPriceAndWaitsWhenTheSocketIsTaken) {
    // Bead 37001 (fits profession 1) into the empty first socket of weapon 700 (rarity 4, level 6): 40 coins.
    const std::vector<Reply> answers = Send(24, {2, 1, 1, 0xBC, 0x02, 1, 1, 0x89, 0x90, 1, 40, 0, 0, 0});
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_EQ(answers[0].payload.size(), 13u);
    const std::uint16_t roll = static_cast<std::uint16_t>(answers[0].payload[9] | answers[0].payload[10] << 8);
    EXPECT_GE(roll, 10);
    EXPECT_LE(roll, 100);
    EXPECT_EQ(Weapon(1).abilities[0], 37001);
    EXPECT_EQ(Weapon(1).abilities[1], roll);
    EXPECT_EQ(answers[1].main * 100 + answers[1].sub, 513) << "the last bead of the stack is removed";

    // Refused: no such bead left, a bead for armour, socket 2 of a rarity 3 piece, a made-up price.
    for (const Bytes& bad : {Bytes{2, 1, 1, 0xBC, 0x02, 1, 1, 0x89, 0x90, 1, 40, 0, 0, 0},
                             Bytes{2, 1, 1, 0xBC, 0x02, 1, 2, 0x8A, 0x90, 1, 40, 0, 0, 0},
                             Bytes{3, 1, 1, 0x20, 0x03, 1, 2, 0x8A, 0x90, 2, 30, 0, 0, 0},
                             Bytes{3, 1, 1, 0x20, 0x03, 1, 2, 0x8A, 0x90, 1, 1, 0, 0, 0}})
        EXPECT_EQ(Send(24, bad)[0].payload, (Bytes{0}));

    // The armour's first socket holds bead 37002: the roll waits, and (5,27) 0 writes it.
    const std::vector<Reply> waiting = Send(24, {3, 1, 1, 0x20, 0x03, 1, 2, 0x8A, 0x90, 1, 30, 0, 0, 0});
    ASSERT_EQ(waiting[0].payload[0], 1);
    EXPECT_EQ(Armor(1).abilities[1], 55) << "the old roll stays until kept";
    EXPECT_EQ(waiting[1].main * 100 + waiting[1].sub, 514) << "two beads left";
    const std::vector<Reply> kept = Send(27, {0});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Bytes(kept[0].payload.begin(), kept[0].payload.begin() + 9),
              (Bytes{0, 3, 1, 1, 0x20, 0x03, 1, 0x8A, 0x90}));
    EXPECT_EQ(Armor(1).abilities[2], 5);
    // With nothing waiting (5,27) is an error, 2; a reject of a new roll answers 1 and keeps the old one.
    EXPECT_EQ(Send(27, {0})[0].payload, (Bytes{2}));
    Send(24, {3, 1, 1, 0x20, 0x03, 1, 2, 0x8A, 0x90, 1, 30, 0, 0, 0});
    const std::uint16_t before = Armor(1).abilities[1];
    EXPECT_EQ(Send(27, {1})[0].payload, (Bytes{1}));
    EXPECT_EQ(Armor(1).abilities[1], before);
    EXPECT_EQ(road.Count(5, 24, false), 4);
    EXPECT_EQ(road.Count(5, 27, false), 1);
}

TEST_F(BagRoadEquipTest, AReorderCostsFiftyCrystalsOrOneTicket) {
    const std::vector<Reply> paid = Send(26, {1, 1, 0xBC, 0x02, 1});
    ASSERT_EQ(paid.size(), 2u);
    ASSERT_EQ(paid[0].payload.size(), 6u);
    EXPECT_EQ(Bytes(paid[0].payload.begin(), paid[0].payload.begin() + 5), (Bytes{1, 1, 1, 0xBC, 0x02}));
    EXPECT_LE(paid[0].payload[5], 26);
    EXPECT_EQ(Weapon(1).atkOrder, paid[0].payload[5]);
    EXPECT_EQ(paid[1].payload, (Bytes{6, 0, 50, 0, 0, 0}));
    EXPECT_EQ(Send(26, {1, 1, 0xBC, 0x02, 2})[1].payload, (Bytes{30, 0, 2, 0, 0, 0, 0}));
    // 50 crystals left: one more; then none; no ticket; another id.
    EXPECT_EQ(Send(26, {1, 1, 0xBC, 0x02, 1}).size(), 2u);
    for (const Bytes& bad : {Bytes{1, 1, 0xBC, 0x02, 1}, Bytes{1, 1, 0xBC, 0x02, 2}, Bytes{1, 1, 0xBD, 0x02, 1}})
        EXPECT_EQ(Send(26, bad)[0].payload, (Bytes{0}));
}

TEST_F(BagRoadEquipTest, BattleItemsAscendOnceWithinWhatIsHeld) {
    // Slots 1 and 3 set, slot 2 emptied (four zeros).
    const Bytes set{3, 1, 1, 3, 0xA1, 0x0F, 3, 2, 0, 0, 0, 0, 0, 3, 1, 2, 0x8A, 0x90, 1};
    ASSERT_EQ(eq::readBattleItems(set)->size(), 3u);
    EXPECT_EQ(eq::readBattleItems(set)->at(1), (eq::BattleItemSlot{2, {0, 0}, 0, 0}));
    const Bytes two{2, 1, 1, 3, 0xA1, 0x0F, 3, 3, 1, 2, 0x8A, 0x90, 1};
    EXPECT_EQ(Send(3, two)[0].payload, two) << "taken: the records come back";
    state->emptyBattleItems = true;
    EXPECT_EQ(Send(3, {1, 2, 0, 0, 0, 0, 0})[0].payload, (Bytes{0})) << "a scripted empty answer";
    for (const Bytes& bad : {Bytes{2, 3, 1, 3, 0xA1, 0x0F, 1, 1, 1, 3, 0xA1, 0x0F, 1},  // descending
                             Bytes{1, 1, 1, 3, 0xA1, 0x0F, 4},                          // past takeMax 3
                             Bytes{1, 1, 1, 2, 0x8A, 0x90, 4},                          // three held
                             Bytes{1, 7, 0, 0, 0, 0, 0},                                // slot 7
                             Bytes{1, 2, 0, 0, 0, 0, 1},                                // empty with a count
                             Bytes{1, 1, 1, 3}})                                        // cut short
        EXPECT_EQ(Send(3, bad)[0].payload, (Bytes{0}));
    EXPECT_EQ(road.Count(5, 3, true), 2);
    EXPECT_EQ(road.Count(5, 3, false), 6);
}

// The local server's new player over the sample tables: the pieces the equipment pages need, and requests for
// them that the server's side takes.
TEST(SampleEquipmentTest, TheNewPlayerHoldsPiecesOfEveryRarityAtTheTurningLevels) {
    const eq::Rules rules = peers::SampleEquipmentRules(support::sample::kSmall);
    ASSERT_FALSE(rules.weapons.empty());
    ASSERT_FALSE(rules.beads.empty());
    LoginData d = peers::LoginRoad::GeneratedPlayer(u"p");
    peers::AddSampleBag(d);
    const std::size_t weaponsBefore = d.weaponBag.orders[0].size();
    const std::size_t armourBefore = d.armorBag.orders[0].size();
    peers::AddSampleEquipment(d, rules);

    // Every rarity from 2 to 5 once at each level, in both bags; the 9s and 10s from rarity 3 with a bead.
    const auto check = [](const LoginData::Bag<LoginData::EquipCard>& bag, std::size_t before, const auto& table,
                          const char* what) {
        std::map<std::pair<int, int>, int> held;  // (rarity, level) -> pieces
        for (std::size_t i = before; i < bag.orders[0].size(); ++i) {
            const LoginData::EquipCard& c = bag.orders[0][i];
            EXPECT_EQ(c.index, i) << what;
            const int rarity = table.at(c.id).rarity;
            ++held[{rarity, c.level}];
            EXPECT_EQ(c.abilities[0] != 0, rarity >= 3 && c.level >= 9) << what << " " << c.id << "/" << int(c.level);
        }
        EXPECT_EQ(held.size(), 4 * peers::kSampleEquipLevels.size()) << what;
        for (int rarity = 2; rarity <= 5; ++rarity)
            for (const int level : peers::kSampleEquipLevels)
                EXPECT_EQ((held[{rarity, level}]), 1) << what << " " << rarity << "/" << level;
    };
    check(d.weaponBag, weaponsBefore, rules.weapons, "weapons");
    check(d.armorBag, armourBefore, rules.armor, "armour");
    // A new player's bags still have room (the capacity counts fives), which a stage's start checks.
    EXPECT_LT(d.weaponBag.orders[0].size() + 10, d.weaponBag.capacity * 5u);
    EXPECT_LT(d.armorBag.orders[0].size() + 10, d.armorBag.capacity * 5u);
    for (const auto& entry : rules.beads) {
        const auto id = entry.first;
        const auto& items = d.itemBag.orders[0];
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [id](const auto& i) { return i.id == id; })) << id;
    }

    // An enhance step of the first new weapon, priced by the same tables the client reads.
    peers::BagRoad road;
    auto state = std::make_shared<eq::State>();
    state->rules = rules;
    state->wallet = peers::SampleWallet(d.role);
    eq::AddEquipment(road, state);
    std::vector<std::string> notes;
    road.SetLog([&notes](const std::string& line) { notes.push_back(line); });
    road.Apply(u"p", d);
    const LoginData::EquipCard& w = d.weaponBag.orders[0][weaponsBefore];
    const std::uint8_t rarity = rules.weapons.at(w.id).rarity;
    const std::uint32_t price = rules.enhancePrice.at(rarity * 10u - 10u + w.level);
    wire::ClientFrame f;
    f.main = 5;
    f.sub = 22;
    f.payload = wire::Writer().u8(2).u8(1).u8(w.index).u16(w.id).u8(w.level + 1).u32(price).u8(0).bytes();
    road.On(u"p", f);
    EXPECT_EQ(road.Count(5, 22, true), 1);
    EXPECT_EQ(road.Count(5, 22, false), 0);
    EXPECT_EQ(road.Of(u"p")->Weapon({1, w.index})->level, w.level + 1);

    // The second socket of the new rarities: open at 10 from rarity 4, shut at 9, each piece's price its rarity's.
    state->wallet.coins = 100000;
    const auto fits = [&rules](std::uint8_t kind, std::uint8_t setKind, std::uint16_t bead) {
        const int bit = kind == 2 ? setKind - 1 : setKind + 4;
        return bit >= 0 && ((rules.beads.at(bead).setKind >> bit) & 1) != 0;
    };
    struct Case {
        std::uint8_t kind, rarity, level;
        bool taken;
    };
    int decorated = 0;
    for (const Case& c : {Case{2, 4, 9, false}, Case{2, 4, 10, true}, Case{2, 5, 10, true}, Case{3, 4, 9, false},
                          Case{3, 4, 10, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " r" << int(c.rarity) << " +" << int(c.level));
        const auto& table = c.kind == 2 ? rules.weapons : rules.armor;
        const LoginData::Bag<LoginData::EquipCard>& bag = c.kind == 2 ? d.weaponBag : d.armorBag;
        const auto piece = std::find_if(bag.orders[0].begin(), bag.orders[0].end(), [&](const auto& e) {
            return table.at(e.id).rarity == c.rarity && e.level == c.level;
        });
        ASSERT_NE(piece, bag.orders[0].end());
        const std::uint8_t setKind = table.at(piece->id).setKind;
        const peers::BagRoad::Bags held = *road.Of(u"p");
        const auto bead = std::find_if(held.items.orders[0].begin(), held.items.orders[0].end(), [&](const auto& i) {
            return rules.beads.contains(i.id) && i.count > 0 && fits(c.kind, setKind, i.id);
        });
        ASSERT_NE(bead, held.items.orders[0].end()) << "a sample bead fits the piece";
        const std::uint32_t cost = rules.decorationPrice.at(c.rarity);
        f.sub = 24;
        f.payload = wire::Writer()
                        .u8(c.kind)
                        .u8(1)
                        .u8(piece->index)
                        .u16(piece->id)
                        .u8(1)
                        .u8(bead->index)
                        .u16(bead->id)
                        .u8(2)
                        .u32(cost)
                        .bytes();
        const std::uint16_t beadId = bead->id;
        road.On(u"p", f);
        decorated += c.taken ? 1 : 0;
        EXPECT_EQ(road.Count(5, 24, true), decorated) << notes.back();
        peers::BagRoad::Bags now = *road.Of(u"p");
        const LoginData::EquipCard* after = c.kind == 2 ? now.Weapon({1, piece->index}) : now.Armor({1, piece->index});
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->abilities[3], c.taken ? beadId : 0);
    }
    EXPECT_EQ(road.Count(5, 24, false), 2);
}

}  // namespace
}  // namespace bag_test
