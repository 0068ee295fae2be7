// The character page's figure: the sample characters' figures and a city picture loaded per card, and the touch
// talk on the engine's seeded generator: lines by sensor, the easter eggs, the blush and the second voice.

#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "content/build/HomeContent.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "live2d/L2DModel.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "rules/GFunction.h"
#include "support/ui/FigureScreens.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterInfomation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_character_figure_test {

using Info = UI_CharacterInfomation;
using Page = UI_CharacterInfomation::EInfoPage;

class CharacterFigureTest : public ui_test::FigureScreenTest {
protected:
    explicit CharacterFigureTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : FigureScreenTest(std::move(backend)) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({.pictures = {1, 2}}));
        for (std::uint16_t c = 1; c <= 3; ++c)
            GData::mBattleCharDic[c] = {
                .charID = c, .npcID = c, .picID = c, .rareVal = 3, .bornCity = 1, .live2DActionId = c};
        GData::mBattleCharDic[2].bornCity = 2;
        // Character 3 has no talk group: no figure.
        GData::mBattleCharDic[3].live2DActionId = 0;
        THometownTalkData talk{.groupId = 1, .charId = 1};
        talk.sensorAreaIdAy.fill(200);
        talk.sensorAreaIdAy[0] = 0;
        talk.sensorAreaIdAy[1] = 2;
        talk.sensorAreaIdAy[2] = 17;
        // A greeting, two head lines, a blushing eye line with two voices, a held line and the hidden line.
        talk.messageList = {
            {.sensorGreet = 1, .messageId = 1, .actionSetId = 1, .voiceId = 11},
            {.sensorArea = 1, .messageId = 2, .actionSetId = 1, .voiceId = 12},
            {.sensorArea = 1, .messageId = 3, .actionSetId = 1, .voiceId = 13},
            {.sensorArea = 2, .messageId = 4, .actionSetId = 2, .voiceId = 14, .voiceId2 = 15},
            {.sensorGreet = 4, .messageId = 6, .actionSetId = 1, .forcePlayTime = 2.0f},
            {.sensorArea = 4, .sensorGreet = 2, .messageId = 5, .actionSetId = 1, .voiceId = 16},
        };
        GData::mHometownTalkData[1] = talk;
        THometownTalkData other = talk;
        other.groupId = 2;
        other.charId = 2;
        GData::mHometownTalkData[2] = other;
        GData::mL2DActionSetData[1] = {.id = 1, .act = 1};
        GData::mL2DActionSetData[2] = {.id = 2, .act = 1, .blush = 0.8f};
    }
    void TearDown() override {
        Info::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
    }

    static TCharacterData Card(std::uint16_t id) {
        TCharacterData c;
        c.CardID = id;
        c.Level = 1;
        c.BagOrder = 1;
        c.BagIndex = static_cast<std::uint8_t>(id);
        c.Index = GFunction::GetCardIndex(1, static_cast<std::uint8_t>(id));
        return c;
    }
    // The cards are the bag's: a step refreshes the list from it.
    Info& Open(std::vector<TCharacterData> cards, Page page = Page::File) {
        GData::PlayerCharacterBag = cards;
        Info::SetPageState(page);
        Info::SetData(std::move(cards), 0);
        Info::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return Info::Inst()->IsLoaded(); }, 300));
        return *Info::Inst();
    }
    bool Loaded(Info& info) {
        return t.stepUntil([&] { return !info.IsLoadingFigure() && !info.IsLoadingBackground(); }, 400);
    }
};

TEST_F(CharacterFigureTest, TheCardsFigureAndCityPictureLoadAndTheLastCardAskedForWins) {
    Info& info = Open({Card(1), Card(2), Card(3)});
    ASSERT_TRUE(Loaded(info));
    L2DModel* first = info.Live2DModel();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Visible());
    const engine::Vec3 at = first->transform().localPosition();
    EXPECT_FLOAT_EQ(at.y, -0.39f);
    EXPECT_EQ(info.TalkData().groupId, 1);
    const engine::testkit::UiDriver ui(t, &info.object());
    const auto* bg = ui.find("UI_CharacterInfomation/Live2DCamera/Backscene")->getComponent<engine::TextureWidget>();
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->mainTexture) << "the picture of the card's home city";

    // Two steps while the second card's figure loads: the third card (no talk group) wins.
    info.OnClickRightBtn();
    t.step();
    EXPECT_TRUE(info.IsLoadingFigure());
    info.OnClickRightBtn();
    ASSERT_TRUE(Loaded(info));
    t.step(5);
    EXPECT_EQ(Info::mCurrentIdx, 2);
    EXPECT_EQ(info.Live2DModel(), nullptr) << "a character without a talk group shows no figure";
    EXPECT_EQ(info.TalkData().groupId, 0);

    // The skill page hides the figure; the file page shows it again without a new load.
    info.OnClickLeftBtn();
    ASSERT_TRUE(Loaded(info));
    t.step(5);
    ASSERT_NE(info.Live2DModel(), nullptr);
    EXPECT_EQ(info.TalkData().groupId, 2);
    L2DModel* second = info.Live2DModel();
    info.SetPage(Page::Skill);
    EXPECT_FALSE(second->Visible());
    info.SetPage(Page::File);
    t.step(3);
    EXPECT_EQ(info.Live2DModel(), second);
    EXPECT_TRUE(second->Visible());
}

TEST_F(CharacterFigureTest, TouchTalkFollowsTheSensorsTheEggsAndTheTimers) {
    Info& info = Open({Card(1)});
    ASSERT_TRUE(Loaded(info));
    ASSERT_NE(info.Live2DModel(), nullptr);

    // Sensor 0 has two lines; the seeded generator picks among them.
    info.OnTouchEvent(0);
    const std::int32_t head = info.CurrentTalkMessage().messageId;
    EXPECT_TRUE(head == 2 || head == 3) << head;
    EXPECT_LT(info.BlushTimer(), 0.0f) << "a line without a blush sets no timer";

    // The eye line blushes and has two voices: the second voice now, the first one second later.
    info.OnTouchEvent(2);
    EXPECT_EQ(info.CurrentTalkMessage().messageId, 4);
    EXPECT_FLOAT_EQ(info.BlushTimer(), 11.5f);
    EXPECT_FLOAT_EQ(info.Voice2Timer(), 1.0f);
    EXPECT_FLOAT_EQ(info.Live2DModel()->BlushVal(), 0.8f);
    t.stepFor(1.1);
    EXPECT_LT(info.Voice2Timer(), 0.0f);

    // Three touches on sensor 0 while blushing: the third plays the hidden line and the count starts again.
    info.OnTouchEvent(0);
    info.OnTouchEvent(0);
    EXPECT_EQ(info.ContinueTouchCount(), 2);
    info.OnTouchEvent(0);
    EXPECT_EQ(info.CurrentTalkMessage().messageId, 5);
    EXPECT_EQ(info.ContinueTouchCount(), 0);

    // The blush wears off: the face goes back to neutral.
    t.stepFor(12.0);
    EXPECT_LT(info.BlushTimer(), 0.0f);
    EXPECT_FLOAT_EQ(info.Live2DModel()->BlushVal(), 0.0f);

    // Eggs 2 and 3: the character has egg 2 (a held line) but not egg 3.
    EXPECT_TRUE(info.IsHaveEasterEgg(2));
    EXPECT_FALSE(info.IsHaveEasterEgg(3));
    info.OnTouchEvent(19);
    EXPECT_EQ(info.CurrentTalkMessage().messageId, 5) << "no egg 3: the touch is ignored";
    // A greeting index picks by greeting bit; the held line ignores touches for its time.
    info.OnTouchEvent(256 + 2);
    EXPECT_EQ(info.CurrentTalkMessage().messageId, 6);
    EXPECT_FLOAT_EQ(info.ForcePlayTime(), 2.0f);
    info.OnTouchEvent(2);
    EXPECT_EQ(info.CurrentTalkMessage().messageId, 6);
    t.stepFor(2.1);
    info.OnTouchEvent(2);
    EXPECT_EQ(info.CurrentTalkMessage().messageId, 4);

    // Unknown sensors and greeting indices past the sixteen bits answer nothing.
    for (const std::int32_t sensor : {-1, 5, 272, 300}) {
        SCOPED_TRACE(sensor);
        EXPECT_EQ(info.GetRandomTalkMessage(sensor).messageId, 0);
    }
}

// The file page with the figure over the city picture, drawn by the capture backend, to be looked at.
class CharacterFigureCaptureTest : public CharacterFigureTest {
protected:
    CharacterFigureCaptureTest() : CharacterFigureTest(std::make_shared<engine::render::CaptureBackend>()) {}
};

TEST_F(CharacterFigureCaptureTest, TheFilePageWithTheFigure) {
    Info& info = Open({Card(1)});
    ASSERT_TRUE(Loaded(info));
    t.step(30);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_character_info_figure").empty());
    info.SetPage(Page::Skill);
    t.step(3);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_character_info_figure_skill").empty());
}

}  // namespace ui_character_figure_test
