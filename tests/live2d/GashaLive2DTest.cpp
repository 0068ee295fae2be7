/*
 * Checks that switching the object off and on replays its motion from the start while the model is
 * kept. Both files are handed over as text assets, and the test moves the user clock itself
 * together with the engine's frames, so each motion time can be counted in 20 ms steps.
 */
#include "content/build/FigureCharacters.h"
#include "engine/assets/TextAsset.h"
#include "engine/l2d/Model.h"
#include "engine/l2d/Motion.h"
#include "engine/l2d/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "live2d/GashaLive2D.h"

#include <gtest/gtest.h>

namespace gasha_live2d_test {

engine::AssetRef<engine::assets::TextAsset> Text(const std::string& name, const std::string& body) {
    return engine::AssetRef<engine::assets::TextAsset>::make(
        name, std::make_shared<engine::assets::TextAsset>(name, std::vector<std::uint8_t>(body.begin(), body.end())));
}

TEST(GashaLive2D, ReEnablingRestartsTheMotionAndTheModelLoadsOnce) {
    engine::testkit::TestEngine t;
    const content::SampleFigure files = content::figureCharacter(1);
    engine::SceneObject* o = engine::scene::createObject("Gasha");
    // Inactive until both files are set, so that the first enabling already finds them.
    o->setActive(false);
    auto* g = o->addComponent<GashaLive2D>();
    g->mocFile = Text("L2D1.moc", files.files.at("L2D1.moc"));
    g->motionFile = Text("A02.mtn", files.files.at("A02.mtn"));
    std::int64_t now = 1000;
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            now += 20;
            engine::l2d::setUserTimeMSec(now);
            t.step();
        }
    };
    engine::l2d::setUserTimeMSec(now);
    o->setActive(true);
    step(1);
    ASSERT_TRUE(g->RuntimeModel());
    // The motion nods to -15 at 300 ms; 600 ms later it is back near 5.
    step(14);
    // 1 + 14 frames of 20 ms: 300 ms into the motion.
    const float at300 = g->RuntimeModel()->param("PARAM_ANGLE_Y");
    EXPECT_LT(at300, -5.0f);
    o->setActive(false);
    EXPECT_TRUE(g->Queue()->isFinished());
    // 800 ms pass while disabled. A motion that ran on or resumed would now be at another angle;
    // 15 frames after enabling, only a restart gives the same one.
    step(40);
    o->setActive(true);
    step(15);
    EXPECT_NEAR(g->RuntimeModel()->param("PARAM_ANGLE_Y"), at300, 1.0f);
    EXPECT_EQ(g->ModelLoads(), 1);
    // The view: W × W canvas units onto the object, y down; a canvas point below W lies outside the unit square.
    const engine::Vec3 corner = g->RuntimeModel()->matrix().multiplyPoint3x4({1000, 1500, 0});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_LT(corner.y, -1.0f);
}

}  // namespace gasha_live2d_test
