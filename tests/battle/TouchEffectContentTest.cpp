// The shipped tap and drag effects as the client loads them from its built-in resources: their particles draw the
// soft glow picture, and a capture right after a tap shows it.

#include "content/build/EffectContent.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "present/EffectManager.h"
#include "support/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace TouchEffectContentTest_cpp {

// Only the tap effect is played. The drag effect is checked for its renderer, material and
// texture, but none of its particles are made to appear.
TEST(TouchEffectContent, TheShippedParticlesDrawTheGlowPictureAndATapShowsIt) {
    // Shared with the engine on the next line, so the test can still read the drawn picture from
    // it at the end.
    const auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t(ui_test::DrawnInto(capture));
    for (const auto& [path, bytes] : content::shippedTouchEffects()) {
        // The files have to be in the engine's data directory before LoadTouchEffect runs. A path
        // may name subdirectories, and ofstream creates none, hence create_directories first.
        const std::filesystem::path file = std::filesystem::path(t.dataDir()) / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it closes and flushes at the end of this statement, before
        // anything loads the file.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EffectManager::LoadTouchEffect();
    for (engine::SceneObject* copy : {EffectManager::TouchEft(0), EffectManager::DragEft()}) {
        ASSERT_NE(copy, nullptr);
        const engine::ParticleRenderer* particles = copy->child(0)->getComponent<engine::ParticleRenderer>();
        ASSERT_NE(particles, nullptr) << copy->name();
        ASSERT_NE(particles->sharedMaterial, nullptr) << copy->name() << ": a particle without a picture is a square";
        EXPECT_TRUE(particles->sharedMaterial->texture("_MainTex")) << copy->name();
    }
    EffectManager::PlayTouchEft({0.0f, 0.0f, 0.0f});
    // Six frames give the particle system time to emit; the count and the capture below depend on
    // them.
    t.step(6);
    EXPECT_GT(EffectManager::TouchEft(0)->child(0)->getComponent<engine::ParticleSystem>()->particleCount(), 0);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "touch_effect_tap").empty());
}

}  // namespace TouchEffectContentTest_cpp
