// The assistant choice screen: the row from the player's flags and the server's names, the heads, stepping, the
// preview with its greeting, and setting an assistant.

#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TTextData.h"
#include "engine/io/Files.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "live2d/L2DModel.h"
#include "live2d/T2DModel.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/ui/FigureScreens.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_SetHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui_set_helper_test {

// Keeps the row's order, so comparing the result checks both who is listed and in what sequence.
std::vector<std::uint16_t> Ids(const std::vector<TAssistantData>& row) {
    std::vector<std::uint16_t> ids;
    for (const TAssistantData& a : row) ids.push_back(a.NpcID);
    return ids;
}

// Marks a 1-based save position in the preserved flag bytes. Position 3 becomes bit 2 of byte 0,
// and position 201 would be bit 0 of byte 25. The position must be at least 1, since 0 would give
// a negative shift. The bit is or-ed in, so flags set earlier stay.
void SetFlag(std::uint8_t savePosition) {
    const int bit = savePosition - 1;
    GData::mAssistantPreservedFlag[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(1u << (bit % 8));
}

// Gives the tests six assistants, their figures and a greeting per group. The backend stays null
// for tests that check state alone; the capture fixture passes one in.
class SetHelperTest : public ui_test::FigureScreenTest {
protected:
    explicit SetHelperTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : FigureScreenTest(std::move(backend)) {}

    void SetUp() override {
        // A fatal failure inside the helper returns from the helper alone; this wrapper makes it
        // end SetUp as well.
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({}));

        for (std::uint16_t c = 1; c <= 6; ++c)
            GData::mBattleCharDic[c] = {.charID = c, .npcID = c, .picID = c, .live2DActionId = c};
        // Groups 2 and 3 show figure character 1, group 1 figure character 2, group 6 the picture character.
        for (std::uint16_t g = 1; g <= 6; ++g) {
            // The sharing matters for the load counts: the row 3, 1, 2 shows characters 1, 2, 1,
            // so its first and last entries need the same figure.
            const std::uint16_t shown = g == 1 ? 2 : g <= 3 ? 1 : g;
            // Voice ids carry the group number, so group 3 speaks 31 and 32 and a test can tell
            // whose greeting ran.
            THometownTalkData talk{.groupId = g, .charId = shown};
            // The greeting speaks twice: the second voice first, the first one second later.
            talk.messageList = {{.sensorGreet = 1,
                                 .messageId = 1,
                                 .actionSetId = 1,
                                 .voiceId = static_cast<std::uint32_t>(g * 10 + 1),
                                 .voiceId2 = static_cast<std::uint32_t>(g * 10 + 2),
                                 .forcePlayTime = 2.0f}};
            GData::mHometownTalkData[g] = talk;
        }
        // The greeting names this action set by id; its blush is read back from the preview model.
        GData::mL2DActionSetData[1] = {.id = 1, .act = 1, .blush = 0.5f};
        GData::mCommonStrDic.insert_or_assign(60127, TTextData{60127, u"Current"});
        // Regular assistants: 1 and 2 free, 3 by flag 3 (set), 4 by flag 4 (unset), 5 at position 201.
        GData::mAssistantDic[1] = {.NpcID = 1, .GroupID = 1, .SavePosition = 1, .SortPosition = 2};
        // Ties with assistant 1 on SortPosition, so the id decides between them. Flag 5 is not
        // set, yet the entry is listed because it requires no collection.
        GData::mAssistantDic[2] = {.NpcID = 2, .GroupID = 2, .SavePosition = 5, .SortPosition = 2};
        GData::mAssistantDic[3] = {
            .NpcID = 3, .GroupID = 3, .SavePosition = 3, .SortPosition = 1, .CollectionRequire = 1};
        // SortPosition 0 puts this one at the head of the regular assistants as soon as flag 4 is
        // set.
        GData::mAssistantDic[4] = {
            .NpcID = 4, .GroupID = 4, .SavePosition = 4, .SortPosition = 0, .CollectionRequire = 1};
        GData::mAssistantDic[5] = {
            .NpcID = 5, .GroupID = 5, .SavePosition = 201, .SortPosition = 0, .CollectionRequire = 1};
        // Named by the server only.
        GData::mAssistantDic[6] = {.NpcID = 6, .GroupID = 6, .SortPosition = 9};
        SetFlag(3);
        GData::mCurrentAssistantID = 1;
    }
    // Closing marks the screens for destruction and the steps let it happen, so the data store is
    // emptied when no screen reads it any more.
    void TearDown() override {
        UI_SetHelper::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        t.step(3);
        GData::ResetStore();
    }

    // Waits for the layout, not for the figure, so callers go on with Loaded. A timeout is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    UI_SetHelper& Open() {
        UI_SetHelper::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_SetHelper::Inst()->IsLoaded(); }, 100));
        return *UI_SetHelper::Inst();
    }
    // Waits until the screen reports no helper load and no frame task is left running. Returns
    // false after 400 steps, so callers assert on it.
    bool Loaded(UI_SetHelper& s) {
        return t.stepUntil([&] { return !s.IsLoadingHelper() && FrameTaskManager::FrameTaskCount() == 0; }, 400);
    }
    // Rooted at the screen's own object, so paths begin with the layout copy below it, which has
    // the same name.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_SetHelper::Inst()->object()); }
};

TEST_F(SetHelperTest, TheRowTakesTheServersNamesFirstThenTheRegularOnesByPositionAndId) {
    EXPECT_EQ(Ids(UI_SetHelper::BuildAssistantRow()), (std::vector<std::uint16_t>{3, 1, 2}));
    // Unknown ids, id 0 and repeats are left out; a named regular one is not listed twice.
    GData::mAssistantActivityList = {6, 999, 0, 6, 2};
    // The server's order is not kept: 6 is named first, but 2 at position 2 goes before 6 at
    // position 9. The regular ones not named, 3 and 1, follow.
    EXPECT_EQ(Ids(UI_SetHelper::BuildAssistantRow()), (std::vector<std::uint16_t>{2, 6, 3, 1}));
    SetFlag(4);
    GData::mAssistantActivityList.clear();
    EXPECT_EQ(Ids(UI_SetHelper::BuildAssistantRow()), (std::vector<std::uint16_t>{4, 3, 1, 2}));
}

TEST_F(SetHelperTest, HeadsPreviewStepAndSet) {
    UI_SetHelper& screen = Open();
    ASSERT_TRUE(Loaded(screen));
    ASSERT_EQ(Ids(screen.DisplayData()), (std::vector<std::uint16_t>{3, 1, 2}));
    ASSERT_EQ(screen.Icons().size(), 3u);
    const engine::Vec3 first = screen.Icons()[0].iconObj->transform().localPosition();
    // Index 2 is two heads along, so 300 covers two gaps.
    EXPECT_EQ(screen.Icons()[2].iconObj->transform().localPosition().x, first.x + 300.0f);
    // CardObject is index 0, assistant 3, and CardObject1 is index 1, assistant 1. The mask marks
    // the current assistant, the frame the one being previewed.
    EXPECT_TRUE(Ui().activeSelf("UI_SetHelper/Info_Character/SlidePanel/CardObject1/MaskObject"));
    EXPECT_EQ(Ui().text("UI_SetHelper/Info_Character/SlidePanel/CardObject1/StateBarText"), u"Current");
    EXPECT_FALSE(Ui().activeSelf("UI_SetHelper/Info_Character/SlidePanel/CardObject/MaskObject"));
    EXPECT_TRUE(Ui().activeSelf("UI_SetHelper/Info_Character/SlidePanel/CardObject/SelectFrame"));
    EXPECT_FALSE(Ui().activeSelf("UI_SetHelper/Info_Character/SlidePanel/CardObject1/SelectFrame"));

    // The first one's figure greets with its second voice, then the first a second later.
    ASSERT_TRUE(screen.PreviewModel());
    EXPECT_EQ(screen.PreviewModel()->object().transform().localPosition(), (engine::Vec3{-0.3f, 0.3f, 0.0f}));
    EXPECT_EQ(screen.PlayedVoices(), std::vector<std::int32_t>{32});
    EXPECT_FLOAT_EQ(screen.PreviewModel()->BlushVal(), 0.5f);
    // After 40 steps the other voice is not yet due; 12 more carry the greeting past its one
    // second delay.
    t.step(40);
    EXPECT_EQ(screen.PlayedVoices(), std::vector<std::int32_t>{32});
    t.step(12);
    EXPECT_EQ(screen.PlayedVoices(), (std::vector<std::int32_t>{32, 31}));
    EXPECT_TRUE(Ui().activeSelf("UI_SetHelper/BuyButton"));

    // Left from the first wraps to the last; the current assistant has no set button.
    Ui().click("UI_SetHelper/L");
    EXPECT_EQ(screen.CurrentIndex(), 2);
    Ui().click("UI_SetHelper/R");
    EXPECT_EQ(screen.CurrentIndex(), 0);
    // Indices 0 and 2 are assistants 3 and 2, which both show character 1, so neither step needed
    // a new figure.
    EXPECT_EQ(screen.LoadCount(), 1) << "the same character is not loaded again";
    // Clicking a head while another loads shows only the last choice once the load ends.
    Ui().click("UI_SetHelper/Info_Character/SlidePanel/CardObject1");
    EXPECT_EQ(screen.CurrentIndex(), 1);
    EXPECT_FALSE(Ui().activeSelf("UI_SetHelper/BuyButton")) << "the current assistant";
    // The clicks below test an overlap, which exists only if this load is still running.
    ASSERT_TRUE(screen.IsLoadingHelper());
    Ui().click("UI_SetHelper/R");
    Ui().click("UI_SetHelper/R");
    ASSERT_TRUE(Loaded(screen));
    EXPECT_EQ(screen.CurrentIndex(), 0);
    // Character 1 on opening, character 2 for the clicked head, then character 1 once more for the
    // final choice. The two steps to the right made during the load add one load together.
    EXPECT_EQ(screen.LoadCount(), 3) << "the one between was never loaded";
    ASSERT_TRUE(screen.PreviewModel());
    EXPECT_TRUE(Ui().activeSelf("UI_SetHelper/BuyButton"));

    // Set, answered: the masks follow the new current assistant and the preview does not greet again.
    t.step(120);
    // Counted after the greeting has had time to finish, so any growth later means a second
    // greeting.
    const std::size_t voices = screen.PlayedVoices().size();
    // The test writes the new current assistant itself before the click, in place of a server's
    // answer.
    GData::mCurrentAssistantID = 3;
    Ui().click("UI_SetHelper/BuyButton");
    ASSERT_TRUE(Loaded(screen));
    // Longer than the 52 steps both voices took above, so a repeated greeting would show up in the
    // count.
    t.step(60);
    EXPECT_TRUE(Ui().activeSelf("UI_SetHelper/Info_Character/SlidePanel/CardObject/MaskObject"));
    EXPECT_FALSE(Ui().activeSelf("UI_SetHelper/Info_Character/SlidePanel/CardObject1/MaskObject"));
    EXPECT_FALSE(Ui().activeSelf("UI_SetHelper/BuyButton"));
    EXPECT_EQ(screen.PlayedVoices().size(), voices);
    EXPECT_EQ(screen.LoadCount(), 3);
}

TEST_F(SetHelperTest, APictureCharacterShowsItsPicture) {
    GData::mAssistantDic.clear();
    // With a SavePosition and no required collection, 6 now enters the row as a regular assistant.
    // Being alone, it is previewed as soon as the screen opens.
    GData::mAssistantDic[6] = {.NpcID = 6, .GroupID = content::kPictureCharacter, .SavePosition = 1};
    UI_SetHelper& screen = Open();
    ASSERT_TRUE(Loaded(screen));
    EXPECT_EQ(screen.PreviewModel(), nullptr);
    ASSERT_TRUE(screen.PreviewPicture());
    EXPECT_TRUE(screen.PreviewPicture()->object().activeSelf());
    EXPECT_TRUE(screen.PlayedVoices().empty()) << "no figure to speak";
}

class SetHelperCaptureTest : public SetHelperTest {
protected:
    // Hands the base a capture backend, so that the screen is drawn into something that can be
    // saved.
    SetHelperCaptureTest() : SetHelperTest(std::make_shared<engine::render::CaptureBackend>()) {}
};

TEST_F(SetHelperCaptureTest, TheScreen) {
    UI_SetHelper& screen = Open();
    ASSERT_TRUE(Loaded(screen));
    t.step(5);
    // Asks that a capture was saved; its picture is not compared with anything.
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "set_helper").empty());
}

}  // namespace ui_set_helper_test
