// The battle resume files: their bytes per mode, the refusal of every damaged file, the resume test, the restore,
// and that a save cut off at any moment leaves the old or the new snapshot, never two battles' files paired.

#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/codec/Zlib.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "support/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BattleMemoryTest {

// login() gives these two ids to the game, while header() and trailer() write them into the
// expected files. A test gets a foreign file by changing one side only.
constexpr std::uint32_t kPlayer = 7001;
constexpr std::uint16_t kGroup = 3;

// The files' layout written out by hand, independent of the client's buffer.
struct Bytes {
    std::vector<std::uint8_t> b;
    // Appends the low n bytes of v, lowest byte first, whatever the machine's own byte order:
    // u16(0x2345) gives 45 23. Returning *this lets a call chain be read in file order.
    Bytes& le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& u8(std::uint32_t v) { return le(v, 1); }
    Bytes& u16(std::uint32_t v) { return le(v, 2); }
    Bytes& u32(std::uint32_t v) { return le(v, 4); }
    // The cast keeps the two's complement bits, so i32(-1) writes FF FF FF FF, which the negative
    // count case needs.
    Bytes& i32(std::int32_t v) { return le(static_cast<std::uint32_t>(v), 4); }
    // Format version 2 and the player take eight bytes, so the mode byte of a start or turn file
    // sits at index 8.
    Bytes& header() { return u32(2).u32(kPlayer); }
    // Fifteen bytes: card, level and two enchants of three numbers each. The enchants are fixed at
    // {1, 2, 3} and zeros, so the row fits only weapons set up that way.
    Bytes& equip(std::uint16_t card, std::uint8_t lv) {
        return u16(card).u8(lv).u16(1).u16(2).u16(3).u16(0).u16(0).u16(0);
    }
    // Twelve bytes; buff(3, 2) is the row of TBuffInfo{3, 100, 0, 2, 50}, with the 100, 0 and 50
    // fixed.
    Bytes& buff(std::uint16_t id, std::int16_t turn) {
        return u16(id).u16(100).u16(0).u16(static_cast<std::uint16_t>(turn)).i32(50);
    }
    // Group, stamp and the CRC of all before it.
    Bytes& trailer(std::uint32_t stamp = 0, std::uint16_t group = kGroup) {
        // Group and stamp go in before the CRC is taken because it covers them too. Call this last
        // and once, when the body is complete; it adds ten bytes.
        u16(group).u32(stamp);
        return u32(engine::codec::crc32(b));
    }
};

// Byte 0 of a file is the mask, and each later byte is XORed with it. The result is one byte
// shorter than the file and still ends with the CRC. The file must hold at least its mask byte.
std::vector<std::uint8_t> unscramble(const std::vector<std::uint8_t>& file) {
    std::vector<std::uint8_t> body(file.begin() + 1, file.end());
    for (std::uint8_t& c : body) c ^= file[0];
    return body;
}

// The inverse of unscramble: the mask goes first as it is, then the masked body. With 0x5A, a body
// byte of 0x02 is stored as 0x58.
std::vector<std::uint8_t> scramble(const std::vector<std::uint8_t>& body, std::uint8_t key = 0x5A) {
    std::vector<std::uint8_t> file{key};
    for (std::uint8_t c : body) file.push_back(static_cast<std::uint8_t>(c ^ key));
    return file;
}

std::string path(std::string_view name) { return BattleMemory::savePath(name); }
// A missing file and an empty one both come back as an empty vector.
std::vector<std::uint8_t> readFile(std::string_view name) {
    return engine::io::readAll(path(name)).value_or(std::vector<std::uint8_t>{});
}
// The folder is created here so that the write does not depend on an earlier save. A failed
// ASSERT_TRUE leaves only this helper: the calling test is marked as failed but goes on.
void writeFile(std::string_view name, const std::vector<std::uint8_t>& file) {
    engine::io::createDirectories(path(name).substr(0, path(name).find_last_of('/')));
    ASSERT_TRUE(engine::io::writeAll(path(name), file));
}

// Tests built on this move between three states: fresh() for no saved battle, battle() for a known
// one ready to save, and login() for a restart that finds the files of the run before.
struct Memory : battlerig::BattleFixture {
    void SetUp() override { fresh(EBattle::Normal); }
    // A fresh run of the program: the battle state at its start values, the files as they are (the fixture's
    // reset empties them).
    static void login(EBattle mode) {
        // The files are read out before reset() and put back after it. Both loops must name them
        // in the same order, since i pairs each name with its bytes; a missing or empty file is
        // not written back.
        std::vector<std::vector<std::uint8_t>> files;
        for (std::string_view f : {BattleMemory::kStartFile, BattleMemory::kTurnFile, BattleMemory::kFriendFile})
            files.push_back(readFile(f));
        reset();
        std::size_t i = 0;
        for (std::string_view f : {BattleMemory::kStartFile, BattleMemory::kTurnFile, BattleMemory::kFriendFile})
            if (!files[i++].empty()) writeFile(f, files[i - 1]);
        // The stamp ties a turn file to its start file and outlives a test as static state. At
        // zero, a turn file from the run before is accepted only after its start file has been
        // loaded.
        BattleMemory::mStartStamp = 0;
        GData::mPlayerLoginInfo.playerID = kPlayer;
        GData::mPlayerLoginInfo.serverGroupID = kGroup;
        BattleSys::mBattleMode = static_cast<std::int32_t>(mode);
    }
    static void fresh(EBattle mode) {
        login(mode);
        BattleMemory::deleteBattle();
    }
    // A battle set-up of mode with one wave (or one opponent), and a running state of one member and one enemy.
    void battle(EBattle mode) {
        // Has to come first, because the reset inside would wipe whatever was set before it.
        fresh(mode);
        BattleSys::mBattleData.battleID = 12;
        BattleSys::mBattleSN = 345678;
        BattleSys::setWinKind(1, 2, 3);
        BattleSys::teamIdx = 2;
        TBattleWave w;
        w.boss = 1;
        w.dropList = {{6, 2}};
        w.monsterList = {{5, 6, 300, 7}};
        BattleSys::mBattleWave = {w};
        BattleSys::mExploreBuff = {11, 22, 33};
        // Wider than the two bytes the Sanctuary start file has for it: only the low part, 0x2345,
        // is stored and comes back.
        GData::mInFinityActID = 0x12345;
        BattleSys::mEnemyPlayerLv = 40;
        GData::mNowInFinityFloor = 9;
        if (mode == EBattle::Class) {
            BattleSys::setEnemyLeaderInfo(33, 7, true);
            BattleSys::EnemyAi = {EAiType::Attack,   EAiType::Critical, EAiType::Defend,
                                  EAiType::FatalDef, EAiType::Attack,   EAiType::Defend};
            BattleSys::EnemyAiRush = false;
            TPvpInfo p;
            p.stand = 6;
            p.charID = 500;
            p.lv = 60;
            p.breakCount = 2;
            p.skillOn = 1;
            p.weapon = {900, 3, {TEnchant{1, 2, 3}, TEnchant{}}};
            p.atkOrder = {1, 2, 1};
            p.isPotential = true;
            p.potentialBinary = {4, 5, 6};
            BattleSys::mPvpInfo = {p};
            BattleSys::classBattleID = 4242;
        }
        // The running state goes into the turn file, unlike the set-up above, which goes into the
        // start file. startBody and turnBody repeat these numbers by hand, so a changed value has
        // to be changed there as well.
        TCharacter_BattleData& m = place(0, 55);
        m.teamIdx = 1;
        m.Skill_Now = 20;
        m.BuffState = {TBuffInfo{3, 100, 0, 2, 50}};
        BattleSys::charInfo(0)->isDefend = true;
        TCharacter_BattleData& e = place(6, 40, 300);
        e.teamIdx = 6;
        e.Level = 5;
        e.IsBoss = true;
        BattleSys::charInfo(6)->aiID = 7;
        BattleSys::mBattleItemBag[0].Index = 3001;
        BattleSys::mBattleItemBag[0].ItemCount = 4;
        BattleSys::mNowActPower = 8;
        BattleSys::mEnemyNowAct = 9;
        BattleSys::mNowWave = 1;
        // The turn file stores both turn counters one lower than they stand here: 3 and 5 are
        // written, and loaded, as 2 and 4.
        BattleSys::mTurnNum = 3;
        BattleSys::totalTurnNum = 5;
        BattleSys::mDropList = {{6, 2}};
        BattleSys::mDownTime = 1;
        BattleSys::mRebornCount = 2;
        BattleSys::mIsDefended = 1;
        BattleSys::mSkillCount = 4;
        BattleSys::mHealItemUseCount = 1;
        BattleSys::mDebuffCountAy = {1, 0, 0, 0, 0, 2};
        BattleSys::mTeamLossTotalHP = 45;
        BattleSys::mTotalUseActPower = 12;
        BattleSys::mEnemyLossTotalTrueHP = 60;
    }
};

// The start file's fields after the header for the set-up of Memory::battle.
Bytes startBody(EBattle mode) {
    Bytes x;
    // These 22 bytes are common to all modes: header, mode, battle id, serial number, the three
    // win kind values and the team index. What follows depends on the mode.
    x.header().u8(static_cast<std::uint32_t>(mode)).u16(12).u32(345678).u8(1).u16(2).u16(3).u16(2);
    // One wave: its boss flag, a counted drop list holding {6, 2} and a counted monster list
    // holding {5, 6, 300, 7}. Class fights opponents instead, so it has no wave list at all.
    if (mode != EBattle::Class) x.i32(1).u8(1).i32(1).u8(6).u8(2).i32(1).u8(5).u8(6).u16(300).u16(7);
    // The count of this list is a single byte, where the wave, drop and monster lists use four.
    if (mode == EBattle::Normal) x.u8(3).i32(11).i32(22).i32(33);
    if (mode == EBattle::Sanctuary) x.u16(0x2345).u16(40).i32(9);
    if (mode == EBattle::Tower) x.u16(40);
    if (mode == EBattle::Class) {
        // Leader values, the six AI types as one byte each, the rush flag, then the count of
        // opponents. Attack, Critical, Defend and FatalDef are written as 1, 2, 3 and 4.
        x.u16(33).u8(7).u8(1).u8(1).u8(2).u8(3).u8(4).u8(1).u8(3).u8(0).i32(1);
        x.u8(6).u16(500).u16(60).u8(2).u8(1).equip(900, 3).u8(3).u8(1).u8(2).u8(1);
        // Five more rows of the fifteen-byte equip layout, all zero, as the set-up fills in
        // nothing but the weapon.
        for (int i = 0; i < 5; ++i) x.u16(0).u8(0).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0);
        x.u8(1).u16(4).u16(5).u16(6).u32(4242);
    }
    return x;
}

// Expected turn file without its trailer. It must keep the order of the saved fields exactly,
// since the tests compare whole byte vectors.
Bytes turnBody(EBattle mode) {
    Bytes x;
    x.header().u8(static_cast<std::uint32_t>(mode)).u8(1).u16(3).u32(8);
    // Class adds these four bytes and leaves out the ten of the item list below (a count of four
    // and one row of six), so its body is six bytes shorter than a Normal one.
    if (mode == EBattle::Class) x.u32(9);
    // Wave 1, then the turn counters, already lowered by one to 2 and 4, then the counted drop
    // list and the battle's tallies.
    x.u32(1).u32(2).u32(4).i32(1).u8(6).u8(2).u8(1).i32(2).i32(1).i32(4).i32(1);
    x.i32(1).i32(0).i32(0).i32(0).i32(0).i32(2).i32(45).i32(12);
    // A member row is 16 bytes before its buffs: stand, team index, defend flag, HP 55, skill 20,
    // one more flag byte and the buff count.
    x.i32(1).u8(0).u8(1).u8(1).i32(55).i32(20).u8(0).i32(1).buff(3, 2);
    // An enemy row is 21 bytes before its buffs and ends with the buff count, here 0.
    x.i32(1).u8(6).u8(6).u16(300).u16(7).u8(5).u8(1).u8(0).i32(40).i32(0).i32(0);
    if (mode != EBattle::Class) x.i32(1).i32(3001).u16(4);
    return x.i32(60);
}

// Compares the saver with the hand-written layout, so a format change shows up here even when
// saving and loading still agree with each other.
TEST_F(Memory, EachModeWritesItsStartAndTurnFilesByteForByte) {
    for (EBattle mode : {EBattle::Normal, EBattle::Class, EBattle::Sanctuary, EBattle::Tower}) {
        SCOPED_TRACE(static_cast<int>(mode));
        battle(mode);
        BattleMemory::saveBattleStart();
        const std::vector<std::uint8_t> start = unscramble(readFile(BattleMemory::kStartFile));
        Bytes want = startBody(mode);
        want.trailer();
        EXPECT_EQ(start, want.b);
        // The start file has to be saved before this, because the turn file takes its stamp from
        // it. The argument becomes the byte after the mode: true is written as 1.
        BattleMemory::saveTurnStart(true);
        Bytes turn = turnBody(mode);
        // The stamp is the start file's own CRC, worked out here over everything but the last four
        // bytes, which hold that CRC.
        turn.trailer(engine::codec::crc32(std::span(start).first(start.size() - 4)));
        EXPECT_EQ(unscramble(readFile(BattleMemory::kTurnFile)), turn.b);
    }
    // The Class turn file carries the enemy's action power where a Normal one goes on with the wave.
    EXPECT_EQ(turnBody(EBattle::Class).b.size(), turnBody(EBattle::Normal).b.size() + 4 - 10);
}

TEST_F(Memory, TheFriendFileCarriesTheNameAndWordsOnlyWithPotential) {
    for (bool potential : {false, true}) {
        SCOPED_TRACE(potential);
        fresh(EBattle::Normal);
        BattleSys::mBattleField = 4;
        TFriendInfo f;
        f.isOpenSkill = true;
        f.cardID = 77;
        f.lv = 30;
        f.breakCount = 1;
        f.skillOn = 2;
        f.weapon = {900, 3, {TEnchant{1, 2, 3}, TEnchant{}}};
        f.atkOrder = {1, 1, 2};
        f.isPotential = potential;
        f.potentialName = std::u16string(u"Ab");  // assigned from a literal, g++ 12 warns of a false overread
        f.potentialBinary = {4, 5, 6};
        BattleSys::mFriend = f;
        BattleMemory::saveBattleFieldAndFriend();
        Bytes want;
        // The battle field comes right after the header: unlike the other two files, this one has
        // no mode byte.
        want.header().u16(4).u8(1).u16(77).u8(30).u8(1).u8(0).u8(2).equip(900, 3).u8(3).u8(1).u8(1).u8(2);
        for (int i = 0; i < 5; ++i) want.u16(0).u8(0).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0);
        want.u8(potential ? 1 : 0);
        // The name is a two-byte length and then its text, one byte for each of these two letters
        // although the string in memory is UTF-16. With the three words, potential adds ten bytes.
        if (potential) want.u16(2).u8('A').u8('b').u16(4).u16(5).u16(6);
        want.trailer();
        EXPECT_EQ(unscramble(readFile(BattleMemory::kFriendFile)), want.b);

        // Both are cleared so that the values checked below can only come from the file. Without
        // potential, the name and words must stay at these defaults.
        BattleSys::mBattleField = 0;
        BattleSys::mFriend = TFriendInfo{};
        BattleMemory::loadBattleFieldAndFriend();
        EXPECT_EQ(BattleSys::mBattleField, 4);
        EXPECT_EQ(BattleSys::mFriend.cardID, 77);
        EXPECT_EQ(BattleSys::mFriend.atkOrder, (std::array<std::uint8_t, 3>{1, 1, 2}));
        EXPECT_EQ(BattleSys::mFriend.potentialName, potential ? u"Ab" : u"");
        EXPECT_EQ(BattleSys::mFriend.potentialBinary[2], potential ? 6 : 0);
    }
}

TEST_F(Memory, TheMaskByteComesFromThePresentationGeneratorAndScramblesEveryByte) {
    battle(EBattle::Normal);
    // Seeding comes after battle(), whose reset could disturb it. The two generators get different
    // seeds so that a draw from the wrong one can be told apart.
    GData::mRandomSeed.seed(1);
    t.engineRandom().seed(5);
    BattleMemory::saveBattleStart();
    std::vector<std::uint8_t> first = readFile(BattleMemory::kStartFile);
    std::vector<std::uint8_t> second;
    // Two draws may give the same mask byte, so it saves again, up to eight times, until the mask
    // differs from the first.
    for (int i = 0; i < 8 && (second.empty() || second[0] == first[0]); ++i) {
        BattleMemory::saveBattleStart();
        second = readFile(BattleMemory::kStartFile);
    }
    ASSERT_NE(first[0], second[0]);
    // The same body byte under two different masks never gives the same result, so the files must
    // differ at every index, the mask at 0 included.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], second[i]) << i;
    EXPECT_EQ(unscramble(first), unscramble(second));
    // Saving drew nothing from the rules' generator.
    engine::Random untouched(1);
    // A new generator with the same seed gives the value the rules' generator must still be about
    // to give. One draw during a save would shift battle results.
    EXPECT_EQ(GData::mRandomSeed.next(), untouched.next());
}

// The turn file is written from a buffer and rows kept from the save before: after a larger turn (a second
// member, a second enemy, more buffs) the file holds this turn's rows alone, byte for byte.
TEST_F(Memory, ATurnSavedAfterALargerOneHoldsOnlyItsOwnRows) {
    battle(EBattle::Normal);
    BattleMemory::saveBattleStart();
    const std::vector<std::uint8_t> start = unscramble(readFile(BattleMemory::kStartFile));
    // Everything that has a variable length grows: a second buff on the first member, then a
    // second member with two buffs and a second enemy with one.
    BattleSys::BattleTeam[0].BuffState.push_back(TBuffInfo{60, 1, 2, 3, 4});
    place(1, 70).BuffState = {TBuffInfo{6, 10, 0, 1, 0}, TBuffInfo{7, 20, 0, 2, 0}};
    place(7, 30, 300).BuffState = {TBuffInfo{30, 1, 0, 2, 0}};
    BattleMemory::saveTurnStart(true);
    const std::size_t larger = readFile(BattleMemory::kTurnFile).size();

    battle(EBattle::Normal);
    BattleMemory::saveBattleStart();
    BattleMemory::saveTurnStart(true);
    Bytes turn = turnBody(EBattle::Normal);
    // start was read before the second battle() call, yet its CRC still fits: the same set-up
    // writes the same body, and the mask is not part of the CRC.
    turn.trailer(engine::codec::crc32(std::span(start).first(start.size() - 4)));
    const std::vector<std::uint8_t> written = unscramble(readFile(BattleMemory::kTurnFile));
    EXPECT_EQ(written, turn.b);
    // The 1 is the mask byte that unscramble dropped. The small file has 165 bytes; the larger one
    // adds 12 for a buff, 40 for the member and 33 for the enemy, so 250.
    EXPECT_LT(written.size() + 1, larger);
}

TEST_F(Memory, ASavedBattleComesBackIntoTheBattleStateAndTheMemory) {
    for (EBattle mode : {EBattle::Normal, EBattle::Class, EBattle::Sanctuary, EBattle::Tower}) {
        SCOPED_TRACE(static_cast<int>(mode));
        battle(mode);
        BattleMemory::saveBattleStart();
        BattleSys::mNowActPower = 8;
        BattleMemory::saveTurnStart(false);
        // The next run: the state is the start values, the files remain.
        login(mode);
        // A list no file contains. It must survive a Class load, which has no items, and be
        // replaced in the other modes.
        BattleMemory::mItemInfo = {{1, 1}};
        ASSERT_TRUE(BattleMemory::isSaveBattle(mode));
        // The order matters: loading the start file sets the stamp that the turn file is then
        // checked against.
        BattleMemory::loadBattleStart();
        BattleMemory::loadTurnStart();
        EXPECT_EQ(BattleSys::mBattleSN, 345678u);
        EXPECT_EQ(BattleSys::winKindProp(), 2);
        EXPECT_EQ(BattleSys::winKindProp2(), 3);
        EXPECT_EQ(BattleSys::teamIdx, 2);
        EXPECT_FALSE(BattleSys::mMyTeamStart) << "saved at the enemy side's turn start";
        EXPECT_EQ(BattleMemory::nowActPower(), 8u);
        EXPECT_EQ(BattleMemory::enemyActPower(), mode == EBattle::Class ? 9u : 0u);
        // The counters come back as stored, one below the live 3 and 5 of the set-up.
        EXPECT_EQ(BattleMemory::turnNum(), 2u);
        EXPECT_EQ(BattleMemory::totalTurnNum(), 4u);
        EXPECT_EQ(BattleMemory::DebuffCountAy()[5], 2);
        EXPECT_EQ(BattleMemory::enemyLossHP(), 60);
        ASSERT_EQ(BattleMemory::loadBattleTeam().size(), 1u);
        EXPECT_EQ(BattleMemory::loadBattleTeam()[0],
                  (TMyTeamMemoryInfo{0, 1, true, 55, 20, 0, std::vector<TBuffInfo>{{3, 100, 0, 2, 50}}}));
        ASSERT_EQ(BattleMemory::loadEnemyTeam().size(), 1u);
        EXPECT_EQ(BattleMemory::loadEnemyTeam()[0],
                  (TEnemyMemoryInfo{6, 6, 300, 7, 5, true, false, 40, 0, std::vector<TBuffInfo>{}}));
        // A mode without items leaves the list as it was.
        const std::vector<TItemMemoryInfo> items =
            mode == EBattle::Class ? std::vector<TItemMemoryInfo>{{1, 1}} : std::vector<TItemMemoryInfo>{{3001, 4}};
        EXPECT_EQ(BattleMemory::loadItem(), items);
        if (mode == EBattle::Class) {
            ASSERT_EQ(BattleSys::mPvpInfo.size(), 1u);
            EXPECT_EQ(BattleSys::mPvpInfo[0].potentialBinary[2], 6);
            EXPECT_EQ(BattleSys::mPvpInfo[0].weapon.cardID, 900);
            EXPECT_EQ(BattleSys::classBattleID, 4242);
            EXPECT_EQ(BattleSys::EnemyAi[3], EAiType::FatalDef);
            EXPECT_EQ(BattleSys::enemyLeader(), 7);
        } else {
            ASSERT_EQ(BattleSys::mBattleWave.size(), 1u);
            EXPECT_EQ(BattleSys::mBattleWave[0].monsterList[0].monsterID, 300);
        }
        if (mode == EBattle::Normal) {
            EXPECT_EQ(BattleSys::mExploreBuff, (std::vector<std::int32_t>{11, 22, 33}));
        }
        if (mode == EBattle::Sanctuary) {
            EXPECT_EQ(GData::mInFinityActID, 0x2345);
            EXPECT_EQ(GData::mNowInFinityFloor, 9);
        }
        if (mode == EBattle::Sanctuary || mode == EBattle::Tower) {
            EXPECT_EQ(BattleSys::mEnemyPlayerLv, 40);
        }
    }
}

// A stage is recognised by its battle id and a Class battle by its serial number; zero there means
// no battle, even in an undamaged file.
TEST_F(Memory, IsSaveBattleAnswersByModePlayerAndTheBattlesId) {
    struct Row {
        const char* name;
        EBattle saved;
        EBattle asked;
        std::function<void()> change;
        bool want;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"stage",                 EBattle::Normal,    EBattle::Normal,    {},                                         true},
        {"stage, id 0",           EBattle::Normal,    EBattle::Normal,    [] { BattleSys::mBattleData.battleID = 0; }, false},
        {"class",                 EBattle::Class,     EBattle::Class,     {},                                         true},
        {"class, serial 0",       EBattle::Class,     EBattle::Class,     [] { BattleSys::mBattleSN = 0; },           false},
        {"endless tower",         EBattle::Sanctuary, EBattle::Sanctuary, {},                                         true},
        {"tower",                 EBattle::Tower,     EBattle::Tower,     {},                                         true},
        {"another mode",          EBattle::Normal,    EBattle::Tower,     {},                                         false},
        {"another player's file", EBattle::Normal,    EBattle::Normal,    [] { GData::mPlayerLoginInfo.playerID = 9; }, false},
        {"another group's file",  EBattle::Normal,    EBattle::Normal,    [] { GData::mPlayerLoginInfo.serverGroupID = 4; }, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        battle(r.saved);
        // The change is made before the save, so it ends up in the file. Rows with {} hold an
        // empty function, which tests false and must not be called.
        if (r.change) r.change();
        BattleMemory::saveBattleStart();
        // The asking player is put back after the save, so a file written under id 9 or group 4
        // now belongs to someone else.
        GData::mPlayerLoginInfo.playerID = kPlayer;
        GData::mPlayerLoginInfo.serverGroupID = kGroup;
        EXPECT_EQ(BattleMemory::isSaveBattle(r.asked), r.want);
    }
    BattleMemory::deleteBattle();
    for (int m = 0; m <= 10; ++m) EXPECT_FALSE(BattleMemory::isSaveBattle(static_cast<EBattle>(m))) << m;
    // An emptied file is still there: a mask byte and four zero bytes. A saved one has version 2
    // in that place, which is how the two can be told apart.
    EXPECT_EQ(unscramble(readFile(BattleMemory::kStartFile)), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(unscramble(readFile(BattleMemory::kTurnFile)), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

// What a refused load must leave alone.
struct Seen {
    std::uint32_t sn;
    std::uint16_t prop2;
    std::size_t waves;
    std::vector<std::int32_t> explore;
    bool myStart;
    std::uint32_t bp;
    std::size_t members, enemies;
    std::int32_t field;
    std::uint16_t friendCard;
    bool operator==(const Seen&) const = default;
};
// Takes values filled by each of the three files, so a load that stops halfway or touches another
// file's state shows up. The initialisers must follow the field order of Seen.
Seen seen() {
    return {BattleSys::mBattleSN,
            BattleSys::winKindProp2(),
            BattleSys::mBattleWave.size(),
            BattleSys::mExploreBuff,
            BattleSys::mMyTeamStart,
            BattleMemory::nowActPower(),
            BattleMemory::loadBattleTeam().size(),
            BattleMemory::loadEnemyTeam().size(),
            BattleSys::mBattleField,
            BattleSys::mFriend.cardID};
}

struct Refusals : Memory {
    // Loads the three files into a state that differs from all of them; one warning naming file, state kept.
    void expectRefused(std::string_view file, const std::vector<std::uint8_t>& bytes, std::string_view reason = {}) {
        // login() comes before the write and the values below, because its reset would undo them
        // and it sets the stamp to zero.
        login(EBattle::Normal);
        writeFile(file, bytes);
        BattleSys::mBattleSN = 1;
        BattleSys::setWinKind(0, 0, 99);
        BattleSys::mBattleWave.clear();
        BattleSys::mMyTeamStart = true;
        BattleSys::mBattleField = 2;
        BattleSys::mFriend.cardID = 5;
        // The stamp is set directly, without loading a start file, so that a turn file is refused
        // for its damage and not for belonging to another battle.
        BattleMemory::mStartStamp = stamp;
        const Seen before = seen();
        // Leaves only the messages of the load below to be counted.
        t.log().clear();
        if (file == BattleMemory::kStartFile) {
            EXPECT_FALSE(BattleMemory::isSaveBattle(EBattle::Normal));
            BattleMemory::loadBattleStart();
        } else if (file == BattleMemory::kTurnFile) {
            BattleMemory::loadTurnStart();
        } else {
            BattleMemory::loadBattleFieldAndFriend();
        }
        EXPECT_EQ(seen(), before);
        int warnings = 0;
        for (const auto& line : t.log().lines())
            if (line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error) ++warnings;
        const std::string named = std::string(file) + " refused: " + std::string(reason);
        // A start file is read twice, by isSaveBattle and by loadBattleStart, and each read warns
        // once; the others are read once.
        EXPECT_EQ(warnings, file == BattleMemory::kStartFile ? 2 : 1) << t.log().dump();
        EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, named)) << named << "\n" << t.log().dump();
    }
    // Set by the test before expectRefused; it must equal the stamp in the turn file under test
    // unless that mismatch is the point.
    std::uint32_t stamp = 0;
};

TEST_F(Refusals, EveryCutLengthAndEveryFlippedByteIsRefused) {
    battle(EBattle::Normal);
    BattleSys::mFriend.cardID = 77;
    BattleSys::mBattleField = 4;
    BattleMemory::saveBattleStart();
    BattleMemory::saveTurnStart(true);
    BattleMemory::saveBattleFieldAndFriend();
    // Taken now because each expectRefused call resets the one in BattleMemory.
    stamp = BattleMemory::mStartStamp;
    for (std::string_view file : {BattleMemory::kStartFile, BattleMemory::kTurnFile, BattleMemory::kFriendFile}) {
        const std::vector<std::uint8_t> good = readFile(file);
        // Starts at 1, where only the mask byte is left. A file of no bytes at all is not covered
        // here.
        for (std::size_t cut = 1; cut < good.size(); ++cut) {
            SCOPED_TRACE(std::string(file) + " cut to " + std::to_string(cut));
            expectRefused(file,
                          std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
        }
        // At index 0 the flip hits the mask, so every body byte comes out inverted and version 2
        // reads as 0xFFFFFFFD. At any later index a single body byte is wrong.
        for (std::size_t at = 0; at < good.size(); ++at) {
            SCOPED_TRACE(std::string(file) + " flipped at " + std::to_string(at));
            std::vector<std::uint8_t> bad = good;
            bad[at] ^= 0xFF;
            expectRefused(file, bad);
        }
    }
}

TEST_F(Refusals, HeadersCapsAndStandsAreRefusedWithTheirReason) {
    stamp = 0xABCD;
    // Builds a Normal turn body with empty lists up to the members. The callers append the rest:
    // members first, then enemies, items and the closing number.
    auto turn = [](std::function<void(Bytes&)> members, std::function<void(Bytes&)> rest) {
        Bytes x;
        x.header().u8(0).u8(1).u16(3).u32(8).u32(1).u32(2).u32(4).i32(0).u8(0).i32(0).i32(0).i32(0).i32(0);
        for (int i = 0; i < 8; ++i) x.i32(0);
        members(x);
        rest(x);
        return x;
    };
    // The counters: wave, turn and total turn, with no members, enemies or items.
    auto counters = [](std::uint32_t wave, std::uint32_t turnNum, std::uint32_t total) {
        // The four zeros at the end are the member, enemy and item counts and the closing number.
        // counters(1, 0x10000, 0x10000) keeps the turn equal to the total, so only its size,
        // 65536, is wrong.
        Bytes x;
        x.header().u8(0).u8(1).u16(3).u32(8).u32(wave).u32(turnNum).u32(total).i32(0).u8(0).i32(0).i32(0).i32(0).i32(0);
        for (int i = 0; i < 8; ++i) x.i32(0);
        return x.i32(0).i32(0).i32(0).i32(0);
    };
    auto member = [](Bytes& x, std::uint8_t stand) { x.u8(stand).u8(0).u8(0).i32(1).i32(0).u8(0).i32(0); };
    auto enemy = [](Bytes& x, std::uint8_t stand) {
        x.u8(stand).u8(6).u16(1).u16(0).u8(1).u8(0).u8(0).i32(1).i32(0).i32(0);
    };
    auto noMembers = [](Bytes& x) { x.i32(0); };
    auto enemiesItemsEnd = [&](int enemies, std::uint8_t stand, int items) {
        // The returned function runs after this call has ended, so it keeps copies of the
        // arguments.
        return [=](Bytes& x) {
            x.i32(enemies);
            // From stand 6 each enemy gets its own stand, so 19 of them reach stand 24, itself
            // refused in another row. The reason expected there is the count, which therefore has
            // to be checked before the rows.
            for (int i = 0; i < enemies; ++i) enemy(x, static_cast<std::uint8_t>(stand + (stand == 6 ? i : 0)));
            x.i32(items);
            for (int i = 0; i < items; ++i) x.i32(3001 + i).u16(1);
            x.i32(0);
        };
    };
    struct Row {
        const char* name;
        std::string_view file;
        Bytes body;
        const char* reason;
    };
    // A well-formed body that other rows copy and then spoil. Its trailer is added only at the end
    // of the test, so the copies are taken without one.
    Bytes sound = turn(noMembers, enemiesItemsEnd(1, 6, 1));
    Bytes leftover = sound;
    // The extra byte goes in before the trailer, so the CRC covers it and matches. Only a reader
    // that checks it has used up the whole body can notice it.
    leftover.u8(0);
    Bytes elevenMembers = turn(
        [&](Bytes& x) {
            x.i32(11);
            for (int i = 0; i < 11; ++i) member(x, 0);
        },
        enemiesItemsEnd(0, 6, 0));
    Bytes memberStand = turn([&](Bytes& x) { member(x.i32(1), 10); }, enemiesItemsEnd(0, 6, 0));
    // Announces 256 buffs but holds no buff rows, so the count has to be refused before any row is
    // read.
    Bytes buffs =
        turn([&](Bytes& x) { x.i32(1).u8(0).u8(0).u8(0).i32(1).i32(0).u8(0).i32(256); }, enemiesItemsEnd(0, 6, 0));
    Bytes negative = turn([&](Bytes& x) { x.i32(-1); }, enemiesItemsEnd(0, 6, 0));
    Bytes otherVersion;
    // The body ends one byte after the header; the version must be refused before the missing
    // fields are read.
    otherVersion.u32(3).u32(kPlayer).u8(0);
    Bytes otherPlayer;
    otherPlayer.u32(2).u32(kPlayer + 1).u8(0);
    Bytes otherMode = sound;
    // Index 8 is the mode byte, after four bytes of version and four of player.
    otherMode.b[8] = 1;
    Bytes start;
    // One wave without boss or drops, holding one monster of level 5 on stand 24.
    start.header().u8(0).u16(12).u32(1).u8(0).u16(0).u16(0).u16(0).i32(1).u8(0).i32(0).i32(1).u8(5).u8(24).u16(1).u16(
        0);
    start.u8(0);
    Bytes waves;
    waves.header().u8(0).u16(12).u32(1).u8(0).u16(0).u16(0).u16(0).i32(256);
    // clang-format off
    std::vector<Row> rows{
        {"bytes left",          BattleMemory::kTurnFile,  leftover,                                   "1 bytes left"},
        {"another version",     BattleMemory::kTurnFile,  otherVersion,                               "version 3"},
        {"another player",      BattleMemory::kTurnFile,  otherPlayer,                                "another player"},
        {"another mode",        BattleMemory::kTurnFile,  otherMode,                                  "mode 1, not 0"},
        {"11 members",          BattleMemory::kTurnFile,  elevenMembers,                              "11 members"},
        {"a negative count",    BattleMemory::kTurnFile,  negative,                                   "-1 members"},
        {"member on stand 10",  BattleMemory::kTurnFile,  memberStand,                                "a member on stand 10"},
        {"256 buffs",           BattleMemory::kTurnFile,  buffs,                                      "256 buffs"},
        {"19 enemies",          BattleMemory::kTurnFile,  turn(noMembers, enemiesItemsEnd(19, 6, 0)), "19 enemies"},
        {"enemy on stand 5",    BattleMemory::kTurnFile,  turn(noMembers, enemiesItemsEnd(1, 5, 0)),  "an enemy on stand 5"},
        {"enemy on stand 24",   BattleMemory::kTurnFile,  turn(noMembers, enemiesItemsEnd(1, 24, 0)), "an enemy on stand 24"},
        {"7 items",             BattleMemory::kTurnFile,  turn(noMembers, enemiesItemsEnd(0, 6, 7)),  "7 items"},
        {"monster on stand 24", BattleMemory::kStartFile, start,                                      "a monster on stand 24"},
        {"256 waves",           BattleMemory::kStartFile, waves,                                      "256 waves"},
        {"a wave past the last", BattleMemory::kTurnFile, counters(2, 1, 1),                          "wave 2 of 1"},
        {"turns past the cap",  BattleMemory::kTurnFile,  counters(1, 1, 0x7FFFFFFF),                 "turn 1 of 2147483647"},
        {"a turn past the cap", BattleMemory::kTurnFile,  counters(1, 0x10000, 0x10000),              "turn 65536"},
    };
    // clang-format on
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The trailer is right for each body: matching CRC, own group and the expected stamp,
        // which is 0 in a start file. The row's single fault is then the only thing left to
        // refuse.
        r.body.trailer(r.file == BattleMemory::kTurnFile ? stamp : 0);
        expectRefused(r.file, scramble(r.body.b), r.reason);
    }
    // Another group's file, and a turn file of another battle's start.
    Bytes group = turn(noMembers, enemiesItemsEnd(0, 6, 0));
    // The CRC is computed over the changed group, so it matches and the group itself must be what
    // is refused.
    group.trailer(stamp, kGroup + 1);
    expectRefused(BattleMemory::kTurnFile, scramble(group.b), "another server group");
    Bytes paired = turn(noMembers, enemiesItemsEnd(0, 6, 0));
    paired.trailer(stamp + 1);
    expectRefused(BattleMemory::kTurnFile, scramble(paired.b), "another battle");
    // The sound file of the table loads, and an emptied one is no battle without a word.
    writeFile(BattleMemory::kTurnFile, scramble(sound.trailer(stamp).b));
    // No start file is loaded here, so the stamp has to be set by hand for the turn file to fit.
    BattleMemory::mStartStamp = stamp;
    t.log().clear();
    BattleMemory::loadTurnStart();
    EXPECT_EQ(BattleMemory::loadEnemyTeam().size(), 1u);
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 0) << t.log().dump();
    // The load after this must clear the enemy taken in just before, and do so without a warning,
    // since an emptied file is a normal state.
    BattleMemory::deleteTurnStart();
    BattleMemory::loadTurnStart();
    EXPECT_TRUE(BattleMemory::loadEnemyTeam().empty()) << "an emptied turn file starts from the set-up";
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 0) << t.log().dump();
}

// A child saves battle after battle (each start emptying first, the start file, then turn files) and is killed
// at a seeded moment; whatever it left, the parent finds one battle or none.
TEST_F(Memory, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewSnapshot) {
    // A fixed seed gives the same row of progress values in every test run; where exactly the kill
    // lands still depends on timing.
    engine::Random seeds(20261228);
    int resumed = 0, empty = 0;
    for (int run = 0; run < 200; ++run) {
        // The number of finished saves to wait for. A battle gives four ticks, one for the start
        // file and three for turns, so progress 6 means the second battle's first turn has been
        // saved.
        const int progress = seeds.next(1, 13);
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFd[0]);
            // The loop has no exit: the child must never return into the test runner, and only the
            // kill ends it.
            for (std::uint32_t b = 1;; ++b) {
                battle(EBattle::Normal);
                BattleSys::mBattleSN = b;
                BattleMemory::saveBattleStart();
                // Sent after the save has returned, so every tick the parent reads stands for a
                // finished file.
                const char tick = 1;
                (void)!::write(pipeFd[1], &tick, 1);
                for (std::uint32_t turn = 1; turn <= 3; ++turn) {
                    // The battle's number goes into the turn file as action power, as it went into
                    // the start file as serial number. The parent can then tell whether the two
                    // files belong together.
                    BattleSys::mNowActPower = b;
                    // Saved as one less, so the file holds turns 1 to 3, the range checked below.
                    BattleSys::mTurnNum = turn + 1;
                    BattleMemory::saveTurnStart(true);
                    (void)!::write(pipeFd[1], &tick, 1);
                }
            }
        }
        ::close(pipeFd[1]);
        char tick = 0;
        // The child does not wait for the parent and keeps saving while ticks are read, so the
        // kill can land inside a later save. With the parent's own write end closed, a dead child
        // makes read return 0 instead of blocking.
        for (int i = 0; i < progress; ++i) ASSERT_EQ(::read(pipeFd[0], &tick, 1), 1);
        ::kill(child, SIGKILL);
        // The child must be gone before the files are looked at, or a save could still be changing
        // them.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFd[0]);

        // The child's battles changed only its own copy of memory; the files are all the parent
        // shares with it. This restart keeps them as the kill left them.
        login(EBattle::Normal);
        const bool saved = BattleMemory::isSaveBattle(EBattle::Normal);
        BattleMemory::loadBattleStart();
        BattleMemory::loadTurnStart();
        // Killed after the old battle was emptied and before the new start file was in place. No
        // turn may be loaded then either.
        if (!saved) {
            ++empty;
            EXPECT_TRUE(BattleMemory::loadBattleTeam().empty());
            continue;
        }
        ++resumed;
        EXPECT_GE(BattleSys::mBattleSN, 1u);
        // A turn file is there or not; when there, it is of the battle the start file names.
        if (!BattleMemory::loadBattleTeam().empty()) {
            // Equal only if both files come from the same battle b. A start file whose first turn
            // was not yet saved is fine and skips this check.
            EXPECT_EQ(BattleMemory::nowActPower(), BattleSys::mBattleSN) << "run " << run;
            EXPECT_GE(BattleMemory::turnNum(), 1u);
            EXPECT_LE(BattleMemory::turnNum(), 3u);
        }
    }
    // Guards against a run in which nothing was ever resumed and the checks above never ran. How
    // often no battle is left depends on timing, so that number is only printed.
    EXPECT_GT(resumed, 0);
    std::cout << "resumed " << resumed << ", no battle " << empty << "\n";
}

}  // namespace BattleMemoryTest
