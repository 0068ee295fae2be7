/*
 * Drives the download screen through a test engine with a fake HTTP service: which characters it
 * offers, how its bar fills, and when its arrows react. The fixture fills the static tables and
 * the resource index, runs the screen's frame tasks until they settle, and binds a UI driver to
 * the opened screen. The character list and the progress are statics of the screen class, so they
 * outlive a destroyed screen. Tests that need a fresh list reset them first, then build the list
 * or open the screen. A derived fixture adds a capture backend and saves a picture.
 */
#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Format.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/system/UI_Downloading.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using DownloadingIds = std::vector<std::uint16_t>;

// Plain append without removing duplicates: an id that is both picked up and a default is expected
// twice, first in front and again at its default place.
DownloadingIds DownloadingWithDefaults(DownloadingIds first) {
    first.insert(first.end(), UI_Downloading::DEFAULT_SHOW_CHARAY.begin(), UI_Downloading::DEFAULT_SHOW_CHARAY.end());
    return first;
}

// The download screen from its layout. Two characters, 10031 and 10002, have figures in the resource index.
class DownloadingTest : public ui_test::ScreenCaptureTest {
protected:
    explicit DownloadingTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : ScreenCaptureTest(std::move(backend)) {}

    void SetUp() override {
        savedMaintainUrl = GDefine::MAINTAIN_URL;
        GDefine::MAINTAIN_URL = "http://maintain.test/";
        GData::mCommonStrDic.clear();
        // Only 10041 gets a text. Tests open with 10040 when they want the fallback title.
        GData::mCommonStrDic.insert_or_assign(10041, TTextData{10041, u"Loading data"});
        for (const std::uint16_t id : {10031, 10002}) {
            TBattleCharData row;
            row.charID = id;
            row.picID = id;
            GData::mBattleCharDic.insert_or_assign(id, row);
        }
        // The smallest layout that loads: a figure only has to exist under its L2D name to count,
        // nothing inside it is read here.
        const std::string figure = R"({"format":"layout/1","root":{"name":"figure"}})";
        ui_test::InstallLayouts(t, {{"L2D10031", figure}, {"L2D10002", figure}});
        // Reloaded after the layouts are installed, so that the index can name the two figures.
        Run(RMS::Inst()->ReLoadRD());
    }
    void TearDown() override {
        GDefine::MAINTAIN_URL = savedMaintainUrl;
        GData::mIsLoaded = false;
        GData::mCommonStrDic.clear();
        GData::mBattleCharDic.clear();
    }

    // ASSERT_TRUE returns from this helper only. A task that has not settled within the 200 steps
    // marks the test failed, but the caller still goes on.
    void Run(FrameTask task) {
        FrameTaskManager::StartFrameTaskEx(std::move(task));
        ASSERT_TRUE(ui_test::SettleFrameTasks(t, 200));
    }
    // The list built as the start-up builds it, on a client that has its files (what the index names is there).
    void BuildList() {
        GData::mIsLoaded = true;
        Run(UI_Downloading::UpdateCharAy());
        // Lowered again because the screen is opened with the flag down; it is up only while the
        // list is built.
        GData::mIsLoaded = false;
    }
    // Returns a reference, which rules out ASSERT_TRUE (it needs a void function). The driver is
    // made anew each time because it is tied to one screen object, and a reopened screen has
    // another.
    UI_Downloading& Open(std::int32_t title) {
        Run(UI_Downloading::ShowDownloading(title, 99));
        EXPECT_TRUE(t.stepUntil([] { return UI_Downloading::Inst()->IsLoaded(); }, 60));
        ui.emplace(t, &UI_Downloading::Inst()->object());
        return *UI_Downloading::Inst();
    }
    float Fill() const { return ui->fill("UI_Downloading/G_ProgressBar/S_ProgressBar"); }
    std::u16string Progress() const { return ui->text("UI_Downloading/L_Progress"); }
    // Empty until Open() has run; Fill() and Progress() dereference it unchecked.
    std::optional<engine::testkit::UiDriver> ui;
    std::string savedMaintainUrl;
};

TEST_F(DownloadingTest, ThePickUpListComesFromTheMaintenanceServiceBeforeTheDefaults) {
    struct Case {
        const char* name;
        std::function<void(engine::testkit::FakeHttp&)> answer;
        DownloadingIds expect;
    };
    // The case lambdas hold this by reference, so it must outlive the table below.
    const std::string url = "http://maintain.test/c_pickup";
    const std::vector<Case> cases = {
        {"TwoIdsAndATrailingSeparator", [&](auto& http) { http.on(url).respond(200, R"({"msg":"10031_10002_"})"); },
         DownloadingWithDefaults({10031, 10002})},
        {"IdsWithoutAFigureOrNotIdsAreSkipped",
         [&](auto& http) { http.on(url).respond(200, R"({"msg":"10040__10031_99999_x"})"); },
         DownloadingWithDefaults({10031})},
        {"NotJson", [&](auto& http) { http.on(url).respond(200, "<html>busy</html>"); }, DownloadingWithDefaults({})},
        {"NoMsg", [&](auto& http) { http.on(url).respond(200, R"({"list":"10031"})"); }, DownloadingWithDefaults({})},
        {"MsgNotText", [&](auto& http) { http.on(url).respond(200, R"({"msg":10031})"); }, DownloadingWithDefaults({})},
        {"NoAnswer", [&](auto& http) { http.on(url).fail("connection refused"); }, DownloadingWithDefaults({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is built once per reset. Without this each case after the first would see the
        // first case's ids.
        UI_Downloading::ResetStatics();
        c.answer(t.http());
        BuildList();
        EXPECT_EQ(UI_Downloading::ShowCharList(), c.expect);
    }

    // Built once: a later answer changes nothing.
    t.http().on(url).respond(200, R"({"msg":"10002"})");
    // The last case ended with a failed request, and even that counts as built: asking again would
    // put 10002 in front of the defaults.
    BuildList();
    EXPECT_EQ(UI_Downloading::ShowCharList(), DownloadingWithDefaults({}));

    // No service address: no request, the defaults.
    UI_Downloading::ResetStatics();
    GDefine::MAINTAIN_URL.clear();
    // The cases above left their requests in the record, which would spoil the emptiness check.
    t.http().clearRequests();
    BuildList();
    EXPECT_TRUE(t.http().requests().empty());
    EXPECT_EQ(UI_Downloading::ShowCharList(), DownloadingWithDefaults({}));
}

TEST_F(DownloadingTest, TheTableStepsFillTheBarToOneHundredPercent) {
    t.http().onPrefix("http://maintain.test/").fail("offline");
    Open(10041);
    // No frame runs during these calls, so the bar still stands at 0 and only the target progress
    // moves.
    for (int i = 0; i < 106; ++i) UI_Downloading::GoNext();
    EXPECT_LT(UI_Downloading::mNowProgress, 1.0f);
    UI_Downloading::GoNext();
    EXPECT_EQ(UI_Downloading::mNowProgress, 1.0f) << "exactly full at the 107th step";
    UI_Downloading::GoNext();
    EXPECT_EQ(UI_Downloading::mNowProgress, 1.0f) << "never past full";
    // The gap of 1.0 gives a step of 0.1 per frame, so ten frames fill the bar and two are spare.
    t.step(12);
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_EQ(Progress(), u"Loading data...100.00%");
}

TEST_F(DownloadingTest, TheBarGlidesATenthOfTheGapPerFrame) {
    t.http().onPrefix("http://maintain.test/").fail("offline");
    UI_Downloading& screen = Open(10040);
    EXPECT_EQ(Progress().substr(0, 10), u"Loading...") << "a title id without text";
    UI_Downloading::GoNext(0.5f);
    // The step is fixed when the target changes: 0.5 / 10 = 0.05. Nine frames reach 0.45, eleven
    // are enough for 0.5. A tenth of the remaining gap, taken anew each frame, would only be at
    // about 0.34 by then.
    EXPECT_FLOAT_EQ(screen.AddVal(), 0.05f);
    t.step(9);
    EXPECT_LT(Fill(), 0.5f);
    t.step(2);
    EXPECT_GE(Fill(), 0.5f - 1e-5f);
    EXPECT_LT(Fill(), 0.55f) << "overshoots by less than a step";
    // Six dots: the fallback title ends in three of its own, and the screen puts three more
    // between title and percentage.
    EXPECT_EQ(Progress(), u"Loading......" + engine::text::format(u"{0:#0.00}%", Fill() * 100.0f));

    // Opened again while it shows: a new title, the progress from 0, the same music and character.
    UI_Downloading::mBgmID = 99;
    // Called directly instead of through Open(), since the screen object and its driver stay the
    // same. The 5 must not replace the 99.
    Run(UI_Downloading::ShowDownloading(10041, 5));
    EXPECT_EQ(screen.NowTitleStr(), u"Loading data");
    EXPECT_EQ(UI_Downloading::mNowProgress, 0.0f);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(UI_Downloading::mBgmID, 99);
}

TEST_F(DownloadingTest, TheArrowsWrapAroundAndWaitForTheCharacterAndTheBar) {
    t.http().onPrefix("http://maintain.test/").fail("offline");
    BuildList();
    UI_Downloading& screen = Open(10040);
    const DownloadingIds& list = UI_Downloading::ShowCharList();
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(screen.NowShowCharIdx(), 0);
    EXPECT_EQ(ui->text("UI_Downloading/L_Name"), GFunction::GetCharName(list[0], true));

    screen.BtnLeftClick();
    // Were it counted, the index would end at 6 instead of 7.
    screen.BtnLeftClick();  // while the character loads: ignored
    ASSERT_TRUE(t.stepUntil([&] { return !screen.IsLocked(); }, 60));
    EXPECT_EQ(screen.NowShowCharIdx(), 7) << "left of the first is the last";
    EXPECT_EQ(screen.LoadedCharID(), list[7]);
    EXPECT_FALSE(screen.IsLocked());
    screen.BtnRightClick();
    ASSERT_TRUE(t.stepUntil([&] { return !screen.IsLocked(); }, 60));
    EXPECT_EQ(screen.NowShowCharIdx(), 0) << "right of the last is the first";

    // Past 95 % the arrows stop for the rest of the opening.
    UI_Downloading::GoNext(0.97f);
    // At 0.097 per frame the bar arrives after about ten frames. The rest show that the lock does
    // not let go once the bar has come to rest.
    t.step(40);
    EXPECT_TRUE(screen.IsLocked());
    screen.BtnRightClick();
    t.step(5);
    EXPECT_EQ(screen.NowShowCharIdx(), 0);
}

TEST_F(DownloadingTest, TheSoundDownloadShowsTheScreenAgainWithItsCharacters) {
    t.http().on("http://maintain.test/c_pickup").respond(200, R"({"msg":"10031"})");
    BuildList();
    Open(10040);
    EXPECT_EQ(UI_Downloading::Inst()->LoadedCharID(), 10031);
    UI_Downloading::CloseAndDestroy();
    t.step();
    ASSERT_FALSE(UI_Downloading::IsExist());

    // The start-up's screen is gone; the sound download opens a new one.
    UI_Downloading& again = Open(10040);
    EXPECT_EQ(UI_Downloading::ShowCharList(), DownloadingWithDefaults({10031}));
    EXPECT_EQ(again.LoadedCharID(), 10031);
    EXPECT_EQ(ui->text("UI_Downloading/L_Name"), GFunction::GetCharName(10031, true));

    // Even with no list built at all it has the defaults at once.
    UI_Downloading::CloseAndDestroy();
    t.step();
    UI_Downloading::ResetStatics();
    // Drops the request of the first build. The service would still answer with 10031, so the
    // defaults and an empty record together show it was not asked.
    t.http().clearRequests();
    UI_Downloading& fresh = Open(10040);
    EXPECT_EQ(UI_Downloading::ShowCharList(), DownloadingWithDefaults({}));
    EXPECT_EQ(fresh.LoadedCharID(), 10002);
    EXPECT_TRUE(t.http().requests().empty()) << "no wait for the service before the screen shows";
}

class DownloadingCaptureTest : public DownloadingTest {
protected:
    // The test below dereferences the capture, so this fixture has to hand over a backend; the
    // plain one passes null.
    DownloadingCaptureTest() : DownloadingTest(std::make_shared<engine::render::CaptureBackend>()) {}
};

TEST_F(DownloadingCaptureTest, TheDownloadScreenHalfWay) {
    // 10002 is the character a list of defaults opens with, so this name and description are what
    // the picture shows.
    GData::mCharStrDic.insert_or_assign(
        10002, TCharStrData{10002, u"Aria",
                            u"A swordswoman from the northern hills. She trains every morning before "
                            u"dawn and never misses a festival.",
                            u"", u""});
    t.http().onPrefix("http://maintain.test/").fail("offline");
    Open(10041);
    // 60 of the 107 steps put the bar at about 56 %, and the 30 frames after them let the glide
    // finish before the capture.
    for (int i = 0; i < 60; ++i) UI_Downloading::GoNext();
    t.step(30);
    const std::string path = engine::testkit::saveCapture(*capture, "ui_downloading");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));
    // TearDown() leaves this table alone, so the test empties it itself.
    GData::mCharStrDic.clear();
}

}  // namespace
