// The co-op rounds on one client with the server's messages handed in: the results of the players' round and
// their replay, the turn end and the server's enemy state, the rolling player, wiped-out teams, the resume after
// a reconnect and the wait for the battle's end, all on the engine's fake real clock.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/battle/BattleFixture.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/WireCodec.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ConnectBattleRoundTest {

using Server = peers::CoopRoomServer;
using P = EBattlePhase;

// The own id stands for this client and is not put in mPlayerInfo, which holds the partners only;
// a server message naming it is meant for this client.
constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kA = 201;
constexpr std::uint32_t kB = 202;

// Only the payload goes in, without the main and sub numbers, because the tests call the handler
// for a message directly instead of going through dispatch.
PacketData Packet(const std::vector<std::uint8_t>& bytes) {
    PacketData pd;
    pd.PushBytes(bytes);
    return pd;
}

// Battle state lives in statics, so it outlasts a fixture object. The constructor sets it up for
// each test, and tests that walk a table call begin() again per row, so that no row sees what the
// one before it left.
struct Coop : battlerig::BattleFixture {
    Coop() { begin(); }

    // A co-op battle in the players' round against two enemies (stands 6 and 7), with partners A and B.
    void begin() {
        // The base fixture is reset first, and the co-op values below are laid over it.
        reset();
        GData::mPlayerLoginInfo.playerID = kMe;
        BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
        BattlePhaseCtrl::BattlePhase = P::ActPhase;
        // No round state of an earlier battle: each battle's load clears it.
        ConnectBattle::mLastGetRound = 0;
        ConnectBattle::mLastGetWave = 0;
        ConnectBattle::mLastGetTurn = 0;
        // 0 is the players' round and 1 the enemies'; tests that need the enemies' round set it
        // after begin().
        UI_Battle::OneWhoFirstRound = 0;
        UI_Battle::isLoadComplete = true;
        UI_Battle::BattleState = BattleControlState::Rire_Time;
        ConnectBattle::mReceived = TConnectBattleReceived{};
        ConnectBattle::mPlayerInfo.clear();
        // The partners differ in model as well as id, so a test can tell from mAtkBufModIdx whose
        // result is being replayed: 100 is A, 101 is B.
        for (auto [id, model] : {std::pair{kA, 100}, std::pair{kB, 101}}) {
            TConnectBattlePlayer p;
            p.playerID = id;
            p.modelIdx = static_cast<std::uint8_t>(model);
            p.playerName = std::u16string(1, id == kA ? u'A' : u'B');
            ConnectBattle::mPlayerInfo.push_back(p);
        }
        // The enemies' 100 is the Hp that later expectations start from, such as 100 - 30 = 70
        // after a relayed hit.
        place(0, 100);
        place(6, 100, 300);
        place(7, 100, 300);
        // A tenth of a second of game time a frame, a second of real time.
        t.setDelta(100'000);
        // Both deltas are in microseconds. Game time has to agree with the 0.1f that pass() hands
        // to the updates, while the waits for the server are measured in real time, so one frame
        // uses up a whole second of them.
        t.setRealDelta(1'000'000);
        // Cleared last, so that sent(), entered() and ports() count only what happens after the
        // setup.
        log.clear();
    }
    // Frames, each a second of real time, the battle's update and phase machine running.
    void pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the updates run, so a wait of 60 seconds begun before pass()
            // is still open after 59 frames and runs out in the 60th.
            t.step();
            BattleSys::battleSysUpdate(0.1f);
            BattlePhaseCtrl::CheckBattlePhaseForUpdate(0.1f);
        }
    }
    // Plays the server passing on a partner's result. A hit is the enemy's number counted from 1,
    // the Hp change (negative for damage, positive for a heal) and its buffs. An empty list still
    // counts as a result that has arrived.
    static void relay(std::uint32_t id, const std::vector<Server::Hit>& hits) {
        PacketData pd = Packet(Server::WriteRelayedAttackBuff(id, hits));
        ConnectBattle::getAttackBuff(pd);
    }
    // Plays the server's state at a turn end: the side whose round closed, the wave, the turn
    // number, and for each enemy its number from 1, its Hp, a second Hp figure and its buffs.
    static void state(std::uint8_t side, std::uint8_t wave, std::uint16_t turn,
                      const std::vector<Server::TurnEnd::Enemy>& e) {
        PacketData pd = Packet(Server::WriteTurnEndState({side, wave, turn, e}));
        ConnectBattle::getTurnEnd(pd);
    }
    // Counts the packets of main number 120 with this sub number since the log was last cleared.
    // The size is tested before the numbers are read, so shorter entries are passed over.
    int sent(int sub) const {
        return static_cast<int>(
            std::count_if(log.entries().begin(), log.entries().end(), [sub](const BattleLogEntry& e) {
                return e.kind == BattleLogKind::Packet && e.numbers.size() >= 2 && e.numbers[0] == 120 &&
                       e.numbers[1] == sub;
            }));
    }
    // Looks through the phases logged since the last clear, not at the current one, so a phase
    // that was entered and left again within one call is still found. Use phase() for where the
    // battle stands now.
    bool entered(P p) const {
        const std::vector<int> all = phases();
        return std::find(all.begin(), all.end(), static_cast<int>(p)) != all.end();
    }
    static P phase() { return BattlePhaseCtrl::BattlePhase; }
    // The id must be in mPlayerInfo, since the search result is dereferenced directly; the own id
    // is not there. The reference holds only until the list is changed, for instance by begin().
    static TConnectBattlePlayer& player(std::uint32_t id) {
        return *std::find_if(ConnectBattle::mPlayerInfo.begin(), ConnectBattle::mPlayerInfo.end(),
                             [id](const TConnectBattlePlayer& p) { return p.playerID == id; });
    }
    std::size_t ports(std::string_view name) const { return log.ofKind(BattleLogKind::ScreenPort, name).size(); }
};

TEST_F(Coop, TheReplayStartsOnceEveryConnectedResultIsInWhicheverArrivesLast) {
    struct Row {
        const char* name;
        std::function<void()> early;    // before the own result is sent
        std::function<void()> waiting;  // after it is sent, before its acknowledgement
        std::function<void()> after;
        bool beforeAck;  // the replay started before the acknowledgement
        bool replayed;
    };
    auto none = [] {};
    // Whichever event completes the set starts the replay: the acknowledgement when the partners'
    // results came first, the last relay when the own result is already out, or the disconnect of
    // the partner still awaited. In the last row everything is in, but the battle has left the
    // waiting phase, so the acknowledgement starts nothing.
    const std::vector<Row> rows{
        {"no partners", [] { ConnectBattle::mPlayerInfo.clear(); }, none, none, false, true},
        {"both before the own result", [] { relay(kA, {}), relay(kB, {}); }, none, none, false, true},
        {"both while the own waits", none, [] { relay(kA, {}), relay(kB, {}); }, none, true, true},
        {"one early, one after the acknowledgement", [] { relay(kA, {}); }, none, [] { relay(kB, {}); }, false, true},
        {"one missing", [] { relay(kA, {}); }, none, none, false, false},
        {"the missing one left", [] { relay(kA, {}); }, none, [] { ConnectBattle::getPlayerDisconnect(kB, 0, 0); },
         false, true},
        {"acknowledged while lost", [] { relay(kA, {}), relay(kB, {}); },
         [] { BattlePhaseCtrl::BattlePhase = P::BattleLose; }, none, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        begin();
        r.early();
        ConnectBattle::sendAttackBuff();
        EXPECT_TRUE(entered(P::ConnectWaitAtkBuff));
        r.waiting();
        // Checked between the two steps because only a relay that arrives after the own result was
        // sent can start the replay ahead of the acknowledgement.
        EXPECT_EQ(entered(P::ConnectAtkBuff), r.beforeAck);
        ConnectBattle::sendAttackBuffSuccess();
        r.after();
        EXPECT_EQ(entered(P::ConnectAtkBuff), r.replayed);
        if (!r.replayed) continue;
        // The replayed results are empty, so nobody has to finish a hit reaction and the frames
        // alone carry the replay to its end, where the client sends its turn end unasked.
        pass(12);
        EXPECT_EQ(phase(), P::ConnectWaitTurnEnd) << "the replay ended in the own turn end";
        EXPECT_EQ(sent(17), 1);
        EXPECT_EQ(ConnectBattle::mWaitAtkBuffTime, 0);
    }
}

TEST_F(Coop, AReplayedResultLandsOnTheEnemiesThatStillStand) {
    // The own result goes out first, so B's relay below completes the set and the replay begins
    // before the acknowledgement.
    ConnectBattle::sendAttackBuff();
    // A: damage on enemy 1 (stand 6) with a buff, a heal on enemy 2 (stand 7), a hit on enemy 3 (nobody there).
    relay(kA, {{1, -30, {{30, 1, 2, 3, 0}}}, {2, 15, {}}, {3, -10, {}}});
    // B: enemy 1 brought to 0.
    relay(kB, {{1, -500, {}}});
    // The relays only store the hits; they land in a later frame. The Hp set here is therefore
    // what the heal works on: 80 + 15 = 95.
    BattleSys::charData(7)->Hp_Now = 80;
    ConnectBattle::sendAttackBuffSuccess();
    // A's model: its result is replayed first, and B's has to wait for it to end.
    EXPECT_EQ(ConnectBattle::mAtkBufModIdx, 100);
    pass(1);
    EXPECT_EQ(BattleSys::charData(6)->Hp_Now, 70);
    EXPECT_EQ(BattleSys::charData(7)->Hp_Now, 95);
    // Each entry is the stand, the kind (1 for damage), the amount without its sign and a 0, so
    // the -30 on stand 6 shows as 30.
    const std::vector<BattleLogEntry> numbers = log.ofKind(BattleLogKind::ScreenPort, "UIport_DamageNumber_Control");
    ASSERT_EQ(numbers.size(), 2u) << "none for the enemy that is not there";
    EXPECT_EQ(numbers[0].numbers, (std::vector<double>{6, 1, 30, 0}));
    EXPECT_EQ(numbers[1].numbers, (std::vector<double>{7, 2, 15, 0})) << "a heal is kind 2";
    // Buffs are kept by team index, not by stand, hence the conversion.
    EXPECT_EQ(BattleSys::EnemyTeam[BattleSys::modelToTeamIdx(6)].BuffState.size(), 1u);
    // The stand-ins' hit and down reactions end at once: the replay goes on once the enemies stand still.
    for (int i = 0; i < 20; ++i) {
        // Set again before every frame, because a later hit puts the enemies into a new reaction.
        // One that has fallen is given the end of its fall instead of idling.
        for (std::uint8_t idx : {6, 7}) {
            TCharBattleInfo& info = *BattleSys::charInfo(idx);
            info.mCharPhase = BattleSys::isCharExist(idx) ? ECharPhase::Idle : ECharPhase::DownEnd;
            info.mIsToDownPhase = false;
        }
        pass(1);
    }
    // B's 500 against the 70 left stops at 0 and does not go negative.
    EXPECT_EQ(BattleSys::charData(6)->Hp_Now, 0) << "B's replay followed A's";
    EXPECT_FALSE(BattleSys::isCharExist(6));
    EXPECT_TRUE(player(kA).isActAtkBuff && player(kB).isActAtkBuff);
    EXPECT_EQ(ports("SetConnectAttackSup_Character"), 2u);
    EXPECT_EQ(phase(), P::ConnectWaitTurnEnd);
    EXPECT_EQ(ConnectBattle::mAtkBufModIdx, BattleConst::STAND_IDX_NULL);
}

TEST_F(Coop, TheResultCheckTakesTheServersViewOrSendsTheOwnResultAgain) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> answer;  // after the result byte
        int code;
        int resent;
        bool replayed;
    };
    // Each answer opens with the number of players listed. Under code 2 those are the players
    // whose result the server lacks, so the client sends again only if it is among them. Under
    // code 0 the list carries the results themselves; damage is a positive 40 there, unlike the
    // negative amounts in a relay.
    const std::vector<Row> rows{
        {"code 2 naming another", wire::Writer().u8(1).u32(kA).bytes(), 2, 0, false},
        {"code 2 naming self", wire::Writer().u8(2).u32(kA).u32(kMe).bytes(), 2, 1, false},
        {"code 0, B unlisted", wire::Writer().u8(1).u32(kA).u8(1).u8(1).u8(0).i32(40).bytes(), 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        begin();
        ConnectBattle::sendAttackBuff();
        ConnectBattle::sendAttackBuffSuccess();
        // Twenty seconds pass with no partner's result in, and the client still does not send its
        // own again by itself; only the server's answer can bring that about.
        pass(20);
        EXPECT_EQ(ConnectBattle::mReceived.resentAtkBuff, 0);
        PacketData pd = Packet(r.answer);
        if (r.code == 0)
            ConnectBattle::getCheckAtkBuff(pd);
        else
            ConnectBattle::getCheckAtkBuffFail(pd);
        // The first sending counts as one, so a resend makes two.
        EXPECT_EQ(sent(15), 1 + r.resent);
        EXPECT_EQ(entered(P::ConnectAtkBuff), r.replayed);
        if (r.replayed) {
            pass(2);
            EXPECT_EQ(BattleSys::charData(6)->Hp_Now, 60) << "A's hits from the check, without buffs";
            // A partner missing from the code 0 answer is taken as having done nothing, which
            // completes the set and lets the replay start without it.
            EXPECT_TRUE(player(kB).isGetAtkBuff && player(kB).enemyHitInfo.empty());
        } else {
            // Either code 2 answer keeps the client waiting and sets the next deadline 20 real
            // seconds from now.
            EXPECT_DOUBLE_EQ(ConnectBattle::mWaitAtkBuffTime, GFunction::GetRealTimeTotalSecs() + 20);
        }
    }
    // A late answer after the round's wait starts nothing.
    begin();
    // In the enemies' round the check has nothing left to settle, so even an answer that would
    // complete the set is dropped and the phase stays as it was.
    UI_Battle::OneWhoFirstRound = 1;
    PacketData late = Packet(wire::Writer().u8(0).bytes());
    ConnectBattle::getCheckAtkBuff(late);
    EXPECT_FALSE(entered(P::ConnectAtkBuff));
    EXPECT_EQ(phase(), P::ActPhase);
}

TEST_F(Coop, TheServersEnemyStateIsAppliedOnceAndStartsTheOtherSidesRound) {
    ConnectBattle::sendTurnEnd(false);
    EXPECT_EQ(phase(), P::ConnectWaitTurnEnd);
    // 2 records a turn end sent with the argument false. The record is what stops the second call
    // below from sending.
    EXPECT_EQ(ConnectBattle::mIsSendTurnEnd, 2);
    ConnectBattle::sendTurnEnd(false);
    EXPECT_EQ(sent(17), 1) << "one turn end per round in one role";
    // The server numbers enemies from 1 and EnemyTeam is indexed from 0, so one is added here and
    // taken off again for each lookup.
    const std::uint8_t slot6 = static_cast<std::uint8_t>(BattleSys::modelToTeamIdx(6) + 1);
    const std::uint8_t slot7 = static_cast<std::uint8_t>(BattleSys::modelToTeamIdx(7) + 1);
    // Both enemies get the same buff but only one is alive, which shows that the Hp decides
    // whether buffs are taken over.
    state(0, 1, 7, {{slot6, 0, 100, {{40, 1, 1, 2, 0}}}, {slot7, 55, 100, {{40, 1, 1, 2, 0}}}});
    EXPECT_EQ(ConnectBattle::mWaitTurnEndTime, 0);
    EXPECT_EQ(BattleSys::EnemyTeam[slot7 - 1].Hp_Now, 55);
    EXPECT_EQ(BattleSys::EnemyTeam[slot7 - 1].BuffState.size(), 1u);
    EXPECT_TRUE(BattleSys::EnemyTeam[slot6 - 1].BuffState.empty()) << "a fallen enemy gets no buffs";
    EXPECT_EQ(BattleSys::totalTurnNum, 7);
    EXPECT_TRUE(entered(P::ConnectTurnEnd));
    // The round start may be announced while the state is handled or in a later frame. Those so
    // far are counted before the log is cleared, and the sum is checked below.
    const std::size_t rounds = ports("UIport_SetRoundStart");
    log.clear();
    // The repeat has the same side, wave and turn but an empty enemy list, so it is recognised
    // without looking at the enemies.
    state(0, 1, 7, {});
    EXPECT_FALSE(entered(P::ConnectTurnEnd)) << "the same state twice is applied once";
    EXPECT_EQ(BattleSys::EnemyTeam[slot7 - 1].Hp_Now, 55);
    pass(2);
    EXPECT_GE(rounds + ports("UIport_SetRoundStart"), 1u);
    EXPECT_EQ(lastPort("UIport_SetRoundStart").at(0), 1) << "the enemies' round follows the players'";
}

TEST_F(Coop, ANewRollerSendsItsTurnEndOnceMoreAndNeverAThirdTime) {
    UI_Battle::OneWhoFirstRound = 1;
    BattleSys::mIsNeedRandAct = false;
    // The first turn end is sent while another client rolls for the enemies. Being named the
    // roller afterwards is a change of role, and that alone permits the second one.
    ConnectBattle::sendTurnEnd(true);
    ConnectBattle::checkNeedRandAct(kA);
    EXPECT_EQ(sent(17), 1) << "another player named changes nothing here";
    ConnectBattle::checkNeedRandAct(kMe);
    EXPECT_TRUE(BattleSys::mIsNeedRandAct);
    EXPECT_EQ(sent(17), 2);
    // Neither being named again nor a direct call gets past the record, since the role has not
    // changed since the last sending.
    ConnectBattle::checkNeedRandAct(kMe);
    ConnectBattle::sendTurnEnd(true);
    EXPECT_EQ(sent(17), 2);
    // A turn-end check naming this client sends it again.
    PacketData named = Packet(wire::Writer().u8(1).u32(kMe).bytes());
    // The server saying it lacks this client's turn end overrides the once-per-role rule, so the
    // count goes from 2 to 3.
    ConnectBattle::getCheckTurnEndFail(named);
    EXPECT_EQ(sent(17), 3);
}

TEST_F(Coop, RelayedEnemyActionsPlayOnlyInTheEnemiesRoundBeforeTheTurnEnd) {
    struct Row {
        const char* name;
        int round;
        std::uint8_t sentTurnEnd;
        bool kept;
    };
    for (const Row& r : std::vector<Row>{
             {"players' round", 0, 0, false}, {"after the turn end", 1, 2, false}, {"enemies' round", 1, 0, true}}) {
        SCOPED_TRACE(r.name);
        begin();
        UI_Battle::OneWhoFirstRound = r.round;
        // Set directly to stand for a turn end already sent; actions that arrive after it belong
        // to a round this client has closed.
        ConnectBattle::mIsSendTurnEnd = r.sentTurnEnd;
        // Stand 6 is busy: what arrives waits in its slot's queue.
        BattleSys::charInfo(6)->mCharPhase = ECharPhase::Attack;
        for (std::uint8_t n : {1, 2}) {
            PacketData pd = Packet(Server::WriteEnemyActMode({1, n, n}));
            ConnectBattle::getEnemyActMode(pd);
        }
        const auto& queue = ConnectBattle::mEnemyActionQueue[BattleSys::modelToTeamIdx(6)];
        // Asserted rather than expected, so that front() below is not reached on an empty queue.
        ASSERT_EQ(queue.size(), r.kept ? 2u : 0u);
        if (r.kept) {
            EXPECT_EQ(queue.front().actMode, 1) << "in arrival order";
        }
    }
}

TEST_F(Coop, WipedOutTeamsAreToldAndTheLastStandingLeavingEndsTheBattleForTheRoller) {
    // The system lines are built from these texts, with {0} as the place for the player's name.
    // The dictionary is shared, so an entry already present is replaced.
    GData::mCommonStrDic.insert_or_assign(111004, TTextData{111004, u"{0} lost"});
    GData::mCommonStrDic.insert_or_assign(111005, TTextData{111005, u"{0} left"});
    ConnectBattle::sendMyTeamGameOver();
    EXPECT_TRUE(BattleSys::mIsLose);
    EXPECT_EQ(sent(21), 1);
    ConnectBattle::afterMyTeamDead();
    // A client whose team is down gives up rolling for the enemies until the server names it
    // again.
    EXPECT_FALSE(BattleSys::mIsNeedRandAct);
    EXPECT_EQ(phase(), P::ConnectWaitAtkBuff) << "the round's result goes out at once";
    // This wait is given 50 seconds, against the 20 set after a check that came back with code 2.
    EXPECT_DOUBLE_EQ(ConnectBattle::mWaitAtkBuffTime, GFunction::GetRealTimeTotalSecs() + 50);

    ConnectBattle::getMemberGameOver(kA, 0);
    EXPECT_TRUE(player(kA).isLose);
    EXPECT_FALSE(ConnectBattle::isAllPlayerLose());
    // Counted beforehand, so the assertion below proves that the disconnect itself caused a new
    // packet.
    const std::size_t ends = log.ofKind(BattleLogKind::Packet).size();
    ConnectBattle::getPlayerDisconnect(kB, 0, kMe);
    // B never reported a loss; having left is enough for it to count as out, and with A and the
    // own team down nobody is left standing.
    EXPECT_TRUE(ConnectBattle::isAllPlayerLose());
    EXPECT_TRUE(BattleSys::mIsNeedRandAct);
    const std::vector<BattleLogEntry> packets = log.ofKind(BattleLogKind::Packet);
    ASSERT_GT(packets.size(), ends);
    EXPECT_EQ(packets.back().numbers, (std::vector<double>{120, 14}));
    EXPECT_EQ(packets.back().name.substr(0, 2), "00") << "reported as lost";
    const std::vector<BattleLogEntry> lines = log.ofKind(BattleLogKind::Call, "ConnectBattle::SystemLine");
    // One line for A's loss and one for B's leaving; the own team's loss writes none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].numbers, (std::vector<double>{111004}));
    EXPECT_EQ(lines[1].numbers, (std::vector<double>{111005}));
}

TEST_F(Coop, AResumeTakesTheServersRoundOnlyInTheSameWaveAndSide) {
    const std::uint8_t slot6 = static_cast<std::uint8_t>(BattleSys::modelToTeamIdx(6) + 1);
    struct Row {
        const char* name;
        int round;
        std::vector<std::uint8_t> state;
        bool resumed;
        P after;
    };
    // The state lists the connected players, then wave, turn and side. In the players' round the
    // results the server holds follow, in the enemies' round the enemies, such as stand 6 at 42.
    // If the own result is among those held, the client goes on to the replay; if not, it stays in
    // its acting phase. A message that ends before the side is treated like a mismatch.
    const std::vector<Row> rows{
        {"players' round, own result held", 0,
         wire::Writer()
             .u8(2)
             .u32(kA)
             .u8(0)
             .u32(kMe)
             .u8(0)
             .u8(1)
             .u16(9)
             .u8(0)
             .u8(2)
             .u32(kA)
             .u8(0)
             .u32(kMe)
             .u8(0)
             .bytes(),
         true, P::ConnectWaitTurnEnd},
        {"players' round, nothing held", 0, wire::Writer().u8(1).u32(kMe).u8(0).u8(1).u16(9).u8(0).u8(0).bytes(), true,
         P::ActPhase},
        {"enemies' round", 1,
         wire::Writer().u8(1).u32(kMe).u8(0).u8(1).u16(9).u8(1).u8(1).u8(slot6).u8(1).i32(42).i32(100).bytes(), true,
         P::ActPhase},
        {"another wave", 0, wire::Writer().u8(0).u8(2).u16(9).u8(0).u8(0).bytes(), false, P::ActPhase},
        {"another side", 0, wire::Writer().u8(0).u8(1).u16(9).u8(1).u8(0).bytes(), false, P::ActPhase},
        {"cut short", 0, wire::Writer().u8(0).u8(1).u16(9).bytes(), false, P::ActPhase},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        begin();
        UI_Battle::OneWhoFirstRound = r.round;
        BattleSys::mNowWave = 1;
        PacketData pd = Packet(r.state);
        ConnectBattle::getConnectBattleRestartSuccess(pd);
        // A refused state does not end the battle: the client drops out of the co-op and plays on
        // alone.
        EXPECT_EQ(BattleSys::mBattleMode, r.resumed ? ConnectBattle::MODE_CONNECT : ConnectBattle::MODE_CONNECT_OUT);
        EXPECT_EQ(ConnectBattle::IsConnectBattleing(), r.resumed);
        const std::vector<BattleLogEntry> packets = log.ofKind(BattleLogKind::Packet);
        if (r.resumed) {
            EXPECT_EQ(BattleSys::totalTurnNum, 9);
            EXPECT_FALSE(player(kB).isConnect) << "unlisted players count as gone";
            EXPECT_FALSE(BattleSys::mIsNeedRandAct);
        }
        if (r.round == 1) {
            EXPECT_EQ(BattleSys::EnemyTeam[slot6 - 1].Hp_Now, 42);
        }
        // Only the first row has a replay to run through; the others must already be in their
        // phase when the handler returns.
        if (r.after == P::ConnectWaitTurnEnd) pass(12);
        EXPECT_EQ(phase(), r.after);
    }
}

TEST_F(Coop, DroppingOutReleasesTheWaitThatRunsAndAFinishedBattleWaitsForTheServerAMinuteAtMost) {
    // Alone while waiting for the state: the turn end runs with the enemies as they are here.
    ConnectBattle::sendTurnEnd(false);
    ConnectBattle::setConnectBattleOut();
    EXPECT_EQ(BattleSys::mBattleMode, ConnectBattle::MODE_CONNECT_OUT);
    EXPECT_TRUE(entered(P::ConnectTurnEnd));
    EXPECT_EQ(ConnectBattle::mWaitTurnEndTime, 0);
    // With no server to name a roller, the client has to roll for the enemies itself.
    EXPECT_TRUE(BattleSys::mIsNeedRandAct);

    // The end: the roller reports, every client waits; without the server's word the battle ends on its own.
    for (bool roller : {true, false}) {
        SCOPED_TRACE(roller);
        // Also brings the mode back to MODE_CONNECT, which running out of time in the previous
        // pass had changed.
        begin();
        BattleSys::mIsNeedRandAct = roller;
        BattlePhaseCtrl::BattlePhase = P::ConnectTurnEndWaitStartEnd;
        ConnectBattle::waitForWin();
        EXPECT_EQ(sent(14), roller ? 1 : 0);
        // The limit is 60 real seconds: still waiting after 59 frames, over in the next.
        pass(59);
        EXPECT_FALSE(entered(P::BattleWin));
        pass(1);
        EXPECT_TRUE(entered(P::BattleWin));
        EXPECT_EQ(BattleSys::mBattleMode, ConnectBattle::MODE_CONNECT_OUT);
    }
    // The server's end in time stops the wait.
    begin();
    BattlePhaseCtrl::BattlePhase = P::ConnectTurnEndWaitStartEnd;
    // The client expects a loss, yet the server's message leads to BattleWin, so the server's
    // result outranks the one reached here.
    ConnectBattle::waitForLose();
    PacketData end = Packet(wire::Writer().u8(1).u8(0).bytes());
    ConnectBattle::getConnectBattleEnd(end);
    EXPECT_EQ(ConnectBattle::mWaitBattleEndTime, 0);
    EXPECT_TRUE(entered(P::BattleWin));
}

}  // namespace ConnectBattleRoundTest
