// The replay of the co-op partners' attacks: two partners' results of six hits each (damage with a buff) landing
// on six enemies, the whole replay's logic of one round (banners, HP, numbers, buffs, hits, downs; no drawing),
// against the 22.2 ms frame budget, with the heap allocations it makes once warm. Target: under 1 % of the
// budget, no allocation per round after warm-up. The field has the battle's shared effects preloaded, and its
// frames run between two rounds (not measured), as a battle's do.
#include "AllocationCount.h"
#include "TargetLines.h"
#include "app/BattleConst.h"
#include "app/GConst.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "content/build/EffectContent.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Prefab.h"
#include "engine/testkit/TestEngine.h"
#include "res/MMS.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kFrameBudgetMs = 22.2;
// Longer than any hit effect of a round lasts.
constexpr double kSettleSeconds = 3.0;

// The effects every battle preloads while it loads, taken from the sample effect bundle (held open by `holder`), so
// that a replayed hit finds its effect loaded as it does in a battle instead of starting a load.
bool PreloadSharedEffects(std::shared_ptr<engine::assets::Bundle>& holder) {
    std::string error;
    holder = engine::assets::Bundle::openBytes("effects", content::sampleEffectBundle().binary(), error);
    if (!holder || !engine::assets::bundles().add(holder)) return false;
    constexpr std::array<std::string_view, 12> kShared{
        BattleConst::EFFECT_REBORN,   BattleConst::EFFECT_BOMB,    BattleConst::EFFECT_ATK_BUFF,
        BattleConst::EFFECT_FLY,      BattleConst::EFFECT_SP_FULL, BattleConst::EFFECT_BURN,
        BattleConst::EFFECT_FREEZE,   BattleConst::EFFECT_CONTROL, BattleConst::EFFECT_FRIGHTEN,
        BattleConst::EFFECT_PARALYSE, BattleConst::EFFECT_WEAKEN,  BattleConst::EFFECT_FORCE_LOCK};
    for (const std::string_view name : kShared) {
        const std::string res = std::string(GConst::EFF_NAME2) + std::string(name);
        const auto tmpl = holder->load<engine::assets::Prefab>(res);
        if (!tmpl) return false;
        MMS::Inst()->SetParticle(res, tmpl);
    }
    return true;
}

void Field() {
    GData::ResetStore();
    battlerig::ResetBattleState();
    BattleSys::mMaxWave = 1;
    BattleSys::BattleSysStart();
    GData::mPlayerLoginInfo.playerID = 5;
    BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
    UI_Battle::OneWhoFirstRound = 0;
    static constexpr std::uint8_t kOrder[] = {1, 1, 1};
    for (std::uint8_t idx = 6; idx < 12; ++idx) {
        UI_Battle::DeployModel(idx, 300, 0, kOrder, false);
        TCharacter_BattleData& rec = *BattleSys::charData(idx);
        rec.Index = idx;
        rec.CardId = 300;
        rec.Hp_Max = 1'000'000;
        rec.Hp_Now = 1'000'000;
        BattleSys::charInfo(idx)->mCharPhase = ECharPhase::Idle;
    }
    ConnectBattle::mPlayerInfo.clear();
    for (std::uint32_t id : {201u, 202u}) {
        TConnectBattlePlayer p;
        p.playerID = id;
        p.modelIdx = static_cast<std::uint8_t>(id == 201 ? 100 : 101);
        p.playerName = u"partner";
        ConnectBattle::mPlayerInfo.push_back(p);
    }
}

// One players' round's replay: both results held, the wait released, the replay run to its end (phase 37).
void ReplayRound() {
    for (std::uint8_t idx = 6; idx < 12; ++idx) BattleSys::charData(idx)->Hp_Now = 1'000'000;
    for (TConnectBattlePlayer& p : ConnectBattle::mPlayerInfo) {
        p.isGetAtkBuff = true;
        p.isActAtkBuff = false;
        p.enemyHitInfo.resize(6);
        for (std::uint8_t e = 0; e < 6; ++e) {
            TConnectBattleEnemyHit& hit = p.enemyHitInfo[e];
            hit.stand = static_cast<std::uint8_t>(e + 1);
            hit.hpChangeValue = -10;
            hit.getBuff.resize(1);
            hit.getBuff[0] = TBuffInfo{30, 1, 0, 2, 0};
        }
    }
    // The round's turn end counts as sent (a non-roller's): the send, network work, is left out.
    BattleSys::mIsNeedRandAct = false;
    ConnectBattle::mIsSendTurnEnd = 2;
    BattlePhaseCtrl::BattlePhase = EBattlePhase::ConnectWaitAtkBuff;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuff, 0.0f);
    // The waiting phases, polled as frames do; the stand-ins' hit reactions end at once.
    for (int i = 0; i < 32 && BattlePhaseCtrl::BattlePhase != EBattlePhase::ConnectAtkBuffEnd; ++i) {
        for (std::uint8_t idx = 6; idx < 12; ++idx) {
            TCharBattleInfo& info = *BattleSys::charInfo(idx);
            info.mCharPhase = ECharPhase::Idle;
            info.mIsToDownPhase = false;
        }
        BattlePhaseCtrl::CheckBattlePhaseForUpdate(1.0f / 45);
    }
}

void BM_ReplayRound(benchmark::State& state) {
    engine::testkit::TestEngine t;
    Field();
    std::shared_ptr<engine::assets::Bundle> effects;
    if (!PreloadSharedEffects(effects)) {
        state.SkipWithError("the shared effects could not be preloaded");
        return;
    }
    // Between two rounds the field's frames run, as in a battle: the hits' effects end and go back to be used again.
    const auto settle = [&t] { t.stepFor(kSettleSeconds); };
    for (int warm = 0; warm < 3; ++warm) {
        ReplayRound();
        settle();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_alloc::count();
        const auto t0 = Clock::now();
        {
            const bench_alloc::Measured measured;
            ReplayRound();
        }
        spent += Clock::now() - t0;
        allocations += bench_alloc::count() - before;
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    const double ms = std::chrono::duration<double, std::milli>(spent).count() / n;
    state.counters["round_ms"] = ms;
    state.counters["budget_ratio"] = ms / kFrameBudgetMs;
    state.counters["allocs_per_round"] = static_cast<double>(allocations) / n;
    state.counters["reached_turn_end"] = BattlePhaseCtrl::BattlePhase == EBattlePhase::ConnectAtkBuffEnd ? 1 : 0;
}
BENCHMARK(BM_ReplayRound)->Unit(benchmark::kMicrosecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double ratio = bench::counter(run, "budget_ratio");
        const double allocs = bench::counter(run, "allocs_per_round");
        return bench::format(
            "co-op replay of 2 partners x 6 enemies: %.4f ms, %.3f%% of the 22.2 ms frame (target < 1%%) %s; "
            "%.1f allocations per round (target 0) %s; replay reached its turn end: %s",
            bench::counter(run, "round_ms"), 100.0 * ratio, ratio < 0.01 ? "holds" : "MISSED", allocs,
            allocs == 0 ? "holds" : "MISSED", bench::counter(run, "reached_turn_end") > 0 ? "yes" : "NO");
    });
}
