#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "support/battle/StandInModels.h"
#include "support/res/BundleSet.h"

#include <gtest/gtest.h>

namespace {

// Twelve stand-ins on the field stands 0 to 11, built from the sample model bundle as the battle builds them,
// drawn through the capture backend.
class ModelCapture : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;

    ModelCapture()
        : t([this](engine::EngineConfig& c) {
              c.renderBackend = capture;
              c.screenWidth = kWidth;
              c.screenHeight = kHeight;
          }) {}

    void SetUp() override {
        GData::ResetStore();
        battlerig::InstallStandInModels(t.dataDir());
        // A fatal failure inside the helper returns only from the helper, so it is checked here
        // before building on data that did not load.
        if (HasFatalFailure()) return;

        cam = engine::scene::createObject("BattleCamera")->addComponent<engine::Camera>();
        // The size is half the visible height: 240 units up and down fill the 480 pixels.
        cam->orthographicSize = kHeight / 2.0f;
        cam->transform().setPosition({0, 120, -100});
        cam->backgroundColor = engine::Color(0.32f, 0.42f, 0.36f, 1);
        field = engine::scene::createObject("Field");
    }

    void TearDown() override { GData::ResetStore(); }

    // Declared before the engine because members are built in this order, and the engine's setup
    // copies this pointer.
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t;
    engine::Camera* cam = nullptr;
    engine::SceneObject* field = nullptr;
};

TEST_F(ModelCapture, TwelveStandInsOnTheirStandsWithShadows) {
    std::vector<ModelAnimController*> models;
    for (std::uint8_t stand = 0; stand < 12; ++stand) {
        // Model IDs run from 1 to 12, while stands count from 0.
        TModelInfo info(static_cast<std::uint16_t>(stand + 1), stand % 2 == 0 ? 1 : 2, field, stand, nullptr);
        info.mSyncSortOrder = true;
        ModelAnimController* m = MMS::Inst()->InitNewInGameModel(info);
        ASSERT_NE(m, nullptr) << int(stand);
        m->mStandIdx = stand;
        models.push_back(m);
    }
    t.step(3);
    const std::string path = engine::testkit::saveCapture(*capture, "model_stand_ins");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));

    // Every model draws: at each stand's feet its shadow darkens the ground, and above it the body's colour.
    const engine::render::Image* frame = capture->lastFrame();
    // The sampling below reads through this pointer, so the test stops here without a frame.
    ASSERT_NE(frame, nullptr);
    auto pixel = [frame](const engine::Vec3& world, const engine::Camera& c) {
        const engine::Vec3 s = c.worldToScreenPoint(world);
        const int x = static_cast<int>(s.x);
        // Screen y counts up from the bottom and image rows count down from the top: y 10 is row
        // 469 of 480.
        const int y = frame->height - 1 - static_cast<int>(s.y);
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame->width) + static_cast<std::size_t>(x)) * 4;
        return engine::Color32(frame->rgba[i], frame->rgba[i + 1], frame->rgba[i + 2], frame->rgba[i + 3]);
    };
    // With the camera at y 120 the view ends at -120, so this point lies 10 pixels above the lower
    // edge, away from the models.
    const engine::Color32 ground = pixel({0, -110, 0}, *cam);
    for (std::size_t s = 0; s < models.size(); ++s) {
        SCOPED_TRACE(s);
        const engine::Vec3 at = TModelInfo::POS_FIELD_AY[s];
        // A little to the side of the feet and below them, where the body does not cover the
        // shadow.
        const engine::Color32 shadow = pixel({at.x + 20, at.y - 5, 0}, *cam);
        EXPECT_LT(shadow.g, ground.g) << "the shadow below the feet";
        const engine::Color32 body = pixel({at.x, at.y + 20, 0}, *cam);
        EXPECT_FALSE(body == ground) << "the body above them";
    }
}

}  // namespace
