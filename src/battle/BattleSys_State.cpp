// The identity of the running battle, its waves and opposing team as saved, and the saved sub-records.

#include "app/StageCalls.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

namespace BattleSys_State {
// No start message carries more than a byte's worth of waves, monsters, drop boxes or fighters.
constexpr std::int32_t kMaxCount = 255;

// The null stand passes too, so a monster saved without a place does not refuse the whole battle.
bool isEnemyModel(std::uint8_t idx) {
    return (idx >= BattleConst::MAX_PEOPLE_NUM && idx < BattleConst::ENEMY_MAX_PEOPLE) ||
           idx == BattleConst::STAND_IDX_NULL;
}

// A saved list count; false (with a log line) for one no start message could have carried.
bool countFits(std::int32_t n, std::string_view what) {
    // 255 still fits and 256 is refused, before the caller's loop reads a single entry.
    if (n <= kMaxCount) return true;
    engine::logf(engine::LogLevel::Error, "BattleSys", "saved battle refused: {} {} above {}", n, what, kMaxCount);
    return false;
}
}  // namespace BattleSys_State

// No count comes before the enchants, so the size of the enchant array fixes how many bytes a
// piece takes; changing it would shift every later read of a saved battle.
TEquipInfo BattleRecordRead::equip(PacketData& data) {
    TEquipInfo e;
    e.cardID = data.Get<std::uint16_t>();
    e.lv = data.Get<std::uint8_t>();
    for (TEnchant& en : e.enchant) {
        en.skillID = data.Get<std::uint16_t>();
        en.value1 = data.Get<std::uint16_t>();
        en.value2 = data.Get<std::uint16_t>();
    }
    return e;
}

std::optional<std::array<std::uint8_t, 3>> BattleRecordRead::atkOrder(PacketData& data) {
    const std::uint8_t n = data.Get<std::uint8_t>();
    std::array<std::uint8_t, 3> order{};
    // Checked before any step is read, since a fourth step would be written past the end of the
    // array.
    if (n > order.size()) {
        data.SetReadError();
        return std::nullopt;
    }
    // Steps beyond n keep their 0: a count of 2 followed by 5 and 7 gives {5, 7, 0}.
    for (std::uint8_t i = 0; i < n; ++i) order[i] = data.Get<std::uint8_t>();
    return order;
}

bool BattleSys::isMainStage() { return mBattleMode == 0 && GFunction::ChkStoryStage(StageCalls::StageID()); }

void BattleSys::setBattleID(std::uint16_t id, std::uint32_t sn) {
    // The current mode picks the table, so mBattleMode must be set before this call; otherwise a
    // sanctuary id would be looked up among the ordinary battles.
    mBattleData = battleMode() == EBattle::Sanctuary ? GFunction::GetSanctuaryData(id).getBattleData()
                                                     : GFunction::GetBattleData(id);
    mBattleSN = sn;
}

bool BattleSys::setBattleWave(PacketData& loadData) {
    using namespace BattleSys_State;
    // The old waves go at once, while the new ones grow in a local list that is moved in only on
    // success. A refused load therefore leaves no waves rather than half a list.
    mBattleWave.clear();
    std::vector<TBattleWave> waves;
    const std::int32_t count = loadData.Get<std::int32_t>();
    bool ok = countFits(count, "waves");
    for (std::int32_t w = 0; ok && w < count && !loadData.HasReadError(); ++w) {
        TBattleWave wave;
        wave.boss = loadData.Get<std::uint8_t>();
        const std::int32_t drops = loadData.Get<std::int32_t>();
        ok = countFits(drops, "drop boxes");
        for (std::int32_t d = 0; ok && d < drops && !loadData.HasReadError(); ++d) {
            TDropBox box;
            box.dropIdx = loadData.Get<std::uint8_t>();
            box.prizeRare = loadData.Get<std::uint8_t>();
            wave.dropList.push_back(box);
        }
        const std::int32_t monsters = ok ? loadData.Get<std::int32_t>() : 0;
        ok = ok && countFits(monsters, "monsters");
        for (std::int32_t m = 0; ok && m < monsters && !loadData.HasReadError(); ++m) {
            TMonsterInfo mon;
            mon.lv = loadData.Get<std::uint8_t>();
            mon.idx = loadData.Get<std::uint8_t>();
            mon.monsterID = loadData.Get<std::uint16_t>();
            mon.aiID = loadData.Get<std::uint16_t>();
            if (!isEnemyModel(mon.idx)) {
                engine::logf(engine::LogLevel::Error, "BattleSys", "saved battle refused: monster on stand {}",
                             mon.idx);
                // Ends the monster loop and the wave loop; the monster is still pushed below, but
                // only into the local list that is then dropped.
                ok = false;
            }
            wave.monsterList.push_back(mon);
        }
        waves.push_back(std::move(wave));
    }
    // The loops also stop on a read error, with ok still true, so this last test is what refuses a
    // save that ended early.
    if (ok && loadData.CutShort("BattleSys", "the saved waves")) ok = false;
    if (!ok) return false;
    mBattleWave = std::move(waves);
    return true;
}

bool BattleSys::setPvpInfo(PacketData& loadData) {
    using namespace BattleSys_State;
    // Same rule as for the waves: cleared first, filled only when the whole team was read.
    mPvpInfo.clear();
    std::vector<TPvpInfo> team;
    const std::int32_t count = loadData.Get<std::int32_t>();
    bool ok = countFits(count, "fighters");
    for (std::int32_t i = 0; ok && i < count && !loadData.HasReadError(); ++i) {
        TPvpInfo p;
        p.stand = loadData.Get<std::uint8_t>();
        p.charID = loadData.Get<std::uint16_t>();
        p.lv = loadData.Get<std::uint16_t>();
        p.breakCount = loadData.Get<std::uint8_t>();
        p.skillOn = loadData.Get<std::uint8_t>();
        p.weapon = BattleRecordRead::equip(loadData);
        const auto order = BattleRecordRead::atkOrder(loadData);
        // The order has a variable length, so after a bad count the position of the armour is
        // unknown; the fighter is dropped and reading stops here.
        if (!order) {
            engine::log(engine::LogLevel::Error, "BattleSys", "saved battle refused: attack order above 3 steps");
            ok = false;
            break;
        }
        p.atkOrder = *order;
        for (TEquipInfo& a : p.armor) a = BattleRecordRead::equip(loadData);
        p.isPotential = loadData.Get<bool>();
        // The values are read only when the flag is set; reading them regardless would eat into
        // the next fighter's bytes.
        if (p.isPotential)
            for (std::uint16_t& b : p.potentialBinary) b = loadData.Get<std::uint16_t>();
        team.push_back(p);
    }
    if (ok && loadData.CutShort("BattleSys", "the saved opposing team")) ok = false;
    if (!ok) return false;
    mPvpInfo = std::move(team);
    return true;
}

void BattleSys::ManualEndWave() { BattlePhaseCtrl::WaveEnd(); }
