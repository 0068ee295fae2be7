#include "battle/BattleConst.h"
#include "battle/WorldObject2D.h"
#include "battle/view/EffectItem.h"
#include "battle/view/EffectManager.h"
#include "content/build/EffectContent.h"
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
#include "res/MMS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The sample battle effects drawn by the capture backend on a row of stands, written as a PNG to look at.
TEST(EffectCaptureTest, TheSampleEffectsOnTheirStands) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) { c.renderBackend = capture; });
    std::string error;
    const auto bundle = engine::assets::Bundle::openBytes("effects", content::sampleEffectBundle().binary(), error);
    ASSERT_TRUE(bundle) << error;

    engine::SceneObject* cam = engine::scene::createObject("BattleCamera");
    cam->transform().setPosition({0, 0, -100});
    cam->addComponent<engine::Camera>()->orthographicSize = 320;

    // One stand per effect, in two rows, each effect tinted so that the picture tells them apart.
    struct Shown {
        std::string_view name;
        engine::Color tint;
    } shown[] = {
        {BattleConst::EFFECT_BURN, {1, 0.3f, 0.1f, 1}},     {BattleConst::EFFECT_FREEZE, {0.4f, 0.8f, 1, 1}},
        {BattleConst::EFFECT_CONTROL, {0.8f, 0.3f, 1, 1}},  {BattleConst::EFFECT_FRIGHTEN, {0.5f, 0.5f, 0.5f, 1}},
        {BattleConst::EFFECT_PARALYSE, {1, 1, 0.2f, 1}},    {BattleConst::EFFECT_WEAKEN, {0.3f, 1, 0.3f, 1}},
        {BattleConst::EFFECT_FORCE_LOCK, {1, 1, 1, 1}},     {BattleConst::EFFECT_FLY, {0.2f, 1, 1, 1}},
        {BattleConst::EFFECT_SP_FULL, {1, 0.85f, 0.2f, 1}}, {BattleConst::EFFECT_BOMB, {1, 0.5f, 0, 1}},
    };
    int placed = 0;
    for (const Shown& s : shown) {
        const std::string name = "EF" + std::string(s.name);
        const auto tmpl = bundle->load<engine::assets::Prefab>(name);
        ASSERT_TRUE(tmpl) << name;
        MMS::Inst()->SetParticle(name, tmpl);
        engine::SceneObject* stand = engine::scene::createObject(std::to_string(placed));
        stand->transform().setPosition({-140.0f + 70.0f * float(placed % 5), placed < 5 ? 120.0f : -120.0f, 0});
        auto* owner = stand->addComponent<WorldObject2D>();
        EffectItem* item = EffectManager::PlayEft(s.name, &stand->transform(), nullptr, owner, ERenderLayer::HitEff);
        ASSERT_NE(item, nullptr) << name;
        auto material = std::make_shared<engine::render::Material>(nullptr);
        material->setColor(s.tint);
        for (const auto& r : item->Renderers()) r->sharedMaterial = material;
        ++placed;
    }
    t.step(30);
    const std::string path = engine::testkit::saveCapture(*capture, "battle_effects_on_stands");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));
    const engine::render::Image* frame = capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    int lit = 0;
    for (std::size_t i = 0; i + 3 < frame->rgba.size(); i += 4) lit += frame->rgba[i] + frame->rgba[i + 1] > 0 ? 1 : 0;
    EXPECT_GT(lit, 500) << "the particles are drawn";
}

}  // namespace
