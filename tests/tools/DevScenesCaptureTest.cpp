/*
 * Starts each developer scene by its name, brings it into a state worth looking at and saves a
 * picture of it. The fixture supplies an engine that draws into a capture backend, a reset data
 * store, the 2D UI camera and a root object to build the scene on. The tests install the layouts
 * and any models or effects before the start, step frames until the scene is up, and act on it
 * through its fields and buttons. The editor, chat and particle tests also check that the
 * overlay's folded window would cover none of their controls.
 */
#include "app/BattleConst.h"
#include "battle/BattleSys.h"
#include "content/build/EffectContent.h"
#include "data/GData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Prefab.h"
#include "engine/devgui/Gui.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/FakeGui.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "present/ModelAnimController.h"
#include "present/UICamera.h"
#include "res/RMSPreLoadMgr.h"
#include "support/battle/StandInModels.h"
#include "support/ui/ScreenLayouts.h"
#include "tools/ChatEditorScene.h"
#include "tools/DebugGUI.h"
#include "tools/DevScene.h"
#include "tools/FatalSkillEditorScene.h"
#include "tools/ParticleViewer.h"
#include "tools/UI_FatalSkillEdit.h"
#include "tools/UI_Live2DSensorEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class DevScenesCapture : public ::testing::Test {
protected:
    // The backend is declared before the engine and so exists when the engine is told to draw into
    // it.
    DevScenesCapture() : capture(std::make_shared<engine::render::CaptureBackend>()), t(ui_test::DrawnInto(capture)) {
        GData::ResetStore();
        // The client's start-up has made the 2D UI camera before a scene starts.
        EXPECT_NE(UICamera::CameraFor2DUI(), nullptr);
        root = engine::scene::createObject("Main");
    }
    // The controllers, the enemy team, the preloaded objects and the data store are static and
    // would reach the next test. They are emptied in this body, while the engine member still
    // exists.
    ~DevScenesCapture() override {
        FatalSkillEditorScene::mMecaCtrlDic.clear();
        FatalSkillEditorScene::EnemyTeam.fill(TCharacterData{});
        RMSPreLoadMgr::ClearResObjs();
        GData::ResetStore();
    }
    // A debug client draws the overlay's folded window over every scene: no control of the scene lies under it.
    static void ExpectClearOfTheFoldedOverlay() {
        const engine::Rect w = DebugGUI::kStartRect;
        int controls = 0;
        for (const engine::devgui::Node& n : engine::devgui::gui().tree()) {
            ++controls;
            // Two rectangles are apart if one ends at or before the start of the other in x or in
            // y. Edges that merely touch count as apart.
            const bool apart = n.rect.x >= w.x + w.width || n.rect.x + n.rect.width <= w.x ||
                               n.rect.y >= w.y + w.height || n.rect.y + n.rect.height <= w.y;
            EXPECT_TRUE(apart) << engine::text::toUtf8(n.text) << " at " << n.rect.x << ", " << n.rect.y;
        }
        // With an empty tree the loop would pass without having compared anything.
        EXPECT_GT(controls, 0);
    }
    void Save(const std::string& name) {
        EXPECT_FALSE(engine::testkit::saveCapture(*capture, "devtools_scene_" + name).empty());
    }

    std::shared_ptr<engine::render::CaptureBackend> capture;
    engine::testkit::TestEngine t;
    engine::SceneObject* root = nullptr;
};

// The editor started as --dev-scene starts it, then given six characters a side through its panel's first "Apply".
TEST_F(DevScenesCapture, FatalSkillEditor) {
    std::string error;
    ASSERT_TRUE(battlerig::LoadStandInModels(t.dataDir(), error)) << error;
    ui_test::InstallLayouts(t);
    ASSERT_TRUE(DevScene::Start("fatal-skill", *root));
    // IsExist is asked first, so that Inst is not called before the screen is there.
    ASSERT_TRUE(t.stepUntil([] { return UI_FatalSkillEdit::IsExist() && UI_FatalSkillEdit::Inst()->IsLoaded(); }, 300));
    t.step(5);
    FatalSkillEditorScene* scene = FatalSkillEditorScene::mInst();
    ASSERT_NE(scene, nullptr);
    UI_FatalSkillEdit* screen = UI_FatalSkillEdit::Inst();
    // The stands' layout positions became the battle's, and the stands themselves sit at their parent's origin.
    EXPECT_EQ(BattleSys::mOriginPos[0], engine::Vec3(-270, 250, 0));
    EXPECT_EQ(BattleSys::mOriginPos[7], engine::Vec3(150, 250, 0));
    EXPECT_EQ(BattleSys::mCenterPos, engine::Vec3(0, 250, 0));
    EXPECT_EQ(screen->mStand[11]->transform().localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_FALSE(screen->mRuler1->activeSelf());
    EXPECT_TRUE(FatalSkillEditorScene::mMecaCtrlDic.empty()) << "character 10001 has no model in this sample";

    // The sum comes to k + 1: k = 5 gives 5 + 1 = 6 and k = 6 gives 0 + 1 + 6 = 7. The slots 0 to
    // 11 thus get the ids 1 to 12, and clearing the last field below leaves eleven models to wait
    // for.
    for (int k = 0; k < 12; ++k)
        scene->mTempIds[static_cast<std::size_t>(k)] = engine::text::toString(k % 6 + 1 + (k >= 6 ? 6 : 0));
    scene->mTempIds[11].clear();
    engine::testkit::FakeGui::press(u"Apply");
    ASSERT_TRUE(t.stepUntil([] { return FatalSkillEditorScene::mMecaCtrlDic.size() == 11; }, 200))
        << FatalSkillEditorScene::mMecaCtrlDic.size();
    ModelAnimController* first = FatalSkillEditorScene::mMecaCtrlDic[0].get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CharID(), 1);
    EXPECT_EQ(first->StandPosIdx(), 0);
    EXPECT_EQ(first->mSortOrderOffset, 0);
    // Slots 0 to 5 are the player's side and 6 to 11 the enemy's, so these two slots sit on either
    // side of the border.
    EXPECT_EQ(FatalSkillEditorScene::mMecaCtrlDic[5]->mSortOrderOffset, 0);
    EXPECT_EQ(FatalSkillEditorScene::mMecaCtrlDic[6]->mSortOrderOffset, -1) << "the enemy side sorts behind";
    EXPECT_EQ(FatalSkillEditorScene::mMecaCtrlDic.count(11), 0u) << "an empty field empties its stand";

    // The same character again keeps its model; another replaces it.
    screen->DeployModel(0, 1, false);
    EXPECT_EQ(FatalSkillEditorScene::mMecaCtrlDic[0].get(), first);
    screen->DeployModel(0, 2, false);
    // A frame passes between the change and the look at slot 0, which must by then hold another
    // controller.
    t.step();
    EXPECT_NE(FatalSkillEditorScene::mMecaCtrlDic[0].get(), first);
    EXPECT_EQ(FatalSkillEditorScene::mMecaCtrlDic[0]->CharID(), 2);

    // Placed by "Apply", before any "Reset": the enemies' models draw over the screen's backdrop, clear of the panel.
    t.step(2);
    const engine::render::Image* placed = capture->lastFrame();
    ASSERT_NE(placed, nullptr);
    // Counts bright pixels in the enemies' part of the picture, right of x 440 and between rows
    // 250 and 759. A pixel takes four bytes, row after row, and counts as drawn when its strongest
    // colour channel is above 120.
    int drawn = 0;
    for (int y = 250; y < 760; ++y)
        for (int x = 440; x < placed->width; ++x) {
            const std::uint8_t* p = &placed->rgba[(static_cast<std::size_t>(y) * placed->width + x) * 4];
            drawn += std::max({p[0], p[1], p[2]}) > 120 ? 1 : 0;
        }
    EXPECT_GT(drawn, 2000) << "the enemies' models are hidden behind the backdrop";

    // Reset puts a moved model back on its stand.
    ModelAnimController* moved = FatalSkillEditorScene::mMecaCtrlDic[3].get();
    // Moved off its stand first, so that the equality below is the work of "Reset".
    moved->Position({10, 20, 0});
    engine::testkit::FakeGui::press(u"Reset");
    t.step(2);
    EXPECT_EQ(moved->Position(), BattleSys::mOriginPos[3]);
    t.step(10);
    ExpectClearOfTheFoldedOverlay();
    // The screen's layout draws over the scene camera's plain background, below the panel as well.
    const engine::render::Image* frame = capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    // Looks at the 300 rows that end 100 above the picture's bottom. "below" counts all their
    // pixels and "plain" those in the scene camera's background colour 38, 38, 51; half or more of
    // them plain would mean that the layout is hidden.
    int plain = 0, below = 0;
    for (int y = frame->height - 400; y < frame->height - 100; ++y) {
        for (int x = 0; x < frame->width; ++x, ++below) {
            const std::uint8_t* p = &frame->rgba[(static_cast<std::size_t>(y) * frame->width + x) * 4];
            plain += p[0] == 38 && p[1] == 38 && p[2] == 51 ? 1 : 0;
        }
    }
    EXPECT_LT(plain, below / 2) << "the scene camera covers the screen";
    Save("fatal_skill");
}

TEST_F(DevScenesCapture, ChatRoutinePreview) {
    ui_test::InstallLayouts(t);
    ASSERT_TRUE(DevScene::Start("chat-routine", *root));
    ASSERT_TRUE(t.stepUntil([] { return ChatEditorScene::Inst() != nullptr; }, 200));
    ChatEditorScene* scene = ChatEditorScene::Inst();
    // A picture model takes the character's place, since a routine does not start without one.
    scene->mTouch2DModel = engine::scene::createObject("Picture")->addComponent<T2DModel>();
    TActionRoutineData routine;
    routine.routineItems.emplace_back();
    // Seven digits at 0.08 s each are typed after 0.56 s, so the whole id stands in the box when
    // the picture is taken one second on. The step's 5 seconds are not over by then.
    routine.routineItems.back().textId = 1234567;
    routine.routineItems.back().time = 5;
    scene->PlayActionRoutine(routine);
    t.stepFor(1.0f);
    ASSERT_TRUE(scene->mTalkPanel->activeSelf());
    ExpectClearOfTheFoldedOverlay();
    Save("chat_routine");
}

TEST_F(DevScenesCapture, TouchAreaTest) {
    ui_test::InstallLayouts(t);
    ASSERT_TRUE(DevScene::Start("live2d-touch", *root));
    ASSERT_TRUE(
        t.stepUntil([] { return UI_Live2DSensorEdit::IsExist() && UI_Live2DSensorEdit::Inst()->IsLoaded(); }, 300));
    t.step(5);
    EXPECT_TRUE(UI_Live2DSensorEdit::Inst()->mInitailized);
    Save("live2d_touch");
}

// The sample's effect folder listed and one of its effects played from the effect bundle at the scene's point.
TEST_F(DevScenesCapture, ParticleViewer) {
    const std::string folder = t.dataDir();
    for (const auto& [path, bytes] : content::shippedParticleEffects())
        ASSERT_TRUE(engine::io::createDirectories(folder + "/" + path.substr(0, path.rfind('/'))) &&
                    engine::io::writeAll(folder + "/" + path, bytes));
    std::string error;
    const auto bundle = engine::assets::Bundle::openBytes("effects", content::sampleEffectBundle().binary(), error);
    ASSERT_TRUE(bundle) << error;
    ASSERT_TRUE(engine::assets::bundles().add(bundle));
    const std::string burn = "EF" + std::string(BattleConst::EFFECT_BURN);
    // The effect is registered under the name that its button shows, before the scene starts, so
    // that the press below finds it loaded.
    RMSPreLoadMgr::AddResObj(burn, bundle->load<engine::assets::Prefab>(burn));
    ui_test::InstallLayouts(t);
    ASSERT_TRUE(DevScene::Start("particles", *root));
    t.step(5);
    engine::SceneObject* effPos = engine::scene::find("Camera/effPos");
    ASSERT_NE(effPos, nullptr);
    // The list comes from the files in the folder: this effect has a button although the test has
    // not preloaded it.
    EXPECT_NE(engine::testkit::FakeGui::find(u"EF" + engine::text::toUtf16(BattleConst::EFFECT_BOMB)), nullptr)
        << engine::testkit::FakeGui::dump();
    engine::testkit::FakeGui::press(engine::text::toUtf16(burn));
    t.step(10);
    // Exactly one child means that a single press started a single effect; its name shows that it
    // is an instance made from the prefab.
    ASSERT_EQ(effPos->childCount(), 1) << "the pressed effect plays at the scene's point";
    EXPECT_EQ(effPos->child(0)->name(), burn + "(Clone)");
    ExpectClearOfTheFoldedOverlay();
    Save("particles");
}

TEST_F(DevScenesCapture, ColliderOutlines) {
    ui_test::InstallLayouts(t);
    ASSERT_TRUE(DevScene::Start("colliders", *root));
    t.step(5);
    Save("colliders");
}

}  // namespace
