// The bulletin: its sorted list of recycled rows of variable height, scrolled end to end, its content pages and
// the close that lets the login flow go on.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/TShopData.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Format.h"
#include "res/RMSPreLoadMgr.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/shop/UI_PayBag.h"
#include "ui/system/UI_SystemAnnouncement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bulletin = UI_SystemAnnouncement;

void SayText(std::uint16_t id, std::u16string text) {
    GData::mSystemSayContentDic.insert_or_assign(id, TTextUshortIdData{id, std::move(text)});
}

// Entry id with a text of `lines` lines; a banner when asked.
AnnounceData Entry(std::uint16_t id, int lines, bool banner = false) {
    AnnounceData d;
    d.ID = id;
    d.PicID = banner ? u"banner_1" : u"0";
    d.Type = static_cast<std::uint8_t>(1 + id % 3);
    std::u16string text = u"Notice " + engine::text::format(u"{0}", id);
    for (int i = 1; i < lines; ++i) text += u"\nline";
    SayText(id, text);
    return d;
}

// Without a capture backend unless asked: drawing every frame of a long scroll would only cost time.
class UI_SystemAnnouncementBench : public ui_test::ScreenCaptureTest {
protected:
    explicit UI_SystemAnnouncementBench(bool captured)
        : ScreenCaptureTest(captured ? std::make_shared<engine::render::CaptureBackend>() : nullptr) {}

    void SetUp() override {
        GData::mCommonStrDic.insert_or_assign(90501, TTextData{90501, u"News"});
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        Bulletin::CloseAndDestroy();
        t.step(2);
        GData::mAnnounceData.clear();
        GData::mSystemSayContentDic.clear();
        GData::mCommonStrDic.clear();
        GData::mNowPayBagData.clear();
        GData::NeedShowBulletin = false;
        GLoginRewardRun::SetRunLoginReward(false);
        RMSPreLoadMgr::ClearResObjs();
    }
    void Fill(int count, bool someBanners) {
        // Inserted in a scrambled order: the list sorts them.
        for (int n = 0; n < count; ++n) {
            const auto id = static_cast<std::uint16_t>(1 + (n * 37) % count);
            GData::mAnnounceData.insert_or_assign(id, Entry(id, 1 + id % 4, someBanners && id % 5 == 0));
        }
    }
    Bulletin& Open() {
        Bulletin::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return Bulletin::Inst()->IsLoaded(); }, 60));
        t.step();
        return *Bulletin::Inst();
    }
    // Moves the list by dy units as one step of a drag would, then lets the frame's recycling run.
    void ScrollBy(Bulletin& b, float dy) {
        b.AnnounceScrollView()->moveRelative({0.0f, dy, 0.0f});
        t.step();
    }
    float ViewHeight(Bulletin& b) {
        return b.AnnounceScrollView()->object().getComponent<engine::Panel>()->clipRegion().w;
    }
    // Every entry that meets the view is shown by an active row at its place, and rows keep their residues. The
    // view covers the list from the scroll offset down by its height (the first row's top is the view's top).
    void CheckWindow(Bulletin& b) {
        const float scrolled = b.AnnounceScrollView()->transform().localPosition().y;
        const int count = static_cast<int>(b.AnnounceList().size());
        std::vector<int> shown(static_cast<std::size_t>(count), 0);
        for (std::size_t k = 0; k < b.Rows().size(); ++k) {
            const auto& row = b.Rows()[k];
            if (!row.AnnounceObj->activeSelf()) continue;
            ASSERT_LT(row.CurrentIndex, count);
            EXPECT_EQ(row.CurrentIndex % 12, static_cast<int>(k));
            EXPECT_EQ(row.AnnounceObj->name(), std::to_string(row.CurrentIndex));
            EXPECT_FLOAT_EQ(row.AnnounceObj->transform().localPosition().y,
                            b.AnnounceObjInitPosY() - b.GetAnnounceHeightByIndex(row.CurrentIndex));
            shown[static_cast<std::size_t>(row.CurrentIndex)] = 1;
        }
        for (int i = 0; i < count; ++i) {
            const bool inView = b.GetAnnounceHeightByIndex(i + 1) > scrolled &&
                                b.GetAnnounceHeightByIndex(i) < scrolled + ViewHeight(b);
            if (inView) {
                EXPECT_TRUE(shown[static_cast<std::size_t>(i)]) << "entry " << i << " at " << scrolled;
            }
        }
    }
};

class UI_SystemAnnouncementTest : public UI_SystemAnnouncementBench {
protected:
    UI_SystemAnnouncementTest() : UI_SystemAnnouncementBench(false) {}
};

class UI_SystemAnnouncementCaptureTest : public UI_SystemAnnouncementBench {
protected:
    UI_SystemAnnouncementCaptureTest() : UI_SystemAnnouncementBench(true) {}
};

TEST_F(UI_SystemAnnouncementTest, TheListIsSortedHighestFirstWithItsDates) {
    AnnounceData a = Entry(4, 1);
    a.StartDate = {24, 3, 7, 9, 30};
    a.EndDate = {24, 4, 1, 0, 0};
    AnnounceData b = Entry(9, 2, true);
    b.StartDate = {24, 3, 7, 9, 0};  // no end year: no date
    AnnounceData c = Entry(6, 1);
    GData::mAnnounceData.insert_or_assign(4, a);
    GData::mAnnounceData.insert_or_assign(9, b);
    GData::mAnnounceData.insert_or_assign(6, c);
    Bulletin& bulletin = Open();
    ASSERT_EQ(bulletin.AnnounceList().size(), 3u);
    EXPECT_EQ(bulletin.AnnounceList()[0].ID, 9);
    EXPECT_EQ(bulletin.AnnounceList()[1].ID, 6);
    EXPECT_EQ(bulletin.AnnounceList()[2].ID, 4);
    EXPECT_EQ(Bulletin::ScheduleText(a), u"2024/3/7 9:00");
    EXPECT_EQ(Bulletin::ScheduleText(b), u"");
    const auto& rows = bulletin.Rows();
    EXPECT_EQ(rows[0].AnnounceDate->text(), u"");
    EXPECT_EQ(rows[2].AnnounceDate->text(), u"2024/3/7 9:00");
    EXPECT_EQ(rows[0].AnnounceType->spriteName(), "UI_001");
    EXPECT_TRUE(rows[0].AnnounceBanner->object().activeSelf());
    EXPECT_FLOAT_EQ(rows[0].AnnounceContent->transform().localPosition().y, -184.0f);
    EXPECT_FALSE(rows[1].AnnounceBanner->object().activeSelf());
    EXPECT_FLOAT_EQ(rows[1].AnnounceContent->transform().localPosition().y, -42.0f);
    // Entry heights: text height + 15, the banner's 149, the kind's 47.
    EXPECT_FLOAT_EQ(bulletin.GetAnnounceHeightByIndex(1), (2 * 22 + 15) + 149 + 47);
    EXPECT_FALSE(rows[3].AnnounceObj->activeSelf()) << "rows past the list stay hidden";
    EXPECT_EQ(engine::testkit::UiDriver(t, &bulletin.object()).text("UI_SystemAnnouncement/TitleLabel"), u"News");
}

TEST_F(UI_SystemAnnouncementTest, StartIndexByHeightFindsTheEntryUnderTheTop) {
    Fill(5, false);
    Bulletin& b = Open();
    const float h0 = b.GetAnnounceHeightByIndex(1);
    EXPECT_EQ(b.GetStartIndexByHeight(-50.0f), 0);
    EXPECT_EQ(b.GetStartIndexByHeight(0.0f), 0);
    EXPECT_EQ(b.GetStartIndexByHeight(h0 - 0.5f), 0);
    EXPECT_EQ(b.GetStartIndexByHeight(h0), 1);
    EXPECT_EQ(b.GetStartIndexByHeight(b.GetAnnounceHeightByIndex(5) - 1.0f), 4);
    EXPECT_EQ(b.GetStartIndexByHeight(b.GetAnnounceHeightByIndex(5)), 0) << "past the end";
    EXPECT_FLOAT_EQ(b.GetAnnounceHeightByIndex(99), b.GetAnnounceHeightByIndex(5));
}

// Two hundred announcements scrolled from the top to the end and back: the twelve rows always cover what the
// view shows, each row keeps its residue, and no entry is measured again while scrolling.
TEST_F(UI_SystemAnnouncementTest, TwoHundredEntriesScrolledEndToEnd) {
    Fill(200, true);
    Bulletin& b = Open();
    ASSERT_EQ(b.AnnounceList().size(), 200u);
    EXPECT_EQ(b.MeasureCount(), 200) << "each entry is measured once, when the list is built";
    const float total = b.GetAnnounceHeightByIndex(200);
    b.OnDragStart();
    int steps = 0;
    while (b.AnnounceScrollView()->transform().localPosition().y < total - ViewHeight(b) && steps < 2000) {
        ScrollBy(b, 37.0f);
        ++steps;
        ASSERT_NO_FATAL_FAILURE(CheckWindow(b));
    }
    EXPECT_GT(steps, 100);
    // Past the end the scroll view pulls the list back so that the last entry ends at the bottom of the view.
    ScrollBy(b, 300.0f);
    b.AnnounceScrollView()->restrictWithinBounds(true);
    t.step();
    b.OnDragEnd();
    const float bottom = b.AnnounceScrollView()->transform().localPosition().y + ViewHeight(b);
    EXPECT_NEAR(bottom, total, 2.0f) << "the last entry is wholly in view";
    bool lastShown = false;
    for (const auto& row : b.Rows()) lastShown |= row.AnnounceObj->activeSelf() && row.CurrentIndex == 199;
    EXPECT_TRUE(lastShown);
    EXPECT_EQ(b.CurrentStartIndex(), 188);

    b.OnDragStart();
    while (b.AnnounceScrollView()->transform().localPosition().y > 0.0f) {
        ScrollBy(b, -53.0f);
        ASSERT_NO_FATAL_FAILURE(CheckWindow(b));
    }
    b.OnDragEnd();
    EXPECT_EQ(b.CurrentStartIndex(), 0);
    EXPECT_EQ(b.MeasureCount(), 200) << "scrolling measured nothing";
}

// A real drag starts the recycling and the end of the movement stops it.
TEST_F(UI_SystemAnnouncementTest, ADragRecyclesTheRowsUntilTheListStops) {
    Fill(60, false);
    Bulletin& b = Open();
    engine::testkit::UiDriver ui(t, &b.object());
    engine::Vec2 at;
    ASSERT_TRUE(ui.screenPoint("UI_SystemAnnouncement/AnnouncePage/AnnouncePanel/3", at));
    t.input().press(at);
    t.step();
    t.input().moveTo(at.x, at.y + 600.0f, 10);  // upwards: screen y grows from the bottom
    t.step(11);
    EXPECT_TRUE(b.IsDragging());
    EXPECT_GT(b.CurrentStartIndex(), 0);
    t.input().release();
    ASSERT_TRUE(t.stepUntil([&] { return !b.IsDragging(); }, 200));
    ASSERT_NO_FATAL_FAILURE(CheckWindow(b));
}

TEST_F(UI_SystemAnnouncementTest, AShortListHidesTheRowsAboveRatherThanReusingThem) {
    Fill(5, false);
    Bulletin& b = Open();
    b.AnnounceScrollView()->moveRelative({0.0f, b.GetAnnounceHeightByIndex(2) + 1.0f, 0.0f});
    b.UpdateAnnounceObject(false);
    EXPECT_EQ(b.CurrentStartIndex(), 2);
    for (int k = 0; k < 12; ++k) {
        const auto& row = b.Rows()[static_cast<std::size_t>(k)];
        EXPECT_EQ(row.AnnounceObj->activeSelf(), k >= 2 && k < 5) << k;
    }
}

TEST_F(UI_SystemAnnouncementTest, NearTheEndTheRowsStayOnTheLastTwelve) {
    Fill(20, false);
    Bulletin& b = Open();
    b.AnnounceScrollView()->moveRelative({0.0f, b.GetAnnounceHeightByIndex(8) + 1.0f, 0.0f});
    b.UpdateAnnounceObject(false);
    EXPECT_EQ(b.CurrentStartIndex(), 8);
    std::vector<int> before;
    for (const auto& row : b.Rows()) before.push_back(row.CurrentIndex);
    b.AnnounceScrollView()->moveRelative({0.0f, b.GetAnnounceHeightByIndex(10) - b.GetAnnounceHeightByIndex(8), 0.0f});
    b.UpdateAnnounceObject(false);
    EXPECT_EQ(b.CurrentStartIndex(), 8) << "10 + 12 passes the end: nothing changes while dragging";
    for (std::size_t k = 0; k < b.Rows().size(); ++k) EXPECT_EQ(b.Rows()[k].CurrentIndex, before[k]);
    b.UpdateAnnounceObject(true);
    EXPECT_EQ(b.CurrentStartIndex(), 8) << "a forced update shows the last twelve";

    // A jump from the top straight past the last full window still lands on it.
    b.AnnounceScrollView()->moveRelative({0.0f, -b.GetAnnounceHeightByIndex(10), 0.0f});
    b.UpdateAnnounceObject(false);
    EXPECT_EQ(b.CurrentStartIndex(), 0);
    b.AnnounceScrollView()->moveRelative({0.0f, b.GetAnnounceHeightByIndex(10) + 1.0f, 0.0f});
    b.UpdateAnnounceObject(false);
    EXPECT_EQ(b.CurrentStartIndex(), 8);
    for (const auto& row : b.Rows()) EXPECT_GE(row.CurrentIndex, 8);
}

// A content page: each slot's paragraph, then its picture with 20 units below it; a picture that does not load
// or whose size does not read leaves no gap.
TEST_F(UI_SystemAnnouncementCaptureTest, AContentPageStacksParagraphsAndPictures) {
    AnnounceData d = Entry(3, 1);
    SayText(301, u"First paragraph");
    SayText(302, u"Second\nparagraph");
    d.TexStrAy[0] = {u"0", 301};
    d.TexStrAy[1] = {u"pic_a/200/120", 302};
    d.TexStrAy[2] = {u"pic_missing/50/50", 0};
    d.TexStrAy[3] = {u"pic_a/wide/10", 0};
    d.TexStrAy[4] = {u"pic_a/100/40", 0};
    GData::mAnnounceData.insert_or_assign(3, d);
    RMSPreLoadMgr::AddResObj("pic_a", engine::AssetRef<engine::render::Texture2D>::make(
                                          "pic_a", engine::render::Texture2D::create(4, 4, 4, false)));
    Bulletin& b = Open();
    b.OnClickAnnounce(b.Rows()[0].AnnounceObj.get());
    ASSERT_TRUE(ui_test::SettleFrameTasks(t, 200));
    t.step(2);
    engine::testkit::UiDriver ui(t, &b.object());
    EXPECT_FALSE(ui.activeSelf("UI_SystemAnnouncement/AnnouncePage"));
    EXPECT_TRUE(ui.activeSelf("UI_SystemAnnouncement/ContentPage"));
    EXPECT_TRUE(ui.activeSelf("UI_SystemAnnouncement/B_ContentBack"));
    EXPECT_EQ(ui.text("UI_SystemAnnouncement/TitleLabel"), u"Notice 3");
    const auto paragraphs = b.ContentParagraphs();
    const auto pictures = b.ContentPictures();
    ASSERT_EQ(paragraphs.size(), 2u);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_FLOAT_EQ(paragraphs[0]->transform().localPosition().y, 500.0f);
    EXPECT_FLOAT_EQ(paragraphs[1]->transform().localPosition().y, 500.0f - 24.0f) << "paragraphs have no gap";
    EXPECT_FLOAT_EQ(pictures[0]->transform().localPosition().y, 500.0f - 24.0f - 48.0f);
    EXPECT_EQ(pictures[0]->getComponent<engine::TextureWidget>()->width(), 200);
    EXPECT_FLOAT_EQ(pictures[1]->transform().localPosition().y, 500.0f - 72.0f - 120.0f - 20.0f)
        << "the skipped pictures leave no gap";
    EXPECT_FLOAT_EQ(pictures[1]->transform().localPosition().x, -310.0f);
    t.step(15);  // the quick loading indicator fades out
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_system_announcement_content").empty());

    ui.click("UI_SystemAnnouncement/B_ContentBack");
    t.step();
    EXPECT_TRUE(ui.activeSelf("UI_SystemAnnouncement/AnnouncePage"));
    EXPECT_FALSE(ui.activeSelf("UI_SystemAnnouncement/ContentPage"));
    EXPECT_EQ(ui.text("UI_SystemAnnouncement/TitleLabel"), u"News");
    b.OnClickAnnounce(b.Rows()[0].AnnounceObj.get());
    ASSERT_TRUE(ui_test::SettleFrameTasks(t, 200));
    EXPECT_EQ(b.ContentParagraphs().size(), 2u) << "the spare objects are used again";
}

TEST_F(UI_SystemAnnouncementTest, TheTitleBoardNeverNarrowsBelowItsMinimum) {
    GData::mCommonStrDic.insert_or_assign(90501, TTextData{90501, u"N"});
    Fill(1, false);
    Bulletin& b = Open();
    engine::testkit::UiDriver ui(t, &b.object());
    EXPECT_EQ(ui.find("UI_SystemAnnouncement/TitleSprite")->getComponent<engine::Sprite>()->width(), 216);
}

// Closing ends the bulletin and, after a login, opens the waiting pay-bag offers.
TEST_F(UI_SystemAnnouncementTest, CloseEndsTheBulletinAndLetsTheLoginFlowGoOn) {
    Fill(3, false);
    GData::NeedShowBulletin = true;
    GLoginRewardRun::SetRunLoginReward(true);
    Bulletin& b = Open();
    ASSERT_TRUE(engine::testkit::UiDriver(t, &b.object()).tap("UI_SystemAnnouncement/CloseButton"));
    t.step(2);
    EXPECT_FALSE(GData::NeedShowBulletin);
    EXPECT_FALSE(GLoginRewardRun::IsRunLoginReward());
    EXPECT_FALSE(Bulletin::IsExist());
}

TEST_F(UI_SystemAnnouncementCaptureTest, CaptureOfTheList) {
    Fill(30, true);
    Open();
    ASSERT_TRUE(ui_test::SettleFrameTasks(t, 200));
    t.step(3);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_system_announcement").empty());
}

}  // namespace
