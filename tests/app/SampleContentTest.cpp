// The generated sample content: every table the start-up reads is indexed and packaged, and a client reading it
// the way the start-up does gets from the shipped files to every table without an error.

#include "support/app/SampleContent.h"

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/GDefine.h"
#include "content/build/ResourceBuild.h"
#include "data/DataLoadOrder.h"
#include "data/GData.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "res/RMSDownLoad.h"
#include "res/RMSGlobal.h"
#include "support/res/ResourcePeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using engine::codec::Bytes;
using support::app::MakeSampleContent;
using support::app::SampleContent;
using support::app::ServerPath;

std::string SampleText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The start-up's tables and the model preloader's two.
std::vector<std::string> StartupTables() {
    std::vector<std::string> names(gdata::kDataLoadOrder.begin(), gdata::kDataLoadOrder.end());
    names.emplace_back(GConst::FILE_NAME_MOTION_DATA);
    names.emplace_back(GConst::FILE_NAME_CHAR_SKILL_DATA);
    return names;
}

const Bytes* Find(const std::map<std::string, Bytes>& files, const std::string& path) {
    const auto it = files.find(path);
    return it == files.end() ? nullptr : &it->second;
}

RMSData::Map DecodeIndex(const Bytes* file) {
    if (!file) return {};
    Bytes copy = *file;
    return RMSData::Decode(copy).value_or(RMSData::Map());
}

TEST(SampleContentTest, EveryStartupTableIsIndexedAndPackagedAsText) {
    const SampleContent content = MakeSampleContent();
    const RMSData::Map index = DecodeIndex(Find(content.serverFiles, ServerPath(RMSGlobal::RESMAGDATA_FILE)));
    ASSERT_FALSE(index.empty());
    // The pre-start resolves names through the shipped index before the server's arrives: both must agree.
    EXPECT_EQ(DecodeIndex(Find(content.shippedFiles, "data/" + std::string(RMSGlobal::RESMAGDATA_FILE))), index);

    std::map<std::string, std::shared_ptr<engine::assets::Bundle>> packages;
    auto package = [&](const std::string& listPath) -> engine::assets::Bundle* {
        if (auto it = packages.find(listPath); it != packages.end()) return it->second.get();
        std::shared_ptr<engine::assets::Bundle> bundle;
        if (const Bytes* stored = Find(content.serverFiles, ServerPath(listPath))) {
            std::string error;
            if (auto inflated = engine::codec::inflateAll(*stored))
                bundle = engine::assets::Bundle::openBytes(listPath, std::move(*inflated), error);
            EXPECT_TRUE(bundle) << listPath << ": " << error;
        }
        return packages.emplace(listPath, bundle).first->second.get();
    };

    const std::string fileList = SampleText(*Find(content.serverFiles, ServerPath(RMSGlobal::ASSET_DATA_FILE_LIST)));
    for (const std::string& table : StartupTables()) {
        const auto entry = index.find(table);
        ASSERT_NE(entry, index.end()) << table << " is not indexed";
        const std::string listPath = entry->second.GetBundlePath() + std::string(RMSGlobal::PACKAGE_DATA_EXT);
        EXPECT_NE(fileList.find(listPath + "||"), std::string::npos) << listPath << " is not listed";
        engine::assets::Bundle* bundle = package(listPath);
        ASSERT_NE(bundle, nullptr) << table << ": no package " << listPath;
        EXPECT_EQ(bundle->kindOf(table), engine::assets::AssetKind::TextAsset) << table;
    }
}

TEST(SampleContentTest, ServerFilesFollowTheOptions) {
    const SampleContent normal = MakeSampleContent();
    EXPECT_EQ(SampleText(*Find(normal.serverFiles, ServerPath(RMSGlobal::VERSION_FILE))), GConst::BUNDLE_VERSION);
    EXPECT_EQ(SampleText(*Find(normal.serverFiles, ServerPath(RMSGlobal::MAINTAIN_FILE))), "@BASE@maintain/");
    EXPECT_NE(Find(normal.serverFiles, "maintain/c_pickup"), nullptr);
    const std::string servers = SampleText(*Find(normal.serverFiles, ServerPath(RMSGlobal::SERVER_IP_FILE)));
    EXPECT_NE(servers.find("\n0||"), std::string::npos) << "the second server's line";

    support::app::SampleOptions options;
    options.version = "0.0.1";
    options.maintenanceService = false;
    options.gameServerHost = "10.1.2.3";
    const SampleContent other = MakeSampleContent(options);
    EXPECT_EQ(SampleText(*Find(other.serverFiles, ServerPath(RMSGlobal::VERSION_FILE))), "0.0.1");
    EXPECT_EQ(SampleText(*Find(other.serverFiles, ServerPath(RMSGlobal::MAINTAIN_FILE))), "");
    EXPECT_EQ(Find(other.serverFiles, "maintain/c_pickup"), nullptr);
    EXPECT_NE(SampleText(*Find(other.serverFiles, ServerPath(RMSGlobal::SERVER_IP_FILE))).find("||10.1.2.3\n"),
              std::string::npos);
    // The client folder never follows the served version: a differing Version.txt must be found to differ.
    EXPECT_EQ(other.serverFiles.size(), normal.serverFiles.size() - 1);
}

TEST(SampleContentTest, ShippedFilesGetThePeerAddressExactly) {
    const SampleContent content = MakeSampleContent();
    const auto shipped = support::app::ShippedFilesFor(content, "http://127.0.0.1:4321/");
    ASSERT_EQ(shipped.size(), content.shippedFiles.size());
    // The whole text is the address: no line break may follow it.
    EXPECT_EQ(SampleText(shipped.at(std::string(RMSGlobal::DATA_SERVER_IP_FILE))), "http://127.0.0.1:4321/");
    const std::string bundle = "data/" + std::string(support::app::kCommonTextBundle);
    EXPECT_EQ(shipped.at(bundle), content.shippedFiles.at(bundle));
}

// The card list asks for a pick-up character's banner by its npc id ("GC" and five digits): every sample card the
// machines can pick up (cards 1 to 6, npc ids alike) has one, as a picture, in the package the index names.
TEST(SampleContentTest, EveryPickUpCardHasItsBannerPicture) {
    const SampleContent content = MakeSampleContent();
    const RMSData::Map index = DecodeIndex(Find(content.serverFiles, ServerPath(RMSGlobal::RESMAGDATA_FILE)));
    for (const char* name : {"GC00001", "GC00002", "GC00006"}) {
        const auto entry = index.find(name);
        ASSERT_NE(entry, index.end()) << name << " is not indexed";
        const std::string listPath = entry->second.GetBundlePath() + std::string(RMSGlobal::PACKAGE_DATA_EXT);
        const Bytes* stored = Find(content.serverFiles, ServerPath(listPath));
        ASSERT_NE(stored, nullptr) << listPath;
        auto inflated = engine::codec::inflateAll(*stored);
        ASSERT_TRUE(inflated) << listPath;
        std::string error;
        const auto bundle = engine::assets::Bundle::openBytes(listPath, std::move(*inflated), error);
        ASSERT_TRUE(bundle) << error;
        EXPECT_EQ(bundle->kindOf(name), engine::assets::AssetKind::Texture2D) << name;
    }
    EXPECT_EQ(index.find("GC00000"), index.end()) << "no card has npc id 0";
}

// The paths whose bytes differ between two sets of files, or that only one of them has.
std::vector<std::string> Differing(const std::map<std::string, Bytes>& a, const std::map<std::string, Bytes>& b) {
    std::vector<std::string> out;
    for (const auto& [path, bytes] : a)
        if (const Bytes* other = Find(b, path); !other || *other != bytes) out.push_back(path);
    for (const auto& [path, bytes] : b)
        if (!a.contains(path)) out.push_back(path);
    return out;
}

// The content is made by the first test process of a build and read back by the later ones, with the server texts
// of each caller's options: what is read back is what a fresh make gives, whatever the options.
TEST(SampleContentTest, TheKeptContentIsTheContentMadeAfresh) {
    support::app::SampleOptions defaults;
    support::app::SampleOptions others;
    others.version = "0.0.1";
    others.maintenanceService = false;
    others.gameServerHost = "127.0.0.1:4100";
    others.secondServerHost = "127.0.0.1:4101";
    support::app::SampleOptions noLayouts;
    noLayouts.uiContentDir = "";
    for (const support::app::SampleOptions& options : {defaults, others, noLayouts}) {
        MakeSampleContent(options);
        const SampleContent kept = MakeSampleContent(options);
        support::app::SampleOptions fresh = options;
        // Tables changed by a function are never kept.
        fresh.editTables = [](auto&) {};
        const SampleContent made = MakeSampleContent(fresh);
        EXPECT_EQ(Differing(kept.serverFiles, made.serverFiles), std::vector<std::string>()) << options.version;
        EXPECT_EQ(Differing(kept.shippedFiles, made.shippedFiles), std::vector<std::string>()) << options.version;
    }
}

// A client on the real transport against the peer, through the start-up's reads in their order.
class SampleContentPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer.Start());
        peer.PutAll(content.serverFiles);
        t = std::make_unique<engine::testkit::TestEngine>([](engine::EngineConfig& config) {
            config.http = std::make_shared<engine::net::CurlTransport>(engine::net::CurlTransport::FrameCounter{});
            config.workerPolicy = engine::WorkerPolicy::Threaded;
        });
        std::string error;
        ASSERT_TRUE(support::app::WriteShippedFiles(content, peer.BaseUrl(), t->dataDir(), error)) << error;
    }

    void Run(FrameTask task) {
        auto handle = FrameTaskManager::StartFrameTaskEx(std::move(task));
        // The transfers run on threads, so a loaded machine takes more frames, not more work: the wall clock
        // alone bounds the wait, as in the download tests.
        ASSERT_TRUE(t->stepUntil([&] { return !handle->IsRunning(); }, 50000000, std::chrono::milliseconds(20000)));
    }

    bool Loads(const std::string& name) {
        auto holder = std::make_shared<ResObj>();
        Run(RMS::Inst()->LoadEx(name, holder, nullptr, nullptr));
        return static_cast<bool>(holder->loadedObj.as<engine::assets::TextAsset>());
    }

    SampleContent content = MakeSampleContent();
    peers::ResourcePeer peer;
    std::unique_ptr<engine::testkit::TestEngine> t;
};

TEST_F(SampleContentPeerTest, StartupReadsEverythingWithoutAnError) {
    // Before any download: the shipped index, the resident bundles and the two text tables.
    Run(RMS::Inst()->LoadRawRD());
    Run(RMS::Inst()->PreLoadCommonAB());
    EXPECT_TRUE(Loads(std::string(GConst::FILE_NAME_UISTR_DATA)));
    EXPECT_TRUE(Loads(std::string(GConst::FILE_NAME_COMMSTR_DATA)));

    Run(RMSGlobal::LoadDataServerURL());
    ASSERT_TRUE(RMSGlobal::ApplyReleaseServer());
    EXPECT_EQ(RMSGlobal::DATA_SERVER_URL, peer.BaseUrl());
    EXPECT_TRUE(GData::mWebUrlDic.contains("GOOGLEPLAY"));

    Run(RMSDownLoad::LoadVersion());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::VersionOk);
    Run(RMSDownLoad::LoadMaintainURL());
    EXPECT_EQ(GDefine::MAINTAIN_URL, peer.BaseUrl() + "maintain/");
    Run(RMSDownLoad::LoadMaintainMsg());
    EXPECT_FALSE(GData::mNowIsMaintain);

    Run(RMSDownLoad::DownloadResMagData());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::ResMagDLOver);
    Run(RMSDownLoad::LoadDataList(false));
    ASSERT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::GetListOver);
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);
    Run(RMS::Inst()->PreLoadCommonAB());

    std::vector<std::string> failed;
    for (const std::string& table : StartupTables())
        if (!Loads(table)) failed.push_back(table);
    EXPECT_EQ(failed, std::vector<std::string>());
    EXPECT_EQ(t->log().count(engine::LogLevel::Error), 0) << t->log().dump();
}

}  // namespace
