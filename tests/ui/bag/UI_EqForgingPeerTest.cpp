// The server's side of the forging page: what it takes from the request's bytes, what it refuses and why, the answers
// it gives (read back by the client's own answer handler), and the new player's forging content over the sample table.

#include "data/GData.h"
#include "net/handlers/GrowthReplies.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/net/BagRoad_Forge.h"
#include "support/net/WireCodec.h"
#include "ui/bag/UI_EqForging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace forge_peer_test {
namespace {

namespace fg = peers::forge;
using Bytes = std::vector<std::uint8_t>;
using Reply = peers::ServerPeer::Reply;
using peers::LoginData;

// Base weapon 500 at 1/3 forges into 600 (level 2, 100 coins, 901 × 2, an empty row, 902 × 1) and into 601 (level 3);
// weapon 700 forges into nothing.
class UI_EqForgingPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_shared<fg::State>();
        state->labLevel = 2;
        // A row holds the base weapon, the laboratory level, the price and the materials as item
        // and count. The empty pair stands in the middle on purpose: it must be passed over, so a
        // request for 600 names two materials and not three.
        state->rows[600] = {500, 2, 100, {{{901, 2}, {0, 0}, {902, 1}}}};
        state->rows[601] = {500, 3, 100, {{{901, 1}}}};
        state->rows[602] = {500, 1, 10, {}};
        // The road and the fixture share one state, so a test can alter a row later and the next
        // request is judged by the altered row.
        fg::AddForging(road, state);
        LoginData data;
        data.role.coin = 1000;
        // The first list is order 1 in a request, so orders[0] with place 3 is what the bytes 1, 3
        // name.
        data.weaponBag.orders = {{{3, 500, 77, 10, {1, 2}, 1, {0, 0, 0, 0, 0, 0}, 4}, {4, 700, 78, 1, {}, 0, {}, 0}}};
        // There are five of 901 and only one of 902. Forging 600 leaves three of the first and
        // uses up the second, so both the changed stack and the emptied one are covered.
        data.itemBag.orders = {{{1, 901, 11, 5}, {2, 902, 12, 1}}};
        road.Apply(kAccount, data);
    }
    // The frame is handed straight to the road with no socket between, and the answers come back
    // as the return value in the order they would be sent.
    std::vector<Reply> Send(Bytes payload) {
        wire::ClientFrame f;
        f.main = 5;
        f.sub = 25;
        f.payload = std::move(payload);
        return road.On(kAccount, f);
    }
    // This is a copy, so bags taken before a request do not change with it. The account must have
    // been applied first, since the result of Of is dereferenced unchecked.
    peers::BagRoad::Bags Bags() const { return *road.Of(kAccount); }

    static inline const std::u16string kAccount = u"forger";
    // 500 at 1/3 into 600 with 901 at 1/1 and 902 at 1/2.
    static inline const Bytes kAsked{1, 3, 0xF4, 0x01, 0x58, 0x02, 2, 1, 1, 0x85, 0x03, 1, 2, 0x86, 0x03};
    peers::BagRoad road;
    std::shared_ptr<fg::State> state;
};

TEST_F(UI_EqForgingPeerTest, TheRequestIsReadByItsLayoutAlone) {
    // Ids are read low byte first, so F4 01 is 500 and 58 02 is 600. Byte 6 is the number of
    // materials, and each takes four bytes: order, place and id.
    EXPECT_EQ(fg::readRequest(kAsked), (fg::Request{{1, 3}, 500, 600, {{{1, 1}, 901}, {{1, 2}, 902}}}));
    // A request without materials is whole at seven bytes. Whether weapon 602 may be forged is a
    // matter for the table, which the reading does not look at.
    EXPECT_EQ(fg::readRequest(Bytes{1, 3, 0xF4, 0x01, 0x5A, 0x02, 0}), (fg::Request{{1, 3}, 500, 602, {}}));
    Bytes six{1, 3, 0xF4, 0x01, 0x58, 0x02, 6};
    // Six materials make 7 + 6 * 4 = 31 bytes, the longest request that is taken.
    for (std::uint8_t i = 1; i <= 6; ++i) six.insert(six.end(), {1, i, 0x85, 0x03});
    ASSERT_TRUE(fg::readRequest(six));
    EXPECT_EQ(fg::readRequest(six)->materials.size(), 6u);
    Bytes cut = kAsked;
    cut.pop_back();
    Bytes overlong = kAsked;
    overlong.push_back(0);
    Bytes seven = six;
    // The count is raised to 7 and a seventh entry is added, so count and length agree at 35
    // bytes. Only the limit of six can refuse it.
    seven[6] = 7;
    seven.insert(seven.end(), {1, 7, 0x85, 0x03});
    // The cut and the overlong request both still say two materials, with 14 and 16 bytes in place
    // of 15. The length must match the count exactly, in both directions.
    for (const Bytes& bad : {cut, overlong, seven, Bytes{}}) EXPECT_FALSE(fg::readRequest(bad));
}

TEST_F(UI_EqForgingPeerTest, ATakenRequestSpendsTheMaterialsAndCoinsAndAnswersWithTheForgedCard) {
    const std::vector<Reply> answers = Send(kAsked);
    // The order is fixed: the changed stack, the emptied stack, the coins, and last the forged
    // card.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].sub, 14);
    EXPECT_EQ(answers[0].payload, (Bytes{1, 1, 0x85, 3, 11, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0})) << "901: 3 left";
    EXPECT_EQ(answers[1].sub, 13);
    EXPECT_EQ(answers[1].payload, (Bytes{1, 2, 0x86, 3})) << "902 used up";
    EXPECT_EQ(answers[2].main, 3);
    // 1000 - 100 is 900, or 0x0384, sent low byte first in four bytes. It is the balance left and
    // not the amount spent.
    EXPECT_EQ(answers[2].payload, (Bytes{5, 0, 0x84, 3, 0, 0})) << "900 coins left";
    EXPECT_EQ(answers[3].main, 5);
    EXPECT_EQ(answers[3].sub, 25);
    const peers::BagRoad::Bags bags = Bags();
    EXPECT_EQ(bags.coins, 900u);
    ASSERT_EQ(bags.items.orders[0].size(), 1u);
    EXPECT_EQ(bags.items.orders[0][0].count, 3);
    const LoginData::EquipCard forged = bags.weapons.orders[0][0];
    EXPECT_EQ(forged.id, 600);
    EXPECT_EQ(forged.sn, 77u) << "the same card, now the forged weapon";
    EXPECT_EQ(forged.level, 10);
    ASSERT_EQ(road.Count(5, 25, true), 1);

    // The client reads the answer with its own handler: the weapon at that place becomes 600, the old id is the base's.
    GData::ResetStore();
    // The client's store and the page's statics are shared by the whole test program, so they are
    // cleared before use and once more at the end.
    UI_EqForging::ResetStatics();
    TWeaponData base;
    base.EquipmentID = 500;
    base.BagOrder = 1;
    base.BagIndex = 3;
    base.Index = GFunction::GetCardIndex(1, 3);
    GData::PlayerWeaponBag.push_back(base);
    // The client is given the same weapon at the same place, picked as the base, as it would stand
    // when the answer arrives.
    UI_EqForging::mBaseWpIdx = base.Index;
    PacketData pd;
    pd.PushBytes(answers[3].payload);
    // The payload is read and applied as two separate calls, so a layout on which server and
    // client disagree would show in the checks below.
    const TEqForgeOutcome out = GrowthReplies::ApplyEqForg(GrowthReplies::ReadEqForge(pd));
    EXPECT_EQ(out.result, EEqGrowthResult::Applied);
    EXPECT_EQ(out.oldWeaponID, 500);
    EXPECT_EQ(out.forged.EquipmentID, 600);
    EXPECT_EQ(out.forged.Level, 10);
    EXPECT_EQ(out.forged.SN, 77u);
    EXPECT_EQ(GFunction::FindWeaponByIndex(base.Index).EquipmentID, 600);
    UI_EqForging::ResetStatics();
    GData::ResetStore();
}

TEST_F(UI_EqForgingPeerTest, ARequestThatDoesNotHoldIsRefusedWithItsReasonAndChangesNothing) {
    struct Case {
        const char* what;
        Bytes asked;
        const char* reason;
    };
    Bytes otherPlace = kAsked;
    otherPlace[1] = 4;  // weapon 700 sits there
    Bytes notPaired = kAsked;
    // Byte 4 is the low byte of the weapon to be forged, so 0x59 turns 600 into 601 and 0x5B gives
    // 603.
    notPaired[4] = 0x59;  // 601, needs level 3
    Bytes wrongMain = kAsked;
    wrongMain[4] = 0x5B;  // 603, no row
    Bytes oneNamed{1, 3, 0xF4, 0x01, 0x58, 0x02, 1, 1, 1, 0x85, 0x03};
    Bytes wrongStack = kAsked;
    // Byte 12 is the place of the second material. Both entries now point at place 1, where 901
    // lies.
    wrongStack[12] = 1;  // 902 named at 901's place
    for (const Case& c : {
             Case{"another weapon at the place", otherPlace, "no weapon 500 at 1/4"},
             Case{"the laboratory below the row", notPaired, "needs level 3, the laboratory is 2"},
             Case{"no such row", wrongMain, "weapon 603 is not forged from 500"},
             Case{"a material row left out", oneNamed, "1 materials named, the row has 2"},
             Case{"a stack of another item", wrongStack, "material 902 at 1/1"},
             Case{"cut short", Bytes{1, 3}, "2 bytes are no forging request"},
         }) {
        SCOPED_TRACE(c.what);
        const std::vector<Reply> answers = Send(c.asked);
        // A refusal is the single byte 0 with no item or coin answer before it, so the client is
        // told of no change.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].payload, Bytes{0});
        // ASSERT is needed here, because back() on an empty list is undefined.
        ASSERT_FALSE(road.Checks().empty());
        EXPECT_FALSE(road.Checks().back().accepted);
        EXPECT_NE(road.Checks().back().what.find(c.reason), std::string::npos) << road.Checks().back().what;
    }
    // One short and too few coins.
    state->rows[600].materials[0].second = 6;
    EXPECT_EQ(Send(kAsked)[0].payload, Bytes{0});
    EXPECT_NE(road.Checks().back().what.find("material 901 at 1/1: 6 needed"), std::string::npos);
    // The count is put back first, so that the price is the only thing wrong with the next
    // request.
    state->rows[600].materials[0].second = 2;
    state->rows[600].price = 1001;
    EXPECT_EQ(Send(kAsked)[0].payload, Bytes{0});
    EXPECT_NE(road.Checks().back().what.find("1000 coins held, 1001 asked"), std::string::npos);
    // The bags are compared once after all eight refusals, so a loss in any of them would show
    // here.
    EXPECT_EQ(Bags().coins, 1000u);
    EXPECT_EQ(Bags().weapons.orders[0][0].id, 500);
    EXPECT_EQ(Bags().items.orders[0].size(), 2u);
    EXPECT_EQ(road.Count(5, 25, true), 0);

    // A scripted result answers without a change; the next is taken again.
    state->rows[600].price = 100;
    // One scripted result serves one request. The same request is refused with it and taken right
    // after.
    state->scripted = {0};
    const std::vector<Reply> scripted = Send(kAsked);
    ASSERT_EQ(scripted.size(), 1u);
    EXPECT_EQ(scripted[0].payload, Bytes{0});
    EXPECT_EQ(Bags().weapons.orders[0][0].id, 500);
    // Four answers are only possible if the refusals above spent nothing, as there is just one 902
    // in the bag.
    EXPECT_EQ(Send(kAsked).size(), 4u);
}

TEST_F(UI_EqForgingPeerTest, AWalletKeptElsewhereIsTheOnePaidFrom) {
    std::uint32_t wallet = 150;
    // The function returns a reference because the price is taken off through it; a plain value
    // would leave the wallet at 150.
    state->coinsOf = [&wallet](peers::BagRoad::Bags&) -> std::uint32_t& { return wallet; };
    const std::vector<Reply> answers = Send(kAsked);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[2].payload, (Bytes{5, 0, 50, 0, 0, 0}));
    EXPECT_EQ(wallet, 50u);
    EXPECT_EQ(Bags().coins, 1000u) << "the bags' own coins untouched";
    // The request below names no materials although the row has two, and yet the reason given is
    // the coins. The price is therefore tested before the materials.
    state->rows[600].baseId = 600;  // the weapon is 600 now: forge 600 into 600 at 50 coins held, 100 asked
    EXPECT_EQ(Send(Bytes{1, 3, 0x58, 0x02, 0x58, 0x02, 0})[0].payload, Bytes{0});
    EXPECT_NE(road.Checks().back().what.find("50 coins held, 100 asked"), std::string::npos)
        << road.Checks().back().what;
}

TEST_F(UI_EqForgingPeerTest, TheRoadAloneHasNoTableAndRefusesEveryForging) {
    // AddForging is not called on this road, so it has no rows at all. The request must still be
    // answered, with a plain refusal, and counted among the refused.
    peers::BagRoad plain;
    LoginData data;
    data.weaponBag.orders = {{{3, 500, 77, 10, {}, 0, {}, 0}}};
    plain.Apply(kAccount, data);
    wire::ClientFrame f;
    f.main = 5;
    f.sub = 25;
    f.payload = kAsked;
    const std::vector<Reply> answers = plain.On(kAccount, f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].sub, 25);
    EXPECT_EQ(answers[0].payload, Bytes{0});
    EXPECT_EQ(plain.Count(5, 25, false), 1);
}

TEST_F(UI_EqForgingPeerTest, TheNewPlayerForgesOneWeaponIsShortOfAnotherAndSeesALockedRow) {
    const fg::State sample = fg::SampleForging(support::sample::kSmall, 2);
    ASSERT_FALSE(sample.rows.empty());
    LoginData d;
    // One item already lies at place 0, so the sample content has to find free places around it;
    // the check for distinct places further down relies on this.
    d.itemBag.orders = {{{0, 1, 5, 1}}};
    const fg::SampleWeapons picked = fg::AddSampleForging(d, sample);
    // An id of 0 means that no fitting row was found. The checks that follow would then look at an
    // empty row and prove nothing.
    ASSERT_NE(picked.ready, 0);
    ASSERT_NE(picked.shortOne, 0);
    ASSERT_NE(picked.locked, 0);
    EXPECT_EQ(d.laboratoryLevel, 2);
    // The forging coins are added to what the role starts with and do not replace it.
    EXPECT_EQ(d.role.coin, LoginData{}.role.coin + fg::kSampleForgeCoins);
    const auto rowOf = [&](std::uint16_t base) {
        // Several rows may share a base, as 600 and 601 do in the fixture; the first one found is
        // returned as a copy. An unknown base gives an empty row.
        for (const auto& [main, row] : sample.rows)
            if (row.baseId == base) return row;
        return fg::Row{};
    };
    const auto held = [&](std::uint16_t id) -> std::uint16_t {
        for (const LoginData::ItemCard& c : d.itemBag.orders[0])
            if (c.id == id) return c.count;
        return 0;
    };
    EXPECT_LE(rowOf(picked.ready).labLevel, 2);
    // Both sides must be equal: a dual weapon is picked exactly when some row within laboratory
    // level 2 has one as its base. A dual weapon that appears only in higher rows does not count.
    EXPECT_EQ(
        sample.dualWeapons.contains(picked.ready),
        !sample.dualWeapons.empty() &&
            [&] {
                for (const auto& entry : sample.rows)
                    if (entry.second.labLevel <= 2 && sample.dualWeapons.contains(entry.second.baseId)) return true;
                return false;
            }())
        << "the ready weapon is of the dual kind when the table has one";
    for (const auto& m : rowOf(picked.ready).materials) {
        if (m.first == 0) continue;
        EXPECT_GE(held(m.first), m.second) << "item " << m.first;
    }
    int shortBy = 0;
    for (const auto& m : rowOf(picked.shortOne).materials)
        if (m.first != 0) shortBy += std::max(0, m.second - held(m.first));
    EXPECT_EQ(shortBy, 1) << "one short";
    EXPECT_GT(rowOf(picked.locked).labLevel, 2);
    // Each one enhance step below the level where the enhance page offers forging; the item places stay distinct.
    int atNine = 0;
    for (const LoginData::EquipCard& w : d.weaponBag.orders[0]) atNine += w.level == 9 ? 1 : 0;
    // The three are the ready weapon, the one that is short of an item and the locked one.
    EXPECT_EQ(atNine, 3);
    std::vector<std::uint8_t> places;
    for (const LoginData::ItemCard& c : d.itemBag.orders[0]) places.push_back(c.index);
    // adjacent_find compares neighbours only, so two equal places would go unseen without the
    // sort.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());

    // Items other content relies on not holding keep the first two rows away from them.
    for (const auto& entry : sample.rows) {
        const fg::Row& row = entry.second;
        if (row.baseId != picked.ready && row.baseId != picked.shortOne) continue;
        // Each row gets a fresh player and its own set of items to keep away, so one round does
        // not affect the next.
        LoginData kept;
        std::set<std::uint16_t> away;
        for (const auto& m : row.materials)
            if (m.first != 0) away.insert(m.first);
        const fg::SampleWeapons other = fg::AddSampleForging(kept, sample, away);
        // A row whose materials may not be handed out can serve neither as the ready one nor as
        // the short one, so another has to be picked.
        EXPECT_NE(other.ready, row.baseId);
        EXPECT_NE(other.shortOne, row.baseId);
        for (const LoginData::ItemCard& c : kept.itemBag.orders[0]) EXPECT_FALSE(away.contains(c.id)) << c.id;
    }

    // The laboratory level comes after the player data.
    const std::vector<Reply> sections = peers::LoginSections(d);
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.back().main, 2);
    EXPECT_EQ(sections.back().sub, 17);
    EXPECT_EQ(sections.back().payload, (Bytes{2, 2}));
    // Without a laboratory level the section is left out and not sent as 0, so some other section
    // comes last.
    EXPECT_NE(peers::LoginSections(LoginData{}).back().sub, 17) << "none without a level";
}

}  // namespace
}  // namespace forge_peer_test
