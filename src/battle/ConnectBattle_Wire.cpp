// The payloads of the co-op battle's requests to the second server, and the hit lists the attack results carry
// both ways.

#include "app/BattleConst.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <limits>
#include <memory>
#include <optional>

namespace ConnectBattle_Wire_cpp {

constexpr std::uint8_t kCoopMain = 120;
// Enemy numbers on the wire: model index − 5, so 1 (stand 6) to 18 (stand 23).
constexpr std::uint8_t kEnemyNumberOffset = BattleConst::MAX_PEOPLE_NUM - 1;
constexpr std::uint8_t kMaxEnemyNumber = BattleConst::ENEMY_MAX_PEOPLE - kEnemyNumberOffset - 1;

// A counted list of buffs, each the record's fields in their order (12 bytes).
void pushBuffs(PacketData& pd, const std::vector<TBuffInfo>& buffs) {
    pd.Push(static_cast<std::uint8_t>(buffs.size()));
    for (const TBuffInfo& b : buffs) pd.Push(b);
}

std::shared_ptr<PacketData> request(std::uint8_t value) {
    auto pd = std::make_shared<PacketData>(true);
    pd->Push(value);
    return pd;
}

}  // namespace ConnectBattle_Wire_cpp

void ConnectBattle::pushHits(PacketData& pd, const std::vector<TConnectBattleEnemyHit>& hits, bool withBuffs) {
    pd.Push(static_cast<std::uint8_t>(hits.size()));
    for (const TConnectBattleEnemyHit& hit : hits) {
        pd.Push(hit.stand);
        // Sign and size apart: 1 for a heal, 0 for damage or no change.
        pd.Push(static_cast<std::uint8_t>(hit.hpChangeValue > 0 ? 1 : 0));
        pd.Push(static_cast<std::int32_t>(hit.hpChangeValue < 0 ? -static_cast<std::int64_t>(hit.hpChangeValue)
                                                                : hit.hpChangeValue));
        if (withBuffs) ConnectBattle_Wire_cpp::pushBuffs(pd, hit.getBuff);
    }
}

std::vector<TConnectBattleEnemyHit> ConnectBattle::readHits(PacketData& pd, bool withBuffs) {
    std::vector<std::optional<TConnectBattleEnemyHit>> all = pd.ReadList<std::uint8_t>([withBuffs](PacketData& p) {
        TConnectBattleEnemyHit hit;
        hit.stand = p.Get<std::uint8_t>();
        const bool heal = p.Get<std::uint8_t>() != 0;
        // The writer sends the size of a change as wide as it is (the size of the lowest damage is 2^31), so it is
        // read unsigned and the signed change taken only when it fits.
        const auto size = static_cast<std::int64_t>(p.Get<std::uint32_t>());
        const std::int64_t change = heal ? size : -size;
        if (withBuffs) hit.getBuff = p.ReadList<std::uint8_t, TBuffInfo>();
        if (change < std::numeric_limits<std::int32_t>::min() || change > std::numeric_limits<std::int32_t>::max())
            return std::optional<TConnectBattleEnemyHit>{};
        hit.hpChangeValue = static_cast<std::int32_t>(change);
        return std::optional<TConnectBattleEnemyHit>{std::move(hit)};
    });
    std::vector<TConnectBattleEnemyHit> kept;
    for (std::optional<TConnectBattleEnemyHit>& hit : all) {
        if (!hit) {
            engine::log(engine::LogLevel::Warning, "ConnectBattle", "a hit whose HP change does not fit; skipped");
            continue;
        }
        if (hit->stand < 1 || hit->stand > ConnectBattle_Wire_cpp::kMaxEnemyNumber) {
            engine::logf(engine::LogLevel::Warning, "ConnectBattle", "a hit on enemy number {}, who is none; skipped",
                         hit->stand);
            continue;
        }
        kept.push_back(std::move(*hit));
    }
    return kept;
}

PacketData ConnectBattle::buildAttackBuff() {
    std::vector<TConnectBattleEnemyHit> hits;
    for (const auto& [stand, hit] : mHitInfo) {
        TConnectBattleEnemyHit sent = hit;
        sent.stand = static_cast<std::uint8_t>(stand - ConnectBattle_Wire_cpp::kEnemyNumberOffset);
        hits.push_back(std::move(sent));
    }
    PacketData pd(true);
    pushHits(pd, hits, true);
    return pd;
}

PacketData ConnectBattle::buildTurnEnd(bool isEnemy) {
    PacketData pd(true);
    pd.Push(std::uint8_t{0});
    pd.Push(static_cast<std::uint8_t>(isEnemy ? 1 : 0));
    pd.Push(static_cast<std::uint8_t>(BattleSys::nowWave()));
    pd.Push(static_cast<std::uint16_t>(BattleSys::totalTurnNum));
    std::vector<std::uint8_t> stands;
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx)
        if (BattleSys::isCharExist(idx) || BattleSys::isCharDead(idx)) stands.push_back(idx);
    pd.Push(static_cast<std::uint8_t>(stands.size()));
    for (std::uint8_t idx : stands) {
        // A multi-cell enemy travels as the slot of its lowest cell, which is its record's slot.
        const std::uint8_t slot = BattleSys::modelToTeamIdx(idx);
        const TCharacter_BattleData& rec = BattleSys::EnemyTeam[slot];
        pd.Push(static_cast<std::uint8_t>(slot + 1));
        pd.Push(rec.Hp_Now);
        pd.Push(rec.Hp_Max);
        ConnectBattle_Wire_cpp::pushBuffs(pd, rec.BuffState);
    }
    return pd;
}

void ConnectBattle::sendCheckTurnEnd(std::uint8_t waveNum, std::uint16_t turnNum) {
    PacketData pd(true);
    pd.Push(waveNum);
    pd.Push(turnNum);
    pd.SendMsg(ConnectBattle_Wire_cpp::kCoopMain, 24, false);
}

void ConnectBattle::sendCheckAtkBuff() {
    ConnectBattle_Wire_cpp::request(0)->SendMsg(ConnectBattle_Wire_cpp::kCoopMain, 27, false);
}

void ConnectBattle::sendReconnectResult(bool isSuccess) {
    GFunction::SendLURAndWait(ConnectBattle_Wire_cpp::request(isSuccess ? 0 : 1), ConnectBattle_Wire_cpp::kCoopMain, 38,
                              false);
}

void ConnectBattle::sendConnectBattleRestart() {
    mResumeAsked = true;
    GFunction::SendLURAndWait(ConnectBattle_Wire_cpp::request(0), ConnectBattle_Wire_cpp::kCoopMain, 37, false);
}
