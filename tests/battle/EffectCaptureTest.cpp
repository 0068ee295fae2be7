/*
 * Plays ten battle effects through EffectManager and checks the picture they leave. The prefabs
 * come from a bundle built in memory, and each is handed to MMS before its effect is played on a
 * stand of its own. The engine then steps so that the capture backend holds a frame, which is
 * saved and has its coloured pixels counted.
 */
#include "app/BattleConst.h"
#include "content/build/EffectContent.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Prefab.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "present/EffectItem.h"
#include "present/EffectManager.h"
#include "present/WorldObject2D.h"
#include "res/MMS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The sample battle effects drawn by the capture backend on a row of stands, written as a PNG to look at.
TEST(EffectCaptureTest, TheSampleEffectsOnTheirStands) {
    // Held here as well as in the engine's config, so the test can read the drawn frame from the
    // same backend afterwards.
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) { c.renderBackend = capture; });
    std::string error;
    const auto bundle = engine::assets::Bundle::openBytes("effects", content::sampleEffectBundle().binary(), error);
    ASSERT_TRUE(bundle) << error;
    // Registered, so that the effects' glow materials find their texture by name.
    ASSERT_TRUE(engine::assets::bundles().add(bundle));

    engine::SceneObject* cam = engine::scene::createObject("BattleCamera");
    cam->transform().setPosition({0, 0, -100});
    cam->addComponent<engine::Camera>()->orthographicSize = 320;

    // One stand per effect, in two rows; each effect's own colour tells it apart.
    const std::string_view shown[] = {
        BattleConst::EFFECT_BURN,       BattleConst::EFFECT_FREEZE,   BattleConst::EFFECT_CONTROL,
        BattleConst::EFFECT_FRIGHTEN,   BattleConst::EFFECT_PARALYSE, BattleConst::EFFECT_WEAKEN,
        BattleConst::EFFECT_FORCE_LOCK, BattleConst::EFFECT_FLY,      BattleConst::EFFECT_SP_FULL,
        BattleConst::EFFECT_BOMB,
    };
    int placed = 0;
    for (const std::string_view effect : shown) {
        const std::string name = "EF" + std::string(effect);
        const auto tmpl = bundle->load<engine::assets::Prefab>(name);
        ASSERT_TRUE(tmpl) << name;
        // The template is stored under the "EF" name, while PlayEft below is given the bare effect
        // constant; storing has to come first.
        MMS::Inst()->SetParticle(name, tmpl);
        engine::SceneObject* stand = engine::scene::createObject(std::to_string(placed));
        // Five columns 70 apart, from x -140 to 140, with the first five effects above and the
        // rest below: placed 7 gives column 2, so x 0 and y -120.
        stand->transform().setPosition({-140.0f + 70.0f * float(placed % 5), placed < 5 ? 120.0f : -120.0f, 0});
        auto* owner = stand->addComponent<WorldObject2D>();
        EffectItem* item = EffectManager::PlayEft(effect, &stand->transform(), nullptr, owner, ERenderLayer::HitEff);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->Renderers().size(), 2u) << name << ": the particles and their glow";
        ++placed;
    }
    t.step(30);
    const std::string path = engine::testkit::saveCapture(*capture, "battle_effects_on_stands");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));
    const engine::render::Image* frame = capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    int lit = 0;
    // Four bytes a pixel, counted once if red or green is above zero. Blue and alpha are ignored:
    // (0,0,200,255) adds nothing, (1,0,0,255) adds one.
    for (std::size_t i = 0; i + 3 < frame->rgba.size(); i += 4) lit += frame->rgba[i] + frame->rgba[i + 1] > 0 ? 1 : 0;
    EXPECT_GT(lit, 500) << "the particles are drawn";
}

}  // namespace
