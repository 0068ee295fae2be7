/*
 * Checks a figure's life from template to destruction: loading its files, updating once per frame,
 * being drawn, hiding, unloading and slowing down at rest. The tests drive time themselves through
 * Step, then compare the model's state, its runtime parameters and the frame's draw records.
 * Instance gives a figure whose file fields can still be changed before Load, while LoadFigure
 * gives one that is ready to use. A second fixture swaps the render backend so that the resting
 * rate can be counted in frames.
 */
#include "FigureFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Raster.h"
#include "engine/testkit/FigureBuilder.h"
#include "engine/time/FrameClock.h"
#include "live2d/UI_SensorArea.h"

#include <cmath>
#include <functional>
#include <memory>

namespace l2d_model_test {

using engine::assets::TextAsset;

engine::AssetRef<TextAsset> Text(const std::string& name, const std::string& body) {
    return engine::AssetRef<TextAsset>::make(
        name, std::make_shared<TextAsset>(name, std::vector<std::uint8_t>(body.begin(), body.end())));
}

// Matches draw records by runtime model pointer, so it needs a model that still has one. After
// UnLoad that pointer is null, which is why the unload test looks for an empty record list
// instead.
bool Drawn(const L2DModel* model) {
    for (const engine::l2d::DrawRecord& r : engine::l2d::drawRecords())
        if (r.model == model->RuntimeModel()) return true;
    return false;
}

class L2DModelTest : public FigureFixture {
protected:
    // An instance of character n's template, not loaded.
    L2DModel* Instance(int n) {
        // The load task fills the holder, so Run has to come before loadedObj is read. A loaded
        // object that is not a Prefab yields null, hence the ASSERT_TRUE in the callers.
        const ResObjPtr holder = std::make_shared<ResObj>();
        Run(RMS::Inst()->LoadEx("L2D" + std::to_string(n), holder, nullptr, nullptr));
        const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
        return prefab ? engine::assets::instantiate(*prefab, camObj)->getComponent<L2DModel>() : nullptr;
    }
};

TEST_F(L2DModelTest, TheTemplateLoadsEveryFileAndMapsTheCanvasOntoLocalSpace) {
    L2DModel* model = LoadFigure(1);
    ASSERT_TRUE(model && model->Loaded());
    EXPECT_EQ(model->MotionCount(), 8u);
    EXPECT_EQ(model->ExpressionCount(), 14u);
    EXPECT_TRUE(model->HasTalkMotion());
    ASSERT_EQ(model->RuntimeModel()->textureCount(), 1);
    EXPECT_TRUE(model->RuntimeModel()->texture(0));
    struct Case {
        engine::Vec3 canvas, local;
    };
    // The canvas of 1000 by 1500 shrinks by 0.002 around its centre, with y and z flipped: x =
    // 1000 * 0.002 - 1 = 1 and y = 1.5 - 1500 * 0.002 = -1.5. Depth changes sign but keeps its
    // size.
    for (const Case c : {Case{{0, 0, 0}, {-1, 1.5f, 0}}, Case{{1000, 1500, 0}, {1, -1.5f, 0}},
                         Case{{500, 750, 0}, {0, 0, 0}}, Case{{0, 0, 1}, {-1, 1.5f, -1}}}) {
        const engine::Vec3 p = model->ModelMatrix().multiplyPoint3x4(c.canvas);
        EXPECT_NEAR(p.x, c.local.x, 1e-5f) << c.canvas.x << "," << c.canvas.y;
        EXPECT_NEAR(p.y, c.local.y, 1e-5f) << c.canvas.x << "," << c.canvas.y;
        EXPECT_NEAR(p.z, c.local.z, 1e-5f);
    }
}

TEST_F(L2DModelTest, DuplicateIdlesAreParsedOnceAndMissingOptionalFilesLeaveOnlyTheirFeatureOut) {
    L2DModel* model = Instance(2);
    ASSERT_TRUE(model);
    // The second "I01.mtn" would end motion loading if it were parsed.
    model->mIdleMtnFilesAy.push_back(Text("I01.mtn", "{not a motion"));
    model->mPhysicsFile = {};
    model->mPoseFile = {};
    // Index 3 puts the broken file behind three good ones, which gives the expression count of 3
    // expected below.
    model->mExpFilesAy.insert(model->mExpFilesAy.begin() + 3, Text("F99.exp", "[]"));
    Run(model->Load(render, false));
    ASSERT_TRUE(model->Loaded());
    EXPECT_EQ(model->MotionCount(), 8u);
    EXPECT_TRUE(model->HasTalkMotion());
    // The broken expression ends expression loading; those before it stay.
    EXPECT_EQ(model->ExpressionCount(), 3u);
    // Motions stay playable although expression loading ended early; a motion name that is not
    // found would return -1.
    EXPECT_GT(model->PlayMotion("A05.mtn", 1000), 0);
    Step(20, 3);
    EXPECT_TRUE(model->IsUpdated());
    EXPECT_TRUE(Drawn(model));
    EXPECT_TRUE(model->SensorList().empty());
}

TEST_F(L2DModelTest, OneUpdatePerFrameHowEverManyPhysicsSteps) {
    L2DModel* model = LoadFigure(1, false);
    ASSERT_TRUE(model);
    Step();
    // The fade advances by the step's time once per update: three or five fixed steps in a frame move it one.
    model->StartFadeIn(nullptr, 1.0f);
    struct Case {
        int ms;
        float alpha;
    };
    float expected = 0.0f;
    // The alphas add up to 0.06 over the three frames. Advancing once per fixed step instead would
    // take 3 + 1 + 5 = 9 steps and reach 0.18.
    for (const Case c : {Case{60, 0.02f}, Case{20, 0.02f}, Case{100, 0.02f}}) {
        Step(c.ms);
        expected += c.alpha;
        EXPECT_NEAR(model->RuntimeModel()->baseColor().a, expected, 1e-4f) << c.ms << " ms";
    }
}

TEST_F(L2DModelTest, AFigureLoadedInAFrameWithoutAPhysicsStepIsDrawnOnlyAfterItsFirstUpdate) {
    L2DModel* model = Instance(1);
    ASSERT_TRUE(model);
    // 5 ms frames: a fixed step of 20 ms comes every fourth frame.
    auto task = FrameTaskManager::StartFrameTaskEx(model->Load(render, false));
    int frames = 0;
    while (!model->Loaded() && frames++ < 200) Step(5);
    ASSERT_TRUE(model->Loaded());
    int undrawn = 0;
    // The limit of 8 only keeps a figure that never updates from looping forever. With a fixed
    // step every fourth frame, the wait must stay below 5.
    while (!model->IsUpdated() && undrawn < 8) {
        EXPECT_FALSE(Drawn(model));
        Step(5);
        ++undrawn;
    }
    EXPECT_TRUE(model->IsUpdated());
    EXPECT_LT(undrawn, 5);
    Step(5);
    EXPECT_TRUE(Drawn(model));
}

TEST_F(L2DModelTest, AHiddenFigureFreezesItsFaceAndStopsDrawingWhileItsHairKeepsSettling) {
    L2DModel* model = LoadFigure(3, false);
    ASSERT_TRUE(model);
    Step(20, 5);
    engine::l2d::Model& rt = *model->RuntimeModel();
    model->Visible(false);
    // Read after hiding, as the reference for the frozen face. The blush requested next must not
    // reach this parameter until the figure is visible again, but it must not be lost either: the
    // last check expects the cheek to rise.
    const float cheek = rt.param("PARAM_CHEEK");
    model->BlushVal(1.0f);
    model->FocusOn(1.0f, 0.0f);
    rt.setParam("PARAM_ANGLE_X", 2.0f);  // a swing the hair answers
    std::vector<float> hair;
    for (int i = 0; i < 6; ++i) {
        Step();
        EXPECT_FALSE(Drawn(model)) << i;
        EXPECT_FLOAT_EQ(rt.param("PARAM_CHEEK"), cheek) << i;
        hair.push_back(rt.param("PARAM_HAIR_FRONT"));
    }
    // Neighbouring frames are compared for any difference, since settling hair may swing either
    // way.
    for (std::size_t i = 1; i < hair.size(); ++i) EXPECT_NE(hair[i], hair[i - 1]) << i;
    model->Visible(true);
    Step(20, 2);
    EXPECT_TRUE(Drawn(model));
    EXPECT_GT(rt.param("PARAM_CHEEK"), cheek);
}

TEST_F(L2DModelTest, AfterUnLoadNothingTouchesTheReleasedModel) {
    L2DModel* model = LoadFigure(1);
    ASSERT_TRUE(model);
    Step();
    model->UnLoad();
    // Loaded stays true after UnLoad, so it does not tell whether a runtime model exists;
    // RuntimeModel does.
    EXPECT_TRUE(model->Loaded());
    EXPECT_EQ(model->RuntimeModel(), nullptr);
    Step(20, 3);
    EXPECT_TRUE(engine::l2d::drawRecords().empty());
    std::int32_t area = 5;
    EXPECT_FALSE(model->GetTouchIndex(*cam, 360, 640, area));
    // These two calls have no result to check; they only have to return without a runtime model.
    model->FocusOn(1, 0);
    model->PlayMotionQueue(1, 1, 1, 1, 1);
}

TEST_F(L2DModelTest, AFailedLoadIsReleasedAndDestroyedAtOnceBySafeUnLoadAndDestroy) {
    L2DModel* model = Instance(1);
    ASSERT_TRUE(model);
    model->mMocFile = Text("L2D1.moc", "{\"format\":\"l2d-model/1\"}");
    // The Ref turns false once the component is destroyed, whereas the raw pointer would dangle
    // and must not be used from then on.
    const engine::Ref<L2DModel> ref(model);
    Run(model->Load(render, true));
    EXPECT_TRUE(model->Failed());
    EXPECT_FALSE(model->Loaded());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "L2D1.moc"));
    Run(model->SafeUnLoadAndDestroy(), 5);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(L2DModelTest, SafeUnLoadAndDestroyDuringTheLoadHidesAtOnceAndDestroysAfterIt) {
    L2DModel* model = Instance(1);
    ASSERT_TRUE(model);
    const engine::Ref<L2DModel> ref(model);
    bool loaded = false;
    // The callback ignores how the task ended, so the flag says only that the load is over.
    FrameTaskManager::StartFrameTaskEx(model->Load(render, false), [&](const auto&, CrNotifyKind) { loaded = true; });
    bool destroyed = false;
    FrameTaskManager::StartFrameTaskEx(model->SafeUnLoadAndDestroy(),
                                       [&](const auto&, CrNotifyKind) { destroyed = true; });
    Step();
    EXPECT_FALSE(model->Visible());
    // The loop watches the flag and not the model, which may be gone by any of these frames.
    for (int i = 0; i < 100 && !destroyed; ++i) Step();
    EXPECT_TRUE(loaded);
    Step();
    EXPECT_FALSE(ref);
}

// A backend like a window's: a figure at rest needs a step only every 60 ms.
class RestingBackend : public engine::render::CaptureBackend {
public:
    std::int64_t restingStepMicros() const override { return 60'000; }
};

class L2DModelRestTest : public FigureFixture {
protected:
    L2DModelRestTest()
        : FigureFixture([](engine::EngineConfig& c) { c.renderBackend = std::make_shared<RestingBackend>(); }) {}

    // Frames of 22 ms (45 a second) in which the figure was updated.
    int UpdatesIn(const L2DModel& model, int frames) {
        // Comparing frame numbers after each step counts a frame at most once, however many fixed
        // steps it held.
        int updates = 0;
        for (int i = 0; i < frames; ++i) {
            Step(22);
            if (model.LastUpdateFrame() == engine::clock().frameCount()) ++updates;
        }
        return updates;
    }
};

TEST_F(L2DModelRestTest, AFigureAtRestStepsAtItsDisplaysRateAndAnythingAskedOfItBringsBackEveryFrame) {
    L2DModel* model = LoadFigure(1, false);
    ASSERT_TRUE(model);
    // The first idle blends in at the full rate; then the breathing steps every third frame.
    EXPECT_FALSE(model->AtRest());
    Step(22, 50);
    ASSERT_TRUE(model->AtRest());
    // Steps of 22 and 44 ms fall short of 60 and 66 reaches it, so every third frame updates: 45 /
    // 3 = 15. As 45 is a multiple of 3, the count is the same wherever in the cycle it starts.
    EXPECT_EQ(UpdatesIn(*model, 45), 15);
    struct Case {
        const char* what;
        std::function<void(L2DModel&)> ask;
        std::function<void(L2DModel&)> undo;
    };
    // All cases share one figure, so each must bring it back to rest before the next. Requests
    // that run out by themselves have no undo.
    const Case cases[] = {
        {"a gaze", [](L2DModel& m) { m.FocusOn(0.2f, 0.1f); }, nullptr},
        {"a blush", [](L2DModel& m) { m.BlushVal(0.5f); }, [](L2DModel& m) { m.BlushVal(0.0f); }},
        {"a fade", [](L2DModel& m) { m.StartFadeIn(nullptr, 0.5f); }, nullptr},
        {"a talk", [](L2DModel& m) { m.PlayTalk(); }, [](L2DModel& m) { m.StopTalk(); }},
        {"an action", [](L2DModel& m) { m.PlayMotionQueue(1, 0, 1, 0, 0); }, nullptr},
    };
    for (const Case& c : cases) {
        c.ask(*model);
        // At once, and every frame while it blends in.
        EXPECT_EQ(UpdatesIn(*model, 1), 1) << c.what;
        // With the frame before, this spans 21 * 22 = 462 ms, just inside the 0.5 s fade; a longer
        // window could outlast it and count resting frames.
        EXPECT_EQ(UpdatesIn(*model, 20), 20) << c.what;
        if (c.undo) c.undo(*model);
        // Back at rest once what was asked has played (an action's motion, then its idle's blend).
        for (int i = 0; i < 400 && !model->AtRest(); ++i) Step(22);
        EXPECT_TRUE(model->AtRest()) << c.what;
        EXPECT_EQ(UpdatesIn(*model, 45), 15) << c.what;
    }
}

TEST_F(L2DModelTest, WithoutADisplayAFigureAtRestStillStepsEveryFrame) {
    L2DModel* model = LoadFigure(1, false);
    ASSERT_TRUE(model);
    Step(22, 90);
    ASSERT_TRUE(model->AtRest());
    // Being at rest does not lower the rate by itself; the backend's resting step does. At a 60 ms
    // step, ten frames would hold no more than four updates.
    for (int i = 0; i < 10; ++i) {
        Step(22);
        EXPECT_EQ(model->LastUpdateFrame(), engine::clock().frameCount());
    }
}

}  // namespace l2d_model_test
