// The chapter title card: its name and number from the stage's name text, its timing, and its one end action.

#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "stage/GStageMgr.h"
#include "support/LogCapture.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/explore/UI_Chapter.h"
#include "ui/frame/QuickLoadingEff.h"

#include <gtest/gtest.h>

namespace ui_chapter_test {

// Only the first @ splits, so "a@b@c" gives the name "a" and the number "b@c". The text "@" leaves
// both parts empty yet sets hasNum, which is what tells an empty number from a missing one.
TEST(ChapterText, TheNameAndNumberAreSplitAtTheFirstAt) {
    struct Case {
        std::u16string text, name, num;
        bool hasNum;
    };
    for (const Case& c : {Case{u"The Harbor@Chapter 1", u"The Harbor", u"Chapter 1", true},
                          Case{u"No number", u"No number", u"", false}, Case{u"@", u"", u"", true},
                          Case{u"a@b@c", u"a", u"b@c", true}}) {
        const UI_Chapter::ChapterText t = UI_Chapter::SplitChapterStr(c.text);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.num, c.num);
        EXPECT_EQ(t.hasNum, c.hasNum);
    }
}

class ChapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        GStageMgr::mStageData = TStageData{};
        // The tests file the name text under this id, and the card's fallback title "Stage-1"
        // carries it too.
        GStageMgr::mStageData.stageID = 1;
    }
    void TearDown() override {
        // The card goes first and the engine steps twice, so the stage data and tables are emptied
        // only after it has been closed.
        UI_Chapter::CloseAndDestroy();
        t.step(2);
        GStageMgr::mStageData = TStageData{};
        GData::ResetStore();
    }
    engine::testkit::TestEngine t;
};

TEST_F(ChapterTest, TheCardShowsItsTextHoldsAndRunsItsActionOnceBeforeItGoes) {
    GData::mStageNameDic.insert_or_assign(1, TTextData{1, u"The Harbor@Chapter 1"});
    int ran = 0;
    bool cardStillThere = false;
    // The action notes whether the card exists at the moment it runs, because a check made after
    // further steps would find it gone.
    UI_Chapter::OpenUI([&] {
        ++ran;
        cardStillThere = UI_Chapter::IsExist();
    });
    ASSERT_TRUE(t.stepUntil([] { return UI_Chapter::Inst()->IsLoaded(); }, 100));
    t.step(2);
    UI_Chapter& card = *UI_Chapter::Inst();
    EXPECT_EQ(card.mChapterTitle->text(), u"The Harbor");
    EXPECT_EQ(card.mChapterNum->text(), u"Chapter 1");
    // In (0.25 s), held for three seconds, out (0.25 s): the text is up at 2.8 s and nothing has ended at 3.3 s.
    t.stepFor(2.8);
    EXPECT_GT(card.mChapterTitle->alpha(), 0.99f);
    // This brings the clock to 3.3 s, short of the 3.5 s that 0.25 + 3 + 0.25 add up to.
    t.stepFor(0.5);
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(t.stepUntil([&] { return ran > 0; }, 200));
    EXPECT_TRUE(cardStillThere);
    // The extra steps let the card go and would also let a second run of the action show in the
    // count below.
    t.step(3);
    EXPECT_FALSE(UI_Chapter::IsExist());
    EXPECT_EQ(ran, 1);
}

TEST_F(ChapterTest, ANameWithoutNumberOrWithoutTextStillShowsAndEnds) {
    for (const bool hasText : {true, false}) {
        SCOPED_TRACE(hasText);
        // The second pass must not find the text that the first one stored.
        GData::mStageNameDic.clear();
        if (hasText) GData::mStageNameDic.insert_or_assign(1, TTextData{1, u"Only a name"});
        // A capture made anew in each pass keeps the two expected errors apart.
        engine::test::LogCapture log;
        int ran = 0;
        UI_Chapter::OpenUI([&] { ++ran; });
        ASSERT_TRUE(t.stepUntil([] { return UI_Chapter::Inst()->IsLoaded(); }, 100));
        t.step(2);
        // With no text under the id, the title is built from the stage id.
        EXPECT_EQ(UI_Chapter::Inst()->mChapterTitle->text(), hasText ? u"Only a name" : u"Stage-1");
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, hasText ? "has no" : "no name text"));
        ASSERT_TRUE(t.stepUntil([&] { return ran > 0; }, 400));
        // The card has to be gone before the next pass opens its own.
        t.step(3);
        EXPECT_FALSE(UI_Chapter::IsExist());
    }
}

}  // namespace ui_chapter_test
