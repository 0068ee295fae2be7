// The end reports of every mode and the items-used report, sent over the client's connection and read back with the
// servers' own codec; the queries that gather their values.

#include "app/GDefine.h"
#include "app/Secrets.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/QEVProtocol.h"
#include "platform/EventAnalysis.h"
#include "rules/GTowerMgr.h"
#include "support/battle/BattleFixture.h"
#include "support/net/GameClockDriver.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleWire.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_DefenceFinish.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/defence/UI_Defence.h"
#include "ui/versus/pvp/UI_PvpFinish.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BattleReportTest {

namespace bw = peers::battlewire;

// Both servers listen on the same port, so the host name alone tells the two connections apart.
constexpr const char* kGame = "game.test";
constexpr const char* kSecond = "second.test";
constexpr std::uint16_t kPort = 5172;

// A battle whose two connections are up and greeted; what the client sends is cut with the servers' codec.
// The current wave has a boss.
void bossWave() {
    TBattleWave wave;
    // Replaces the whole list of waves, so it has to come after reset() and before the report that
    // looks for the boss.
    wave.boss = 1;
    BattleSys::mBattleWave = {wave};
}

// Brings both connections up before a test body runs, so a test only sets up the battle, calls a
// send function and reads the frame back with One(). reset() is the base fixture's and does not
// know the serial or the battle id set here, so the loops that call it write the values they need
// again.
struct BattleReport : battlerig::BattleFixture {
    BattleReport() {
        // Both endpoints have to accept before Connect() runs, or its wait for the connection
        // would give up after 20.
        t.net().endpoint(kGame, kPort).accept();
        t.net().endpoint(kSecond, kPort).accept();
        engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
        GData::mQEVSocket = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
        GData::mLURSocket = engine::scene::createObject("LURSocket")->addComponent<LURProtocol>();
        Connect(*GData::mQEVSocket.get(), kGame);
        Connect(*GData::mLURSocket.get(), kSecond);
        // Four different bytes, so a swapped byte order or a field read from the wrong place shows
        // up in the decoded report.
        BattleSys::mBattleSN = 0x01020304;
        BattleSys::mBattleData.battleID = 0x0506;
    }
    // Undoes the statics that the tests here fill themselves: a hook left behind would answer the
    // tutorial's step check in later tests, and tower floors would still be found.
    ~BattleReport() override {
        UI_NoviceTeaching::mScriptedCheckStep = nullptr;
        GData::mTowerDataList.clear();
        GData::mTowerStarFlagAy = {};
    }

    // Connected and greeted: a report's wait is then the only one.
    void Connect(QEVSocket& socket, const char* host) {
        socket.SocketConnect(host, kPort);
        // A fatal assertion only returns from the function it stands in and is not allowed in a
        // constructor, which is why this is a void function of its own. After a failure here the
        // constructor still goes on.
        ASSERT_TRUE(t.stepUntil([&] { return socket.Connected(); }, 20));
        std::vector<std::uint8_t> greeting = wire::serverFrame(1, 1, {});
        // The greeting is scrambled with the same command byte that Sent() uses to cut the
        // client's frames, and the steps after delivery give the client time to take it in.
        wire::scramble(greeting, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(host, kPort).peer().deliver(greeting);
        t.step(3);
    }

    // The frames the client has sent to host since the last call.
    std::vector<wire::ClientFrame> Sent(const char* host = kGame) {
        auto peer = t.net().endpoint(host, kPort).peer();
        const Secrets& s = Secrets::Get();
        // The cutter is new on each call and remembers no partial frame, so the bytes written so
        // far have to end at a frame border.
        auto frames =
            wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY)).feed(peer.written());
        // Without this the next call would cut the same bytes again. It also makes a call with an
        // unused result a way to drain the connection.
        peer.clearWritten();
        return frames;
    }
    // The one frame sent to host, which must be (main, sub).
    std::vector<std::uint8_t> One(std::uint8_t main, std::uint8_t sub, const char* host = kGame) {
        const auto frames = Sent(host);
        EXPECT_EQ(frames.size(), 1u);
        // EXPECT does not stop the function, so this return keeps frames[0] from being read when
        // nothing was sent.
        if (frames.size() != 1) return {};
        EXPECT_EQ(frames[0].main, main);
        EXPECT_EQ(frames[0].sub, sub);
        EXPECT_TRUE(frames[0].signatureMatchesPayload);
        return frames[0].payload;
    }

    // Team places 3 and 5 fallen on stands 0 and 2, a living member on 1, a fallen bench member of place 8.
    static void fallenTeam() {
        // The team places differ from the stand numbers, so a list built from stands would not
        // pass for one built from places.
        place(0, 0).teamIdx = 3;
        place(1, 50).teamIdx = 4;
        place(2, 0).teamIdx = 5;
        BattleSys::SupTeam[1].Index = 9;
        BattleSys::SupTeam[1].Hp_Now = 0;
        BattleSys::SupTeam[1].teamIdx = 8;
    }
    // Slot 1 used down to 2, slot 0 untouched.
    static void usedItems() {
        GData::PlayerBattleItemBag[0].itemCount = 4;
        GData::PlayerBattleItemBag[1].itemCount = 3;
        // A slot counts as used when the battle's count is below the one carried in: slot 0 stays
        // at 4, slot 1 goes from 3 to 2. The report names it {2, 2}, the slot counted from 1 and
        // then the number left, not the number used.
        BattleSys::mBattleItemBag[0].ItemCount = 4;
        BattleSys::mBattleItemBag[1].ItemCount = 2;
    }
};

// The fallen are sent as team place plus 1, slot by slot: place 3 on stand 0, place 8 on bench
// slot 1 and place 5 on stand 2 become 4, 9, 6. The second flag says that the whole team fell. A
// defeat that counts as won sends both flags as 1 and leaves the list of the fallen empty.
TEST_F(BattleReport, TheStageReportCarriesTheFallenTheItemsUsedAndNoNegativeDamage) {
    struct Row {
        const char* name;
        bool useLose;  // SendBattleLoseProtocal, else SendBattleWinProtocal
        bool loseIsWin;
        bool allFallen;
        bw::StageEnd expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"a defeat",                  true,  false, false, {0x0506, 0x01020304, 0, 0, {4, 9, 6}, {{2, 2}}, 0}},
        {"a defeat with all fallen",  true,  false, true,  {0x0506, 0x01020304, 0, 1, {4, 5, 9, 6}, {{2, 2}}, 0}},
        {"a defeat that counts won",  true,  true,  true,  {0x0506, 0x01020304, 1, 1, {}, {{2, 2}}, 0}},
        {"a victory",                 false, false, false, {0x0506, 0x01020304, 1, 0, {4, 9, 6}, {{2, 2}}, 0}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        BattleSys::mBattleSN = 0x01020304;
        BattleSys::mBattleData.battleID = 0x0506;
        BattleSys::teamIdx = 2;
        fallenTeam();
        // The living member on stand 1 falls too, and its place 4 is sent as 5, ahead of the bench
        // member of the same slot.
        if (row.allFallen) BattleSys::BattleTeam[1].Hp_Now = 0;
        usedItems();
        // Heals come off the true total, so it can be negative; the report sends 0 then.
        BattleSys::mEnemyLossTotalTrueHP = -40;
        // Drops what was sent before, so that One() finds the report alone.
        Sent();
        if (row.useLose)
            BattleSys::SendBattleLoseProtocal(row.loseIsWin, false);
        else
            BattleSys::SendBattleWinProtocal();
        EXPECT_EQ(bw::readStageEnd(One(7, 11)), row.expected);
        EXPECT_EQ(UI_BattleFinish::mKizunaOldTeamIdx, 2);
    }
}

// The win and lose functions choose the report by mBattleMode, so the same two calls lead to
// frames with different numbers and fields. A row sets up the battle in before, sends, and decodes
// the payload in check. Only the co-op report to the second server is sent by a direct call of its
// own function.
TEST_F(BattleReport, EveryModeSendsItsReportFieldByField) {
    struct Row {
        const char* name;
        EBattle mode;
        std::function<void()> before;
        std::function<void()> send;
        std::uint8_t main, sub;
        bool second;
        std::function<void(const std::vector<std::uint8_t>&)> check;
    };
    const std::vector<Row> rows{
        {"class: both survivor counts, turns cut to 8 bits", EBattle::Class,
         [] {
             BattleSys::classBattleID = 77;
             // Only the low 8 bits are sent: 300 - 256 = 44. The finish screen gets the cut value
             // as well.
             BattleSys::totalTurnNum = 300;
             BattleSys::mEnemyLossTotalTrueHP = 900;
             place(0);
             place(1);
             place(6);
         },
         [] { BattleSys::SendBattleWinProtocal(); }, 8, 6, false,
         [](const auto& p) {
             EXPECT_EQ(bw::readClassEnd(p), (bw::ClassEnd{77, 0x01020304, 1, 44, 2, 1, 900}));
             EXPECT_EQ(UI_PvpFinish::mLife, 2);
             EXPECT_EQ(UI_PvpFinish::mTurn, 44);
         }},
        {"class defeat: the finish shows the enemy's survivors", EBattle::Class,
         [] {
             BattleSys::classBattleID = 77;
             place(0);
             place(6);
             place(7);
             place(8);
         },
         [] { BattleSys::SendBattleLoseProtocal(false, false); }, 8, 6, false,
         [](const auto& p) {
             EXPECT_EQ(bw::readClassEnd(p), (bw::ClassEnd{77, 0x01020304, 0, 0, 1, 3, 0}));
             EXPECT_EQ(UI_PvpFinish::mLife, 3);
             EXPECT_FALSE(UI_PvpFinish::mIsWin);
         }},
        {"search", EBattle::Search, [] { BattleSys::mDownTime = 3; },
         [] { BattleSys::SendBattleLoseProtocal(false, false); }, 8, 13, false,
         [](const auto& p) {
             EXPECT_EQ(bw::readSearchEnd(p), (bw::SearchEnd{0x01020304, 0, 3}));
         }},
        {"robbery", EBattle::Robbery,
         [] {
             BattleSys::totalTurnNum = 7;
             BattleSys::mEnemyLossTotalTrueHP = 1234;
         },
         [] { BattleSys::SendBattleWinProtocal(); }, 8, 22, false,
         [](const auto& p) {
             EXPECT_EQ(bw::readRobberyEnd(p), (bw::RobberyEnd{0x01020304, 1, 7, 1234}));
         }},
        {"co-op to the game server", EBattle::ConnectOut, [] {}, [] { BattleSys::SendBattleWinProtocal(); }, 120, 14,
         false, [](const auto& p) { EXPECT_EQ(bw::readCoopEnd(p), (bw::CoopEnd{0x01020304})); }},
        {"co-op to the second server", EBattle::Connect, [] {}, [] { BattleSys::sendConnectBattleEnd(true); }, 120, 14,
         true,
         [](const auto& p) {
             EXPECT_EQ(bw::readCoopEndSecond(p), (bw::CoopEndSecond{1, 0x01020304}));
         }},
        {"defence: the points before the battle go to its result first", EBattle::Defence,
         [] {
             // This mode reports the total that ignores heals, not the true total that the robbery
             // and class reports send.
             BattleSys::mEnemyLossTotalHP = 5000;
             GDefenceEvent::SetDefenceID(9);
             GData::mGuildBattleData.defenceGuidePoint = 300;
             GData::mGuildBattleData.defenceSelfPoint = 40;
         },
         [] { BattleSys::SendBattleLoseProtocal(false, false); }, 19, 2, false,
         [](const auto& p) {
             EXPECT_EQ(bw::readDefenceEnd(p), (bw::DefenceEnd{5000, 9}));
             EXPECT_EQ(UI_DefenceFinish::mTotalStartPoint, 300);
             EXPECT_EQ(UI_DefenceFinish::mSelfStartPoint, 40);
         }},
        {"crusade: a fallen boss is dead with all its HP lost", EBattle::Demon,
         [] {
             BattleSys::mDemonBossSN = 0x1122334455667788ull;
             // The damage is the boss's HP at the start less what it has left, 800 - 0 = 800, and
             // the dead flag goes with it as 1.
             BattleSys::mDemonHpNow = 800;
             place(7, 0).IsBoss = true;
             bossWave();
         },
         [] { BattleSys::SendBattleWinProtocal(); }, 20, 5, false,
         [](const auto& p) {
             EXPECT_EQ(bw::readDemonEnd(p), (bw::DemonEnd{0x1122334455667788ull, 0x01020304, 800, 1}));
         }},
        {"crusade: a boss above its start HP lost none", EBattle::Demon,
         [] {
             BattleSys::mDemonBossSN = 0;
             // The boss has more HP than at the start, and 60 - 90 = -30 is sent as 0.
             BattleSys::mDemonHpNow = 60;
             place(6, 90).IsBoss = true;
             bossWave();
         },
         [] { BattleSys::SendBattleLoseProtocal(false, false); }, 20, 5, false,
         [](const auto& p) {
             EXPECT_EQ(bw::readDemonEnd(p), (bw::DemonEnd{0, 0x01020304, 0, 0}));
         }},
        {"crusade without a boss", EBattle::Demon,
         [] {
             BattleSys::mDemonBossSN = 0;
             // With no boss on the field the damage is 0, not the whole 60, and the boss is not
             // reported dead.
             BattleSys::mDemonHpNow = 60;
         },
         [] { BattleSys::SendBattleLoseProtocal(false, false); }, 20, 5, false,
         [](const auto& p) {
             EXPECT_EQ(bw::readDemonEnd(p), (bw::DemonEnd{0, 0x01020304, 0, 0}));
         }},
        {"endless tower", EBattle::Sanctuary,
         [] {
             // The id is cut to its low bits, so 0x10005 goes out as 5.
             GData::mInFinityActID = 0x10005;
             BattleSys::mEnemyPlayerLv = 33;
         },
         [] { BattleSys::SendBattleWinProtocal(); }, 16, 26, false,
         [](const auto& p) {
             EXPECT_EQ(bw::readSanctuaryEnd(p), (bw::SanctuaryEnd{5, 0x01020304, 33, 1}));
             EXPECT_TRUE(EventAnalysis::mInfinityBattleWin);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        BattleSys::mBattleSN = 0x01020304;
        // Has to follow reset() and come before the send, since this value picks the report.
        BattleSys::mBattleMode = static_cast<std::int32_t>(row.mode);
        row.before();
        Sent(kGame);
        Sent(kSecond);
        row.send();
        row.check(One(row.main, row.sub, row.second ? kSecond : kGame));
        // The other connection has to stay silent, so a report sent to the wrong server, or to
        // both, fails here.
        EXPECT_TRUE(Sent(row.second ? kGame : kSecond).empty());
    }
}

// Condition 0 is stored as met beforehand, condition 1 holds in this battle and condition 2 is not
// met. A win therefore sends {1, 1, 0}. A defeat sends {1, 0, 0}: the old one stays, the new one
// is not counted.
TEST_F(BattleReport, TheTowerKeepsConditionsMetBeforeAndCountsNewOnesOnlyOnAWin) {
    TTowerData floor;
    floor.towerFloor = 5;
    floor.towerConditionAy[1].conditionKind = 4;  // heal items used at most pra2
    // Floor n is entry n - 1, so floor 5 needs a list of five.
    GData::mTowerDataList.assign(5, TTowerData{});
    GData::mTowerDataList[4] = floor;
    for (const bool isWin : {true, false}) {
        SCOPED_TRACE(isWin);
        BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Tower);
        BattleSys::mEnemyPlayerLv = 256 + 5;  // the floor goes in 8 bits
        BattleSys::mHealItemUseCount = 0;
        GTowerMgr::SetTowerConditionStat(5, 0, 1);
        // Shows that condition 1 holds before either report, so its 0 after a defeat comes from
        // the defeat alone.
        ASSERT_TRUE(GTowerMgr::ChkTowerCondition(5, 1));
        Sent();
        if (isWin)
            BattleSys::SendBattleWinProtocal();
        else
            BattleSys::SendBattleLoseProtocal(false, false);
        const std::uint8_t win = isWin ? 1 : 0;
        EXPECT_EQ(bw::readTowerEnd(One(17, 3)), (bw::TowerEnd{5, 0x01020304, win, {1, win, 0}}));
    }
}

// Slot 1 went from 3 to 2 and slot 5 from 1 to 0, so the list is {2, 2} and {6, 0}. A slot used up
// is still listed, and slots with equal counts are left out.
TEST_F(BattleReport, TheItemsUsedReportListsOnlySlotsBelowWhatWasCarriedIn) {
    usedItems();
    GData::PlayerBattleItemBag[5].itemCount = 1;
    BattleSys::mBattleItemBag[5].ItemCount = 0;
    Sent();
    BattleSys::sendUseItem(3);
    EXPECT_EQ(bw::readUseItem(One(120, 23)), (bw::UseItemReport{3, 0x01020304, {{2, 2}, {6, 0}}}));

    // Nothing in the tutorial's first battles, whatever the bag holds.
    GData::mIsNovice = true;
    // The hook stands in for the tutorial's step check. With 1 for group 205 the list is empty.
    // With 0 for any group it is filled again although the novice flag is still on, so the flag
    // alone does not silence it. getUseItem() counts slots from 0, giving 1 and 5 where the report
    // has 2 and 6.
    UI_NoviceTeaching::mScriptedCheckStep = [](std::int32_t group, std::int32_t) { return group == 205 ? 1 : 0; };
    EXPECT_TRUE(BattleSys::getUseItem().empty());
    UI_NoviceTeaching::mScriptedCheckStep = [](std::int32_t, std::int32_t) { return 0; };
    EXPECT_EQ(BattleSys::getUseItem(), (std::vector<std::uint8_t>{1, 5}));
}

// Goes slot by slot, the fighter on the stand first and then the bench member of the same slot,
// and leaves out the living place 4. The values are the plain places, one lower than those in the
// stage report.
TEST_F(BattleReport, TheDeadListTakesEachFighterBeforeTheBenchMemberOfItsIndex) {
    fallenTeam();
    // Bench places 4 and 5 do not exist; their records are never read.
    EXPECT_EQ(BattleSys::getMyDeadMember(), (std::vector<std::uint8_t>{3, 8, 5}));
}

// With mGoldenFinger on, a debug build sends a constant as the damage of the stage, class and
// robbery reports; any other build sends the true total, 12. The defence report sends 34 in both,
// as its value is handed in by the caller.
TEST_F(BattleReport, TheFixedDamageTotalOfTheDeveloperToolsGoesOnlyWithThreeReportsOfADebugBuild) {
    BattleSys::mGoldenFinger = true;
    BattleSys::mEnemyLossTotalTrueHP = 12;
    BattleSys::mEnemyLossTotalHP = 34;
    const std::int32_t expected = GDefine::_Debug ? BattleConst::GOLDEN_FINGER : 12;
    Sent();
    BattleSys::sendBattleEnd(true, false, {}, {});
    EXPECT_EQ(bw::readStageEnd(One(7, 11))->damage, expected);
    BattleSys::sendPvpEnd(true, 1, 0);
    EXPECT_EQ(bw::readClassEnd(One(8, 6))->damage, expected);
    BattleSys::sendRobberyEnd(true);
    EXPECT_EQ(bw::readRobberyEnd(One(8, 22))->damage, expected);
    BattleSys::sendDefenceEnd(BattleSys::mEnemyLossTotalHP);
    EXPECT_EQ(bw::readDefenceEnd(One(19, 2))->point, 34);
}

// The wait is set to the report's own pair of numbers, 8 and 22, which is what the reply is
// matched against.
TEST_F(BattleReport, AReportIsKeptForTheResendAndAwaitsItsReply) {
    BattleSys::sendRobberyEnd(false);
    EXPECT_TRUE(GData::mQEVSocket->IsWaitServer());
    EXPECT_EQ(GData::mQEVSocket->WaitMainKind(), 8);
    EXPECT_EQ(GData::mQEVSocket->WaitSubKind(), 22);
    // The log carries the bytes: two reports that differ never share a digest.
    const auto packets = log.ofKind(BattleLogKind::Packet);
    ASSERT_EQ(packets.size(), 1u);
    // The serial 0x01020304 comes first with its lowest byte in front, followed by six zero bytes
    // for a defeat with no turns and no damage.
    EXPECT_EQ(packets[0].name, "04030201000000000000");
}

}  // namespace BattleReportTest
