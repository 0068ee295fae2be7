// Taking the running co-op battle back after the second connection was lost and regained: the server's view of
// the round replaces this client's where both stand in the same wave and round side; otherwise the client goes on
// alone.

#include "app/BattleConst.h"
#include "battle/AI.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <vector>

namespace ConnectBattle_Restore_cpp {

// One entry of the player list; lost is true only when the byte read is exactly 1.
struct Listed {
    std::uint32_t playerID = 0;
    bool lost = false;
};
// One enemy as the server sees it. The slot counts from 1, so 1 comes off before it indexes
// EnemyTeam.
struct EnemyState {
    std::uint8_t slot = 0;
    std::uint8_t actsDone = 0;
    std::int32_t hpNow = 0;
    std::int32_t hpMax = 0;
};
// The hits the server already has from one player, with the wire's enemy numbers as readHits
// leaves them.
struct Held {
    std::uint32_t playerID = 0;
    std::vector<TConnectBattleEnemyHit> hits;
};

// Leaves the co-op battle first, then answers the server with a failed result, which
// sendReconnectResult writes as 1.
void Refused(const char* why) {
    engine::logf(engine::LogLevel::Warning, "ConnectBattle", "the battle could not be resumed: {}", why);
    ConnectBattle::setConnectBattleOut();
    ConnectBattle::sendReconnectResult(false);
}

}  // namespace ConnectBattle_Restore_cpp

// Reads the whole payload into locals before checking it, so a refused state puts none of its
// values into BattleSys or mPlayerInfo.
void ConnectBattle::getConnectBattleRestartSuccess(PacketData& pData) {
    const std::vector<ConnectBattle_Restore_cpp::Listed> listed = pData.ReadList<std::uint8_t>([](PacketData& p) {
        ConnectBattle_Restore_cpp::Listed l;
        l.playerID = p.Get<std::uint32_t>();
        l.lost = p.Get<std::uint8_t>() == 1;
        return l;
    });
    const auto wave = pData.Get<std::uint8_t>();
    const auto totalTurn = pData.Get<std::uint16_t>();
    const auto side = pData.Get<std::uint8_t>();
    std::vector<ConnectBattle_Restore_cpp::EnemyState> enemies;
    std::vector<ConnectBattle_Restore_cpp::Held> held;
    // The side byte decides what follows: nonzero brings enemy states, 0 brings held hits. The
    // list that is not sent stays empty, and its loop below does nothing.
    if (side != 0)
        enemies = pData.ReadList<std::uint8_t>([](PacketData& p) {
            ConnectBattle_Restore_cpp::EnemyState e;
            e.slot = p.Get<std::uint8_t>();
            e.actsDone = p.Get<std::uint8_t>();
            e.hpNow = p.Get<std::int32_t>();
            e.hpMax = p.Get<std::int32_t>();
            return e;
        });
    else
        held = pData.ReadList<std::uint8_t>([](PacketData& p) {
            ConnectBattle_Restore_cpp::Held h;
            h.playerID = p.Get<std::uint32_t>();
            // These hits carry no buff lists; with true, the bytes that follow would be taken for
            // buffs.
            h.hits = readHits(p, false);
            return h;
        });
    if (pData.CutShort("ConnectBattle", "the resume state (120,37)")) {
        ConnectBattle_Restore_cpp::Refused("the state was cut short");
        return;
    }
    if (wave != BattleSys::mNowWave) {
        ConnectBattle_Restore_cpp::Refused("the server runs another wave");
        return;
    }
    const bool enemyRound = BattleScreenCalls::OneWhoFirstRound == 1;
    // Compared as booleans, so a side of 2 counts as the enemy round just as 1 does.
    if ((side != 0) != enemyRound) {
        ConnectBattle_Restore_cpp::Refused("the server runs the other side's round");
        return;
    }

    // The server names the roller again before this client rolls.
    BattleSys::mIsNeedRandAct = false;
    // Clear all first: a player the server does not list stays disconnected, with isLose left as
    // it was.
    for (TConnectBattlePlayer& p : mPlayerInfo) p.isConnect = false;
    for (const ConnectBattle_Restore_cpp::Listed& l : listed) {
        // This client's own loss goes into BattleSys too, where the wait time below reads it.
        if (GFunction::IsMe(l.playerID)) BattleSys::mIsLose = l.lost;
        for (TConnectBattlePlayer& p : mPlayerInfo)
            if (p.playerID == l.playerID) {
                p.isConnect = true;
                p.isLose = l.lost;
            }
    }
    BattleSys::mNowWave = wave;
    BattleSys::totalTurnNum = totalTurn;
    for (const ConnectBattle_Restore_cpp::EnemyState& e : enemies) {
        if (e.slot < 1 || e.slot > BattleConst::MAX_PEOPLE_NUM) {
            engine::logf(engine::LogLevel::Warning, "ConnectBattle", "resume state for enemy slot {}; skipped", e.slot);
            continue;
        }
        // Slot 1 is EnemyTeam[0] and model 1 + 6 - 1 = 6; slot 6 is EnemyTeam[5] and model 11. The
        // HP is taken over even when the model has no AI.
        TCharacter_BattleData& rec = BattleSys::EnemyTeam[e.slot - 1u];
        rec.Hp_Now = e.hpNow;
        rec.Hp_Max = e.hpMax;
        if (AI* ai = BattleSys::modelAI(static_cast<std::uint8_t>(e.slot + BattleConst::MAX_PEOPLE_NUM - 1)))
            ai->setAtkNowCount(e.actsDone);
    }
    bool ownHeld = false;
    for (ConnectBattle_Restore_cpp::Held& h : held) {
        if (GFunction::IsMe(h.playerID)) {
            ownHeld = true;
            continue;
        }
        // Hits that arrived before the resume are kept. Of two entries for one player the first
        // wins, since it sets isGetAtkBuff.
        for (TConnectBattlePlayer& p : mPlayerInfo)
            if (p.playerID == h.playerID && !p.isGetAtkBuff) {
                p.enemyHitInfo = std::move(h.hits);
                p.isGetAtkBuff = true;
            }
    }
    // If the client is already waiting, its phase and deadline stay as they are instead of
    // starting over.
    if (ownHeld && BattlePhaseCtrl::BattlePhase != EBattlePhase::ConnectWaitAtkBuff) {
        // The server holds this round's result already: wait for the others' as after sending it.
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectWaitAtkBuff, 0.0f);
        // The deadline is in real-time seconds; a player who has lost waits CONNECT_TURN_TIME
        // longer.
        mWaitAtkBuffTime = GFunction::GetRealTimeTotalSecs() + ATK_BUFF_WAIT_TIMEOUT +
                           (BattleSys::mIsLose ? BattleConst::CONNECT_TURN_TIME : 0);
        BattleScreenCalls::UIport_SystemWaitTime(true);
    }
    // Read after the block above, which may have changed the phase. From phase 28 or 42 the switch
    // to ConnectAtkBuff is made; from 29 to 41 it is not.
    const int phase = static_cast<int>(BattlePhaseCtrl::BattlePhase);
    if (!enemyRound && checkAllPlayerGetAtkBuff() && (phase < 29 || phase > 41))
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuff, 0.0f);
    engine::log(engine::LogLevel::Info, "ConnectBattle", "the battle was resumed");
    // Reported last, once the server's state has been taken over.
    sendReconnectResult(true);
}

// The server itself refused here, so no result goes back to it, unlike in Refused.
void ConnectBattle::getConnectBattleRestartFail() {
    engine::log(engine::LogLevel::Warning, "ConnectBattle", "the battle could not be resumed: the server refused");
    setConnectBattleOut();
}

// Success needs no step here; only a failure ends the co-op battle.
void ConnectBattle::getRecoonectResult(bool isSuccess) {
    if (!isSuccess) setConnectBattleOut();
}
