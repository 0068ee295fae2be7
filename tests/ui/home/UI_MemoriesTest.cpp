// The memories screen: which chapters are listed, the titles, the stories of an episode, and the three pages with
// their back stack, pressed from its layout.

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/TextureWidget.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Memories.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui_memories_test {

using Page = UI_Memories::EMemoryPage;

// Builds a chapter whose episodes are numbered from firstEpisode and hold one story each, the top
// bit of the mask. Names are id * 10 plus the position: Chapter(2, 3) has episodes 1 to 3 with
// names 20, 21 and 22.
TMemoryData Chapter(std::uint8_t id, std::uint8_t episodes, std::uint8_t firstEpisode = 1) {
    TMemoryData m{.ChapterID = id};
    for (std::uint8_t e = 0; e < episodes; ++e)
        m.EpisodeDataAy.push_back(
            {static_cast<std::uint8_t>(firstEpisode + e), static_cast<std::uint16_t>(id * 10 + e), 0x8000});
    m.EpisodeNum = episodes;
    return m;
}

// A chapter with a starting hour. The date reads year within the century, month, day, hour, so
// {24, 5, 17, 10} is 17 May 2024 at 10:00.
TMemoryData Event(std::uint8_t id, TDate from, std::uint8_t episodes) {
    TMemoryData m = Chapter(id, episodes);
    m.OffDate = from;
    return m;
}

// Replaces a text already stored under the id, so the test's wording wins over whatever the store
// holds.
void SetText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

void SetMemoryText(std::uint16_t id, std::u16string text) {
    GData::mMemoryStrDic.insert_or_assign(id, TTextUshortIdData{id, std::move(text)});
}

class MemoriesTest : public ui_test::ScreenCaptureTest {
protected:
    explicit MemoriesTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : ScreenCaptureTest(std::move(backend)) {}

    // The wall clock is set to 02:00, eight hours behind the server calendar's 10:00. Screens
    // opened here therefore see an event of January 2024 as begun and one of 2030 as still to
    // come.
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        // 2024-05-17 10:00 on the server calendar.
        t.wall().set(*engine::DateTime::tryMake(2024, 5, 17, 2, 0));
        SetText(30003, u"Memories");
        SetText(50247, u"Chapter {0}");
        SetText(50246, u"Event {0}");
        SetText(15066, u"Prologue");
        SetMemoryText(1, u"Where it began");
        SetMemoryText(10, u"The first day");
    }
    // The memories screen goes before the bar, because closing it hands the bar's back button
    // back. The data is reset last, when neither screen is left to read it.
    void TearDown() override {
        UI_Memories::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
    }

    UI_Memories& Open() {
        // The page titles and the back button are the bottom bar's.
        UI_MainBottom::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_MainBottom::Inst()->IsLoaded(); }, 100));
        UI_Memories::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_Memories::Inst()->IsLoaded(); }, 100));
        t.step();
        return *UI_Memories::Inst();
    }
    // Until page changes, tweens and the strip have settled.
    void Settle() {
        // Frame tasks and dragging can be asked for directly. The thirty further frames cover
        // movement that neither of them reports.
        t.stepUntil([] { return FrameTaskManager::FrameTaskCount() == 0 && !UI_Memories::Inst()->IsDraging(); }, 300);
        t.step(30);
    }
    // Built anew for each use, so it is bound to the screen that exists at that moment.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_Memories::Inst()->object()); }
    std::string P(const std::string& path) { return "UI_Memories/" + path; }
};

// A chapter is listed once progress reaches the episodes up to and including its own, plus 2. With
// 5, 8 and 6 episodes the sums are 5, 13 and 19, so the chapters appear at 7, 15 and 21.
TEST_F(MemoriesTest, ChaptersAreListedByTheEpisodesBeforeThemAndEventsByTheirHour) {
    GData::mMemoryDataDic.clear();
    GData::mMemoryDataDic[1] = Chapter(1, 5, 0);
    GData::mMemoryDataDic[40] = Event(40, {24, 5, 17, 10}, 3);  // from 17 May 2024 10:00
    GData::mMemoryDataDic[2] = Chapter(2, 8);
    GData::mMemoryDataDic[33] = Event(33, {24, 5, 17, 11}, 2);  // an hour later
    GData::mMemoryDataDic[3] = Chapter(3, 6);
    GData::mMemoryDataDic[34] = Event(34, {24, 2, 30, 0}, 2);  // no such day
    const engine::DateTime now = *engine::DateTime::tryMake(2024, 5, 17, 10, 0);
    struct Case {
        std::int32_t progress;
        std::vector<std::uint8_t> story;
    };
    // The values sit on both sides of each threshold: 6 and 7, 14 and 15, 20 and 21. Event 40
    // starts exactly at "now" and is listed, so the starting hour counts as open. Progress plays
    // no part for events.
    for (const Case& c : std::vector<Case>{{6, {}}, {7, {1}}, {14, {1}}, {15, {1, 2}}, {20, {1, 2}}, {21, {1, 2, 3}}}) {
        std::vector<std::uint8_t> story, events;
        UI_Memories::ListChapters(c.progress, now, story, events);
        EXPECT_EQ(story, c.story) << "progress " << c.progress;
        EXPECT_EQ(events, std::vector<std::uint8_t>{40});
    }
    std::vector<std::uint8_t> story, events;
    // At 11:00 event 33 has just begun, and 34 stays out because 30 February is no date. Event 33
    // comes first although 40 started earlier.
    UI_Memories::ListChapters(0, now.addHours(1), story, events);
    EXPECT_EQ(events, (std::vector<std::uint8_t>{33, 40})) << "sorted by id";

    // Thirty chapters of ten episodes: the count runs past 255 and must not wrap back to list chapter 27 on.
    GData::mMemoryDataDic.clear();
    for (std::uint8_t id = 1; id <= 30; ++id) GData::mMemoryDataDic[id] = Chapter(id, 10);
    // Chapter 26 needs 260 + 2 = 262 and is listed, chapter 27 needs 272 and is not. In eight bits
    // the sum 270 would become 14 and let chapter 27 through.
    UI_Memories::ListChapters(270, now, story, events);
    EXPECT_EQ(story.size(), 26u);
    EXPECT_EQ(story.back(), 26);
}

TEST_F(MemoriesTest, TitlesAndTheStoriesOfAnEpisode) {
    EXPECT_EQ(UI_Memories::TBanner::GetTitle(3), u"Chapter 3");
    // Events are numbered from their id less 31, so 33 is the second.
    EXPECT_EQ(UI_Memories::TBanner::GetTitle(33), u"Event 2");
    // Episode 0 of chapter 1 has a title of its own. Other story episodes show chapter and number,
    // and an event's episode shows its number alone.
    EXPECT_EQ(UI_Memories::TEpisode::GetTitle(1, 0), u"Prologue");
    EXPECT_EQ(UI_Memories::TEpisode::GetTitle(3, 2), u"3 - 2");
    EXPECT_EQ(UI_Memories::TEpisode::GetTitle(33, 4), u"4");
    EXPECT_EQ(UI_Memories::GetMemoryStr(10), u"The first day");
    EXPECT_EQ(UI_Memories::GetMemoryStr(999), u"");
    // Bits are counted from the most significant: index 0 is 0x8000 and index 15 is 0x0001.
    EXPECT_EQ(UI_Memories::GetBit0_15(0x8000, 0), 1);
    EXPECT_EQ(UI_Memories::GetBit0_15(0x8000, 15), 0);
    EXPECT_EQ(UI_Memories::GetBit0_15(0x0001, 15), 1);

    struct Case {
        std::uint16_t nameID, mask;
        std::vector<std::uint16_t> stories;
    };
    // A story id is the name times 10, plus the bit's index, plus 1: name 12 with 0xC000 gives 121
    // and 122, and with 0x0001 gives 120 + 15 + 1 = 136. Name 1000 counts as 10, giving 101. Name
    // 0 has no stories whatever its mask. Ids are 16 bits wide, so 7000 gives 70001 - 65536 =
    // 4465.
    for (const Case& c : std::vector<Case>{{12, 0xC000, {121, 122}},
                                           {1000, 0x8000, {101}},
                                           {12, 0x0001, {136}},
                                           {13, 0, {}},
                                           {0, 0xFFFF, {}},
                                           {7000, 0x8000, {4465}}}) {
        EXPECT_EQ(UI_Memories::EpisodeStories({1, c.nameID, c.mask}), c.stories) << c.nameID << " " << c.mask;
    }

    // Episodes are looked up by number: from 0 in chapter 1, from 1 elsewhere; outside the chapter, none.
    GData::mMemoryDataDic.clear();
    GData::mMemoryDataDic[1] = Chapter(1, 2, 0);
    GData::mMemoryDataDic[2] = Chapter(2, 2);
    // Well past the thresholds of these short chapters, so both are listed.
    GData::mNowStoryStageID = 30;
    UI_Memories& screen = Open();
    ASSERT_EQ(screen.StoryIDs(), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(screen.GetChapterID(), 1);
    EXPECT_EQ(screen.GetEpisodeData(0).NameID, 10);
    EXPECT_EQ(screen.GetEpisodeData(1).NameID, 11);
    // A number outside the chapter gives an empty record, whose name 0 in turn yields no stories.
    EXPECT_EQ(screen.GetEpisodeData(2).NameID, 0);
    EXPECT_EQ(screen.GetEpisodeData(-1).NameID, 0);
}

TEST_F(MemoriesTest, PagesGoDownAndBackAndEpisodesPlayInTurnWithTheScreenHidden) {
    GData::mMemoryDataDic.clear();
    GData::mMemoryDataDic[1] = Chapter(1, 2, 0);
    TMemoryData c2 = Chapter(2, 3);
    // Gives the second episode name 12 and the two top bits, which makes it the stories 121 and
    // 122 expected further down.
    c2.EpisodeDataAy[1].NameID = 12;
    c2.EpisodeDataAy[1].AVGBytes = 0xC000;
    GData::mMemoryDataDic[2] = c2;
    GData::mMemoryDataDic[3] = Chapter(3, 4);
    GData::mMemoryDataDic[33] = Event(33, {30, 1, 1, 0}, 2);  // not yet
    GData::mNowStoryStageID = 30;
    UI_Memories& screen = Open();
    EXPECT_EQ(screen.Page(), Page::Menu);
    EXPECT_TRUE(screen.EventIDs().empty());
    EXPECT_EQ(Ui().color(P("TypePage/EventBanner")), GConst::CLR_GRAY);
    Ui().click(P("TypePage/EventBanner"));
    Settle();
    EXPECT_EQ(screen.Page(), Page::Menu) << "the grey entry does nothing";

    Ui().click(P("TypePage/MainBanner"));
    Settle();
    EXPECT_EQ(screen.Page(), Page::Chapter);
    EXPECT_TRUE(Ui().active(P("ChapterPage")));
    EXPECT_FALSE(Ui().active(P("TypePage")));
    ASSERT_EQ(screen.Chapters().size(), 3u);
    // Rows are 155 apart going down from 480, so the third stands at 170.
    EXPECT_EQ(screen.Chapters()[2]->transform().localPosition().y, 480.0f - 155.0f * 2);

    // Chapter entries are named by their position from 0, so "1" is chapter 2. Episode entries are
    // named by episode number instead: "2" is the second episode, at index 1 of the list.
    Ui().click(P("ChapterPage/ChapterClipPanel/1"));
    Settle();
    EXPECT_EQ(screen.Page(), Page::Episode);
    EXPECT_EQ(screen.CurChapterIdx(), 1);
    ASSERT_EQ(screen.Banners().size(), 3u);
    EXPECT_EQ(screen.Banners()[2].obj->transform().localPosition().x, 1500.0f);
    EXPECT_EQ(Ui().text(P("EpisodePage/BannerClipPanel/BannerGrid/1/Title")), u"Chapter 2");
    ASSERT_EQ(screen.Episodes().size(), 3u);
    EXPECT_EQ(screen.Episodes()[2].obj->transform().localPosition(), (engine::Vec3{0, -20.0f - 180.0f, 0}));
    EXPECT_EQ(Ui().text(P("EpisodePage/EpisodeClipPanel/2/Title")), u"2 - 2");
    EXPECT_TRUE(Ui().activeSelf(P("EpisodePage/LBtn")));
    EXPECT_TRUE(Ui().activeSelf(P("EpisodePage/RBtn")));

    // To the last chapter: its right arrow hides and refuses.
    Ui().click(P("EpisodePage/RBtn"));
    Settle();
    EXPECT_EQ(screen.CurChapterIdx(), 2);
    EXPECT_EQ(screen.Episodes().size(), 4u);
    EXPECT_FALSE(Ui().activeSelf(P("EpisodePage/RBtn")));
    // Called directly because the arrow is hidden by now. The handler has to refuse by itself at
    // the last chapter.
    screen.B_RightChapter();
    Settle();
    EXPECT_EQ(screen.CurChapterIdx(), 2);
    screen.B_LeftChapter();
    Settle();
    EXPECT_EQ(screen.CurChapterIdx(), 1);

    // An episode of two stories: both play, the screen hidden between, and comes back after the last.
    const int played = UI_AvgMode::mPlayAvgCount;
    Ui().click(P("EpisodePage/EpisodeClipPanel/2"));
    EXPECT_FALSE(UI_Memories::ExistAndVisible());
    EXPECT_EQ(UI_AvgMode::mLastAvgID, 121);
    ASSERT_TRUE(t.stepUntil([] { return UI_Memories::ExistAndVisible(); }, 600));
    EXPECT_EQ(UI_AvgMode::mPlayAvgCount, played + 2);
    EXPECT_EQ(UI_AvgMode::mLastAvgID, 122);
    EXPECT_EQ(screen.Page(), Page::Episode) << "back on the same page";
    Settle();

    // Back: the bar's own back goes through the screen's stack while it is deeper than the menu.
    ASSERT_TRUE(UI_MainBottom::Inst()->mIgnoreCloseLvA);
    // While the screen is below its menu, the bar's back runs this function instead of closing the
    // page. Each call takes one step up: episodes, chapters, menu.
    UI_MainBottom::Inst()->mOverrideBackFunc();
    Settle();
    EXPECT_EQ(screen.Page(), Page::Chapter);
    UI_MainBottom::Inst()->mOverrideBackFunc();
    Settle();
    EXPECT_EQ(screen.Page(), Page::Menu);
    EXPECT_FALSE(UI_MainBottom::Inst()->mIgnoreCloseLvA);
    EXPECT_EQ(screen.BackDepth(), 0u);

    // Choosing the chapter already shown rebuilds its list.
    Ui().click(P("TypePage/MainBanner"));
    Settle();
    Ui().click(P("ChapterPage/ChapterClipPanel/1"));
    Settle();
    EXPECT_EQ(screen.CurChapterIdx(), 1);
    EXPECT_EQ(screen.Episodes().size(), 3u);
    EXPECT_TRUE(screen.Episodes()[0].obj->activeSelf());
    // The list stands in its place and has not been left off to the side by a page movement.
    EXPECT_EQ(screen.Episodes()[0].obj->transform().localPosition().x, 0.0f);

    // Closed from the episode page, where the bar's back is still taken over. If the function
    // stayed set, the bar would go on calling into a destroyed screen.
    UI_Memories::CloseAndDestroy();
    t.step(2);
    EXPECT_FALSE(UI_MainBottom::Inst()->mIgnoreCloseLvA) << "the bar's back is its own again";
    EXPECT_FALSE(UI_MainBottom::Inst()->mOverrideBackFunc);
}

class MemoriesCaptureTest : public MemoriesTest {
protected:
    // The same fixture with a backend that keeps its frames, which saving a picture needs.
    MemoriesCaptureTest() : MemoriesTest(std::make_shared<engine::render::CaptureBackend>()) {}
    void Shot(const char* name) { EXPECT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
};

TEST_F(MemoriesCaptureTest, ThreePages) {
    GData::mMemoryDataDic.clear();
    GData::mMemoryDataDic[1] = Chapter(1, 5, 0);
    GData::mMemoryDataDic[2] = Chapter(2, 3);
    // Began in January 2024, before the fixture's clock, so the menu is captured with an event
    // available.
    GData::mMemoryDataDic[32] = Event(32, {24, 1, 1, 0}, 2);
    GData::mNowStoryStageID = 30;
    Open();
    t.step(3);
    Shot("memories_menu");
    Ui().click(P("TypePage/MainBanner"));
    Settle();
    Shot("memories_chapters");
    Ui().click(P("ChapterPage/ChapterClipPanel/0"));
    Settle();
    Shot("memories_episodes");
}

}  // namespace ui_memories_test
