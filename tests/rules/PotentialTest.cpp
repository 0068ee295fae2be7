// Potential tables: the record on the wire, the node-state words both ways, the unlock rule, skills, the bag and the
// node maps that copies share with the stored record.

#include "data/GData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using support::TableWriter;

using ::testing::ElementsAre;

// Gives each test two cards with known tables: 301 with groups 7, 8 and 9 of four nodes each, and
// 302 with the 18-node group 20 in front of 7 and 8. The order of a card's groups matters, because
// it decides which state word belongs to which group.
class PotentialTest : public ::testing::Test {
protected:
    PotentialTest() {
        GData::ResetStore();
        for (std::uint8_t g : {7, 8, 9}) Table(g, 4);
        // 18 nodes are two more than a 16-bit state word can hold.
        Table(20, 18);
        TBattleCharData c;
        c.charID = 301;
        c.potentialGroupID = {7, 8, 9};
        GData::mBattleCharDic.insert_or_assign(301, c);
        c.charID = 302;
        c.potentialGroupID = {20, 7, 8};
        GData::mBattleCharDic.insert_or_assign(302, c);
    }
    ~PotentialTest() override { GData::ResetStore(); }

    // Nodes g*10+1.. with skills 1000*g + node, each costing 2; node 2 needs node 1, node 4 needs 3 spent points.
    static void Table(std::uint8_t group, int nodes) {
        TPotentialTableData t;
        t.groupID = group;
        for (int i = 1; i <= nodes; ++i) {
            TPotentialNodeData n;
            n.nodeID = static_cast<std::uint8_t>(i);
            n.costPoint = 2;
            // Node 1 of group 7 gives skill 7001 and node 3 of group 9 gives 9003, so a skill id
            // names its group and node.
            n.skillID = static_cast<std::uint16_t>(group * 1000 + i);
            // The second entry 0 stands for no node, so node 1 alone opens node 2.
            if (i == 2) n.openCondNode = {1, 0};
            if (i == 4) n.openCondPoint = 3;
            t.potentialDatas.push_back(n);
        }
        GData::mPotentialTableList.push_back(t);
    }

    // A 90-byte record of card 301 at (5, 1), the card at (1, 3).
    static TableWriter Record(std::uint8_t unlockBits, std::uint8_t inUse, const std::uint16_t (&words)[3][3]) {
        TableWriter w;
        // The header takes 10 bytes, each of the three tables 24 (nine name characters and three
        // words of two bytes each), and the two closing integers 8: 10 + 72 + 8 = 90.
        w.i32(42).u16(301).u8(1).u8(3).u8(unlockBits).u8(inUse);
        const std::u16string names[3] = {u"Alpha", u"Beta", u"Gamma"};
        for (int t = 0; t < 3; ++t) {
            std::u16string n = names[t];
            // Names have a fixed width of nine characters filled up with spaces, and the reader
            // keeps the spaces.
            n.resize(9, u' ');
            for (char16_t ch : n) w.u16(ch);
            // One word per group, in the card's group order; bit 0 is node 1.
            for (std::uint16_t word : words[t]) w.u16(word);
        }
        w.i32(0).i32(0);
        return w;
    }

    // Puts card 301 into the bag at order 1, index 3, which makes its combined index 1 * 1000 + 3
    // = 1003. The potential index links it to its record, so the record look-ups by card index
    // need this card in the bag.
    static TCharacterData OwnCard(std::int32_t potentialIndex) {
        TCharacterData card;
        card.CardID = 301;
        card.BagOrder = 1;
        card.BagIndex = 3;
        card.potentialTableIndex = potentialIndex;
        EXPECT_TRUE(GFunction::Bag_AddCharacterData(card));
        return GFunction::FindCharacterByIndex(1003);
    }
};

TEST_F(PotentialTest, RecordReaderTablesAndTableInUse) {
    const std::uint16_t words[3][3] = {{0x5, 0, 0}, {0, 0, 0}, {0xF, 0x1, 0x8}};
    // Table 0 is unlocked without a bit of its own. Bit 0 stands for table 1 and bit 1 for table
    // 2, so 0b10 leaves only table 1 locked. The table in use counts from 1 on the wire: 3 becomes
    // index 2.
    TableWriter w = Record(0b10, 3, words);
    // One byte more than the record, to show that the reader stops at 90 and does not run to the
    // end of the packet.
    w.u8(0x77);
    ASSERT_EQ(w.size(), 91u);
    PacketData pd = w.packet();
    const TCharPotentialData r = GFunction::ReceivePotentialData(pd, 5, 1);
    EXPECT_EQ(pd.Index(), 90);
    EXPECT_EQ(r.Index(), 5001);
    EXPECT_EQ(r.CardIndex(), 1003);
    EXPECT_EQ(r.nowUseTableIdx, 2);
    ASSERT_EQ(r.potentialInfos.size(), 3u);
    EXPECT_TRUE(r.potentialInfos[0].isTableUnlock);
    EXPECT_FALSE(r.potentialInfos[1].isTableUnlock);
    EXPECT_TRUE(r.potentialInfos[2].isTableUnlock);
    EXPECT_EQ(r.potentialInfos[0].tableName, u"Alpha    ");
    const auto& g7 = r.potentialInfos[0].nodeStateDic->at(7);
    ASSERT_EQ(g7.size(), 4u);
    // 0x5 is binary 0101, so nodes 1 and 3 are set.
    EXPECT_EQ((std::vector<int>{g7[0].nodeState, g7[1].nodeState, g7[2].nodeState, g7[3].nodeState}),
              (std::vector<int>{1, 0, 1, 0}));

    // Table in use 0 wraps to 255, which no look-up takes for a table.
    TableWriter zero = Record(0, 0, words);
    PacketData zp = zero.packet();
    TCharPotentialData z = GFunction::ReceivePotentialData(zp, 5, 1);
    EXPECT_EQ(z.nowUseTableIdx, 255);
    GFunction::AddPlayerPotentialBag(z);
    OwnCard(5001);
    EXPECT_EQ(GFunction::GetCharUseTableNum(1003), 255);
    EXPECT_TRUE(GFunction::GetPotentialSkillIDList(1003).empty());
    EXPECT_EQ(GFunction::GetPotentialNodeState(1003), (std::array<std::uint16_t, 3>{}));
    // Indexes without a table give an empty, locked result. Table 0 of this record is unlocked, so
    // falling back to it would be noticed.
    EXPECT_FALSE(GFunction::GetCharPotentialInfo(5001, 255).isTableUnlock);
    EXPECT_FALSE(GFunction::GetCharPotentialInfo(5001, 3).isTableUnlock);
}

// Words decoded into node states and encoded again come back unchanged, over the card's groups in order.
TEST_F(PotentialTest, NodeStateWordsRoundTrip) {
    // The groups of card 301 have four nodes, so only the low four bits of a word can survive the
    // round trip.
    const std::uint16_t words[3][3] = {{0x5, 0x5, 0x5}, {0x0, 0xF, 0x9}, {0xA, 0x3, 0x6}};
    PacketData pd = Record(0b11, 1, words).packet();
    GFunction::AddPlayerPotentialBag(GFunction::ReceivePotentialData(pd, 5, 1));
    OwnCard(5001);
    for (std::uint8_t t = 0; t < 3; ++t) {
        // Switches the stored record from table to table, because the look-up by card index
        // encodes only the table in use.
        GData::mPlayerPotentialBag[0].nowUseTableIdx = t;
        EXPECT_EQ(GFunction::GetPotentialNodeState(1003),
                  (std::array<std::uint16_t, 3>{words[t][0], words[t][1], words[t][2]}))
            << "table " << int(t);
        const TPotentialInfo info = GFunction::GetCharPotentialInfo(5001, t);
        // This overload takes the card id, 301, and not the bag index 1003; the card supplies the
        // group order for the words.
        EXPECT_EQ(GFunction::GetPotentialNodeState(301, info),
                  (std::array<std::uint16_t, 3>{words[t][0], words[t][1], words[t][2]}));
    }
    // Another player's table: a name and three words, and back.
    for (std::uint16_t w0 : {0x0, 0x1, 0x8, 0xF}) {
        // The second word is the first with its four bits flipped, 0x1 giving 0xE, so words put
        // into the wrong group would not compare equal.
        const std::array<std::uint16_t, 3> in{w0, static_cast<std::uint16_t>(w0 ^ 0xF), 0x3};
        const TPotentialInfo other = GFunction::ReceivePlayerPotentialData(301, in, u"x");
        EXPECT_TRUE(other.isTableUnlock);
        EXPECT_EQ(GFunction::GetPotentialNodeState(301, other), in);
    }
    // A group of 18 nodes: the word holds the first 16; the last two stay node 0, state 0, and bits past a
    // group's nodes carry nothing back.
    const std::array<std::uint16_t, 3> wide{0xFFFF, 0xFFF5, 0x0};
    // Card 302 takes the words for groups 20, 7 and 8. Group 7 has four nodes, so 0xFFF5 keeps
    // only its low bits and comes back as 0x5.
    const TPotentialInfo big = GFunction::ReceivePlayerPotentialData(302, wide, u"");
    const auto& g20 = big.nodeStateDic->at(20);
    ASSERT_EQ(g20.size(), 18u);
    EXPECT_EQ(g20[15].nodeID, 16);
    // The list still has an entry for each node of the table, but those past bit 15 are never
    // filled in.
    EXPECT_EQ(g20[16].nodeID, 0);
    EXPECT_EQ(g20[17].nodeState, 0);
    EXPECT_EQ(GFunction::GetPotentialNodeState(302, big), (std::array<std::uint16_t, 3>{0xFFFF, 0x5, 0x0}));
}

TEST_F(PotentialTest, UnlockRuleSkillsAndNodeSetting) {
    const std::uint16_t words[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    PacketData pd = Record(0, 1, words).packet();
    GFunction::AddPlayerPotentialBag(GFunction::ReceivePotentialData(pd, 5, 1));
    OwnCard(5001);
    // This copy shares its node maps with the stored record, so the checks on an untouched table
    // must come before the SetNodeState calls below.
    TPotentialInfo fresh = GFunction::GetCharPotentialInfo(5001, 0);
    // The arguments after the table are group, node and points already spent.
    EXPECT_TRUE(GFunction::CheckNodeIsCanUnlock(fresh, 7, 1, 0));
    EXPECT_FALSE(GFunction::CheckNodeIsCanUnlock(fresh, 7, 2, 0)) << "needs node 1";
    EXPECT_FALSE(GFunction::CheckNodeIsCanUnlock(fresh, 7, 4, 2)) << "needs 3 spent points";
    // Exactly 3 spent points are enough; 2 are not.
    EXPECT_TRUE(GFunction::CheckNodeIsCanUnlock(fresh, 7, 4, 3));
    EXPECT_FALSE(GFunction::CheckNodeIsCanUnlock(fresh, 7, 9, 99)) << "no such node";
    EXPECT_FALSE(GFunction::CheckPotentialNode(0, 1));
    EXPECT_FALSE(GFunction::CheckPotentialNode(7, 0));
    // Group 6 has no table. The two checks before it cover group 0 and node 0, which name nothing
    // either.
    EXPECT_FALSE(GFunction::CheckPotentialNode(6, 1));

    // Table 0 is the one in use, since the record says 1, so these two nodes show up in the skill
    // list and the state words below.
    EXPECT_TRUE(GFunction::SetNodeState(1003, 0, 7, 1, 1));
    EXPECT_TRUE(GFunction::SetNodeState(1003, 0, 9, 3, 1));
    EXPECT_FALSE(GFunction::SetNodeState(1003, 0, 7, 9, 1));
    EXPECT_FALSE(GFunction::SetNodeState(1003, 7, 7, 1, 1)) << "no table 7";
    const TPotentialInfo now = GFunction::GetCharPotentialInfo(5001, 0);
    EXPECT_TRUE(GFunction::CheckNodeIsUnlocked(now, 7, 1));
    EXPECT_FALSE(GFunction::CheckNodeIsCanUnlock(now, 7, 1, 99)) << "already unlocked";
    // Node 1 is set now, which is all that node 2 asks for; it needs no spent points.
    EXPECT_TRUE(GFunction::CheckNodeIsCanUnlock(now, 7, 2, 0));
    EXPECT_THAT(GFunction::GetPotentialSkillIDList(1003), ElementsAre(7001, 9003));
    // Node 1 of group 7 is bit 0, or 0x1, and node 3 of group 9 is bit 2, or 0x4. Group 8 has
    // nothing set.
    EXPECT_EQ(GFunction::GetPotentialNodeState(1003), (std::array<std::uint16_t, 3>{0x1, 0x0, 0x4}));
    // No card sits at 1004. The look-ups then give an empty list and zero words, the same as for a
    // card with nothing unlocked.
    EXPECT_TRUE(GFunction::GetPotentialSkillIDList(1004).empty());
    EXPECT_EQ(GFunction::GetPotentialNodeState(1004), (std::array<std::uint16_t, 3>{}));
}

// The potential screen sets nodes on the copies it was given and relies on the stored record seeing them.
TEST_F(PotentialTest, CopiesShareTheStoredNodeMaps) {
    const std::uint16_t words[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    PacketData pd = Record(0, 1, words).packet();
    GFunction::AddPlayerPotentialBag(GFunction::ReceivePotentialData(pd, 5, 1));
    TCharPotentialData copy = GFunction::GetCharPotential(5001);
    // Writes to the local copy only, yet the stored record shows the change, because copying a
    // record copies the pointers to its node maps and not the maps.
    ASSERT_TRUE(GFunction::SetNodeState(copy, 1, 8, 2, 1));
    EXPECT_EQ(GFunction::GetNodeState(GFunction::GetCharPotentialInfo(5001, 1), 8, 2), 1) << "written through";
    TPotentialInfo table = GFunction::GetCharPotentialInfo(5001, 2);
    // Entry 0 of the list is node 1, as GetNodeState counts nodes from 1.
    table.nodeStateDic->at(9)[0].nodeState = 1;
    EXPECT_EQ(GFunction::GetNodeState(GData::mPlayerPotentialBag[0].potentialInfos[2], 9, 1), 1);
    // A detached copy, and a record that replaces the stored one, share nothing with what was there.
    TPotentialInfo own = GFunction::GetCharPotentialInfo(5001, 2).Detached();
    // Detached() made new maps, so node 2 set here stays 0 in the stored record.
    own.nodeStateDic->at(9)[1].nodeState = 1;
    EXPECT_EQ(GFunction::GetNodeState(GFunction::GetCharPotentialInfo(5001, 2), 9, 2), 0);
    PacketData again = Record(0, 1, words).packet();
    // Replaces the stored record 5001 with one that has maps of its own. The old map lives on as
    // long as the earlier copy holds it, so table still reads 1 where the new record reads 0.
    GFunction::SetPlayerPotentialBag(GFunction::ReceivePotentialData(again, 5, 1));
    EXPECT_EQ(GFunction::GetNodeState(table, 9, 1), 1) << "the old copy keeps its own map";
    EXPECT_EQ(GFunction::GetNodeState(GFunction::GetCharPotentialInfo(5001, 2), 9, 1), 0);
}

TEST_F(PotentialTest, BagKeepsOneRecordPerPotentialIndex) {
    // Record a has node 1 of group 7 set and b has node 2, so the node that reads as set tells
    // which of the two is stored.
    const std::uint16_t a[3][3] = {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const std::uint16_t b[3][3] = {{2, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    PacketData pa = Record(0, 1, a).packet();
    PacketData pb = Record(0, 1, b).packet();
    const TCharPotentialData ra = GFunction::ReceivePotentialData(pa, 5, 1);
    const TCharPotentialData rb = GFunction::ReceivePotentialData(pb, 5, 1);
    // SetPlayerPotentialBag only replaces a record with the same index and never adds one.
    GFunction::SetPlayerPotentialBag(ra);
    EXPECT_TRUE(GData::mPlayerPotentialBag.empty()) << "nothing to replace";
    GFunction::AddPlayerPotentialBag(ra);
    // Both records have index 5001. The second add is ignored and the first record stays, so an
    // update has to go through SetPlayerPotentialBag.
    GFunction::AddPlayerPotentialBag(rb);
    ASSERT_EQ(GData::mPlayerPotentialBag.size(), 1u);
    EXPECT_EQ(GFunction::GetNodeState(GFunction::GetCharPotentialInfo(5001, 0), 7, 1), 1);
    GFunction::SetPlayerPotentialBag(rb);
    EXPECT_EQ(GFunction::GetNodeState(GFunction::GetCharPotentialInfo(5001, 0), 7, 2), 1);
    // An unknown index gives a record without any tables, so a caller must check the list before
    // indexing into it.
    EXPECT_TRUE(GFunction::GetCharPotential(4444).potentialInfos.empty());
    std::vector<TPotentialTableData> tables;
    const std::array<std::uint8_t, 3> groups{7, 6, 8};
    // Group 7 is found and the search stops at 6, so group 8 is not collected. The call returns
    // false but leaves the one table found so far in the output.
    EXPECT_FALSE(GFunction::GetPotentialData(groups, tables));
    EXPECT_EQ(tables.size(), 1u);
    EXPECT_FALSE(GFunction::CheckPotentialData(groups));
}

}  // namespace
