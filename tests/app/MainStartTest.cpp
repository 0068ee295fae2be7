#include "data/TTextData.h"
#include "start/Main.h"

#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "content/build/ResourceBuild.h"
#include "data/GData.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "net/QEVSocket.h"
#include "platform/GoogleSignInFacade.h"
#include "present/CameraEff.h"
#include "res/RMSData.h"
#include "res/RMSGlobal.h"
#include "support/app/StartupRig.h"
#include "tools/DebugGUI.h"
#include "ui/frame/UI_DataErrorBox.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_Downloading.h"
#include "ui/system/UI_Login.h"
#include "ui/system/UI_Logo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using support::app::ListServerPath;
using support::app::SampleOptions;
using support::app::ServerPath;
using support::app::StartupRig;

// Where the first line from that sender holding that text sits in the captured log; -1 when there is none.
long LineIndex(engine::testkit::TestEngine& t, std::string_view sender, std::string_view text) {
    const auto& lines = t.log().lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].sender == sender && lines[i].text.find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
}

engine::device::Device& Dev() { return engine::device::device(); }

bool SleepsAgain() { return Dev().sleepTimeout() == engine::device::SleepTimeout::SystemSetting; }

std::string Text(const engine::codec::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The server's resource index without one entry.
void DropFromServerIndex(StartupRig& rig, const std::string& resName) {
    const std::string path = ServerPath(RMSGlobal::RESMAGDATA_FILE);
    engine::codec::Bytes bytes = rig.Content().serverFiles.at(path);
    auto map = RMSData::Decode(bytes);
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->erase(resName), 1u);
    rig.Peer().Put(path, RMSData::Encode(*map));
}

void RestoreServerFile(StartupRig& rig, const std::string& path) {
    rig.Peer().Put(path, rig.Content().serverFiles.at(path));
}

TEST(MainStartTest, FreshStartReachesTheLoginScreen) {
    StartupRig rig;
    Main& main = rig.AddMain();
    auto& t = rig.Engine();

    // The screen is kept awake from the pre-start until the start task has opened the title.
    ASSERT_TRUE(rig.StepUntil([] { return UI_Downloading::Visible(); }));
    EXPECT_EQ(Dev().sleepTimeout(), engine::device::SleepTimeout::NeverSleep);
    ASSERT_TRUE(rig.StepUntil(&StartupRig::LoginShown));
    // The start task gives the setting back as it ends, once the entry routine has returned to it.
    EXPECT_TRUE(rig.StepUntil(&SleepsAgain, 5));

    EXPECT_EQ(Main::mInst(), &main);
    EXPECT_TRUE(GData::mIsLoaded);
    EXPECT_TRUE(GData::NeedShowBulletin);
    ASSERT_TRUE(GData::mQEVSocket.get());
    ASSERT_TRUE(GData::mLURSocket.get());
    EXPECT_EQ(GData::mQEVSocket->object().name(), "QEVSocket");
    EXPECT_EQ(GData::mLURSocket->object().name(), "LURSocket");
    EXPECT_TRUE(Dev().runInBackground());
    EXPECT_FALSE(Dev().multiTouch());
    EXPECT_EQ(Dev().targetFrameRate(), GDefine::_Debug ? 60 : 45);
    EXPECT_EQ(main.object().getComponent<DebugGUI>() != nullptr, GDefine::_Debug);

    // logo -> pre-start -> start task -> download screen -> title
    const long logo = LineIndex(t, "UI_Logo", "shown");
    const long preStart = LineIndex(t, "Main", "DataServer :");
    const long download = LineIndex(t, "UI_Downloading", "shown");
    const long login = LineIndex(t, "UI_Login", "shown");
    EXPECT_GE(logo, 0);
    EXPECT_LT(logo, preStart);
    EXPECT_LT(preStart, download);
    EXPECT_LT(download, login);
    EXPECT_EQ(rig.Peer().Count(ServerPath(RMSGlobal::VERSION_FILE)), 1u);

    // Every table read; the load's buffer and holder are dropped.
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Error, "not loaded"));
    EXPECT_FALSE(GData::mCommonStrDic.empty());
    EXPECT_FALSE(GData::mLegalText.empty());
    EXPECT_EQ(main.mPdata, nullptr);
    EXPECT_EQ(main.mResObj, nullptr);

    // The logo and download screens are gone, and the fade from white is running over the title.
    t.step();
    EXPECT_FALSE(UI_Logo::IsExist());
    EXPECT_FALSE(UI_Downloading::IsExist());
    EXPECT_EQ(CameraEff::Inst()->Effect(), ENewCamEffect::FadeIn);
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
}

// Each failure of the start task, caused at the peer, shows its box; once the cause is gone, the box's button
// brings the client to the title (except the new-version box, whose button opens the store page only).
TEST(MainStartTest, StartTaskFailuresShowTheirBoxAndRecover) {
    const std::string atlas = std::string(RMSGlobal::UI_GASHA);  // fetched by the start task only
    const std::string version = ServerPath(RMSGlobal::VERSION_FILE);
    const std::string index = ServerPath(RMSGlobal::RESMAGDATA_FILE);
    const std::string list = ServerPath(RMSGlobal::ASSET_DATA_FILE_LIST);

    struct Case {
        const char* name;
        std::int32_t textID;
        SampleOptions options;
        bool afterPreStart;  // the fault would hit the pre-start too: put it in place once the start task runs
        std::function<void(StartupRig&)> cause;
        std::function<void(StartupRig&)> clear;
        bool restarts = true;
    };
    auto none = [](StartupRig&) {};
    auto clearFaults = [](StartupRig& rig) { rig.Peer().ClearFaults(); };
    auto blockedPath = [atlas](StartupRig& rig) { return rig.Engine().persistentDir() + "/data/" + atlas; };
    const std::vector<Case> cases = {
        {"version file fails", 311, {}, false, [&](StartupRig& rig) { rig.Peer().Fail(version, 404); }, clearFaults},
        {"version differs", 109, {.version = "0.0.1-old"}, false, none, none, false},
        {"resource index fails", 308, {}, false, [&](StartupRig& rig) { rig.Peer().Fail(index, 500); }, clearFaults},
        {"file list fails", 305, {}, true, [&](StartupRig& rig) { rig.Peer().Fail(list, 404); }, clearFaults},
        {"file cannot be written",
         310,
         {},
         false,
         [&](StartupRig& rig) {
             // A folder where the downloaded file must go.
             ASSERT_TRUE(engine::io::createDirectories(blockedPath(rig) + "/inside"));
         },
         [&](StartupRig& rig) { std::filesystem::remove_all(blockedPath(rig)); }},
        {"package fails",
         306,
         {},
         false,
         [&](StartupRig& rig) { rig.Peer().Fail(ServerPath(atlas), 404); },
         clearFaults},
        {"table fails to load",
         307,
         {},
         false,
         [](StartupRig& rig) { DropFromServerIndex(rig, std::string(GConst::FILE_NAME_LEGAL_STR_DATA)); },
         [&](StartupRig& rig) { RestoreServerFile(rig, index); }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRig rig(c.options);
        if (!c.afterPreStart) c.cause(rig);
        rig.AddMain();
        if (c.afterPreStart) {
            ASSERT_TRUE(rig.StepUntil([&] { return rig.Peer().Count(version) > 0; }));
            c.cause(rig);
        }
        ASSERT_TRUE(rig.StepUntil(
            [] { return (UI_MsgBox::ExistAndVisible() && !StartupRig::ChooserShown()) || StartupRig::LoginShown(); }));
        ASSERT_TRUE(StartupRig::BoxShows(c.textID)) << "box " << UI_MsgBox::Inst()->Shown().strID;
        EXPECT_FALSE(StartupRig::LoginShown());
        EXPECT_FALSE(GData::mIsLoaded);

        c.clear(rig);
        ASSERT_TRUE(StartupRig::PressBox());
        if (c.restarts) {
            ASSERT_TRUE(rig.StepUntil(&StartupRig::LoginShown));
            EXPECT_TRUE(GData::mIsLoaded);
            EXPECT_TRUE(rig.StepUntil(&SleepsAgain, 5));
        } else {
            const std::size_t versionAsked = rig.Peer().Count(version);
            rig.Engine().step(200);
            EXPECT_EQ(rig.Peer().Count(version), versionAsked);
            EXPECT_FALSE(StartupRig::LoginShown());
            EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
            const auto& opened = Dev().openedUrls();
            EXPECT_NE(std::find(opened.begin(), opened.end(), rig.Peer().BaseUrl() + "store/"), opened.end());
        }
    }
}

// A table that is there and well formed without rows loads as empty and the start goes on to the title; one cut
// anywhere, inside its last row too, stops the start with the table-load box.
TEST(MainStartTest, AnEmptyTableLoadsAndACutOneShowsTheTableBox) {
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        const char* name;
        std::string_view table;
        std::function<void(Bytes&)> change;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"a tip table without rows", GConst::FILE_NAME_TIP_STR_DATA,
         [](Bytes& b) {
             b = {0, 0, 0, 0};
         },
         true},
        {"an empty tip file", GConst::FILE_NAME_TIP_STR_DATA, [](Bytes& b) { b.clear(); }, true},
        {"a tip table cut inside its last row", GConst::FILE_NAME_TIP_STR_DATA, [](Bytes& b) { b.pop_back(); }, false},
        {"the UI texts cut by three bytes", GConst::FILE_NAME_UISTR_DATA, [](Bytes& b) { b.resize(b.size() - 3); },
         false},
        {"the equipment prices cut inside their last price", GConst::FILE_NAME_EQUIPPRICE_DATA,
         [](Bytes& b) { b.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleOptions options;
        options.editTables = [&](auto& tables) {
            Bytes& bytes = tables.at(std::string(c.table));
            ASSERT_GT(bytes.size(), 4u);
            c.change(bytes);
        };
        StartupRig rig(options);
        rig.AddMain();
        ASSERT_TRUE(rig.StepUntil(
            [] { return (UI_MsgBox::ExistAndVisible() && !StartupRig::ChooserShown()) || StartupRig::LoginShown(); }));
        const std::string notLoaded = "table " + std::string(c.table) + " not loaded";
        if (c.loads) {
            EXPECT_TRUE(StartupRig::LoginShown());
            EXPECT_TRUE(GData::mIsLoaded);
            EXPECT_TRUE(GData::mTipStrDic.empty());
            EXPECT_FALSE(rig.Engine().log().contains(engine::LogLevel::Error, "not loaded"));
        } else {
            EXPECT_TRUE(StartupRig::BoxShows(307)) << "box " << UI_MsgBox::Inst()->Shown().strID;
            EXPECT_FALSE(GData::mIsLoaded);
            EXPECT_TRUE(rig.Engine().log().contains(engine::LogLevel::Error, notLoaded + ": format error"))
                << rig.Engine().log().dump();
        }
    }
}

// Content the client cannot read (an index that is not JSON, every table cut short, the message box's own layout
// gone) ends in the built-in data error box, which needs nothing of that content: its message and buttons show, the
// log names what could not be read, Retry downloads every file again and reaches the title once the server has
// mended its files, and Quit quits.
TEST(MainStartTest, UnreadableContentEndsInTheDataErrorBoxWhoseRetryDownloadsAgain) {
    const std::string index = ServerPath(RMSGlobal::RESMAGDATA_FILE);
    const std::string mainData = ServerPath(support::app::kMainDataBundle);
    const std::string shippedIndex = "/data/" + std::string(RMSGlobal::RESMAGDATA_FILE);
    const engine::codec::Bytes notJson = {'n', 'o', 't', ' ', 'J', 'S', 'O', 'N'};
    // The shipped index (in the data folder) without the message box's layout, and the server's without that
    // and a table too.
    const auto dropFromIndexes = [&](StartupRig& rig) {
        const std::string box = "UI_MsgBox";
        engine::codec::Bytes shipped = *engine::io::readAll(rig.Engine().dataDir() + shippedIndex);
        auto map = RMSData::Decode(shipped);
        ASSERT_TRUE(map.has_value());
        ASSERT_EQ(map->erase(box), 1u);
        ASSERT_TRUE(engine::io::writeAtomic(rig.Engine().dataDir() + shippedIndex, RMSData::Encode(*map)));
        engine::codec::Bytes served = rig.Content().serverFiles.at(index);
        map = RMSData::Decode(served);
        ASSERT_TRUE(map.has_value());
        ASSERT_EQ(map->erase(box) + map->erase(std::string(GConst::FILE_NAME_LEGAL_STR_DATA)), 2u);
        rig.Peer().Put(index, RMSData::Encode(*map));
    };
    struct Case {
        const char* name;
        SampleOptions options;
        std::function<void(StartupRig&)> cause;
        std::string unread;  // in the log's line
        bool quit = false;
    };
    // Each table cut to its first byte: no row of any table reads (the texts of the two whole-text tables aside).
    SampleOptions cutTables;
    cutTables.editTables = [](auto& tables) {
        for (auto& [name, bytes] : tables) bytes.resize(std::min<std::size_t>(bytes.size(), 1));
    };
    const std::vector<Case> cases = {
        {"the index is not JSON",
         {},
         [&](StartupRig& rig) {
             rig.Peer().Put(index, notJson);
             ASSERT_TRUE(engine::io::writeAtomic(rig.Engine().dataDir() + shippedIndex, notJson));
         },
         "the index "},
        {"every table is unreadable", cutTables, [](StartupRig&) {}, " of 107 tables (AIChart_C, MapData_C"},
        {"the message box's layout is missing",
         {},
         dropFromIndexes,
         "1 of 107 tables (LegalStr); the message box's layout UI_MsgBox"},
        {"the index is not JSON, and Quit",
         {},
         [&](StartupRig& rig) {
             rig.Peer().Put(index, notJson);
             ASSERT_TRUE(engine::io::writeAtomic(rig.Engine().dataDir() + shippedIndex, notJson));
         },
         "the index ",
         true},
    };
    const support::app::SampleContent good = support::app::MakeSampleContent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto backend = std::make_shared<engine::render::CaptureBackend>();
        StartupRig rig(c.options, c.quit ? backend : nullptr);
        c.cause(rig);
        rig.AddMain();
        const auto errorBoxShown = [] { return UI_DataErrorBox::IsExist() && UI_DataErrorBox::Inst()->IsShown(); };
        ASSERT_TRUE(rig.StepUntil([&] { return errorBoxShown() || StartupRig::LoginShown(); }))
            << rig.Engine().log().dump();
        ASSERT_TRUE(errorBoxShown());
        UI_DataErrorBox& box = *UI_DataErrorBox::Inst();
        EXPECT_EQ(box.MessageText(), u"The game data could not be read.");
        EXPECT_EQ(box.ButtonText(UI_DataErrorBox::EButton::Retry), u"Retry");
        EXPECT_EQ(box.ButtonText(UI_DataErrorBox::EButton::Quit), u"Quit");
        EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
        EXPECT_FALSE(GData::mIsLoaded);
        EXPECT_TRUE(rig.Engine().log().contains(engine::LogLevel::Error, "the game data could not be read: "))
            << rig.Engine().log().dump();
        EXPECT_GE(LineIndex(rig.Engine(), "UI_DataErrorBox", c.unread), 0) << rig.Engine().log().dump();
        // The box stays up: nothing else is asked for while it waits.
        const std::size_t asked = rig.Peer().Count(mainData);
        rig.Engine().step(30);
        EXPECT_TRUE(box.IsShown());
        if (c.quit) {
            engine::testkit::saveCapture(*backend, "data-error-box");
            // Touched through the hit test, as a player would, over the mask that takes every other touch.
            ASSERT_TRUE(engine::testkit::UiDriver(rig.Engine(), &box.object()).tap("DataErrorBox/BtnQuit"));
            EXPECT_TRUE(rig.StepUntil([] { return engine::ctx().quitRequested() || engine::ctx().stopped(); }, 2000));
            EXPECT_FALSE(StartupRig::LoginShown());
            continue;
        }
        // The server mends its files, at the versions the broken ones had: only a retry that fetches every file
        // again gets them.
        for (const auto& [path, bytes] : good.serverFiles) rig.Peer().Put(path, bytes);
        ASSERT_TRUE(engine::testkit::UiDriver(rig.Engine(), &box.object()).tap("DataErrorBox/BtnRetry"));
        ASSERT_TRUE(rig.StepUntil([&] { return errorBoxShown() || StartupRig::LoginShown(); }));
        EXPECT_TRUE(StartupRig::LoginShown());
        EXPECT_TRUE(GData::mIsLoaded);
        EXPECT_GT(rig.Peer().Count(mainData), asked);
    }
}

// Each failure of the pre-start shows its box; its button runs the pre-start again from the top.
TEST(MainStartTest, PreStartFailuresShowTheirBoxAndRetry) {
    const std::string serverList = ServerPath(RMSGlobal::SERVER_IP_FILE);
    const std::string fileList = ServerPath(RMSGlobal::ASSET_DATA_FILE_LIST);
    const std::string dataServers = ListServerPath(RMSGlobal::DATA_SERVER_IP_FILE);
    const std::string firstPack = ServerPath(RMSGlobal::FIRSTPACK_ABNAME_AY[1]);  // the main data bundle

    struct Case {
        const char* name;
        std::int32_t textID;
        std::function<void(StartupRig&)> cause;
        std::function<void(StartupRig&)> clear;
    };
    auto clearFaults = [](StartupRig& rig) { rig.Peer().ClearFaults(); };
    const std::vector<Case> cases = {
        {"no network", 313, [](StartupRig&) { Dev().setReachability(engine::device::Reachability::NotReachable); },
         [](StartupRig&) { Dev().setReachability(engine::device::Reachability::Carrier); }},
        {"server list fails", 312, [&](StartupRig& rig) { rig.Peer().Fail(serverList, 404); }, clearFaults},
        {"no Release data server", 312,
         [&](StartupRig& rig) {
             std::string text = Text(rig.Content().serverFiles.at(dataServers));
             const auto at = text.find("Release");
             ASSERT_NE(at, std::string::npos);
             text.replace(at, 7, "Staging");
             rig.Peer().Put(dataServers, std::string_view(text));
         },
         [&](StartupRig& rig) { RestoreServerFile(rig, dataServers); }},
        {"file list fails", 305, [&](StartupRig& rig) { rig.Peer().Fail(fileList, 404); }, clearFaults},
        {"first pack corrupt", 306, [&](StartupRig& rig) { rig.Peer().Corrupt(firstPack, 64); }, clearFaults},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRig rig;
        c.cause(rig);
        rig.AddMain();
        ASSERT_TRUE(rig.StepUntil([] { return UI_MsgBox::ExistAndVisible() && !StartupRig::ChooserShown(); }));
        ASSERT_TRUE(StartupRig::BoxShows(c.textID)) << "box " << UI_MsgBox::Inst()->Shown().strID;
        // Asked for before the first download, the box still has its layout to show.
        ASSERT_TRUE(rig.StepUntil([] { return !UI_MsgBox::Inst()->IsLoading(); }));
        EXPECT_TRUE(UI_MsgBox::Inst()->IsLoaded());
        EXPECT_EQ(rig.Peer().Count(ServerPath(RMSGlobal::VERSION_FILE)), 0u);
        // The box's text comes from the common texts, already loaded from the shipped bundle.
        EXPECT_FALSE(GData::mCommonStrDic.empty());
        if (c.textID == 313) {
            // The check comes before the first download.
            EXPECT_EQ(rig.Peer().Count(dataServers), 0u);
        }
        // A marker in the text tables survives the retry's table steps only if they are skipped.
        GData::mUIStrDic[987654] = TTextData{};
        GData::mCommonStrDic[987654] = TTextData{};

        c.clear(rig);
        const std::size_t listAsked = rig.Peer().Count(dataServers);
        ASSERT_TRUE(StartupRig::PressBox());
        ASSERT_TRUE(rig.StepUntil([&] { return rig.Peer().Count(dataServers) > listAsked; }));
        EXPECT_TRUE(GData::mUIStrDic.contains(987654));
        EXPECT_TRUE(GData::mCommonStrDic.contains(987654));
        ASSERT_TRUE(rig.StepUntil(&StartupRig::LoginShown));
        EXPECT_TRUE(GData::mIsLoaded);
        EXPECT_EQ(RMSGlobal::DATA_SERVER_URL, rig.Peer().BaseUrl());
    }
}

// Debug builds ask which data server to use, once the text tables are in, with one button for each of the first
// three servers listed; release builds take "Release" without asking.
TEST(MainStartTest, DataServerChooserOffersTheListedServers) {
    StartupRig rig;
    const std::string list = ListServerPath(RMSGlobal::DATA_SERVER_IP_FILE);
    const std::string base(content::kBaseUrlToken);
    rig.Peer().Put(list, std::string_view("Alpha||" + base + "alpha/\nRelease||" + base + "\nBeta||" + base +
                                          "beta/\nGamma||" + base + "gamma/\n"));
    rig.AddMain();
    auto& t = rig.Engine();
    ASSERT_TRUE(rig.StepUntil([] { return UI_MsgBox::ExistAndVisible() || UI_Downloading::Visible(); }));
    if constexpr (!GDefine::_Debug) {
        EXPECT_FALSE(StartupRig::ChooserShown());
        EXPECT_EQ(RMSGlobal::DATA_SERVER_URL, rig.Peer().BaseUrl());
        return;
    }
    ASSERT_TRUE(StartupRig::ChooserShown());
    EXPECT_FALSE(GData::mCommonStrDic.empty());
    // The chooser comes before anything is downloaded, and is still on the glass.
    ASSERT_TRUE(
        t.stepUntil([] { return !UI_MsgBox::Inst()->IsLoading(); }, StartupRig::kMaxFrames, StartupRig::kWallTimeout));
    EXPECT_TRUE(UI_MsgBox::Inst()->IsLoaded());
    const UI_MsgBox::TShown& shown = UI_MsgBox::Inst()->Shown();
    EXPECT_EQ(shown.buttonCount, 3);
    EXPECT_EQ(shown.btnLStr, u"Alpha");
    EXPECT_EQ(shown.btnRStr, u"Release");
    EXPECT_EQ(shown.btnTStr, u"Beta");
    // Nothing goes on until a server is picked.
    t.step(20);
    EXPECT_TRUE(StartupRig::ChooserShown());
    EXPECT_EQ(rig.Peer().Count(ServerPath(RMSGlobal::SERVER_IP_FILE)), 0u);
    ASSERT_TRUE(StartupRig::PickDataServer(u"Beta"));
    EXPECT_EQ(RMSGlobal::DATA_SERVER_URL, rig.Peer().BaseUrl() + "beta/");
}

// Passes every line on, and throws once at the first line of that sender holding that text: a start-up step that
// fails with an exception right there.
class ThrowingSink : public engine::LogSink {
public:
    ThrowingSink(std::string sender, std::string text)
        : next_(engine::logSink()), sender_(std::move(sender)), text_(std::move(text)) {
        engine::setLogSink(this);
    }
    ~ThrowingSink() override { engine::setLogSink(&next_); }
    void write(const engine::LogLine& line) override {
        next_.write(line);
        if (armed_ && line.sender == sender_ && line.text.find(text_) != std::string::npos) {
            armed_ = false;
            throw engine::Error("step broke");
        }
    }
    bool Thrown() const { return !armed_; }

private:
    engine::LogSink& next_;
    std::string sender_;
    std::string text_;
    bool armed_ = true;
};

// An exception in a step of the pre-start or of the start task shows that task's box, whose button runs the task
// again, instead of leaving the client on a screen with nothing running.
TEST(MainStartTest, ExceptionInAStepShowsTheRetryBox) {
    struct Case {
        const char* name;
        const char* sender;
        const char* text;
        std::int32_t textID;
    };
    const Case cases[] = {
        {"pre-start", "Main", "DataServer :", 312},
        {"start task", "UI_Downloading", "shown", 306},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRig rig;
        auto sink = std::make_unique<ThrowingSink>(c.sender, c.text);
        rig.AddMain();
        ASSERT_TRUE(rig.StepUntil([] { return UI_MsgBox::ExistAndVisible() && !StartupRig::ChooserShown(); }));
        EXPECT_TRUE(sink->Thrown());
        EXPECT_TRUE(StartupRig::BoxShows(c.textID)) << "box " << UI_MsgBox::Inst()->Shown().strID;
        EXPECT_TRUE(rig.Engine().log().contains(engine::LogLevel::Error, "start-up step failed: step broke"));
        sink.reset();

        ASSERT_TRUE(StartupRig::PressBox());
        ASSERT_TRUE(rig.StepUntil(&StartupRig::LoginShown));
        EXPECT_TRUE(GData::mIsLoaded);
    }
}

TEST(MainStartTest, MaintenanceShowsTheServiceTextAndItsButtonQuits) {
    StartupRig rig;
    const std::u16string text = u"伺服器維護中";
    rig.Peer().Put("maintain/c_status", std::string_view(R"({"msg":{"status":"1","msg":"伺服器維護中"}})"));
    rig.AddMain();
    ASSERT_TRUE(rig.StepUntil([] { return UI_MsgBox::ExistAndVisible() && !StartupRig::ChooserShown(); }));
    EXPECT_TRUE(StartupRig::BoxShowsText(text));
    EXPECT_EQ(rig.Peer().Count(ServerPath(RMSGlobal::ASSET_DATA_FILE_LIST)), 1u);  // the pre-start's only

    ASSERT_TRUE(StartupRig::PressBox());
    EXPECT_TRUE(rig.StepUntil([] { return engine::ctx().quitRequested() || engine::ctx().stopped(); }, 2000));
    EXPECT_FALSE(StartupRig::LoginShown());
}

// The push-messaging events and the sign-in reply by name reach their handlers once Main has started.
TEST(MainStartTest, PluginRepliesReachTheirHandlers) {
    StartupRig rig;
    auto& t = rig.Engine();
    rig.AddMain();
    t.step();
    std::string signedIn;
    GoogleSignInFacade::mSuccessCallBack = [&](std::string id) { signedIn = std::move(id); };

    t.services().analytics->deliverToken("tok-3f9a");
    engine::device::PushMessage message;
    message.from = "news-sender";
    t.services().analytics->deliverMessage(message);
    engine::device::postMessage("Main", "AndroidGoogleSignInCallBack", "Success,a,b,c,d,acct-42");
    t.step();

    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "Received Registration Token"));
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "tok-3f9a"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "Received a new message from: news-sender"));
    EXPECT_EQ(signedIn, "acct-42");
    GoogleSignInFacade::mSuccessCallBack = nullptr;
}

// The entry into the game, on a Main that has not started (its object is inactive).
class OpenLoginOrHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        engine::SceneObject* object = engine::scene::createObject("Main");
        object->setActive(false);
        main = object->addComponent<Main>();
    }
    void TearDown() override { GData::ResetStore(); }

    void RunEntry(bool showDlMsg) {
        auto task = FrameTaskManager::StartFrameTaskEx(main->OpenLoginOrHome(showDlMsg));
        ASSERT_TRUE(t.stepUntil([&] { return !task->IsRunning(); }, 1000));
    }

    engine::testkit::TestEngine t;
    Main* main = nullptr;
};

TEST_F(OpenLoginOrHomeTest, DownloadMessageAndTitleOrHome) {
    struct Case {
        const char* name;
        bool showDlMsg;
        bool loggedIn;
    };
    const Case cases[] = {{"title", false, false},
                          {"title with message", true, false},
                          {"home", false, true},
                          {"home with message", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An old title screen from before, which the fade-out must close.
        UI_Login::Inst()->Show(true);
        UI_MsgBox::CloseAndDestroy();
        GData::mIsLoginServer = c.loggedIn;
        t.log().clear();
        RunEntry(c.showDlMsg);
        t.step();

        EXPECT_EQ(StartupRig::BoxShows(10049), c.showDlMsg);
        EXPECT_EQ(StartupRig::LoginShown(), !c.loggedIn);
        EXPECT_EQ(t.log().contains(engine::LogLevel::Info, "openHome"), c.loggedIn);
        // Logged in, the old title was destroyed and no new one was opened.
        if (c.loggedIn) {
            EXPECT_FALSE(UI_Login::IsExist());
        }
        EXPECT_EQ(CameraEff::Inst()->Effect(), ENewCamEffect::FadeIn);
        EXPECT_EQ(CameraEff::Inst()->RectColor(), engine::Color::white);
    }
}

}  // namespace
