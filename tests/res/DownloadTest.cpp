#include "res/RMSDownLoad.h"

#include "app/FrameTaskManager.h"
#include "app/GPlayerPrefs.h"
#include "content/build/ResourceBuild.h"
#include "data/GData.h"
#include "engine/assets/BundleWriter.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMSGlobal.h"
#include "support/res/ResourcePeer.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/system/UI_Downloading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using engine::testkit::TestEngine;

std::vector<std::string> QueuePaths() {
    std::vector<std::string> out;
    for (const auto& [path, item] : RMSDownLoad::mDownloadABDataDic) out.push_back(path + "@" + std::to_string(item.fileVer));
    return out;
}

TEST(DownloadListTest, ComparisonTable) {
    TestEngine t;
    struct Case {
        const char* name;
        const char* local;
        const char* server;
        bool chkIgnoreSound;
        int ignoreSoundDL;
        std::vector<std::string> queued;
    };
    const std::vector<Case> cases = {
        {"same version", "a.pkg||5||M\n", "a.pkg||5||M\n", false, 0, {}},
        {"newer on server", "a.pkg||5||M\n", "a.pkg||6||M\n", false, 0, {"a.pkg@6"}},
        {"missing locally", "", "a.pkg||1||M\nb.pkg||1||M\n", false, 0, {"a.pkg@1", "b.pkg@1"}},
        {"greater of two lines", "", "a.pkg||3||M\na.pkg||4||M\na.pkg||2||M\n", false, 0, {"a.pkg@4"}},
        {"bad version skipped", "", "a.pkg||x5||M\nb.pkg||||\nc.pkg||7||M\n", false, 0, {"c.pkg@7"}},
        {"sound skipped", "", "sound/sound11.pkg||1||M\nui/a.pkg||1||M\n", true, 1, {"ui/a.pkg@1"}},
        {"sound kept without the rule", "", "sound/sound11.pkg||1||M\n", false, 1, {"sound/sound11.pkg@1"}},
        {"unsafe paths refused", "", "../x.pkg||1||M\n/abs.pkg||1||M\nok.pkg||1||M\n", false, 0, {"ok.pkg@1"}},
        {"local named twice", "a.pkg||9||M\na.pkg||2||M\n", "a.pkg||8||M\n", false, 0, {}},
        {"carriage returns", "a.pkg||5||M\r\n", "a.pkg||5||M\r\n", false, 0, {}},
    };
    for (const Case& c : cases) {
        GPlayerPrefs::IgnoreSoundDL(c.ignoreSoundDL);
        RMSDownLoad::mLocalABDataDic.clear();
        RMSDownLoad::mDownloadABDataDic.clear();
        RMSDownLoad::GetDownloadDataList(c.local, c.server, c.chkIgnoreSound);
        EXPECT_EQ(QueuePaths(), c.queued) << c.name;
        EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::GetListOver) << c.name;
    }
}

// A loopback resource server over a generated tree, and a client engine whose HTTP is the real transport.
class DownloadPeerTest : public ::testing::Test {
protected:
    static engine::assets::BundleWriter Bundle(const std::string& asset, const std::string& text) {
        engine::assets::BundleWriter w;
        w.add(asset, engine::assets::AssetKind::TextAsset, engine::codec::Bytes(text.begin(), text.end()));
        return w;
    }

    void SetUp() override {
        for (int i = 0; i < 12; ++i) {
            const std::string name = "pack" + std::to_string(i);
            ASSERT_TRUE(tree.AddBundle("ui/" + name + ".pkg", Bundle(name, "payload " + name), 1));
        }
        ASSERT_TRUE(tree.AddFile("Music/BGM024.mp3", {1, 2, 3, 4}, 1));
        ASSERT_TRUE(peer.Start());
        peer.PutAll(tree.Files());
        RMSGlobal::DATA_SERVER_URL = peer.BaseUrl();
    }

    std::unique_ptr<TestEngine> Client() {
        auto t = std::make_unique<TestEngine>([](engine::EngineConfig& config) {
            config.http = std::make_shared<engine::net::CurlTransport>(engine::net::CurlTransport::FrameCounter{});
        });
        RMSGlobal::DATA_SERVER_URL = peer.BaseUrl();
        return t;
    }

    static void RunTask(TestEngine& t, FrameTask task) {
        auto handle = FrameTaskManager::StartFrameTaskEx(std::move(task));
        ASSERT_TRUE(t.stepUntil([&] { return !handle->IsRunning(); }, 50000000, std::chrono::milliseconds(20000)));
    }

    std::string Path(const std::string& list) const { return tree.ClientFolder() + list; }

    content::ResourceTree tree;
    peers::ResourcePeer peer;
};

TEST_F(DownloadPeerTest, FirstStartDownloadsEverythingInOrderSecondNothing) {
    auto t = Client();
    // Tests share one persistent root per engine, so the second start reuses this one's folder.
    const std::string root = t->persistentDir();
    RunTask(*t, RMSDownLoad::LoadVersion());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::VersionOk);
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    ASSERT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::GetListOver);
    ASSERT_EQ(RMSDownLoad::mDownloadABDataDic.size(), 13u);
    peer.ClearRequests();
    RunTask(*t, RMSDownLoad::DownloadFiles());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);

    std::vector<std::string> fetched;
    for (const auto& r : peer.Requests()) {
        fetched.push_back(r.path);
        EXPECT_EQ(r.query.rfind("v=", 0), 0u) << r.path;
    }
    std::vector<std::string> expected;
    for (const content::ListEntry& e : tree.List()) expected.push_back(Path(e.path));
    EXPECT_EQ(fetched, expected);
    // Progress i / count after each file; saves after the 10th file and at the end.
    ASSERT_EQ(UI_Downloading::mDownloadProgressLog.size(), 13u);
    EXPECT_FLOAT_EQ(UI_Downloading::mDownloadProgressLog.front(), 0.0f);
    EXPECT_FLOAT_EQ(UI_Downloading::mDownloadProgressLog.back(), 12.0f / 13.0f);
    EXPECT_EQ(RMSDownLoad::mSaveCount, 2);

    auto stored = engine::io::readAll(root + "/data/ui/pack3.pkg");
    ASSERT_TRUE(stored);
    auto bundle = Bundle("pack3", "payload pack3").binary();
    EXPECT_EQ(*stored, bundle);
    EXPECT_EQ(engine::io::readAll(root + "/data/Music/BGM024.mp3"), (engine::codec::Bytes{1, 2, 3, 4}));

    // Second start against the same folder: nothing queued.
    RMSDownLoad::Reset();
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::GetListOver);
    EXPECT_TRUE(RMSDownLoad::mDownloadABDataDic.empty());
    RunTask(*t, RMSDownLoad::DownloadFiles());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::EnterGame);
}

TEST_F(DownloadPeerTest, CorruptedPackageIsRefusedAndFetchedAgainNextStart) {
    auto t = Client();
    const std::string root = t->persistentDir();
    // One flipped byte inside the deflate stream: either it does not inflate or its digest differs.
    peer.Corrupt(Path("ui/pack5.pkg"), 20, 1);
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    RunTask(*t, RMSDownLoad::DownloadFiles());
    const EDownLoadStep step = RMSDownLoad::DownloadStep();
    EXPECT_TRUE(step == EDownLoadStep::SomeError || step == EDownLoadStep::WriteProcError);
    EXPECT_FALSE(engine::io::exists(root + "/data/ui/pack5.pkg"));
    EXPECT_TRUE(t->log().contains(engine::LogLevel::Error, "pack5.pkg"));

    RMSDownLoad::Reset();
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    // A digest failure lets the batch go on (only pack5 is left); an inflate failure stops it at once.
    ASSERT_TRUE(RMSDownLoad::mDownloadABDataDic.contains("ui/pack5.pkg"));
    RunTask(*t, RMSDownLoad::DownloadFiles());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);
    EXPECT_EQ(engine::io::readAll(root + "/data/ui/pack5.pkg"), Bundle("pack5", "payload pack5").binary());
}

TEST_F(DownloadPeerTest, TruncatedOrFailedListShowsItsMessage) {
    auto t = Client();
    peer.Truncate(Path("FileListData.txt"), 10, 1);
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SomeError);
    EXPECT_TRUE(t->log().contains(engine::LogLevel::Error, "FileListData.txt"));
    EXPECT_TRUE(RMSDownLoad::mDownloadABDataDic.empty());

    peer.Fail(Path("Version.txt"), 500, 1);
    RunTask(*t, RMSDownLoad::LoadVersion());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SomeError);
    peer.Put(Path("Version.txt"), std::string_view("1.0.51\n"));
    RunTask(*t, RMSDownLoad::LoadVersion());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::NeedNewVersion);
}

TEST_F(DownloadPeerTest, FirstPackUsesTheShortIndicatorAndKeepsTheQueue) {
    auto t = Client();
    ASSERT_TRUE(tree.AddBundle("ui/ui_login.pkg", Bundle("UI_Login", "login"), 2));
    peer.PutAll(tree.Files());
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    const std::size_t queued = RMSDownLoad::mDownloadABDataDic.size();
    RunTask(*t, RMSDownLoad::DownloadFstPack());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);
    EXPECT_EQ(RMSDownLoad::mDownloadABDataDic.size(), queued);
    // ui/ui_login.pkg, then Music/BGM024.mp3, in the first pack's order.
    EXPECT_EQ(QuickLoadingEff::mProgressLog, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(peer.Count(Path("ui/ui_login.pkg")), 1u);
    EXPECT_EQ(peer.Count(Path("ui/pack0.pkg")), 0u);
}

}  // namespace
