// Fighters on their stands caught mid-dash and in the air, written as a capture to look at.

#include "battle/BattleSys.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "present/ModelAnimController.h"
#include "res/TModelInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace model_move_capture_test {

// A quad from (x0, y0) to (x1, y1) in the object's plane, in one colour.
std::shared_ptr<engine::render::Mesh> Quad(float x0, float y0, float x1, float y1, engine::Color32 c) {
    auto m = std::make_shared<engine::render::Mesh>();
    m->vertices = {
        {{x0, y0, 0}, {0, 0}, c}, {{x1, y0, 0}, {1, 0}, c}, {{x1, y1, 0}, {1, 1}, c}, {{x0, y1, 0}, {0, 1}, c}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

void AddQuad(engine::SceneObject* parent, const char* name, std::shared_ptr<engine::render::Mesh> mesh, int order) {
    auto* r = engine::scene::createObject(name, parent)->addComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sortingOrder = order;
}

// What the screen shows of a fighter: its ground position lifted by its height, turned as the model is.
class MoveCaptureFigure : public engine::Component {
    ENGINE_COMPONENT(MoveCaptureFigure, engine::Component)

public:
    ModelAnimController* model = nullptr;

private:
    void lateUpdate() override {
        const engine::Vec3 p = model->PositionLocal();
        transform().setPosition({p.x, p.y + p.z, 0});
        transform().setEulerAngles(model->Rotation());
    }
};

class ModelMoveCapture : public ::testing::Test {
protected:
    ModelMoveCapture() {
        engine::SceneObject* cam = engine::scene::createObject("cam");
        cam->transform().setPosition({0, 80, -500});
        auto* c = cam->addComponent<engine::Camera>();
        c->orthographicSize = 520;
        c->backgroundColor = engine::Color(0.82f, 0.86f, 0.9f, 1);
        for (std::uint8_t stand : {1, 2, 6, 8}) {
            const engine::Vec3 home = TModelInfo::POS_FIELD_AY[stand];
            BattleSys::mOriginPos[stand] = home;
            // The ground mark stays where the stand is, so a lifted fighter shows its height above it.
            engine::SceneObject* mark = engine::scene::createObject("Mark");
            mark->transform().setLocalPosition({home.x, home.y, 0});
            AddQuad(mark, "S_shadow", Quad(-35, -8, 35, 8, {60, 60, 70, 255}), 0);
            auto* m = engine::scene::createObject("Stand")->addComponent<ModelAnimController>();
            m->mMoveRelativePoint = &m->transform();
            m->mStandIdx = stand;
            m->PositionLocal(home);
            m->SetFacing(true, false);
            auto* figure = engine::scene::createObject("Figure")->addComponent<MoveCaptureFigure>();
            figure->model = m;
            const bool mine = stand < 6;
            AddQuad(&figure->object(), "Body", Quad(-30, 0, 30, 120, mine ? kMine : kEnemy), 1);
            // The face, on the side the fighter looks to.
            AddQuad(&figure->object(), "Face", Quad(-40, 85, -25, 105, {250, 230, 120, 255}), 2);
            models[stand] = m;
        }
    }
    ~ModelMoveCapture() override { BattleSys::mOriginPos.fill({}); }

    // The pixel at a world point of the field (y up), on the 720 x 1280 screen.
    engine::Color32 At(float x, float y) const {
        const engine::render::Image* img = backend->lastFrame();
        if (!img) return {};
        const float perUnit = 640.0f / 520.0f;
        const int px = static_cast<int>(360.0f + x * perUnit);
        const int py = static_cast<int>(640.0f - (y - 80.0f) * perUnit);
        const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(img->width) + px) * 4;
        return {img->rgba[i], img->rgba[i + 1], img->rgba[i + 2], img->rgba[i + 3]};
    }

    static constexpr engine::Color32 kMine{70, 110, 220, 255};
    static constexpr engine::Color32 kEnemy{210, 70, 60, 255};
    std::shared_ptr<engine::render::CaptureBackend> backend = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t{[this](engine::EngineConfig& c) { c.renderBackend = backend; }};
    std::map<std::uint8_t, ModelAnimController*> models;
};

TEST_F(ModelMoveCapture, FightersMidDashAndAirborne) {
    ModelAnimController* dasher = models[1];
    dasher->SetPlayTime(ESkillAnimation::Dash, 1.0f);
    int arrived = 0;
    dasher->SkillDashTo([&](std::uint8_t) { ++arrived; }, {90, 80, 0}, 0);
    models[8]->flySet(5, false);
    models[2]->flySet(3, false);
    // 0.36 s: the enemy at its peak of 150, the member about a third of the way.
    t.step(18);
    ASSERT_FALSE(engine::testkit::saveCapture(*backend, "fighters_dash_and_air").empty());

    const float dashX = dasher->PositionLocal().x;
    EXPECT_GT(dashX, -170.0f);
    EXPECT_LT(dashX, 90.0f);
    EXPECT_TRUE(dasher->IsOnMove());
    EXPECT_GT(models[8]->PositionLocal().z, 140.0f);
    EXPECT_TRUE(models[8]->isOnFly());
    // The lifted enemy's body is up in the air, and where it stood only the ground mark is left.
    EXPECT_EQ(At(170, -80 + 150 + 60), kEnemy);
    EXPECT_NE(At(170, -80 + 60), kEnemy);
    EXPECT_EQ(At(dashX, 80 + 60), kMine);

    t.step(40);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(dasher->PositionLocal(), (engine::Vec3{90, 80, 0}));
    EXPECT_FALSE(dasher->IsOnMove());
}

}  // namespace model_move_capture_test
