#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "support/battle/BattleRig.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The rules' generator: a scripted source plugged in takes every draw, in order and within its bounds, and the
// generator of its own comes back unchanged when it is unplugged.
TEST(RulesRandomTest, AScriptedSourceTakesTheRulesDrawsInOrderAndChecksTheirBounds) {
    battlerig::BattleRig rig;
    GData::mRandomSeed.seed(7);
    engine::Random untouched(7);

    engine::testkit::ScriptedRandom scripted{3, 0.25, 9};
    rig.InjectRandom(&scripted);
    EXPECT_EQ(GData::mRandomSeed.next(0, 6), 3);
    EXPECT_FLOAT_EQ(GData::mRandomSeed.value(), 0.25f);
    EXPECT_NONFATAL_FAILURE(GData::mRandomSeed.next(1, 5), "");
    ASSERT_EQ(scripted.calls().size(), 3u);
    EXPECT_EQ(scripted.calls()[0], (engine::testkit::ScriptedRandom::Call{"next", {0, 6}, 3}));
    EXPECT_EQ(scripted.calls()[2].args, (std::vector<double>{1, 5}));

    rig.InjectRandom(nullptr);
    EXPECT_EQ(GData::mRandomSeed.next(0, 1000), untouched.next(0, 1000)) << "no draw reached the own generator";

    rig.InjectRandom(&scripted);
    GData::mRandomSeed = engine::Random(5);
    EXPECT_EQ(GData::mRandomSeed.injected(), nullptr) << "assigning a generator unplugs the source";
}
