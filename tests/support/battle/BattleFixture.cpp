/*
 * Runs battle rules without tables: a reset empties the store, clears the battle statics and
 * starts a one-wave battle, and tests then write fighters straight into the battle records. The
 * log is attached after the first reset and detached before the last, so neither is recorded.
 */
#include "support/battle/BattleFixture.h"

#include "data/GData.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"

namespace battlerig {

BattleFixture::BattleFixture() {
    reset();
    BattleLog::attach(&log);
}

BattleFixture::~BattleFixture() {
    BattleLog::detach();
    reset();
}

void BattleFixture::reset() {
    GData::ResetStore();
    ResetBattleState();
    // ResetBattleState leaves 255 here, so this has to follow it and precede the start.
    BattleSys::mMaxWave = 1;
    BattleSys::BattleSysStart();
}

TCharacter_BattleData& BattleFixture::place(std::uint8_t idx, std::int32_t hp, std::uint16_t charID) {
    static constexpr std::uint8_t kOrder[] = {1, 1, 1};
    UI_Battle::DeployModel(idx, charID, 0, kOrder, false);
    TCharacter_BattleData& rec = *BattleSys::charData(idx);
    rec.Index = idx;
    rec.CardId = charID;
    rec.Hp_Max = 100;
    // Stored unchecked, so a test may place a fighter at 0 or above the maximum of 100.
    rec.Hp_Now = hp;
    BattleSys::charInfo(idx)->mCharPhase = ECharPhase::Idle;
    return rec;
}

TCharacter_BattleData& BattleFixture::placeBench(std::uint8_t slot, std::int32_t hp, std::int32_t index) {
    TCharacter_BattleData& b = BattleSys::SupTeam.at(slot);
    // Wiped first, so nothing of the slot's earlier member remains.
    b = TCharacter_BattleData{};
    b.Index = index;
    b.CardId = 1;
    b.Hp_Max = 100;
    b.Hp_Now = hp;
    return b;
}

std::vector<double> BattleFixture::lastPort(std::string_view name) const {
    const std::vector<BattleLogEntry> e = log.ofKind(BattleLogKind::ScreenPort, name);
    return e.empty() ? std::vector<double>{} : e.back().numbers;
}

std::vector<int> BattleFixture::phases() const {
    std::vector<int> out;
    for (const BattleLogEntry& e : log.ofKind(BattleLogKind::BattlePhase)) out.push_back(int(e.numbers.at(0)));
    return out;
}

}  // namespace battlerig
