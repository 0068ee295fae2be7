/*
 * Checks the rules of the developer scenes and their tools without pictures: which scene names are
 * known, the collider outlines, the effect list, the chat preview's timing, the sensor lines and
 * the skill editor's teams. Tests build small object trees or call the static helpers directly,
 * then step frames and compare fields, texts and log lines. Much of the state, such as the data
 * store and the enemy team, is static, so tests that use it reset it. The timing tests depend on
 * typing at 0.08 s a character and on frames stepped for set times.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/devgui/Gui.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/FakeGui.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "rules/GFunction.h"
#include "tools/ChatEditorScene.h"
#include "tools/Collider2DDebugLine.h"
#include "tools/DevScene.h"
#include "tools/FatalSkillEditorScene.h"
#include "tools/ParticleViewer.h"
#include "tools/UI_FatalSkillEdit.h"
#include "tools/UI_Live2DSensorEdit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Outside the anonymous namespace: the registration befriends functions of the class's own namespace.
namespace dev_scenes_test {

// Takes the debug lines drawn so far in this physics step, before the render phase does.
class LineTaker : public engine::Component {
    ENGINE_COMPONENT(LineTaker, engine::Component)
public:
    std::vector<engine::render::DebugLine> lines;

protected:
    void fixedUpdate() override {
        // Emptied first, so that the list holds the lines of one physics step and not a growing
        // sum.
        lines.clear();
        engine::render::takeDebugLines(lines);
    }
};

}  // namespace dev_scenes_test

namespace {

using dev_scenes_test::LineTaker;

// Compares each component with the few units of rounding that EXPECT_FLOAT_EQ allows.
void ExpectVec(const engine::Vec3& got, const engine::Vec3& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

TEST(DevScene, KnowsItsFiveScenesAndRefusesAnyOtherName) {
    engine::testkit::TestEngine t;
    const std::vector<std::string_view> names(DevScene::Names().begin(), DevScene::Names().end());
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"fatal-skill", "live2d-touch", "chat-routine", "particles", "colliders"}));
    engine::SceneObject* root = engine::scene::createObject("Main");
    // The same letters in another case are refused, so names are matched exactly.
    EXPECT_FALSE(DevScene::Start("Fatal-Skill", *root));
    EXPECT_FALSE(DevScene::Start("", *root));
    t.step(2);
    EXPECT_EQ(root->childCount(), 0) << "nothing is built for an unknown name";
}

TEST(Collider2DDebugLine, OutlinesTheBoundsInFiveCyanLinesAtEveryPhysicsStep) {
    engine::testkit::TestEngine t;
    engine::SceneObject* box = engine::scene::createObject("Box");
    box->transform().setLocalPosition({1, 2, 0});
    box->addComponent<engine::BoxCollider2D>()->size = {4, 2};
    box->addComponent<Collider2DDebugLine>();
    engine::SceneObject* bare = engine::scene::createObject("NoCollider");
    bare->addComponent<Collider2DDebugLine>();
    // Added after the two drawing components, as it can take just the lines that are drawn before
    // its own fixedUpdate.
    LineTaker* taker = engine::scene::createObject("Taker")->addComponent<LineTaker>();
    t.step();

    EXPECT_EQ(box->layer(), engine::scene::layerFromName("UI"));
    EXPECT_EQ(bare->layer(), engine::scene::layerFromName("UI"));
    // The box has its centre at 1,2 and the size 4 by 2, so its corners are 1 - 2, 2 - 1 = -1,1
    // and 1 + 2, 2 + 1 = 3,3.
    const engine::Vec3 l{-1, 1, 0}, h{3, 3, 0};
    // The first line is the diagonal from the low to the high corner. The other four go round the
    // box: up the left side, along the top, down the right side and back along the bottom.
    const std::vector<std::pair<engine::Vec3, engine::Vec3>> want = {
        {l, h}, {l, {l.x, h.y, 0}}, {{l.x, h.y, 0}, h}, {h, {h.x, l.y, 0}}, {{h.x, l.y, 0}, l}};
    ASSERT_EQ(taker->lines.size(), want.size()) << "the object without a collider draws nothing";
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectVec(taker->lines[i].from, want[i].first);
        ExpectVec(taker->lines[i].to, want[i].second);
        EXPECT_EQ(taker->lines[i].color, engine::Color(0, 1, 1, 1));
    }
    // The next step draws them again, where the collider is now.
    box->transform().setLocalPosition({0, 0, 0});
    t.step();
    ASSERT_EQ(taker->lines.size(), 5u);
    // With the centre at the origin the low corner is 0 - 2, 0 - 1, so the bounds are read anew in
    // each step.
    ExpectVec(taker->lines[0].from, {-2, -1, 0});
}

TEST(ParticleViewer, ListsTheEffectTemplatesOfEveryFolderByNameAndShowsNoneWithoutTheFolder) {
    engine::testkit::TestEngine t;
    ParticleViewer* empty = engine::scene::createObject("Empty")->addComponent<ParticleViewer>();
    t.step();
    EXPECT_TRUE(empty->mFileEntries.empty());
    EXPECT_EQ(engine::testkit::FakeGui::find(u"EF00001"), nullptr);
    // Removed so that the buttons looked up later can come from the second viewer alone.
    engine::scene::destroy(&empty->object());

    const std::string folder = ParticleViewer::EffectFolder();
    EXPECT_EQ(folder, engine::io::paths().data() + "/Resources/ParticleEffect");
    // Two of the four files are object templates, one of them in a subfolder; the text file and
    // the picture must be passed over.
    for (const char* file : {"/EF00002.layout.json", "/hit/EF00001.layout.json", "/hit/notes.txt", "/EF00003.png"}) {
        ASSERT_TRUE(engine::io::createDirectories(folder + "/hit"));
        ASSERT_TRUE(engine::io::writeAll(folder + file, std::string_view("{}")));
    }
    engine::SceneObject* camera = engine::scene::createObject("Camera");
    // The viewer looks for its point under the camera, so both objects are made before the viewer
    // starts.
    engine::SceneObject* effPos = engine::scene::createObject("effPos", camera);
    ParticleViewer* viewer = engine::scene::createObject("Viewer")->addComponent<ParticleViewer>();
    t.step(2);
    ASSERT_EQ(viewer->mFileEntries.size(), 2u) << "only object templates, in all subfolders";
    EXPECT_EQ(viewer->mEffPosObj.get(), effPos);
    const engine::devgui::Node* first = engine::testkit::FakeGui::find(u"EF00002");
    const engine::devgui::Node* second = engine::testkit::FakeGui::find(u"EF00001");
    ASSERT_NE(first, nullptr) << engine::testkit::FakeGui::dump();
    ASSERT_NE(second, nullptr);
    // EF00002 lies in the top folder and EF00001 in a subfolder, and the first is drawn higher:
    // the buttons keep the order of the list and are not sorted by name.
    EXPECT_LT(first->rect.y, second->rect.y) << "in list order";
    // The name comes from the path's text alone, without folder and ending; no such file exists
    // here.
    EXPECT_EQ(ParticleViewer::EffectName("a/b/EF00009.layout.json"), "EF00009");
}

// The chat preview on a tree of the scene's named children, with a picture standing in for the character.
class ChatPreview : public ::testing::Test {
protected:
    // The whole tree stands before the scene component is added, because that component finds its
    // camera, box and labels by their names when it starts. The picture is set after the first
    // frame, once the scene is up.
    ChatPreview() {
        root = engine::scene::createObject("Scene");
        engine::scene::createObject("Live2DCamera", root)->addComponent<engine::Camera>();
        engine::scene::createObject("Live2DRoot", root);
        box = engine::scene::createObject("UpTalk", root);
        name = engine::scene::createObject("L1", box)->addComponent<engine::Label>();
        word = engine::scene::createObject("L2", box)->addComponent<engine::Label>();
        word->setWidth(600);
        word->setHeight(200);
        box->setActive(false);
        scene = root->addComponent<ChatEditorScene>();
        t.step();
        scene->mTouch2DModel = engine::scene::createObject("Picture")->addComponent<T2DModel>();
    }
    std::u16string Shown() const { return std::u16string(word->text()); }

    engine::testkit::TestEngine t;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* box = nullptr;
    engine::Label* name = nullptr;
    engine::Label* word = nullptr;
    ChatEditorScene* scene = nullptr;
};

TEST_F(ChatPreview, BindsItsChildrenByName) {
    EXPECT_TRUE(scene->mInitialized);
    EXPECT_EQ(ChatEditorScene::Inst(), scene);
    EXPECT_NE(scene->mLive2DCamera.get(), nullptr);
    EXPECT_NE(scene->mLive2DRender.get(), nullptr) << "a figure render hook on the camera's object";
    EXPECT_EQ(scene->mTalkPanel.get(), box);
    EXPECT_EQ(scene->mTalkPanelWord.get(), word);
    // A negative timer means that no talk box is running.
    EXPECT_EQ(scene->mTalkDisplayTimer, -1.0f);
}

TEST_F(ChatPreview, AStepShowsItsTextIdTypedAndTheRoutineMovesOnAfterItsTime) {
    name->setText(u"old");
    TActionRoutineData routine;
    TActionRoutineItem first;
    first.textId = 42;
    first.time = 0.5f;
    TActionRoutineItem second;
    second.time = 1.0f;
    routine.routineItems.push_back(first);
    routine.routineItems.push_back(second);
    scene->PlayActionRoutine(routine);
    ASSERT_EQ(scene->mActionRoutine.size(), 2u);
    // PlayActionRoutine merely queues the steps; the first one starts in the next frame.
    EXPECT_FALSE(scene->mActionRoutine[0].isPlaying);

    t.step();
    EXPECT_TRUE(scene->mActionRoutine[0].isPlaying);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_TRUE(name->text().empty()) << "the preview shows no name";
    // This is the box's own life, not 10 plus the step's 0.5: a box shown without a routine also
    // lives 10.5 s in the test further down.
    EXPECT_FLOAT_EQ(scene->mTalkDisplayTimer, 10.5f);
    t.stepFor(0.2f);
    EXPECT_EQ(Shown(), u"42") << "the id itself, one character each 0.08 s";
    // 0.5 s of the first step, then the second starts in the frame after.
    t.stepFor(0.4f);
    // About 0.62 s have passed, more than the first step's 0.5, so that step has left the queue
    // and the second is running. The 1.2 s below cover the second step's whole second.
    ASSERT_EQ(scene->mActionRoutine.size(), 1u);
    t.stepFor(1.2f);
    EXPECT_TRUE(scene->mActionRoutine.empty());
}

TEST_F(ChatPreview, APauseTokenHoldsTheNextCharacterAndIsNeverShown) {
    // The token asks for a pause of 500 ms. In this literal "\\n" is two characters, a backslash
    // and an n, which the preview turns into one line break.
    scene->SetTalkBoxMessage(u"ab{*500*}cd\\ne");
    scene->SetTalkBoxDisplay(true, 0.0f);
    t.stepFor(0.2f);
    // Two characters need 0.16 s, so both are there after 0.2 s. The pause then lasts beyond the
    // check at 0.6 s.
    EXPECT_EQ(Shown(), u"ab");
    t.stepFor(0.4f);
    EXPECT_EQ(Shown(), u"ab") << "half a second before the c";
    t.stepFor(0.3f);
    // Only the first three characters are compared, since at 0.9 s the d may have been typed as
    // well.
    EXPECT_EQ(Shown().substr(0, 3), u"abc");
    t.stepFor(0.5f);
    EXPECT_EQ(Shown(), u"abcd\ne") << "the backslash and n became a line break";
}

TEST_F(ChatPreview, TheBoxLivesTenAndAHalfSecondsAndRunsDownSixTimesAsFastOnceTyped) {
    scene->SetTalkBoxMessage(u"42");
    scene->SetTalkBoxDisplay(true, 0.0f);
    // Typed after 0.16 s; the remaining 10.34 s go at six times the frame time: about 1.72 s more.
    t.stepFor(1.7f);
    // The box ends at about 0.16 + 1.72 = 1.88 s, between the two checks at 1.7 s and 2.0 s.
    EXPECT_TRUE(box->activeSelf());
    t.stepFor(0.3f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_LT(scene->mTalkDisplayTimer, 0.0f);

    // With the talk box switched off a shown box is hidden and none comes up.
    box->setActive(true);
    scene->mTalkBoxFunction = false;
    scene->SetTalkBoxDisplay(true, 0.0f);
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(ChatPreview, NothingRunsWithoutACharacterOrWhileOneLoads) {
    TActionRoutineData routine;
    routine.routineItems.emplace_back();
    routine.routineItems.back().textId = 7;
    scene->PlayActionRoutine(routine);
    scene->mIsLoading = true;
    t.step(3);
    EXPECT_FALSE(scene->mActionRoutine[0].isPlaying);
    // Loading is over from here on, so in the second half the lack of a character alone must hold
    // the routine back.
    scene->mIsLoading = false;
    engine::scene::destroy(&scene->mTouch2DModel->object());
    // A frame passes so that the scene's reference to the destroyed picture is empty before the
    // routine is played again.
    t.step();
    scene->PlayActionRoutine(routine);
    t.step(3);
    EXPECT_FALSE(scene->mActionRoutine[0].isPlaying);
}

class SensorEdit : public ::testing::Test {
protected:
    // The data store is static: it is emptied before a test, so that no talk sets are left in it,
    // and again afterwards.
    SensorEdit() { GData::ResetStore(); }
    ~SensorEdit() override { GData::ResetStore(); }

    // The sensors are a bit mask in which bit n stands for sensor n, so one line can belong to
    // several. The value 1u << 3 | 1u << 4 is 8 + 16 = 24 and answers sensors 3 and 4.
    static TTalkMessage Line(std::uint32_t sensors, std::int32_t message) {
        TTalkMessage m;
        m.sensorArea = sensors;
        m.messageId = message;
        return m;
    }

    engine::testkit::TestEngine t;
};

TEST_F(SensorEdit, ATouchPicksALineOfThatSensorAtRandomAndNothingAboveSeven) {
    UI_Live2DSensorEdit* screen = UI_Live2DSensorEdit::Inst();
    screen->mTalkData.groupId = 1;
    screen->mTalkData.charId = 10001;
    screen->mTalkData.messageList.push_back(Line(1u << 3, 31));
    screen->mTalkData.messageList.push_back(Line(1u << 3 | 1u << 4, 34));
    screen->mTalkData.messageList.push_back(Line(1u << 4, 40));
    screen->mTalkData.messageList.push_back(Line(1u << 9, 90));
    struct Case {
        std::int32_t sensor;
        std::set<std::int32_t> lines;  // the message ids it may answer; {0} for the empty line
    };
    // Message 34 belongs to both 3 and 4 and so appears in both sets. Sensors 0 and 7 are in range
    // but have no line. Message 90 carries bit 9, yet sensor 9 gets the empty line, as do 8 and
    // -1.
    const Case cases[] = {{3, {31, 34}}, {4, {34, 40}}, {0, {0}}, {7, {0}}, {8, {0}}, {9, {0}}, {-1, {0}}};
    // The fixed seed makes the draws repeat from run to run, and forty draws for each sensor give
    // both of its lines ample chance to come up.
    t.engineRandom().seed(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensor);
        std::set<std::int32_t> seen;
        for (int i = 0; i < 40; ++i) seen.insert(screen->GetRandomTalkMessage(c.sensor).messageId);
        EXPECT_EQ(seen, c.lines) << "each line of the sensor comes up, no other";
    }
}

TEST_F(SensorEdit, WithoutTheFirstTalkSetTheCharacterIsNoneAndNoPanelIsDrawn) {
    UI_Live2DSensorEdit* screen = UI_Live2DSensorEdit::Inst();
    screen->Initialize();
    EXPECT_EQ(screen->mTownId, 1);
    EXPECT_EQ(screen->mTalkData.charId, 0);
    t.step(5);
    // The screen counts as initialized even without a character, so this flag alone does not mean
    // that there is a model.
    EXPECT_TRUE(screen->mInitailized);
    EXPECT_EQ(screen->mLive2DModel.get(), nullptr);
    EXPECT_EQ(engine::testkit::FakeGui::find(u"Touch Area 0"), nullptr) << engine::testkit::FakeGui::dump();

    // A sensor without lines writes the text of the empty line (message 0) to the log.
    t.log().clear();
    // No talk data was loaded, so sensor 2 has no line and the pick falls back to the empty one.
    screen->OnTouchEvent(2);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(UI_Live2DSensorEdit) ")) << t.log().dump();
}

TEST(FatalSkillEditor, TestCharactersAndEnemiesAreMadeAsTheTeamsNeedThem) {
    engine::testkit::TestEngine t;
    GData::ResetStore();
    TBattleCharData row;
    row.charID = 10001;
    row.wpID = 31;
    GData::mBattleCharDic[10001] = row;

    // For the player's side both indexes are the slot plus one: slot 0 gives 1 and slot 8 gives 9.
    // The id is not checked against the table, which has no row for 7.
    const TCharacterData slot0 = FatalSkillEditorScene::TestCharacter(0, 10001);
    EXPECT_EQ(slot0.CardID, 10001);
    EXPECT_EQ(slot0.Level, 10);
    EXPECT_EQ(slot0.BagOrder, 0);
    EXPECT_EQ(slot0.BagIndex, 1);
    EXPECT_EQ(slot0.Index, 1) << "slot 0 is a character, not the empty slot";
    EXPECT_EQ(FatalSkillEditorScene::TestCharacter(8, 7).Index, 9);

    // An enemy's index is the slot itself, without the added one, and its first equipment is the
    // wpID of the table row, 31.
    const TCharacterData enemy = FatalSkillEditorScene::TestEnemy(2, 10001);
    EXPECT_EQ(enemy.CardID, 10001);
    EXPECT_EQ(enemy.Level, 1);
    EXPECT_EQ(enemy.Index, 2);
    EXPECT_EQ(enemy.EquipmentIndex[0], 31);
    EXPECT_EQ(enemy.SpriteName, GFunction::GetCharHeadPicName(10001));
    // The slot is kept for an id without a row, while card 0 and bag index 255 mark the stand as
    // empty.
    const TCharacterData unknown = FatalSkillEditorScene::TestEnemy(3, 555);
    EXPECT_EQ(unknown.CardID, 0) << "a character the table lacks empties its stand";
    EXPECT_EQ(unknown.Index, 3);
    EXPECT_EQ(unknown.BagIndex, 255);

    struct Case {
        std::u16string text;
        std::optional<std::uint16_t> id;
    };
    // An empty text is a valid 0, the id that empties a stand. The result is 16 bits wide, so
    // 65535 is the last id read and 65536 gives no value, just as a negative number or letters do.
    const Case cases[] = {{u"", 0},
                          {u"10001", 10001},
                          {u"65535", 65535},
                          {u"65536", std::nullopt},
                          {u"-1", std::nullopt},
                          {u"ab", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(FatalSkillEditorScene::ReadCharId(c.text), c.id);
    GData::ResetStore();
}

TEST(FatalSkillEditor, PreSetTeamFillsTheBagAndTeamAndReportsARefusedCharacter) {
    engine::testkit::TestEngine t;
    GData::ResetStore();
    FatalSkillEditorScene* scene = engine::scene::createObject("Scene")->addComponent<FatalSkillEditorScene>();
    scene->preSetTeam(0, 10001);
    scene->preSetTeam(3, 10002);
    ASSERT_EQ(GData::PlayerCharacterBag.size(), 2u);
    // The team refers to a character by card index, which is the slot plus one: slot 0 holds 1 and
    // slot 3 holds 4.
    EXPECT_EQ(GData::BattleTeam[0].charIdx[0], 1);
    EXPECT_EQ(GData::BattleTeam[0].charIdx[3], 4);
    EXPECT_EQ(GFunction::FindCharacterByIndex(4).CardID, 10002);

    t.log().clear();
    // The bag already has a character under slot 3's index 4. The entry is set to 77, which no
    // card here has, so that a write by the refused call would show.
    GData::BattleTeam[0].charIdx[3] = 77;
    scene->preSetTeam(3, 10003);
    EXPECT_EQ(GData::BattleTeam[0].charIdx[3], 77) << "the refused slot keeps its card index";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "3 10003 preSetTeam error!"));
    GData::ResetStore();
}

TEST(FatalSkillEditor, ACharacterIdThatIsNotANumberStopsTheChangeThere) {
    engine::testkit::TestEngine t;
    GData::ResetStore();
    FatalSkillEditorScene* scene = engine::scene::createObject("Scene")->addComponent<FatalSkillEditorScene>();
    FatalSkillEditorScene::EnemyTeam.fill(TCharacterData{});
    // A leftover in the bag: the count of two checked below shows that the change empties the bag
    // before it fills it.
    GData::PlayerCharacterBag.push_back(FatalSkillEditorScene::TestCharacter(7, 10001));
    scene->mTempIds[0] = u"3";
    scene->mTempIds[1] = u"";
    // The first text that is no number. Slots 0 and 1 are done before it, while slot 6, the first
    // enemy, comes after it and is not read although its text is valid.
    scene->mTempIds[2] = u"x3";
    scene->mTempIds[6] = u"4";
    bool ended = false;
    // The task runs over several frames and its end is reported through the callback, also when it
    // stops early as it does here.
    FrameTaskManager::StartFrameTaskEx(scene->Change(), [&ended](const auto&, CrNotifyKind) { ended = true; });
    ASSERT_TRUE(t.stepUntil([&] { return ended; }, 50));
    ASSERT_EQ(GData::PlayerCharacterBag.size(), 2u) << "the bag was emptied, then slots 0 and 1 set";
    EXPECT_EQ(GFunction::FindCharacterByIndex(1).CardID, 3);
    EXPECT_EQ(GFunction::FindCharacterByIndex(2).CardID, 0) << "an empty field is character 0";
    EXPECT_EQ(FatalSkillEditorScene::EnemyTeam[0].CardID, 0) << "the enemies were not reached";
    // The models come after both teams, so none is deployed when the change stops at slot 2.
    EXPECT_TRUE(FatalSkillEditorScene::mMecaCtrlDic.empty());
    GData::ResetStore();
}

TEST(FatalSkillEditor, TheSecondApplyReadsTheTargetAndCasterAndRewritesTheirTexts) {
    engine::testkit::TestEngine t;
    FatalSkillEditorScene* scene = engine::scene::createObject("Scene")->addComponent<FatalSkillEditorScene>();
    EXPECT_EQ(scene->primaryTarget, -1);
    EXPECT_EQ(scene->primaryChar, 0);
    // The number is written back in plain form, so "03" becomes "3". The target is read before the
    // caster and keeps its new value although the caster's text is refused.
    scene->mPrimaryTarget = u"03";
    scene->mPrimaryChar = u"x";
    scene->ApplyPrimary();
    EXPECT_EQ(scene->primaryTarget, 3);
    EXPECT_EQ(scene->mPrimaryTarget, u"3");
    EXPECT_EQ(scene->primaryChar, 0) << "a caster text that is not a number changes nothing";
    // An empty text is not a number here, unlike in ReadCharId, where it means 0. It stops the
    // call before the valid caster text "2" is read.
    scene->mPrimaryTarget = u"";
    scene->mPrimaryChar = u"2";
    scene->ApplyPrimary();
    EXPECT_EQ(scene->primaryTarget, 3);
    EXPECT_EQ(scene->primaryChar, 0) << "the target's text stops the later ones";
}

TEST(FatalSkillEditor, APreviewAimsEachSkillIdOfItsEffectEventsOnceThenZero) {
    auto event = [](std::int32_t type, std::int32_t skill) {
        TFatalSkillEvent e;
        e.eventType = type;
        e.skillID = skill;
        return e;
    };
    TFatalSkillData skill;
    for (const TFatalSkillEvent& e : {event(2, 7), event(1, 8), event(17, 7), event(17, 9), event(3, 11)})
        skill.eventAy.push_back(e);
    // Skill 7 stands in two events but comes out once, in the place of its first use. The skills 8
    // and 11, from events of type 1 and 3, are left out. The closing 0 is added even when there
    // are no events.
    EXPECT_EQ(UI_FatalSkillEdit::PreviewSkillIds(skill), (std::vector<std::int32_t>{7, 9, 0}));
    EXPECT_EQ(UI_FatalSkillEdit::PreviewSkillIds(TFatalSkillData{}), (std::vector<std::int32_t>{0}));
}

}  // namespace
