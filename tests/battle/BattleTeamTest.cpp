// Team assembly: one member of each kind from its source, the early stops, card and potential skills, the mode
// bonuses, exploration buffs and the carried items.

#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "support/battle/BattleFixture.h"
#include "support/battle/EquipTables.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace BattleTeamTest {

using Order = std::array<std::uint8_t, 3>;

using Tables = battlerig::EquipTables;
// kCard, kWeapon and kArmor are the ids that Tables::Add registers; the fixture replaces the
// card's row but keeps its base figures of 100 attack, 50 defence and 1000 HP, which the expected
// sums below start from.
constexpr std::uint16_t kCard = Tables::kCard;  // skills 10 (stage 0), 11 (stage 5), 12 (stage 20)
constexpr std::uint16_t kShortCard = 78;        // skills 10, then an empty entry before 11
constexpr std::uint16_t kStrongCard = 79;       // attack 1001, defence 2000, HP 3000; a weapon with no row
constexpr std::uint16_t kWeapon = Tables::kWeapon;
constexpr std::uint16_t kArmor = Tables::kArmor;
constexpr std::uint16_t kAI = 3;  // pattern 1, weapon kWeapon, head kArmor
constexpr std::uint16_t kNoPatternAI = 4;
constexpr std::uint16_t kPlainAI = 5;  // pattern 1, nothing else
// The three Idx values are bag indexes, not card ids: a team position names a card by the Index it
// has in PlayerCharacterBag, so two entries can share kCard and still differ in level and
// equipment.
constexpr std::int32_t kCardIdx = 1003;
constexpr std::int32_t kStrongIdx = 1004;
constexpr std::int32_t kBenchIdx = 1005;  // kCard without equipment
constexpr std::int32_t kMarked = 555;     // the Index of a slot's earlier content

// Flattens a buff list into one string such as "{23,4,0}{91,1,5}", so a single comparison checks
// the number of buffs, their values and their order.
std::string buffs(const std::vector<TBuffInfo>& list) {
    std::string s;
    for (const TBuffInfo& b : list)
        s += "{" + std::to_string(b.buffID) + "," + std::to_string(b.buffVal1) + "," + std::to_string(b.buffVal2) + "}";
    return s;
}

// The first two parameters get the same value, so an expected sum does not depend on which of them
// an effect reads.
TSkill skill(std::uint16_t id, std::uint16_t eff, std::uint16_t value) {
    TSkill s;
    s.skillID = id;
    s.skillEffID = eff;
    s.skillPar[0] = s.skillPar[1] = value;
    return s;
}

TEquipInfo piece(std::uint16_t id, std::uint8_t lv) {
    TEquipInfo e;
    e.cardID = id;
    e.lv = lv;
    return e;
}

// Fills the global tables, the player's bag, team 0 and the partner with small round figures, so
// that an expected value can be added up by hand. Changing a number here shifts the sums in
// several tests. Cases adjust the partner or the mode after construction and then call the
// BattleSet builders.
struct TeamFixture : battlerig::BattleFixture {
    TeamFixture() {
        Tables::Add();
        // Tables::Add has to run first, because at() throws when kCard has no row. The copy c is
        // then reused for the other two cards, so they keep whatever is not overwritten, including
        // potential group 7.
        TBattleCharData c = GData::mBattleCharDic.at(kCard);
        c.charSkill = {TSkillUnlock{10, 0}, TSkillUnlock{11, 5}, TSkillUnlock{12, 20}, TSkillUnlock{}};
        c.potentialGroupID = {7};
        GData::mBattleCharDic.insert_or_assign(kCard, c);
        c.charID = kShortCard;
        // Skill 11 stands behind the gap with stage 0, so no story condition can hold it back. If
        // it stays closed, the empty entry is the reason.
        c.charSkill = {TSkillUnlock{10, 0}, TSkillUnlock{}, TSkillUnlock{11, 0}, TSkillUnlock{}};
        GData::mBattleCharDic.insert_or_assign(kShortCard, c);
        c.charID = kStrongCard;
        c.wpID = 503;
        c.charSkill = {};
        c.hp.baseNum = c.hp.maxNum = 3000;
        // An attack that does not divide evenly shows how fractions are treated: half of 1001 is
        // 500.5 and the demon row expects 1501, while 5 % is 50.05 and the guild row expects 1051.
        c.atk.baseNum = c.atk.maxNum = 1001;
        c.def.baseNum = c.def.maxNum = 2000;
        GData::mBattleCharDic.insert_or_assign(kStrongCard, c);

        // Card skills: attack + 5, defence + 7, HP + 50; potential nodes: HP + 100, a hidden buff.
        for (const TSkill& s :
             {skill(10, 150, 5), skill(11, 151, 7), skill(12, 159, 50), skill(9001, 159, 100), skill(9002, 2, 3)})
            GData::mSkillDic.insert_or_assign(s.skillID, s);
        // Group 7 links these nodes to the cards' potentialGroupID. Node 1 leads to skill 9001 (HP
        // + 100) and node 2 to skill 9002 (the hidden buff), so one look at HP and the buff list
        // tells which nodes are open.
        TPotentialTableData table;
        table.groupID = 7;
        for (std::uint8_t n = 1; n <= 2; ++n) {
            TPotentialNodeData node;
            node.nodeID = n;
            node.skillID = static_cast<std::uint16_t>(9000 + n);
            table.potentialDatas.push_back(node);
        }
        GData::mPotentialTableList.push_back(table);
        // Stories below 10 are cleared.
        GData::mNowStoryStageID = 10;
        // Weapon and armour together: attack + 10 %.
        TSuit suit;
        suit.suitID = 1;
        suit.equipID = {kWeapon, kArmor, 0, 0, 0, 0};
        // The 2 matches the two filled entries of equipID, and 70 is the key of the effect row
        // added below. Its value 1000 comes out as 10 %, or 10 points on the table attack of 100.
        suit.suitEff = {TSuitCoef{2, 70}};
        GData::mSuitDic.insert_or_assign(std::uint16_t{1}, suit);
        GData::mSuitEffDic.insert_or_assign(std::uint16_t{70}, TSuitEffect{70, 6, {1000, 1000}});

        TAI ai;
        ai.patternID = 1;
        ai.wpEquip = kWeapon;
        ai.headEquip = kArmor;
        GData::mAIDic.insert_or_assign(kAI, ai);
        // Only the pattern changes between the two rows. kNoPatternAI still has its weapon and
        // head, so a build that stops on it cannot have stopped for want of equipment.
        ai.patternID = 0;
        GData::mAIDic.insert_or_assign(kNoPatternAI, ai);
        TAI plain;
        plain.patternID = 1;
        GData::mAIDic.insert_or_assign(kPlainAI, plain);

        // One object is pushed three times with edits in between, and each push stores a copy.
        // Fields not set again carry over: the bench card takes its empty equipment and its
        // missing potential from the strong card before it.
        TCharacterData card;
        card.CardID = kCard;
        card.Level = 1;
        card.Index = kCardIdx;
        card.EquipmentIndex = {Tables::kOwnWeaponIdx, Tables::kOwnArmorIdx, -1, -1, -1, -1};
        // Refers to the potential entry added further down with bagIdx 5 and itemIdx 1. Both have
        // to keep naming the same entry, or the own member loses its 100 HP and the hidden buff
        // {2,3,0}.
        card.potentialTableIndex = 5001;
        GData::PlayerCharacterBag.push_back(card);
        card.CardID = kStrongCard;
        card.Index = kStrongIdx;
        card.EquipmentIndex = {-1, -1, -1, -1, -1, -1};
        card.potentialTableIndex = -1;
        GData::PlayerCharacterBag.push_back(card);
        card.CardID = kCard;
        card.Level = 2;
        card.Rank = 1;
        card.Index = kBenchIdx;
        GData::PlayerCharacterBag.push_back(card);
        TCharPotentialData potential;
        potential.cardID = kCard;
        potential.bagIdx = 5;
        potential.itemIdx = 1;
        // One bit per node, counted from bit 0: 0x1 is node 1, 0x2 is node 2, so 0x3 opens both.
        const std::array<std::uint16_t, 3> bothNodes{0x3, 0, 0};
        potential.potentialInfos = {GFunction::ReceivePlayerPotentialData(kCard, bothNodes, u"")};
        GFunction::AddPlayerPotentialBag(potential);

        // Team 0: the fixture card at 0, the strong card at 1, the partner at 5, the bench card at 6.
        TBattleTeam& team = GData::BattleTeam[0];
        team.charIdx = {kCardIdx, kStrongIdx, -1, -1, -1, kCardIdx, kBenchIdx, -1, -1, -1};
        // Makes position 5 the partner's. SetBattleTeam(5, 5) therefore reads BattleSys::mFriend,
        // even though charIdx[5] also names a card from the bag.
        team.friendIdx = 5;
        BattleSys::teamIdx = 0;

        TFriendInfo& f = BattleSys::mFriend;
        f.cardID = kCard;
        f.lv = 1;
        f.breakCount = 1;
        f.weapon = piece(kWeapon, 1);
        // Differs on purpose from the {2, 3, 0} that the same weapon gives an enemy, so a test can
        // tell whose order was taken.
        f.atkOrder = {2, 2, 1};
    }
    // These statics outlive the fixture object, so values left in them would reach the next test.
    ~TeamFixture() override {
        BattleSys::mFriend = {};
        ConnectBattle::mPlayerInfo.clear();
        UI_NoviceTeaching::mScriptedCheckStep = nullptr;
    }
    // Stands from 6 up belong to the enemy side: stand 8 fills EnemyTeam[8 - 6], slot 2, and stand
    // 9 slot 3. The function is static so that lambdas without a capture can call it.
    static TPvpInfo opponent(std::uint16_t charID) {
        TPvpInfo p;
        p.stand = 8;
        p.charID = charID;
        p.lv = 1;
        p.breakCount = 2;
        p.weapon = piece(kWeapon, 1);
        p.atkOrder = {1, 1, 1};
        return p;
    }
};

using TeamAssembly = TeamFixture;

// Follows one bag card through every source of strength at once, so a wrong total says that some
// part is missing, doubled or taken from the wrong base. The suit's 10 %, for example, counts the
// table attack of 100 and not the 165 reached with the weapon.
TEST_F(TeamAssembly, AnOwnMemberFoldsInEquipmentSuitBeadsCardAndPotentialSkills) {
    BattleSet::SetBattleTeam(0, 0, u"pic");
    const TCharacter_BattleData& d = BattleSys::BattleTeam[0];
    // table 100 + grown weapon 60 + weapon effect 5 = 165; suit 10 % of 100; skill 10 + 5
    EXPECT_EQ(d.atk, 180);
    // table 50 + grown armour 30 + skill 11 (its story stage 5 is cleared) + 7; skill 12's stage 20 is not
    EXPECT_EQ(d.def, 87);
    // table 1000, beads 20 and 11, potential 100
    EXPECT_EQ(d.Hp_Max, 1131);
    // Current HP has to be filled after the last bonus to the maximum. Filled before the potential
    // skill, it would stop at 1031.
    EXPECT_EQ(d.Hp_Now, 1131);
    // table 7 x 100, beads 30 and 12
    EXPECT_EQ(d.critical, 742);
    // The last entry is skill 9002 from potential node 2: its effect id 2 becomes the buff id and
    // its value 3 the first buff value.
    EXPECT_EQ(buffs(d.hideBuffState), "{23,4,0}{91,1,5}{2,3,0}");
    // The enemy in the next test carries the same weapon id and gets {2, 3, 0}, so the id alone
    // does not settle the order.
    EXPECT_EQ(d.AtkOrder, (Order{1, 2, 3}));
    EXPECT_EQ(d.weaponID, kWeapon);
}

// Runs the same card through the five sources, so that differences between the slots come from the
// builder and its input and not from the card.
TEST_F(TeamAssembly, EachKindSetsItsOwnFields) {
    // Set before the first build, because mode bonuses are worked in while a slot is being filled.
    BattleSys::mBattleMode = 0;
    BattleSet::SetBattleTeam(0, 0, u"own");
    BattleSet::SetBattleTeam(5, 5, u"partner");
    BattleSet::SetSupTeam(0, 6);
    BattleSet::SetEnemyTeam(1, kCard, kAI, 4, true);
    BattleSet::SetPvpTeam(8, opponent(kCard));
    struct Row {
        const char* name;
        const TCharacter_BattleData& d;
        // The largest 32-bit value is expected for the partner and the opponent, which have no
        // entry in the player's bag. The enemy has its slot number here, the own and bench cards
        // their bag index.
        std::int32_t index;
        std::uint16_t level;
        std::uint8_t breakCount, teamIdx;
        std::u16string sprite;
        bool isNpc, isBoss;
    };
    // SetSupTeam takes no picture name, so the bench member is expected to show the card's head
    // picture, unlike the two slots whose name is passed in.
    const std::u16string head = GFunction::GetCharHeadPicName(kCard);
    // clang-format off
    const std::vector<Row> rows{
        {"own",     BattleSys::BattleTeam[0], kCardIdx,   1, 0, 0, u"own",     false, false},
        {"partner", BattleSys::BattleTeam[5], 2147483647, 1, 1, 5, u"partner", true,  false},
        {"bench",   BattleSys::SupTeam[0],    kBenchIdx,  2, 1, 6, head,       false, false},
        {"enemy",   BattleSys::EnemyTeam[1],  1,          4, 0, 1, u"",        true,  true},
        {"pvp",     BattleSys::EnemyTeam[2],  2147483647, 1, 2, 8, u"",        true,  false},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.d.Index, r.index);
        EXPECT_EQ(r.d.CardId, kCard);
        EXPECT_EQ(r.d.Level, r.level);
        EXPECT_EQ(r.d.BreakCount, r.breakCount);
        EXPECT_EQ(r.d.teamIdx, r.teamIdx);
        EXPECT_EQ(r.d.MainSpriteName, r.sprite);
        EXPECT_EQ(r.d.IsNpc, r.isNpc);
        EXPECT_EQ(r.d.IsBoss, r.isBoss);
        EXPECT_EQ(r.d.Hp_Now, r.d.Hp_Max);
    }
    // The partner and the opponent fight with the attack order they came with; the enemy with its weapon's.
    EXPECT_EQ(BattleSys::BattleTeam[5].AtkOrder, (Order{2, 2, 1}));
    EXPECT_EQ(BattleSys::EnemyTeam[2].AtkOrder, (Order{1, 1, 1}));
    EXPECT_EQ(BattleSys::EnemyTeam[1].AtkOrder, (Order{2, 3, 0}));
    // PvE enemies get no hidden buff 23; the armour's 91 comes from the head.
    EXPECT_EQ(buffs(BattleSys::EnemyTeam[1].hideBuffState), "{91,1,5}");
}

// Each row breaks one precondition of a builder and checks that the slot still holds its earlier
// content, so a build must test its input before it writes.
TEST_F(TeamAssembly, AnEarlyStopLeavesTheSlotAsItWas) {
    TCharacter_BattleData marked;
    marked.Index = kMarked;
    struct Row {
        const char* name;
        // Wrapped in a function so that the build runs inside the loop, after the arrays were
        // marked. The first row leaves the partner without a card, so a later row that builds the
        // partner would have to set cardID again.
        std::function<void()> build;
        const TCharacter_BattleData& slot;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"partner without card", [] { BattleSys::mFriend.cardID = 0; BattleSet::SetBattleTeam(5, 5, u""); },
                                 BattleSys::BattleTeam[5]},
        // position 2 holds no card, so no weapon either
        {"own without weapon",   [] { BattleSet::SetBattleTeam(2, 2, u""); },             BattleSys::BattleTeam[2]},
        {"bench without weapon", [] { BattleSet::SetSupTeam(1, 7); },                     BattleSys::SupTeam[1]},
        {"enemy without pattern",[] { BattleSet::SetEnemyTeam(3, kCard, kNoPatternAI, 1, false); },
                                 BattleSys::EnemyTeam[3]},
        {"pvp without weapon",   [] { TPvpInfo p = opponent(kCard); p.weapon = {}; BattleSet::SetPvpTeam(9, p); },
                                 BattleSys::EnemyTeam[3]},
        {"pvp on my side",       [] { BattleSet::SetPvpTeam(2, opponent(kCard)); },       BattleSys::BattleTeam[2]},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // fill assigns in place, so the references held by the rows stay valid. Refilling for each
        // row keeps one build from hiding what another did.
        BattleSys::BattleTeam.fill(marked);
        BattleSys::SupTeam.fill(marked);
        BattleSys::EnemyTeam.fill(marked);
        r.build();
        EXPECT_EQ(r.slot.Index, kMarked);
        // The marker never sets a card id, so 0 together with Index 555 shows that neither field
        // was touched.
        EXPECT_EQ(r.slot.CardId, 0);
    }
}

TEST_F(TeamAssembly, CardSkillsOpenBySwitchBitsFromOneAndEndAtAnEmptyEntry) {
    struct Row {
        const char* name;
        std::uint16_t card;
        // Bit n + 1 opens entry n. The value 2 opens skill 10 and gives 100 + 40 + 5 + 5 = 150
        // attack; 0x0E sets bits 1 to 3 and opens all three skills; the value 1 opens none and
        // leaves 145. Skill 12 counts here despite its story stage of 20.
        std::uint8_t skillOn;
        std::int32_t atk, def, hpMax;
    };
    // Skill 10 is attack + 5, 11 defence + 7, 12 HP + 50; the level-1 weapon adds 40 + 5 attack.
    // clang-format off
    const std::vector<Row> rows{
        {"bit 0 only",       kCard,      1,    145, 50, 1000},
        {"bit 1",            kCard,      2,    150, 50, 1000},
        {"bits 1 to 3",      kCard,      0x0E, 150, 57, 1050},
        {"empty entry ends", kShortCard, 0xFF, 150, 50, 1000},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BattleSys::mFriend.cardID = r.card;
        BattleSys::mFriend.skillOn = r.skillOn;
        BattleSet::SetBattleTeam(5, 5, u"");
        TPvpInfo p = opponent(r.card);
        p.skillOn = r.skillOn;
        BattleSet::SetPvpTeam(8, p);
        // The partner and the opponent share one expectation, as both are level 1 with the same
        // level-1 weapon and no armour, so no suit bonus joins in.
        for (const TCharacter_BattleData* d : {&BattleSys::BattleTeam[5], &BattleSys::EnemyTeam[2]}) {
            EXPECT_EQ(d->atk, r.atk);
            EXPECT_EQ(d->def, r.def);
            EXPECT_EQ(d->Hp_Max, r.hpMax);
        }
    }
    // An enemy opens every entry up to the empty one, whatever its stage.
    BattleSet::SetEnemyTeam(0, kCard, kAI, 1, false);
    // Table 50, head armour 20, skill 11 adds 7.
    EXPECT_EQ(BattleSys::EnemyTeam[0].def, 50 + 20 + 7);
    // The extra 50 is skill 12, which the own member in the first test does not get because stage
    // 20 lies beyond the story stage of 10.
    EXPECT_EQ(BattleSys::EnemyTeam[0].Hp_Max, 1050);
}

// The same words are sent with and without the flag. Without it HP stays at 1000; with it node 1
// adds 100.
TEST_F(TeamAssembly, SentPotentialIsRebuiltFromItsWordsOnlyWhenFlagged) {
    TPvpInfo p = opponent(kCard);
    p.potentialBinary = {0x1, 0, 0};
    BattleSet::SetPvpTeam(8, p);
    EXPECT_EQ(BattleSys::EnemyTeam[2].Hp_Max, 1000);
    p.isPotential = true;
    BattleSet::SetPvpTeam(8, p);
    EXPECT_EQ(BattleSys::EnemyTeam[2].Hp_Max, 1100) << "node 1 only";
    BattleSys::mFriend.isPotential = true;
    BattleSys::mFriend.potentialBinary = {0x2, 0, 0};
    BattleSet::SetBattleTeam(5, 5, u"");
    // No {91,1,5} here, since the partner wears no armour.
    EXPECT_EQ(buffs(BattleSys::BattleTeam[5].hideBuffState), "{23,4,0}{2,3,0}") << "node 2 only";
}

// Uses the strong card, which has no skills, equipment or suit, so any difference from 1001, 2000
// and 3000 is the mode's own. Each co-op player from one to three adds 10 % to the enemy's attack
// and defence and nothing to its HP; with four the figures are the plain ones again.
TEST_F(TeamAssembly, ModeBonuses) {
    TGuildFacilityData facility;
    // A single entry is enough, as the guild levels are set to 1 below.
    facility.facilityParm1 = {500};
    for (std::uint8_t kind : {2, 3, 4}) GData::mGuildFacilityDataDic.insert_or_assign(kind, facility);
    struct Row {
        const char* name;
        EBattle mode;
        std::function<void()> setUp;
        std::function<const TCharacter_BattleData&()> build;
        std::int32_t atk, def, hpMax;
    };
    // The return type has to be written out. A deduced one would return a copy, and the
    // std::function would hand back a reference to a temporary that is already gone.
    const auto own = []() -> const TCharacter_BattleData& {
        BattleSet::SetBattleTeam(1, 1, u"");
        return BattleSys::BattleTeam[1];
    };
    const auto enemy = []() -> const TCharacter_BattleData& {
        BattleSet::SetEnemyTeam(0, kStrongCard, kPlainAI, 1, false);
        return BattleSys::EnemyTeam[0];
    };
    const auto full = [] { BattleSys::mDemonFull = true; };
    const auto inGuild = [] {
        GData::mRoleData.guildId = 9;
        GData::mSelfGuildData->guildAtkBaseLv = 1;
        GData::mSelfGuildData->guildEnergyBaseLv = 1;
    };
    const auto players = [](std::size_t n) {
        // n is captured by value because the inner lambda runs long after the call to players has
        // returned.
        return [n] { ConnectBattle::mPlayerInfo.assign(n, TConnectBattlePlayer{}); };
    };
    // clang-format off
    const std::vector<Row> rows{
        {"demon full",           EBattle::Demon,   full, own, 1501, 2000, 3000},
        {"demon not full",       EBattle::Demon,   [] {}, own, 1001, 2000, 3000},
        {"full outside demon",   EBattle::Normal,  full, own, 1001, 2000, 3000},
        // 500 basis points of the table's 1001 attack and 3000 HP
        {"guild in defence",     EBattle::Defence, inGuild, own, 1051, 2000, 3150},
        {"guild outside",        EBattle::Normal,  inGuild, own, 1001, 2000, 3000},
        {"co-op alone",          EBattle::Connect, players(0), enemy, 1001, 2000, 3000},
        {"co-op one",            EBattle::Connect, players(1), enemy, 1101, 2200, 3000},
        {"co-op two",            EBattle::ConnectOut, players(2), enemy, 1201, 2400, 3000},
        {"co-op three",          EBattle::Connect, players(3), enemy, 1301, 2600, 3000},
        {"co-op four",           EBattle::Connect, players(4), enemy, 1001, 2000, 3000},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears what an earlier row's setUp may have left. The guild levels stay at 1, but with
        // guildId 0 they have no effect on the co-op rows.
        BattleSys::mDemonFull = false;
        GData::mRoleData.guildId = 0;
        ConnectBattle::mPlayerInfo.clear();
        BattleSys::mBattleMode = static_cast<std::int32_t>(r.mode);
        // Has to come before the build, which reads these settings while it adds up the values.
        r.setUp();
        const TCharacter_BattleData& d = r.build();
        EXPECT_EQ(d.atk, r.atk);
        EXPECT_EQ(d.def, r.def);
        EXPECT_EQ(d.Hp_Max, r.hpMax);
        EXPECT_EQ(d.Hp_Now, d.Hp_Max);
    }
    // The partner gets the crusade bonus on its table attack (100), before its weapon's 45; the bench none.
    BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Demon);
    BattleSys::mDemonFull = true;
    BattleSet::SetBattleTeam(5, 5, u"");
    // The order shows in the number: 50 % of 100 plus the weapon's 45 is 195, while half again on
    // 145 would give 217.
    EXPECT_EQ(BattleSys::BattleTeam[5].atk, 150 + 45);
    GData::BattleTeam[0].charIdx[6] = kStrongIdx;
    BattleSet::SetSupTeam(0, 6);
    EXPECT_EQ(BattleSys::SupTeam[0].atk, 1001);
    // Neither gets the guild's.
    inGuild();
    // mDemonFull is still true, but outside the Demon mode it does not count, so the partner is
    // back at its table attack. A guild bonus would show as 105 + 45.
    BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Defence);
    BattleSet::SetBattleTeam(5, 5, u"");
    EXPECT_EQ(BattleSys::BattleTeam[5].atk, 100 + 45);
    BattleSet::SetSupTeam(0, 6);
    EXPECT_EQ(BattleSys::SupTeam[0].atk, 1001);
    EXPECT_EQ(BattleSys::SupTeam[0].Hp_Max, 3000);
}

// Skill 40 shares its effect id with skill 11, so it adds defence, here 9. Members are set up
// directly instead of through the builders, which keeps their defence at 0 unless a line below
// changes it.
TEST_F(TeamAssembly, ExplorationBuffsReachLivingAndFallenMembersAndTheBench) {
    GData::mSkillDic.insert_or_assign(std::uint16_t{40}, skill(40, 151, 9));
    BattleSys::mExploreBuff = {40};
    TCharacter_BattleData& fallen = place(4, 0);
    place(1, 100);
    // Setting Index is what makes a bench slot count as taken. SupTeam[2] gets none and is
    // expected to stay at 0.
    BattleSys::SupTeam[0].Index = 7;
    BattleSys::SupTeam[0].Hp_Now = 10;
    BattleSys::SupTeam[1].Index = 8;
    BattleSys::SupTeam[1].Hp_Now = 0;
    // Starting from 1 shows that the buff is added to the value, 1 + 9 = 10, and does not replace
    // it.
    fallen.def = 1;
    BattleSet::setExploreBuff();
    EXPECT_EQ(BattleSys::BattleTeam[4].def, 10);
    EXPECT_EQ(BattleSys::BattleTeam[1].def, 9);
    EXPECT_EQ(BattleSys::BattleTeam[0].def, 0) << "no fighter on stand 0";
    EXPECT_EQ(BattleSys::SupTeam[0].def, 9);
    EXPECT_EQ(BattleSys::SupTeam[1].def, 9);
    EXPECT_EQ(BattleSys::SupTeam[2].def, 0);
}

// The carried slots hold a bag index and a count of their own. Index 3001 leads to item 31, and
// the count comes from the carried slot, so the two slots end with 2 and 5 although 40 are owned.
TEST_F(TeamAssembly, CarriedItemsAndTheTutorialPotion) {
    TItemData owned;
    owned.ItemId = 31;
    owned.Index = 3001;
    owned.ItemCount = 40;
    GData::PlayerItemBag.push_back(owned);
    GData::PlayerBattleItemBag.fill(TBattleItemData{-1, 0});
    GData::PlayerBattleItemBag[0] = {3001, 2};
    GData::PlayerBattleItemBag[2] = {3001, 5};
    struct Row {
        const char* name;
        bool novice;
        std::function<std::int32_t(std::int32_t, std::int32_t)> step;
        bool itemUsed;
        std::array<std::int32_t, 3> ids;
        std::array<std::uint16_t, 3> counts;
    };
    // Builds a step check that answers 1 for one tutorial id and 0 for the others, so exactly one
    // tutorial appears to be running.
    const auto running = [](std::int32_t data) {
        return [data](std::int32_t id, std::int32_t) { return id == data ? 1 : 0; };
    };
    // clang-format off
    const std::vector<Row> rows{
        {"carried counts",     false, nullptr,      false, {31, 99, 31}, {2, 7, 5}},
        {"tutorial 201",       true,  running(201), false, {1, 0, 0},    {1, 0, 0}},
        {"tutorial 205",       true,  running(205), false, {1, 0, 0},    {1, 0, 0}},
        {"tutorial 205 used",  true,  running(205), true,  {1, 0, 0},    {0, 0, 0}},
        {"other tutorial",     true,  running(206), false, {31, 99, 31}, {2, 7, 5}},
    };
    // clang-format on
    UI_NoviceTeaching::Inst();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // an empty carried slot keeps what the bag held
        BattleSys::mBattleItemBag.fill(TItemData{});
        // Slot 1 carries nothing, so this leftover tells the two paths apart: the normal one
        // leaves 99 and 7 in place, while tutorials 201 and 205 empty the slot. Once the potion of
        // 205 is used, slot 0 keeps id 1 with a count of 0.
        BattleSys::mBattleItemBag[1].ItemId = 99;
        BattleSys::mBattleItemBag[1].ItemCount = 7;
        GData::mIsNovice = r.novice;
        UI_NoviceTeaching::mScriptedCheckStep = r.step;
        UI_NoviceTeaching::Inst()->mIsItemUsed = r.itemUsed;
        // Called last, since the novice flag, the step check and the used flag together decide
        // which path is taken.
        BattleSet::SetItem();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(BattleSys::mBattleItemBag[i].ItemId, r.ids[i]) << i;
            EXPECT_EQ(BattleSys::mBattleItemBag[i].ItemCount, r.counts[i]) << i;
        }
    }
    UI_NoviceTeaching::mScriptedCheckStep = nullptr;
    EXPECT_EQ(GData::PlayerItemBag[0].ItemCount, 40) << "the bag keeps what is owned";
}

}  // namespace BattleTeamTest
