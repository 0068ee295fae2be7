#pragma once

#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace battlerig {

// Battle rules on a bare store, without the rig's tables and preloads: a headless engine, the battle log read back,
// and every battle static fresh at the start and end of each test. Table tests call reset() between their rows.
class BattleFixture : public ::testing::Test {
protected:
    BattleFixture();
    ~BattleFixture() override;

    // The store emptied and the battle started afresh (one wave of one; the log stays attached).
    static void reset();
    // A fighter of card charID with a model on stand idx, at hp of 100, idle.
    static TCharacter_BattleData& place(std::uint8_t idx, std::int32_t hp = 100, std::uint16_t charID = 1);
    // A member of card 1 on bench slot (0-3) at hp of 100, its record's Index index.
    static TCharacter_BattleData& placeBench(std::uint8_t slot, std::int32_t hp, std::int32_t index);

    // The numbers of the last call of the screen port name; empty when it was never called.
    std::vector<double> lastPort(std::string_view name) const;
    // Every battle phase entered, in order.
    std::vector<int> phases() const;

    engine::testkit::TestEngine t;
    BattleLogSink log;
};

}  // namespace battlerig
