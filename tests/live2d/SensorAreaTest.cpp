/*
 * Checks how touch areas are made for a figure and for a flat picture, how a screen point is
 * resolved to an area, and how areas follow parts that move or are hidden. The figure is seen
 * through the fixture's camera, the picture through an orthographic camera of its own. Loading
 * runs as a frame task that is finished before areas are queried; the last test instead tears the
 * picture down while its load is under way. The two models report a miss differently: the figure
 * gives area 0, the picture -1.
 */
#include "FigureFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/FigureBuilder.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/T2DModel.h"
#include "live2d/UI_SensorArea.h"

namespace sensor_area_test {

using engine::assets::TextAsset;

// Wraps a string as an in-memory asset; the bytes are copied without a terminating zero.
engine::AssetRef<TextAsset> Text(const std::string& name, const std::string& body) {
    return engine::AssetRef<TextAsset>::make(
        name, std::make_shared<TextAsset>(name, std::vector<std::uint8_t>(body.begin(), body.end())));
}

class SensorAreaTest : public FigureFixture {
protected:
    // The screen point of a canvas point of the figure.
    engine::Vec2 Screen(const L2DModel& model, float x, float y) const {
        // The order matters: the model matrix takes canvas units to the object's local space, the
        // transform takes those to the world, and only then can the camera project them. The
        // current transform is read, so the result holds for the present frame only.
        const engine::Vec3 local = model.ModelMatrix().multiplyPoint3x4({x, y, 0});
        const engine::Vec3 s = cam->worldToScreenPoint(model.object().transform().transformPoint(local));
        return {s.x, s.y};
    }
    std::int32_t Hit(L2DModel& model, engine::Vec2 at, bool& found) {
        // No area has this number and no miss reports it, so a call that left the index unwritten
        // would show up in the comparison.
        std::int32_t idx = -7;
        found = model.GetTouchIndex(*cam, at.x, at.y, idx);
        return idx;
    }
};

TEST_F(SensorAreaTest, AreasComeFromTheDrawablesByTheirTwoDigitIds) {
    engine::testkit::FigureBuilder fig(100, 100);
    // The first four ids give areas numbered without leading zeros, so 03 becomes sensor3. The
    // last two give none: 255 is left out, and so is the single digit 7.
    for (const char* id : {"D_REF.00", "D_REF.03", "D_REF.25", "D_REF.120", "D_REF.255", "D_REF.7"})
        fig.outline(id, "", {10, 10, 90, 10, 90, 90, 10, 90}, 10);
    engine::SceneObject* o = engine::scene::createObject("L2DTest", camObj);
    auto* model = o->addComponent<L2DModel>();
    model->mMocFile = Text("test.moc", fig.json());
    model->mLipSyncFile = Text("talk.mtn", engine::testkit::figureMotion({{"PARAM_X", {{0, 0}}}}));
    Run(model->Load(render, true));
    std::vector<std::string> names;
    for (const L2DModel::SensorInfo& s : model->SensorList()) names.push_back(s.sensorArea->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"sensor0", "sensor3", "sensor25", "sensor120"}));
    EXPECT_TRUE(model->IsSkirt());
    EXPECT_TRUE(model->IsSensorPartExist(120));
    EXPECT_FALSE(model->IsSensorPartExist(7));
    EXPECT_FALSE(model->IsSensorPartExist(255));
    for (const L2DModel::SensorInfo& s : model->SensorList())
        EXPECT_EQ(s.sensorArea->object().layer(), engine::scene::layerFromName("UI"));
    // Polygons appear on demand only, into room made at load: a part that first shows late takes no new storage.
    const auto* first = model->SensorList()[0].sensorArea->object().getComponent<engine::PolygonCollider2D>();
    EXPECT_TRUE(first->points.empty());
    EXPECT_GE(first->points.capacity(), 4u);
    const engine::Vec2* room = first->points.data();
    // Called for its effect: asking for the bounds fills the polygon. The address taken above then
    // shows that the four points went into the room already reserved.
    model->GetSensorBounds(0);
    EXPECT_EQ(first->points.size(), 4u);
    EXPECT_EQ(first->points.data(), room);
    const engine::Bounds b = model->GetSensorBounds(3);
    // The outline runs from 10 to 90 on a canvas of 100, so its centre, 50, maps to 0 and its half
    // width is 40 of 50, or 0.8.
    EXPECT_NEAR(b.center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.8f, 1e-5f);
    EXPECT_NEAR(model->GetSensorCenterPosition(25).y, 0.0f, 1e-5f);
    EXPECT_FALSE(model->IsSensorPartExist(2));
    EXPECT_FLOAT_EQ(model->EyePos().x, 0.0f);
}

TEST_F(SensorAreaTest, TheFaceInFrontWinsForeignCollidersAreIgnoredAndAMissGivesZero) {
    L2DModel* model = LoadFigure(1);
    ASSERT_TRUE(model);
    Step();
    // Another object's area on the UI layer over the whole figure, with the highest priority.
    engine::SceneObject* other = engine::scene::createObject("Other");
    other->setLayer(engine::scene::layerFromName("UI"));
    auto* poly = other->addComponent<engine::PolygonCollider2D>();
    poly->setPoints({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}});
    // Carries the same component as the figure's own areas, so the hit test has to tell areas
    // apart by the figure they belong to, not by layer or priority.
    other->addComponent<UI_SensorArea>()->priority = 100000;
    struct Case {
        float x, y;
        bool found;
        std::int32_t area;
    };
    // Area 0 is a real hit at (500, 220) and also the value given for the miss at (60, 100), so
    // only the found flag tells the two apart.
    for (const Case c :
         {Case{500, 450, true, 2}, Case{500, 220, true, 0}, Case{500, 800, true, 3}, Case{500, 1300, true, 25},
          Case{300, 1130, true, 15}, Case{700, 1130, true, 16}, Case{60, 100, false, 0}}) {
        bool found = false;
        EXPECT_EQ(Hit(*model, Screen(*model, c.x, c.y), found), c.area) << c.x << "," << c.y;
        EXPECT_EQ(found, c.found) << c.x << "," << c.y;
    }
    // The head turned: the face's polygon follows the drawn face.
    model->FocusOn(1.0f, 0.0f);
    Step(20, 30);
    const engine::Vec3 head = model->HeadPos();
    EXPECT_GT(head.x, 0.01f);
    // The left hand is on the arm the pose hides when the raised arm shows: its sensor goes off.
    model->PlayMotion("A01.mtn", 0);
    Step(20, 40);
    bool found = false;
    // Compared with 15 instead of expecting a miss, since another area may lie under the same
    // point.
    EXPECT_NE(Hit(*model, Screen(*model, 300, 1130), found), 15);
    // The index is a place in the list, not an area number. A sensor that is off keeps its entry;
    // only its object is inactive.
    EXPECT_FALSE(model->SensorList()[4].sensorArea->object().activeSelf());
}

class PictureTest : public FigureFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the second camera is added to the scene it prepares.
        FigureFixture::SetUp();
        uiCamObj = engine::scene::createObject("PixelCamera");
        uiCamObj->transform().setLocalPosition({5000, 0, 0});
        uiCam = uiCamObj->addComponent<engine::Camera>();
        // The orthographic size is half the view's height, so 1280 units fill a screen 1280 pixels
        // high, and the offsets from the centre used below are picture units and pixels alike.
        uiCam->orthographicSize = 640;
        uiCam->nearClip = -10;
    }
    T2DModel* LoadPicture(const std::function<void(engine::SceneObject&)>& edit = nullptr) {
        const ResObjPtr holder = std::make_shared<ResObj>();
        Run(RMS::Inst()->LoadEx("T2D6", holder, nullptr, nullptr));
        const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
        if (!prefab) return nullptr;
        engine::SceneObject* made = engine::assets::instantiate(*prefab, uiCamObj);
        // The edit runs before the model is added and loaded, so areas it creates are there when
        // the load gathers them.
        if (edit) edit(*made);
        auto* model = made->addComponent<T2DModel>();
        Run(model->Load(6));
        return model;
    }
    engine::SceneObject* uiCamObj = nullptr;
    engine::Camera* uiCam = nullptr;
};

TEST_F(PictureTest, AuthoredAreasTakeTheirPriorityFromDepthAndAMissGivesMinusOne) {
    T2DModel* pic = LoadPicture([](engine::SceneObject& root) {
        engine::SceneObject* low = engine::scene::createObject("sensor4", &root);
        // The priority is the depth times 100: -0.2 gives the -20 expected for area 4 below.
        low->transform().setLocalPosition({0, 0, -0.2f});
        low->addComponent<engine::PolygonCollider2D>()->setPoints({{-300, -300}, {-200, -300}, {-200, -200}});
        engine::scene::createObject("sensor5", &root);  // no polygon: left out with a log line
    });
    ASSERT_TRUE(pic && pic->Loaded());
    std::vector<std::pair<std::int32_t, std::int32_t>> areas;
    for (const T2DModel::SensorInfo& s : pic->SensorList()) areas.push_back({s.sensorId, s.sensorArea->priority});
    EXPECT_EQ(areas, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 10}, {2, 35}, {3, 0}, {4, -20}}));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "sensor5 has no polygon collider"));
    struct Case {
        float x, y;
        bool found;
        std::int32_t area;
    };
    // Screen (360, 640) is the picture's centre.
    for (const Case c : {Case{360, 640 + 200, true, 2}, Case{360, 640 + 250, true, 0}, Case{360, 640 - 50, true, 3},
                         Case{360 + 300, 640, false, -1}}) {
        // Differs from every expected area, so the miss has to write its -1 to pass.
        std::int32_t idx = 99;
        EXPECT_EQ(pic->GetTouchIndex(*uiCam, c.x, c.y, idx), c.found) << c.x << "," << c.y;
        EXPECT_EQ(idx, c.area) << c.x << "," << c.y;
    }
    EXPECT_NEAR(pic->HeadPos().y, 215.0f, 1e-3f);
    EXPECT_FALSE(pic->IsSensorPartExist(5));
}

TEST_F(PictureTest, SafeUnLoadAndDestroyWhileLoadingHidesThePictureAtOnce) {
    const ResObjPtr holder = std::make_shared<ResObj>();
    Run(RMS::Inst()->LoadEx("T2D6", holder, nullptr, nullptr));
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    ASSERT_TRUE(prefab);
    engine::SceneObject* made = engine::assets::instantiate(*prefab, uiCamObj);
    auto* pic = made->addComponent<T2DModel>();
    // Turns empty once the object is destroyed, which the raw pointer cannot show; that pointer
    // must not be used after the unload has finished.
    const engine::Ref<engine::SceneObject> ref(made);
    // Only started, not run to its end, so the load is still open when the unload is requested.
    FrameTaskManager::StartFrameTaskEx(pic->Load(6));
    bool done = false;
    FrameTaskManager::StartFrameTaskEx(pic->SafeUnLoadAndDestroy(), [&](const auto&, CrNotifyKind) { done = true; });
    // No frame is stepped between the request and this check, so the hiding cannot wait for the
    // load to finish.
    EXPECT_FALSE(made->activeSelf());
    // The limit of 100 frames makes an unload that never reports back fail the test instead of
    // hanging it.
    for (int i = 0; i < 100 && !done; ++i) Step();
    Step();
    EXPECT_FALSE(ref);
}

}  // namespace sensor_area_test
