/*
 * Checks that resources added to a rig and published get a bundle path from the RMS singleton,
 * while a name not added gets an empty one.
 */
#include "res/RMS.h"
#include "support/battle/BattleRig.h"

#include <gtest/gtest.h>

TEST(BattleRigTest, PreloadsAreServedFromTheRigsBundles) {
    battlerig::BattleRig rig;
    rig.AddResource("model/cm", "CM101", "body");
    rig.AddResource("effect/eff", "09_07_02_000", "effect");
    rig.Publish();
    EXPECT_FALSE(RMS::Inst()->FindBundlePath("CM101").empty());
    EXPECT_FALSE(RMS::Inst()->FindBundlePath("09_07_02_000").empty());
    EXPECT_TRUE(RMS::Inst()->FindBundlePath("CM999").empty());
}
