/*
 * Tests the view that loads figures, shows one of them and answers touches with a talk line. SetUp
 * fills the global character, talk and action tables before the view is made on its own camera,
 * and the tests then run its load tasks frame by frame through the fixture. Voices are observed
 * through log lines, and expressions through the model itself. The static state of the view has to
 * be reset before the fixture tears down.
 */
#include "FigureFixture.h"
#include "data/TBattleCharData.h"
#include "live2d/Com_L2DCamera.h"
#include "live2d/L2DEyeTrack.h"
#include "present/AudioSys.h"

namespace com_l2d_camera_test {

class Com_L2DCameraTest : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        for (std::uint16_t id : {1, 2}) {
            TBattleCharData row;
            row.charID = id;
            row.picID = id;
            row.live2DActionId = id;
            GData::mBattleCharDic[id] = row;
        }
        THometownTalkData talk{.groupId = 1, .charId = 1};
        // Slot 0 holds the face and the only message has sensorArea 1, so a message counts its
        // slots from 1.
        talk.sensorAreaIdAy.fill(200);
        talk.sensorAreaIdAy[0] = 2;   // the face
        talk.sensorAreaIdAy[1] = 25;  // the skirt: no line answers it
        talk.messageList.push_back(
            {.sensorArea = 1, .actionSetId = 3, .voiceId = 1001, .voiceId2 = 1002, .forcePlayTime = 1.5f});
        GData::mHometownTalkData[1] = talk;
        GData::mL2DActionSetData[3] = {3, 2, 4, 0, 0, 0.5f, -0.5f, 0.0f};
        AudioSys::Inst();
        engine::SceneObject* o = engine::scene::createObject("L2DView");
        // Off to the side, away from the fixture's own camera at the origin.
        o->transform().setLocalPosition({100, 0, 0});
        auto* c = o->addComponent<engine::Camera>();
        c->orthographicSize = 1.6f;
        c->nearClip = -10;
        c->cullingMask = 0;
        view = o->addComponent<Com_L2DCamera>();
    }
    void TearDown() override {
        Com_L2DCamera::ResetStatics();
        FigureFixture::TearDown();
    }
    // Takes a canvas point on the face through the model matrix, the figure's transform and the
    // view's camera. The result is in pixels of that camera, which is what the tap expects here.
    engine::Vec2 FaceOnTexture(L2DModel& model) const {
        const engine::Vec3 local = model.ModelMatrix().multiplyPoint3x4({500, 450, 0});
        const engine::Vec3 s = view->Cam()->worldToScreenPoint(model.object().transform().transformPoint(local));
        return {s.x, s.y};
    }
    int Voices(int id) {
        int n = 0;
        // The whole text must match, so voice 100 would not count a line for 1001; each match adds
        // 1.
        for (const engine::LogLine& line : t.log().lines()) n += line.text == "PlayL2DVoice " + std::to_string(id);
        return n;
    }
    Com_L2DCamera* view = nullptr;
};

TEST_F(Com_L2DCameraTest, EachCharacterLoadsOnceAndSwitchingShowsOneAtATime) {
    ASSERT_EQ(Com_L2DCamera::Inst(), view);
    Run(view->LoadChar(1, true));
    Run(view->LoadChar(2, true));
    Run(view->LoadChar(1, true));
    // Three load tasks for two characters: the repeat for character 1 found its figure already
    // there.
    EXPECT_EQ(view->LoadCount(), 2);
    L2DModel* a = view->Model(1);
    L2DModel* b = view->Model(2);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(&a->object().transform().parent()->object(), &view->object());
    struct Step_ {
        std::uint16_t show;
        bool aShown, bShown;
    };
    // A character without a figure hides the one shown and changes nothing else.
    for (const Step_ s :
         {Step_{1, true, false}, Step_{2, false, true}, Step_{1, true, false}, Step_{9, false, false}}) {
        view->SetCharVisible(s.show);
        EXPECT_EQ(a->Visible(), s.aShown) << s.show;
        EXPECT_EQ(b->Visible(), s.bShown) << s.show;
    }
    EXPECT_EQ(view->LoadCount(), 2);
    // Showing 9 hid the figure, yet the last character really shown is still remembered, and Clear
    // keeps it too.
    EXPECT_EQ(view->NowShowChar(), 1);
    const engine::Ref<L2DModel> ra(a);
    view->Clear();
    // The figure is looked for a frame after Clear, when its destruction has gone through.
    Step();
    EXPECT_FALSE(ra);
    EXPECT_EQ(view->LoadedCount(), 0u);
    EXPECT_EQ(view->NowShowChar(), 1);
}

TEST_F(Com_L2DCameraTest, ATouchOnTheFaceReactsWithTheLineAndItsTwoVoicesThenTheFaceRests) {
    Run(view->LoadChar(1, true));
    view->SetCharVisible(1);
    L2DModel* model = view->Model(1);
    ASSERT_TRUE(model);
    Step(20, 2);
    t.input().tap(FaceOnTexture(*model));
    Step(20, 2);
    EXPECT_EQ(view->CurrentTalkMessage().voiceId, 1001u);
    EXPECT_EQ(model->LastEmoName(), "F04.exp");
    EXPECT_FLOAT_EQ(model->BlushVal(), 0.5f);
    // The second voice starts at once; the first follows within the next 1040 ms (52 frames of 20
    // ms).
    EXPECT_EQ(Voices(1002), 1);
    EXPECT_EQ(Voices(1001), 0);
    // A touch on an area during the reaction does nothing.
    t.input().tap(FaceOnTexture(*model));
    // 1080 ms since the first tap, still inside the 1.5 s the line holds, so the second tap was
    // refused. The 30 frames that follow bring it to 1680 ms, past the end.
    Step(20, 52);
    EXPECT_EQ(Voices(1002), 1);
    EXPECT_EQ(Voices(1001), 1);
    // The reaction's end: the first expression, and the face values at rest.
    Step(20, 30);
    EXPECT_LE(view->PlayTime(), 0.0f);
    EXPECT_EQ(model->LastEmoName(), "F01.exp");
    EXPECT_FLOAT_EQ(model->BlushVal(), 0.0f);
    EXPECT_FLOAT_EQ(model->EyeLightVal(), 0.0f);
    // A touch outside every area turns the look towards it once.
    t.input().tap(5, 5);
    Step(20, 2);
    EXPECT_EQ(model->EyeTrack()->state, 1);
    // The tap was near the left edge, hence a negative horizontal target.
    EXPECT_LT(model->EyeTrack()->headParamValueXTarget, 0.0f);
}

}  // namespace com_l2d_camera_test
