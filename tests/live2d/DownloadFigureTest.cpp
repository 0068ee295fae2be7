#include "FigureFixture.h"
#include "data/TBattleCharData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/Com_L2DCamera.h"
#include "present/AudioSys.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/system/UI_Downloading.h"

#include <optional>

namespace download_figure_test {

// The download screen from its layout over the sample figures: its first two characters, 10002 and 10001, are
// sample figures 1 and 2 with one talk line on the face.
class DownloadFigureTest : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        camObj->setActive(false);
        for (const auto& [id, pic] : {std::pair<std::uint16_t, std::uint16_t>{10002, 1}, {10001, 2}}) {
            TBattleCharData row;
            row.charID = id;
            row.picID = pic;
            row.live2DActionId = 1;
            GData::mBattleCharDic[id] = row;
        }
        THometownTalkData talk{.groupId = 1, .charId = 1};
        talk.sensorAreaIdAy.fill(200);
        talk.sensorAreaIdAy[0] = 2;  // the face
        talk.messageList.push_back({.sensorArea = 1, .actionSetId = 3, .voiceId = 1001, .forcePlayTime = 1.5f});
        GData::mHometownTalkData[1] = talk;
        GData::mL2DActionSetData[3] = {3, 2, 4, 0, 0, 0.5f, -0.5f, 0.0f};
        AudioSys::Inst();
        // The screens' bundles and the figures' in one index.
        ui_test::InstallLayouts(t);
        auto bytes = engine::io::readAll(Local("ResMagData.txt"));
        ASSERT_TRUE(bytes);
        const auto screens = RMSData::Decode(*bytes);
        ASSERT_TRUE(screens);
        Publish(*screens);
        UI_Downloading::ResetStatics();
    }
    void TearDown() override {
        UI_Downloading::ResetStatics();
        Com_L2DCamera::ResetStatics();
        FigureFixture::TearDown();
    }

    // Where a point of the figure's face lands on the screen: through the view's camera into its texture, then
    // through the texture widget's rectangle.
    engine::Vec2 FaceOnScreen(L2DModel& model, Com_L2DCamera& view, engine::TextureWidget& widget) const {
        const engine::Vec3 local = model.ModelMatrix().multiplyPoint3x4({500, 450, 0});
        const engine::Vec3 p = view.Cam()->worldToScreenPoint(model.object().transform().transformPoint(local));
        engine::Camera* ui = WidgetUtil::CameraFor2DUI();
        const auto corners = widget.worldCorners();
        const engine::Vec3 a = ui->worldToScreenPoint(corners[0]);
        const engine::Vec3 b = ui->worldToScreenPoint(corners[2]);
        return {a.x + p.x / static_cast<float>(view.RenderTexture()->width()) * (b.x - a.x),
                a.y + p.y / static_cast<float>(view.RenderTexture()->height()) * (b.y - a.y)};
    }
    int Voices(int id) {
        int n = 0;
        for (const engine::LogLine& line : t.log().lines()) n += line.text == "PlayL2DVoice " + std::to_string(id);
        return n;
    }
};

TEST_F(DownloadFigureTest, TheScreenOpensWithItsFigureWhichTurnsWithTheArrowsAndAnswersAFaceTap) {
    bool shownBeforeFigure = false;
    bool opened = false;
    FrameTaskManager::StartFrameTaskEx(UI_Downloading::ShowDownloading(10040, 99),
                                       [&](const auto&, CrNotifyKind) { opened = true; });
    for (int i = 0; i < 200 && !(opened && UI_Downloading::Inst()->IsLoaded()); ++i) {
        Step();
        const Com_L2DCamera* view = Com_L2DCamera::Inst();
        if (UI_Downloading::Inst()->UISingleton::Visible() && !(view && view->Model(10002))) shownBeforeFigure = true;
    }
    ASSERT_TRUE(opened);
    EXPECT_FALSE(shownBeforeFigure) << "the screen waits for its first figure";
    UI_Downloading& screen = *UI_Downloading::Inst();
    Com_L2DCamera* view = Com_L2DCamera::Inst();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->object().activeSelf());
    ASSERT_TRUE(view->Model(10002));
    EXPECT_TRUE(view->Model(10002)->Visible());
    ASSERT_TRUE(screen.mFigure);
    EXPECT_EQ(screen.mFigure->mainTexture.get(), view->RenderTexture()->texture().get());

    // The right arrow, pressed through the input: the view holds the next character only.
    engine::testkit::UiDriver ui(t, &screen.object());
    ASSERT_TRUE(ui.tap("UI_Downloading/B_Right"));
    for (int i = 0; i < 200 && screen.IsLocked(); ++i) Step();
    ASSERT_FALSE(screen.IsLocked());
    EXPECT_EQ(screen.NowShowCharIdx(), 1);
    EXPECT_FALSE(view->Model(10002)) << "each turn clears the view";
    L2DModel* model = view->Model(10001);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->Visible());
    EXPECT_EQ(view->NowShowChar(), 10001);

    // A tap on the face where the widget shows it: the face's line and its voice.
    Step(20, 5);
    t.input().tap(FaceOnScreen(*model, *view, *screen.mFigure));
    Step(20, 2);
    EXPECT_EQ(view->CurrentTalkMessage().voiceId, 1001u);
    EXPECT_EQ(model->LastEmoName(), "F04.exp");
    Step(20, 52);
    EXPECT_EQ(Voices(1001), 1);

    // Closing hides the view and lets its figures go.
    const engine::Ref<L2DModel> shown(model);
    UI_Downloading::CloseAndDestroy();
    Step(20, 2);
    EXPECT_FALSE(view->object().activeSelf());
    EXPECT_EQ(view->LoadedCount(), 0u);
    EXPECT_FALSE(shown);
}

}  // namespace download_figure_test
