// The battle start payloads of every mode, built byte by byte with the packet writer, and the state they leave;
// cut payloads, the practice match and the resumes.

#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/battle/BattleFixture.h"
#include "support/peers/BattleWire.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace BattleStartReadTest {

using Order = std::array<std::uint8_t, 3>;
// The model index that stands for no cell. It is expected where no enemy leads, and also for a
// monster whose cell mask matches no cell, such as mask 5 in the PvE block.
constexpr std::uint8_t kNull = 143;
// The local player's ID. The co-op test relies on it to tell this player's own record from the
// others and to decide who must send the random action.
constexpr std::uint32_t kMe = 42;
constexpr std::uint16_t kCard = 77;
constexpr std::uint16_t kTableWeapon = 501;  // order value of its table row: {3, 1}
constexpr std::uint16_t kAI = 5;             // weapon 502, head 601, other 602

// The payload after the result byte, written field by field.
struct Payload {
    // Holds the written bytes. The tests hand this same object to a reader, which advances its
    // read position, so a payload is built anew for another read.
    PacketData pd;
    Payload& u8(std::uint8_t v) { return push(v); }
    Payload& u16(std::uint16_t v) { return push(v); }
    Payload& u32(std::uint32_t v) { return push(v); }
    Payload& u64(std::uint64_t v) { return push(v); }
    Payload& i32(std::int32_t v) { return push(v); }
    Payload& text(const std::u16string& v) { return push(v); }
    // An equipment body: id, level, two enchants.
    Payload& equip(std::uint16_t id, std::uint8_t lv, std::uint16_t bead) {
        // Fifteen bytes in all: id, level, then two enchants of three 16-bit values each. The
        // first enchant is (bead, 1, 2) and the second is all zero, so a test can tell a filled
        // enchant from an empty one.
        return u16(id).u8(lv).u16(bead).u16(1).u16(2).u16(0).u16(0).u16(0);
    }
    // A PvE block: battle 30, serial 700, win kind, two waves: masks 1 (level 3) and 63 (level 4) with boss byte
    // 0x21 and a drop on mask 1; then mask 5 (no cell set) with no drops.
    Payload& pve(std::uint8_t winKind, std::uint16_t prop2) {
        // The last byte is the wave count. The two waves that follow must match it, or the reader
        // would run into whatever the mode appends after the block.
        u16(30).u32(700).u8(winKind).u16(9).u16(prop2).u8(2);
        // First wave: monster count 2, then mask, id, level and AI per monster, the boss byte, the
        // drop count 1, and the drop's mask 1 with rarity 4. It comes back as 6:1001/3/11
        // 23:1002/4/12 b33 d6/4, since 0x21 is 33.
        u8(2).u8(1).u16(1001).u8(3).u16(11).u8(63).u16(1002).u8(4).u16(12).u8(0x21).u8(1).u8(1).u8(4);
        return u8(1).u8(5).u16(1003).u8(5).u16(13).u8(0).u8(0);
    }
    // The pushed width follows from T, so the named wrappers fix the type first. A bare literal
    // passed here would be pushed as an int and shift the fields after it.
    template <class T>
    Payload& push(const T& v) {
        pd.Push(v);
        return *this;
    }
    // The same payload without its last byte.
    PacketData cut() const {
        // Copies the bytes into a new packet, so the full payload stays unread and can be read
        // afterwards. At least one byte must have been written, because the length is the size
        // minus one.
        PacketData c;
        const auto bytes = pd.Data().first(static_cast<std::size_t>(pd.Size() - 1));
        c.PushBytes(bytes);
        return c;
    }
};

// Fills the global tables that the start readers look up and offers readable views of the results.
// GoogleTest builds a new fixture for each test, but the game state is static and outlives it, so
// both constructor and destructor reset parts of it.
struct StartFixture : battlerig::BattleFixture {
    StartFixture() {
        GData::mPlayerLoginInfo.playerID = kMe;
        GData::mRoleData.BattleTeamUse = 2;
        // The low 16 bits give team 3 and the high half holds 1. A reader that used the whole
        // value would not arrive at the expected team 3.
        GData::mRoleData.refugeTeamNum = 0x10003;
        GData::mPvpData.atkTeamIdx = 4;
        // Battle 30 and sanctuary 30 share an id on purpose. Their music differs, 11 against 22,
        // so the music value shows which of the two tables a mode looked in.
        TBattleData battle;
        battle.battleID = 30;
        battle.monsterMusic = 11;
        GData::mBattleDic.insert_or_assign(std::uint16_t{30}, battle);
        TSanctuaryData sanctuary;
        sanctuary.sanctuaryID = 30;
        sanctuary.monsterMusic = 22;
        GData::mSanctuaryDic.insert_or_assign(std::uint16_t{30}, sanctuary);
        TBattleCharData c;
        c.charID = kCard;
        c.wpID = kTableWeapon;
        GData::mBattleCharDic.insert_or_assign(kCard, c);
        // Both weapons carry the same order {3, 1, 0}. A member that takes its order from the
        // weapon table shows 310, while one with an order sent as value 5 shows 123.
        for (std::uint16_t id : {kTableWeapon, std::uint16_t{502}}) {
            TWeapon w;
            w.weaponID = id;
            w.atkID = {3, 1, 0};
            GData::mWeaponDic.insert_or_assign(id, w);
        }
        for (std::uint16_t id : {std::uint16_t{601}, std::uint16_t{602}}) {
            TArmor a;
            a.armorID = id;
            GData::mArmorDic.insert_or_assign(id, a);
        }
        // The equipment an NPC gets through its AI row. The head piece ends up in armor[0] and the
        // other piece in armor[4], with the places between left empty.
        TAI ai;
        ai.patternID = 1;
        ai.wpEquip = 502;
        ai.headEquip = 601;
        ai.otherEquip = 602;
        GData::mAIDic.insert_or_assign(kAI, ai);
        BattleMemory::mDeleteCount = 0;
    }
    ~StartFixture() override {
        // The partner and the co-op player list are static, so without this they would leak into
        // the next test.
        BattleSys::mFriend = {};
        ConnectBattle::mPlayerInfo.clear();
    }
    std::size_t calls(std::string_view name) const { return log.count(BattleLogKind::Call, name); }
    // Gives the name of the newest logged call, or an empty string when none was logged. Tests use
    // it to check that saving comes after everything else.
    std::string lastCall() const {
        const auto c = log.ofKind(BattleLogKind::Call);
        return c.empty() ? "" : c.back().name;
    }
    // Stored waves: per wave its monsters (model index, id, level, AI), boss byte and drops.
    static std::string waves() {
        // Monsters print as index:id/level/AI, then b and the boss byte in decimal, then one d
        // entry per drop with its index and rarity. One string lets a single comparison cover the
        // order and the number of all entries.
        std::string s;
        for (const TBattleWave& w : BattleSys::mBattleWave) {
            s += "[";
            for (const TMonsterInfo& m : w.monsterList)
                s += std::to_string(m.idx) + ":" + std::to_string(m.monsterID) + "/" + std::to_string(m.lv) + "/" +
                     std::to_string(m.aiID) + " ";
            s += "b" + std::to_string(w.boss);
            for (const TDropBox& d : w.dropList)
                s += " d" + std::to_string(d.dropIdx) + "/" + std::to_string(d.prizeRare);
            s += "]";
        }
        return s;
    }
};

using StartRead = StartFixture;

// Sends one common PvE block through six readers, wrapped in the bytes that the mode puts before
// or after it. The rows differ just where a mode treats the block or its surroundings differently.
TEST_F(StartRead, EveryPveModeReadsItsPrefixAndTheBattleBlock) {
    struct Row {
        const char* name;
        // Write the bytes before and after the common block. Only the stage row has a suffix: a
        // count of 2 and two explore buffs.
        std::function<void(Payload&)> prefix, suffix;
        std::function<bool(PacketData&)> read;
        EBattle mode;
        std::int32_t teamIdx;
        std::uint16_t enemyLv, music;
        // The value expected after -1 was planted: -1 means the reader left the field alone, 0
        // means it reset it. The explore buff expectation below is chosen by this value too.
        std::int32_t field;
        std::uint8_t winKind;
        std::uint16_t prop1, prop2;
        std::string waves;
        int deletes;
        bool saves;
    };
    // What the block gives when levels are kept as sent. A single-bit mask maps to 6 plus the
    // bit's position, so mask 1 is 6; mask 63, all six cells, is 23; mask 5 fits no cell and gives
    // 143.
    const std::string sent = "[6:1001/3/11 23:1002/4/12 b33 d6/4][143:1003/5/13 b0]";
    const auto none = [](Payload&) {};
    // clang-format off
    const std::vector<Row> rows{
        {"stage (7,10)", none, [](Payload& p) { p.u8(2).i32(40).i32(-1); }, &BattleSys::GetBattleStart,
         EBattle::Normal, 2, 1, 11, -1, 6, 9, 23, sent, 1, true},
        {"co-op (120,12)", [](Payload& p) { p.u32(kMe).u8(0); }, none, &BattleSys::getConnectBattleStart,
         EBattle::Connect, 2, 1, 11, 0, 6, 9, 23, sent, 0, false},
        {"defence (19,1)", none, none, &BattleSys::getDefenceStart,
         EBattle::Defence, 2, 1, 11, 0, 6, 9, 23, sent, 0, false},
        // the boss level replaces every monster's; the win condition is the turn limit
        {"crusade (20,4)", [](Payload& p) { p.u64(0x0102030405060708).u8(50).i32(10).i32(20).u8(2).u8(12); }, none,
         &BattleSys::getDemonStart, EBattle::Demon, 2, 1, 11, 0, 2, 12, 0,
         "[6:1001/50/11 23:1002/50/12 b33 d6/4][143:1003/50/13 b0]", 0, false},
        // the battle id is the sanctuary's; the team is the refuge team's low 16 bits
        {"endless tower (16,25)", [](Payload& p) { p.u16(321); }, none, &BattleSys::getSanctuaryStart,
         EBattle::Sanctuary, 3, 321, 22, -1, 6, 9, 23, sent, 1, true},
        {"tower (17,2)", [](Payload& p) { p.u8(17); }, none, &BattleSys::GetChallengeTowerStart,
         EBattle::Tower, 3, 17, 11, -1, 6, 9, 23, sent, 1, true},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The log and the delete counter add up over calls, so both are reset here to make the
        // counts below belong to this row alone.
        log.clear();
        BattleMemory::mDeleteCount = 0;
        // Plants values that no row sends. Whatever still shows them after the read was not
        // touched by that mode, and the leader 3 must be gone because a PvE battle has no enemy
        // leader.
        BattleSys::mBattleField = -1;
        BattleSys::mExploreBuff = {99};
        BattleSys::mEnemyLeader = 3;
        Payload p;
        r.prefix(p);
        // kind 6: the low byte of its second value is the target's cell mask (2 = model index 7)
        p.pve(6, 0x1C02);
        r.suffix(p);
        ASSERT_TRUE(r.read(p.pd));
        EXPECT_EQ(BattleSys::battleMode(), r.mode);
        EXPECT_EQ(BattleSys::teamIdx, r.teamIdx);
        EXPECT_EQ(BattleSys::mEnemyPlayerLv, r.enemyLv);
        EXPECT_EQ(BattleSys::mEnemyLeader, kNull);
        EXPECT_TRUE(BattleSys::mMyTeamStart);
        EXPECT_EQ(BattleSys::mBattleField, r.field);
        EXPECT_EQ(BattleSys::mBattleData.monsterMusic, r.music);
        EXPECT_EQ(BattleSys::mBattleSN, 700u);
        EXPECT_EQ(BattleSys::mWinKind, r.winKind);
        EXPECT_EQ(BattleSys::mWinKindProp, r.prop1);
        // The crusade row puts its own win condition in place of the block's, which leaves the
        // second value at 0. In the other rows the low byte 2 of 0x1C02 becomes cell 7.
        EXPECT_EQ(BattleSys::mWinKindProp2, r.mode == EBattle::Demon ? 0 : 7);
        EXPECT_EQ(BattleSys::mMaxWave, 2u);
        EXPECT_EQ(waves(), r.waves);
        // Three outcomes: the stage takes the buffs it was sent, the modes that reset the field
        // also empty the list, and the two towers keep the planted 99.
        const std::vector<std::int32_t> explore = r.mode == EBattle::Normal ? std::vector<std::int32_t>{40, -1}
                                                  : r.field == 0            ? std::vector<std::int32_t>{}
                                                                            : std::vector<std::int32_t>{99};
        EXPECT_EQ(BattleSys::mExploreBuff, explore);
        EXPECT_EQ(calls("BattleSet::SetItem"), 1u);
        EXPECT_EQ(BattleMemory::mDeleteCount, r.deletes);
        EXPECT_EQ(calls("BattleMemory::saveBattleStart"), r.saves ? 1u : 0u);
        if (r.saves) {
            EXPECT_EQ(lastCall(), "BattleMemory::saveBattleStart") << "the snapshot is written last";
        }
    }
    // Only kind 6 converts its second value.
    Payload p;
    // The closing 0 is the stage's explore buff count, which must be there even when no buffs
    // follow.
    p.pve(5, 0x1C02).u8(0);
    ASSERT_TRUE(BattleSys::GetBattleStart(p.pd));
    EXPECT_EQ(BattleSys::mWinKindProp2, 0x1C02);
}

// Takes one byte off the end of a payload for each reader and checks that the refused read leaves
// the earlier state, the save and the call log as they were.
TEST_F(StartRead, APayloadCutShortChangesNothingAndStartsNoBattle) {
    struct Row {
        const char* name;
        // Writes a complete, minimal payload. Where the cut lands varies: in the middle of a
        // 32-bit buff for stage and search, at the member count for class and robbery, at the
        // level for the partner, and at the last drop count for the rest.
        std::function<void(Payload&)> write;
        std::function<bool(PacketData&)> read;
    };
    const auto pve = [](Payload& p) { p.pve(1, 0); };
    // clang-format off
    const std::vector<Row> rows{
        {"stage",         [](Payload& p) { p.pve(1, 0).u8(1).i32(5); },             &BattleSys::GetBattleStart},
        {"co-op",         [](Payload& p) { p.u32(1).u8(0).pve(1, 0); },             &BattleSys::getConnectBattleStart},
        {"defence",       pve,                                                   &BattleSys::getDefenceStart},
        {"crusade",       [](Payload& p) { p.u64(1).u8(1).i32(1).i32(1).u8(1).u8(1).pve(1, 0); }, &BattleSys::getDemonStart},
        {"endless tower", [](Payload& p) { p.u16(1).pve(1, 0); },                   &BattleSys::getSanctuaryStart},
        {"tower",         [](Payload& p) { p.u8(1).pve(1, 0); },                    &BattleSys::GetChallengeTowerStart},
        {"class",         [](Payload& p) { p.u32(1).u32(1).u8(1).u32(0).u16(0).u8(0).u8(1).u8(0); },
                                                                                  &BattleSys::getPvpStart},
        {"robbery",       [](Payload& p) { p.u32(10000).u8(1).u32(0).u16(0).u8(0).u8(1).u8(0); },
                                                                                  &BattleSys::getRobberyStart},
        {"search",        [](Payload& p) { p.u32(10000).u16(3).u8(1).u8(0).u8(1).i32(4); },
                                                                                  &BattleSys::getSearchStart},
        {"partner",       [](Payload& p) { p.u8(0).u16(kCard).u16(kAI).u8(9); },    &BattleSys::getFriend},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Marks the state a reader could overwrite. A reader that stored fields while still
        // parsing would leave one of these marks changed when it reached the missing byte.
        BattleSys::mBattleMode = 3;
        BattleSys::mBattleSN = 5;
        BattleSys::mFriend.cardID = 1;
        BattleSys::mPvpInfo.assign(1, TPvpInfo{});
        BattleMemory::mDeleteCount = 0;
        log.clear();
        // The fixture's own log is cleared too, so that exactly one error line can be expected
        // from this read.
        t.log().clear();
        // Kept whole so that it can be read at the end of the row. That read succeeding shows that
        // the refusal came from the missing byte and not from a wrongly written row.
        Payload whole;
        r.write(whole);
        PacketData cut = whole.cut();
        EXPECT_FALSE(r.read(cut));
        EXPECT_EQ(BattleSys::mBattleMode, 3);
        EXPECT_EQ(BattleSys::mBattleSN, 5u);
        EXPECT_EQ(BattleSys::mFriend.cardID, 1);
        EXPECT_EQ(BattleSys::mPvpInfo.size(), 1u);
        EXPECT_EQ(BattleMemory::mDeleteCount, 0) << "the saved battle stays";
        EXPECT_EQ(log.count(BattleLogKind::Call), 0u);
        EXPECT_EQ(t.log().count(engine::LogLevel::Error), 1);
        // the whole payload reads
        EXPECT_TRUE(r.read(whole.pd));
    }
}

// Six records are sent but three players remain: the own record, the repeated ID 7 and the one
// beyond the third place are left out. The kept ones take indexes 100 to 102 in the order they
// arrive, without a gap for a skipped record.
TEST_F(StartRead, CoopPlayersAreTheOthersOnceEachOnTheThreePlacesBehindTheField) {
    Payload p;
    // The first value names the player who must send the random action, the second counts the
    // records. All six are counted, including those that will be dropped, since their bytes still
    // have to be consumed.
    p.u32(kMe).u8(6);
    p.u32(7).u16(kCard).u16(0).text(u"A");  // weapon 0: the head card's own
    p.u32(kMe).u16(1).u16(2).text(u"me");   // this player
    p.u32(8).u16(3).u16(4).text(u"B");
    p.u32(7).u16(5).u16(6).text(u"A again");  // a repeat: the first record wins
    p.u32(9).u16(7).u16(8).text(u"C");
    p.u32(10).u16(9).u16(10).text(u"D");  // no fourth place
    p.pve(1, 0);
    t.log().clear();
    ASSERT_TRUE(BattleSys::getConnectBattleStart(p.pd));
    std::string players;
    for (const TConnectBattlePlayer& pl : ConnectBattle::mPlayerInfo)
        players +=
            std::to_string(pl.playerID) + "@" + std::to_string(pl.modelIdx) + " w" + std::to_string(pl.weaponID) + " ";
    // Player 7 sent weapon 0 and shows 501, taken from the table row of card 77. Players 8 and 9
    // keep the weapons they sent, 4 and 8.
    EXPECT_EQ(players, "7@100 w501 8@101 w4 9@102 w8 ");
    EXPECT_EQ(ConnectBattle::mPlayerInfo[0].playerName, u"A");
    EXPECT_TRUE(BattleSys::mIsNeedRandAct);
    EXPECT_EQ(ConnectBattle::mNeedRandActID, kMe);
    EXPECT_TRUE(ConnectBattle::IsConnectBattleing());
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 1);

    // Names another player and sends no records. This second start must replace the results of the
    // first: the random action duty goes away, the player list is emptied and a planted defeat is
    // reset.
    Payload other;
    other.u32(8).u8(0).pve(1, 0);
    BattleSys::mIsLose = true;
    ASSERT_TRUE(BattleSys::getConnectBattleStart(other.pd));
    EXPECT_FALSE(BattleSys::mIsNeedRandAct);
    EXPECT_FALSE(BattleSys::mIsLose);
    EXPECT_TRUE(ConnectBattle::mPlayerInfo.empty());
}

// One member of the player-team block: stand, card, level 20, skill switch, break 2, potential, order value 5.
void member(Payload& p, std::uint8_t stand, std::uint8_t skillOn, bool potential,
            const std::function<void(Payload&)>& equips) {
    // Break count 2 and the potential marker follow the skill switch. The marker is 1 for a
    // potential and 2 for none, so the reader has to test for 1 and not for nonzero.
    p.u8(stand).u16(kCard).u16(20).u8(skillOn).u8(2).u8(potential ? 1 : 2);
    // These three values exist only behind marker 1. Written without it, they would be read as the
    // order value and the equipment.
    if (potential) p.u16(0xA).u16(0xB).u16(0xC);
    p.u8(5);
    // The callback writes the piece count and then, per piece, a slot byte and an equipment body.
    // Slot 1 is the weapon; a slot from 2 up goes to armor[slot - 2], so slot 6 lands in armor[4].
    equips(p);
}

// Prints the stored enemy members in order. The number before the colon is already the model
// index, which is the sent stand plus 5. Of the potential values and the weapon's enchants just
// the first is shown.
std::string team() {
    std::string s;
    for (const TPvpInfo& m : BattleSys::mPvpInfo) {
        s += std::to_string(m.stand) + ":" + std::to_string(m.charID) + " lv" + std::to_string(m.lv) + " on" +
             std::to_string(m.skillOn) + " br" + std::to_string(m.breakCount) + " pot" + std::to_string(m.isPotential) +
             "/" + std::to_string(m.potentialBinary[0]) + " order" + std::to_string(m.atkOrder[0]) +
             std::to_string(m.atkOrder[1]) + std::to_string(m.atkOrder[2]) + " w" + std::to_string(m.weapon.cardID) +
             "/" + std::to_string(m.weapon.lv) + "/" + std::to_string(m.weapon.enchant[0].skillID) + " a";
        for (const TEquipInfo& a : m.armor) s += std::to_string(a.cardID) + ",";
        s += "; ";
    }
    return s;
}

// Sends five members of which two stand outside 1 to 6. The third valid member comes last, so it
// can only be read correctly if the dropped members' bytes were consumed as well.
TEST_F(StartRead, ClassStartReadsTheOpponentsAndTheirEquipment) {
    Payload p;
    // Class battle ID, serial and enemy level, then six AI bytes, the rush byte 1 and the leader's
    // stand 2. AI bytes 1 to 4 mean Attack, Critical, Defend and FatalDef.
    p.u32(4711).u32(800).u8(33).u8(1).u8(2).u8(3).u8(4).u8(1).u8(2).u8(1).u8(2);
    p.u8(5);
    // the leader (stand 2) with its leader skill; weapon, head and other pieces; a slot 7 piece is dropped
    member(p, 2, 0x01, true,
           [](Payload& q) { q.u8(3).u8(1).equip(502, 4, 900).u8(2).equip(601, 1, 0).u8(7).equip(602, 1, 0); });
    // no weapon: the card's table weapon and its order; pieces in any order
    member(p, 6, 0x06, false, [](Payload& q) { q.u8(1).u8(6).equip(602, 2, 0); });
    member(p, 0, 0x01, false, [](Payload& q) { q.u8(0); });  // stand 0: dropped
    member(p, 7, 0x01, false, [](Payload& q) { q.u8(0); });  // stand 7: dropped
    member(p, 1, 0x01, false, [](Payload& q) { q.u8(1).u8(1).equip(502, 1, 0); });
    t.log().clear();
    ASSERT_TRUE(BattleSys::getPvpStart(p.pd));
    EXPECT_EQ(BattleSys::battleMode(), EBattle::Class);
    EXPECT_EQ(BattleSys::teamIdx, 4);
    EXPECT_EQ(BattleSys::classBattleID, 4711);
    EXPECT_EQ(BattleSys::mBattleSN, 800u);
    EXPECT_EQ(BattleSys::mEnemyPlayerLv, 33);
    EXPECT_EQ(BattleSys::EnemyAi, (std::array<EAiType, 6>{EAiType::Attack, EAiType::Critical, EAiType::Defend,
                                                          EAiType::FatalDef, EAiType::Attack, EAiType::Critical}));
    EXPECT_TRUE(BattleSys::EnemyAiRush);
    // The leader's stand 2 becomes model index 2 + 5 = 7, the same index its member gets, so the
    // two can be matched to find the leader's skill switch.
    EXPECT_EQ(BattleSys::mEnemyLeader, 7);
    EXPECT_TRUE(BattleSys::mEnemyLeaderSkill);
    EXPECT_EQ(BattleSys::mMaxWave, 1u);
    // None of these three values is in the payload; the mode itself sets them. Robbery, by
    // contrast, expects 30 as its first value.
    EXPECT_EQ((std::array{int(BattleSys::mWinKind), int(BattleSys::mWinKindProp), int(BattleSys::mWinKindProp2)}),
              (std::array{5, 10, 0}));
    EXPECT_EQ(BattleSys::mBattleField, 0);
    EXPECT_EQ(team(),
              "7:77 lv20 on1 br2 pot1/10 order123 w502/4/900 a601,0,0,0,0,; "
              "11:77 lv20 on6 br2 pot0/0 order310 w501/0/0 a0,0,0,0,602,; "
              "6:77 lv20 on1 br2 pot0/0 order123 w502/1/0 a0,0,0,0,0,; ");
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 3) << "one piece, two members";
    EXPECT_EQ(BattleMemory::mDeleteCount, 1);
    EXPECT_EQ(lastCall(), "BattleMemory::saveBattleStart");

    // Only a rush byte of 1 rushes; a leader without bit 0 has no leader skill; no members, no skill.
    Payload q;
    // Rush byte 2 and leader stand 1. The member at that stand has skill switch 0xFE, every bit
    // but bit 0, so a test for nonzero would wrongly find a leader skill.
    q.u32(1).u32(2).u8(3).u8(1).u8(1).u8(1).u8(1).u8(1).u8(1).u8(2).u8(1);
    q.u8(1);
    member(q, 1, 0xFE, false, [](Payload& e) { e.u8(0); });
    ASSERT_TRUE(BattleSys::getPvpStart(q.pd));
    EXPECT_FALSE(BattleSys::EnemyAiRush);
    EXPECT_FALSE(BattleSys::mEnemyLeaderSkill);
    Payload empty;
    // The leader's stand is still sent as 1 although no member follows. The skill left from an
    // earlier battle must not remain, and neither may the earlier members.
    empty.u32(1).u32(2).u8(3).u8(1).u8(1).u8(1).u8(1).u8(1).u8(1).u8(1).u8(1).u8(0);
    ASSERT_TRUE(BattleSys::getPvpStart(empty.pd));
    EXPECT_TRUE(BattleSys::mPvpInfo.empty());
    EXPECT_FALSE(BattleSys::mEnemyLeaderSkill);
}

// The leading number selects the layout of the rest: up to 9999 come six NPC places, from 10000 on
// a player's header and members. Both sides of the boundary are tried for both modes.
TEST_F(StartRead, RobberyAndSearchMeetAPlayerAboveSerial9999AndNpcsUpToIt) {
    // Team 4 (robbery) and team 2 (search): members at levels 10 and 20, a bench member at 60.
    for (std::uint8_t t : {2, 4}) {
        // Slots 0 and 1 hold the fighting members and slot 6 the bench member. The levels 10, 20
        // and 60 give a mean of 15 without the bench and 30 with it, so the two ways of averaging
        // cannot be confused.
        GData::BattleTeam[t].charIdx = {1001, 1002, -1, -1, -1, -1, 1003, -1, -1, -1};
        GData::BattleTeam[t].friendIdx = 5;
    }
    for (const auto& [idx, lv] : {std::pair{1001, 10}, std::pair{1002, 20}, std::pair{1003, 60}}) {
        TCharacterData c;
        c.CardID = kCard;
        c.Index = idx;
        c.Level = static_cast<std::uint16_t>(lv);
        GData::PlayerCharacterBag.push_back(c);
    }
    // Writes six places of card, AI and stand, with no count before them. Card 0 marks a place as
    // empty whatever AI and stand say, and a stand outside the range drops the NPC.
    const auto npcs = [](Payload& p) {
        p.u16(0).u16(kAI).u8(1);  // empty
        p.u16(kCard).u16(kAI).u8(3);
        p.u16(kCard).u16(0).u8(9);  // stand 9: dropped
        for (int i = 0; i < 3; ++i) p.u16(0).u16(0).u8(0);
    };
    Payload rob;
    rob.u32(9999);
    npcs(rob);
    ASSERT_TRUE(BattleSys::getRobberyStart(rob.pd));
    EXPECT_EQ(BattleSys::battleMode(), EBattle::Robbery);
    EXPECT_EQ(BattleSys::mWinKindProp, 30);
    EXPECT_EQ(BattleSys::mEnemyPlayerLv, 15) << "the team's mean level without the bench";
    EXPECT_EQ(BattleSys::mEnemyLeader, 8) << "the first member leads";
    EXPECT_TRUE(BattleSys::mEnemyLeaderSkill);
    EXPECT_FALSE(BattleSys::EnemyAiRush);
    // An NPC's record sends no level, skills or equipment. The level is the team's mean, the skill
    // switch is 255, and weapon, order and armor come from the AI row.
    EXPECT_EQ(team(), "8:77 lv15 on255 br0 pot0/0 order310 w502/0/0 a601,0,0,0,602,; ");
    // Robbery sets no items and writes no snapshot, unlike the class match. The log is not cleared
    // afterwards, so the count of 1 after the first search belongs to that search.
    EXPECT_EQ(calls("BattleSet::SetItem"), 0u);
    EXPECT_EQ(calls("BattleMemory::saveBattleStart"), 0u);

    Payload robPlayer;
    // Level 44, six AI bytes of 2, rush 1, leader stand 1 and one member. Here the level is the
    // one sent, not the mean of the own team.
    robPlayer.u32(10000).u8(44).u8(2).u8(2).u8(2).u8(2).u8(2).u8(2).u8(1).u8(1).u8(1);
    member(robPlayer, 1, 0x01, false, [](Payload& q) { q.u8(0); });
    ASSERT_TRUE(BattleSys::getRobberyStart(robPlayer.pd));
    EXPECT_EQ(BattleSys::mEnemyPlayerLv, 44);
    EXPECT_TRUE(BattleSys::EnemyAiRush);
    EXPECT_EQ(BattleSys::EnemyAi[0], EAiType::Critical);
    EXPECT_TRUE(BattleSys::mEnemyLeaderSkill);

    Payload search;
    search.u32(9999).u16(77);
    npcs(search);
    // A search ends with its explore buffs: a count and then the values. They come after the
    // enemies in both layouts.
    search.u8(1).i32(55);
    ASSERT_TRUE(BattleSys::getSearchStart(search.pd));
    EXPECT_EQ(BattleSys::battleMode(), EBattle::Search);
    EXPECT_EQ(BattleSys::teamIdx, 2);
    EXPECT_EQ(BattleSys::mEnemyPlayerLv, 30) << "the mean level with the bench replaces the one sent";
    EXPECT_EQ((std::array{int(BattleSys::mWinKind), int(BattleSys::mWinKindProp)}), (std::array{1, 0}));
    EXPECT_EQ(BattleSys::mExploreBuff, (std::vector<std::int32_t>{55}));
    EXPECT_EQ(calls("BattleSet::SetItem"), 1u);

    Payload searchPlayer;
    // The player layout of a search is shorter than robbery's: after the level come just the
    // leader's stand 4 and the member count, with no AI or rush bytes.
    searchPlayer.u32(10000).u16(77).u8(4).u8(1);
    member(searchPlayer, 4, 0x01, false, [](Payload& q) { q.u8(0); });
    searchPlayer.u8(0);
    ASSERT_TRUE(BattleSys::getSearchStart(searchPlayer.pd));
    EXPECT_EQ(BattleSys::mEnemyPlayerLv, 77);
    EXPECT_EQ(BattleSys::mEnemyLeader, 9);
    EXPECT_TRUE(BattleSys::mEnemyLeaderSkill);
    EXPECT_TRUE(BattleSys::mExploreBuff.empty());

    // Six empty places: no enemy and no leader.
    Payload empty;
    empty.u32(5);
    // Card 0 in all six places, yet stand 1 is given. It must not create an enemy or a leader, and
    // the leader skill from the search before has to be cleared.
    for (int i = 0; i < 6; ++i) empty.u16(0).u16(0).u8(1);
    ASSERT_TRUE(BattleSys::getRobberyStart(empty.pd));
    EXPECT_TRUE(BattleSys::mPvpInfo.empty());
    EXPECT_EQ(BattleSys::mEnemyLeader, kNull);
    EXPECT_FALSE(BattleSys::mEnemyLeaderSkill);
}

// No payload here: the opponents are built from the player's own bags and the defence settings.
// Slots are 0-based, so a slot becomes model index slot + 6, where a sent stand adds 5.
TEST_F(StartRead, ThePracticeMatchMeetsMyDefenceTeam) {
    GData::mRoleData.roleLV = 61;
    GData::mPvpData.defTeamIdx = 1;
    GData::mPvpData.defAiType = {EAiType::Defend, EAiType::Defend, EAiType::Critical,
                                 EAiType::Attack, EAiType::Attack, EAiType::FatalDef};
    GData::mPvpData.defIsRush = true;
    TBattleTeam& def = GData::BattleTeam[1];
    // Slot 1 is empty and leaves a gap, so the second member stands at 8 and not 7. Slot 3 is
    // occupied but is also the partner slot, and its character does not take part.
    def.charIdx = {1001, -1, 1002, 1003, -1, -1, -1, -1, -1, -1};
    def.friendIdx = 3;
    def.leaderIdx = 2;
    TCharacterData c;
    c.CardID = kCard;
    c.Index = 1001;
    c.Level = 8;
    c.Rank = 1;
    // Bag indexes, not equipment ids. Place 0 is the weapon and place i goes to armor[i - 1], so
    // 3001 in place 2 lands in armor[1]. An entry of -1 is an empty place.
    c.EquipmentIndex = {2001, -1, 3001, -1, -1, -1};
    GData::PlayerCharacterBag.push_back(c);
    // The same object is changed and pushed again, so the second and third characters keep the
    // card, level and rank set above.
    c.Index = 1002;
    c.EquipmentIndex = {-1, -1, -1, -1, -1, 3002};
    GData::PlayerCharacterBag.push_back(c);
    c.Index = 1003;  // in the partner slot
    GData::PlayerCharacterBag.push_back(c);
    TWeaponData w;
    w.EquipmentID = 502;
    w.Level = 3;
    w.Index = 2001;
    // Two groups of four values. The first three of a group become an enchant's skill and its two
    // values, so 901 and 4 are expected in the second one. The fourth, 7, must not shift the next
    // group.
    w.AddAble = {900, 1, 2, 7, 901, 3, 4, 7};
    GData::PlayerWeaponBag.push_back(w);
    TArmorData a;
    a.EquipmentID = 601;
    a.Level = 2;
    a.Index = 3001;
    a.AddAble = {902, 5, 6, 7, 0, 0, 0, 0};
    GData::PlayerEquipmentBag.push_back(a);
    a.EquipmentID = 602;
    a.Index = 3002;
    GData::PlayerEquipmentBag.push_back(a);
    BattleSys::setPvpTrainStart();
    EXPECT_EQ(BattleSys::battleMode(), EBattle::ClassTrain);
    EXPECT_EQ(BattleSys::mBattleSN, 0u);
    EXPECT_EQ(BattleSys::mEnemyPlayerLv, 61);
    EXPECT_EQ(BattleSys::mEnemyLeader, 8) << "the leader slot is 0-based";
    EXPECT_EQ(BattleSys::EnemyAi, GData::mPvpData.defAiType);
    EXPECT_TRUE(BattleSys::EnemyAiRush);
    // Stops the test if the size is wrong, because the references below index both entries.
    ASSERT_EQ(BattleSys::mPvpInfo.size(), 2u);
    const TPvpInfo& first = BattleSys::mPvpInfo[0];
    EXPECT_EQ(first.stand, 6);
    EXPECT_EQ(first.lv, 8);
    EXPECT_EQ(first.breakCount, 1);
    EXPECT_EQ(first.weapon.cardID, 502);
    EXPECT_EQ(first.weapon.lv, 3);
    EXPECT_EQ(first.weapon.enchant[1].skillID, 901) << "eight values give two enchants";
    EXPECT_EQ(first.weapon.enchant[1].value2, 4);
    EXPECT_EQ(first.armor[1].cardID, 601);
    EXPECT_EQ(first.armor[1].enchant[0].value1, 5);
    EXPECT_EQ(first.armor[1].enchant[1].skillID, 0);
    const TPvpInfo& second = BattleSys::mPvpInfo[1];
    EXPECT_EQ(second.stand, 8);
    EXPECT_EQ(second.weapon.cardID, kTableWeapon) << "no weapon: the table weapon";
    EXPECT_EQ(second.atkOrder, (Order{3, 1, 0}));
    EXPECT_EQ(second.armor[4].cardID, 602);
    EXPECT_FALSE(BattleSys::mEnemyLeaderSkill) << "the leader's skill switch has no bit 0";
    EXPECT_EQ(BattleMemory::mDeleteCount, 0);
    EXPECT_EQ(calls("BattleMemory::saveBattleStart"), 0u);
}

// The first byte selects the layout: 0 is an NPC described by card, AI and level, while 1 and 2
// carry a full card with its equipment.
TEST_F(StartRead, PartnerCardsOfBothKinds) {
    Payload npc;
    npc.u8(0).u16(kCard).u16(kAI).u8(9);
    ASSERT_TRUE(BattleSys::getFriend(npc.pd));
    // A reference to the static partner, so the checks in the loop below see what each later read
    // stored.
    const TFriendInfo& f = BattleSys::mFriend;
    EXPECT_TRUE(f.isNpc);
    EXPECT_TRUE(f.isOpenSkill);
    EXPECT_EQ(f.cardID, kCard);
    EXPECT_EQ(f.lv, 9);
    EXPECT_EQ(f.skillOn, 255);
    EXPECT_EQ(f.breakCount, 0);
    EXPECT_EQ(f.weapon.cardID, 502);
    EXPECT_EQ(f.atkOrder, (Order{3, 1, 0}));
    EXPECT_EQ(f.armor[0].cardID, 601);
    EXPECT_EQ(f.armor[4].cardID, 602);
    EXPECT_EQ(calls("BattleMemory::saveBattleFieldAndFriend"), 1u);

    struct Row {
        const char* name;
        std::uint8_t kind, openSkill, potential;
        bool isOpenSkill, isPotential;
        std::uint16_t weapon;
        Order order;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"kind 1",            1, 1, 1, true,  true,  502, {1, 2, 3}},
        {"kind 2, byte 2",    2, 2, 2, false, false, 502, {1, 2, 3}},
        {"no weapon",         1, 0, 0, false, false, kTableWeapon, {3, 1, 0}},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Payload p;
        p.u8(r.kind).u8(r.openSkill).u16(kCard).u8(12).u8(3).u8(0x0E).u8(5);
        // The weapon is always written. Id 0 means none, and its remaining bytes still follow, so
        // the armor after it keeps its position.
        p.equip(r.weapon == 502 ? 502 : 0, 4, 900);
        // Five armor bodies in fixed order with no slot byte, unlike a team member's pieces. Empty
        // places are sent with id 0, which puts 602 into armor[4].
        for (std::uint16_t id : {601, 0, 0, 0, 602}) p.equip(id, 1, 0);
        p.u8(r.potential);
        if (r.potential == 1) p.text(u"T").u16(7).u16(8).u16(9);
        ASSERT_TRUE(BattleSys::getFriend(p.pd));
        EXPECT_FALSE(f.isNpc);
        EXPECT_EQ(f.isOpenSkill, r.isOpenSkill);
        EXPECT_EQ(f.lv, 12);
        EXPECT_EQ(f.breakCount, 3);
        EXPECT_EQ(f.skillOn, 0x0E);
        EXPECT_EQ(f.weapon.cardID, r.weapon);
        EXPECT_EQ(f.atkOrder, r.order);
        EXPECT_EQ(f.armor[4].cardID, 602);
        EXPECT_EQ(f.isPotential, r.isPotential);
        // The second row follows one that stored a name and values. Empty results here show that a
        // partner without a potential does not keep the previous one's.
        EXPECT_EQ(f.potentialName, r.isPotential ? u"T" : u"");
        EXPECT_EQ(f.potentialBinary[2], r.isPotential ? 9 : 0);
    }
}

// A resume takes no payload. Values are planted first to show what it resets itself, what it
// derives from the stored waves, and what it leaves alone.
TEST_F(StartRead, ResumesSetTheirModeAndReadTheSnapshots) {
    struct Row {
        const char* name;
        void (*resume)();
        EBattle mode;
        bool items;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"stage",         &BattleSys::SetBattleRestart,         EBattle::Normal,    true},
        {"class",         &BattleSys::setPvpRestart,            EBattle::Class,     false},
        {"endless tower", &BattleSys::SetSanctuaryRestart,      EBattle::Sanctuary, true},
        {"tower",         &BattleSys::SetChallengeTowerRestart, EBattle::Tower,     true},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log.clear();
        BattleSys::mBattleMode = 3;
        BattleSys::mMyTeamStart = false;
        BattleSys::mEnemyLeader = 7;
        // PvE modes take the number of waves from this stored list, hence 3. A class match has a
        // single wave and gives 1 in spite of the list.
        BattleSys::mBattleWave.assign(3, TBattleWave{});
        BattleSys::mFriend.cardID = 5;
        r.resume();
        EXPECT_EQ(BattleSys::battleMode(), r.mode);
        EXPECT_TRUE(BattleSys::mMyTeamStart);
        EXPECT_EQ(calls("BattleMemory::loadBattleStart"), 1u);
        EXPECT_EQ(calls("BattleMemory::loadTurnStart"), 1u);
        EXPECT_EQ(calls("BattleSet::SetItem"), r.items ? 1u : 0u);
        EXPECT_EQ(BattleSys::mMaxWave, r.mode == EBattle::Class ? 1u : 3u);
        // The PvE modes have no enemy leader and clear the planted 7. A class match needs its
        // leader after a resume, so the value must stay.
        EXPECT_EQ(BattleSys::mEnemyLeader, r.mode == EBattle::Class ? 7 : kNull);
        EXPECT_EQ(BattleSys::mFriend.cardID, r.mode == EBattle::Class ? 0 : 5) << "no partner in a class match";
    }
}

// Passes payloads written by the test servers' own helpers to the readers, so that the two sides
// cannot drift apart in field order or width.
TEST_F(StartRead, WhatTheTestServersWriteReadsBackTheSame) {
    namespace bw = peers::battlewire;
    bw::PvpMember m;
    m.stand = 3;
    m.charID = kCard;
    m.lv = 7;
    m.skillOn = 1;
    m.potential = std::array<std::uint16_t, 3>{1, 2, 3};
    m.equips = {{1, bw::Equip{502, 2, {bw::Enchant{900, 1, 2}, bw::Enchant{}}}}};
    // A serial of 12000 is above 9999, so the reader must take the player layout that this helper
    // writes.
    const bw::Bytes rob = bw::RobberyStart(12000, bw::PvpHead{.enemyLv = 9, .leaderStand = 3}, {m});
    PacketData pd;
    pd.PushBytes(rob);
    ASSERT_TRUE(BattleSys::getRobberyStart(pd));
    // The read position at the end means no bytes were left over. A helper writing an extra field
    // at the end would otherwise go unnoticed.
    EXPECT_EQ(pd.Index(), pd.Size());
    // Stand 3 gives index 8, which is also the leader's, and skill switch 1 has bit 0 set, so the
    // leader skill is on. The order was not set on the member and reads back as 111.
    EXPECT_EQ(team(), "8:77 lv7 on1 br0 pot1/1 order111 w502/2/900 a0,0,0,0,0,; ");
    EXPECT_TRUE(BattleSys::mEnemyLeaderSkill);

    bw::PveBlock block;
    block.battleSN = 3;
    // One wave with one monster at mask 2, boss byte 1 and no drops. Mask 2 is the second cell, so
    // the monster is expected at index 7.
    block.waves = {bw::Wave{{bw::Monster{2, 1001, 4, 11}}, 1, {}}};
    const bw::Bytes coop = bw::CoopStart(0, {bw::CoopPlayer{7, kCard, 0, u"Ann"}}, block);
    PacketData cp;
    cp.PushBytes(coop);
    ASSERT_TRUE(BattleSys::getConnectBattleStart(cp));
    EXPECT_EQ(ConnectBattle::mPlayerInfo.at(0).playerName, u"Ann");
    EXPECT_EQ(waves(), "[7:1001/4/11 b1]");
}

}  // namespace BattleStartReadTest
