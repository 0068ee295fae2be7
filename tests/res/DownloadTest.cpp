/*
 * Checks the downloader from the comparison of file lists to the files installed on disk. A list
 * load compares the local and server lists and fills mDownloadABDataDic, DownloadFiles fetches and
 * stores the queued files, and mLocalABDataDic records the ones now current. Most tests run this
 * path between a loopback peer serving a generated tree and a client with real HTTP and worker
 * threads; the others call the list comparison or the package writer directly. The downloader's
 * state is static, so a test that goes through the path twice resets it or sets the step in
 * between.
 */
#include "res/RMSDownLoad.h"

#include "app/FrameTaskManager.h"
#include "app/ZLibUtil.h"
#include "content/build/ResourceBuild.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/assets/BundleWriter.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMSDownLoadEX.h"
#include "res/RMSGlobal.h"
#include "support/res/ResourcePeer.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/system/UI_Downloading.h"
#include "ui/system/UI_LoadingShort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::testkit::TestEngine;

// Gives each entry as "path@version", such as "a.pkg@6", in the queue's own iteration order, so
// comparing the result checks order as well as content.
std::vector<std::string> QueuePaths() {
    std::vector<std::string> out;
    for (const auto& [path, item] : RMSDownLoad::mDownloadABDataDic)
        out.push_back(path + "@" + std::to_string(item.fileVer));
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
        // One engine serves all the rows, so both dictionaries are emptied by hand; otherwise a
        // file from one row would affect the comparison in the next.
        RMSDownLoad::mLocalABDataDic.clear();
        RMSDownLoad::mDownloadABDataDic.clear();
        RMSDownLoad::GetDownloadDataList(c.local, c.server, c.chkIgnoreSound);
        EXPECT_EQ(QueuePaths(), c.queued) << c.name;
        // The step becomes GetListOver even when nothing is queued or lines were skipped: a bad
        // line costs only itself, not the whole list.
        EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::GetListOver) << c.name;
    }
}

// A loopback resource server over a generated tree, and a client engine whose HTTP is the real transport.
class DownloadPeerTest : public ::testing::Test {
protected:
    // Also used to work out expected results: the same asset name and text give the same bytes
    // again, so a stored file can be compared with a newly built bundle.
    static engine::assets::BundleWriter Bundle(const std::string& asset, const std::string& text) {
        engine::assets::BundleWriter w;
        w.add(asset, engine::assets::AssetKind::TextAsset, engine::codec::Bytes(text.begin(), text.end()));
        return w;
    }

    // Twelve packages and one plain music file make 13 entries, enough to pass the save after the
    // tenth file and still leave some for the final save. The peer is filled from the tree here; a
    // test that adds to the tree later calls PutAll again before it downloads.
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
            // Real package threads, so that the hand-over is the one the game runs.
            config.workerPolicy = engine::WorkerPolicy::Threaded;
        });
        // Set once more after the engine is built, so the client points at this test's peer
        // whatever the construction does to the setting.
        RMSGlobal::DATA_SERVER_URL = peer.BaseUrl();
        return t;
    }

    static void RunTask(TestEngine& t, FrameTask task) {
        auto handle = FrameTaskManager::StartFrameTaskEx(std::move(task));
        // Sockets and worker threads advance in real time, not per frame, so the frame limit is
        // set out of reach and the 20 seconds are what ends a hung wait.
        ASSERT_TRUE(t.stepUntil([&] { return !handle->IsRunning(); }, 50000000, std::chrono::milliseconds(20000)));
    }

    // Turns a list path into the one the peer is asked for. Faults and request counts are keyed by
    // this longer path, while the queue and the local list use the short one.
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
    // Forgets the version and list requests, so that what is recorded from here on is the file
    // downloads alone.
    peer.ClearRequests();
    RunTask(*t, RMSDownLoad::DownloadFiles());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);

    std::vector<std::string> fetched;
    for (const auto& r : peer.Requests()) {
        fetched.push_back(r.path);
        // With position 0, rfind can match only at the start, so this checks that the query begins
        // with "v=".
        EXPECT_EQ(r.query.rfind("v=", 0), 0u) << r.path;
    }
    std::vector<std::string> expected;
    for (const content::ListEntry& e : tree.List()) expected.push_back(Path(e.path));
    // Compares whole sequences: a file fetched twice, left out or taken out of list order fails
    // the test.
    EXPECT_EQ(fetched, expected);
    // Progress i / count after each file; saves after the 10th file and at the end.
    ASSERT_EQ(UI_Downloading::mDownloadProgressLog.size(), 13u);
    // The index runs from 0 to 12 over 13 files, so the log starts at 0 and ends at 12/13; it does
    // not reach 1.
    EXPECT_FLOAT_EQ(UI_Downloading::mDownloadProgressLog.front(), 0.0f);
    EXPECT_FLOAT_EQ(UI_Downloading::mDownloadProgressLog.back(), 12.0f / 13.0f);
    EXPECT_EQ(RMSDownLoad::mSaveCount, 2);

    auto stored = engine::io::readAll(root + "/data/ui/pack3.pkg");
    ASSERT_TRUE(stored);
    auto bundle = Bundle("pack3", "payload pack3").binary();
    // Packages travel deflated but are stored inflated, so the file on disk equals the bundle's
    // own bytes and not the ones the peer sent.
    EXPECT_EQ(*stored, bundle);
    EXPECT_EQ(engine::io::readAll(root + "/data/Music/BGM024.mp3"), (engine::codec::Bytes{1, 2, 3, 4}));

    // Second start against the same folder: nothing queued.
    RMSDownLoad::Reset();
    // Reset has dropped the state in memory, so an empty queue now means that the list saved on
    // disk was read back and matched the server's.
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::GetListOver);
    EXPECT_TRUE(RMSDownLoad::mDownloadABDataDic.empty());
    RunTask(*t, RMSDownLoad::DownloadFiles());
    // With nothing to fetch, the batch ends in EnterGame, unlike the DownloadOver that follows
    // real downloads.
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
    // Which of the two steps results depends on how the flipped byte shows itself, so either is
    // accepted. What must hold in both cases is that no file was installed and that the log names
    // the package.
    EXPECT_TRUE(step == EDownLoadStep::SomeError || step == EDownLoadStep::WriteProcError);
    EXPECT_FALSE(engine::io::exists(root + "/data/ui/pack5.pkg"));
    EXPECT_TRUE(t->log().contains(engine::LogLevel::Error, "pack5.pkg"));

    RMSDownLoad::Reset();
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    // A digest failure lets the batch go on (only pack5 is left); an inflate failure stops it at once.
    ASSERT_TRUE(RMSDownLoad::mDownloadABDataDic.contains("ui/pack5.pkg"));
    // The fault was set for one reply only, so this fetch gets the intact package and can finish.
    RunTask(*t, RMSDownLoad::DownloadFiles());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);
    EXPECT_EQ(engine::io::readAll(root + "/data/ui/pack5.pkg"), Bundle("pack5", "payload pack5").binary());
}

// A plain file whose list line gives a digest is saved only when its bytes match it: a mismatch is that file's
// download error, nothing is written and it stays due.
TEST_F(DownloadPeerTest, APlainFileIsSavedOnlyWhenItMatchesTheListedDigest) {
    auto t = Client();
    const std::string path = "Music/BGM024.mp3";
    const std::string saved = t->persistentDir() + "/data/" + path;
    const engine::codec::Bytes served{1, 2, 3, 4};
    // No list is loaded in this test, so the step that a finished list load would leave is set by
    // hand.
    RMSDownLoad::DownloadStep(EDownLoadStep::GetListOver);
    // The digest covers three bytes while the peer serves four, so the transfer itself succeeds
    // and only the comparison can refuse the file.
    RunTask(*t, RMSDownLoad::DownloadFiles({{1, engine::codec::md5Hex(engine::codec::Bytes{1, 2, 3}), path}}, false));
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SomeError);
    EXPECT_FALSE(engine::io::exists(saved));
    EXPECT_FALSE(RMSDownLoad::mLocalABDataDic.contains(path));
    EXPECT_TRUE(t->log().contains(engine::LogLevel::Error, "BGM024.mp3 refused: MD5")) << t->log().dump();

    // The refused file left SomeError behind; the step is put back so that the second batch starts
    // from the same state as the first.
    RMSDownLoad::DownloadStep(EDownLoadStep::GetListOver);
    RunTask(*t, RMSDownLoad::DownloadFiles({{1, engine::codec::md5Hex(served), path}}, false));
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);
    EXPECT_EQ(engine::io::readAll(saved), served);
    EXPECT_TRUE(RMSDownLoad::mLocalABDataDic.contains(path));
}

TEST_F(DownloadPeerTest, TruncatedOrFailedListShowsItsMessage) {
    auto t = Client();
    // The reply is cut after 10 bytes. A partial list must not be compared as if it were complete,
    // so the queue has to stay empty.
    peer.Truncate(Path("FileListData.txt"), 10, 1);
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SomeError);
    EXPECT_TRUE(t->log().contains(engine::LogLevel::Error, "FileListData.txt"));
    EXPECT_TRUE(RMSDownLoad::mDownloadABDataDic.empty());

    peer.Fail(Path("Version.txt"), 500, 1);
    RunTask(*t, RMSDownLoad::LoadVersion());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SomeError);
    // Once the single 500 reply is used up, the peer offers a different version text. The request
    // now succeeds, and the outcome is NeedNewVersion instead of an error.
    peer.Put(Path("Version.txt"), std::string_view("1.0.51\n"));
    RunTask(*t, RMSDownLoad::LoadVersion());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::NeedNewVersion);
}

TEST_F(DownloadPeerTest, FirstPackUsesTheShortIndicatorAndKeepsTheQueue) {
    auto t = Client();
    ASSERT_TRUE(tree.AddBundle("ui/ui_login.pkg", Bundle("UI_Login", "login"), 2));
    peer.PutAll(tree.Files());
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    // Remembered because the first pack is a batch of its own: fetching it must not use up the
    // entries waiting for the full download.
    const std::size_t queued = RMSDownLoad::mDownloadABDataDic.size();
    RunTask(*t, RMSDownLoad::DownloadFstPack());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);
    EXPECT_EQ(RMSDownLoad::mDownloadABDataDic.size(), queued);
    // ui/ui_login.pkg, then Music/BGM024.mp3, in the first pack's order.
    EXPECT_EQ(UI_LoadingShort::Inst()->mProgress, 0.5f) << "the short indicator's target after the first of two";
    EXPECT_EQ(peer.Count(Path("ui/ui_login.pkg")), 1u);
    // pack0 is due as well but does not belong to the first pack, so a request for it would mean
    // that the whole queue was being fetched.
    EXPECT_EQ(peer.Count(Path("ui/pack0.pkg")), 0u);
}

// Inflated PNG-container content by hand, for records the builder refuses to write.
engine::codec::Bytes RawContainer(const std::vector<std::pair<std::string, std::string>>& records) {
    engine::codec::Bytes out;
    for (const auto& [name, data] : records) {
        const auto n = static_cast<std::uint32_t>(data.size());
        // Each record is a four-byte data length with the low byte first, a one-byte name length,
        // the name and the data. {"ok", "x"} becomes 1 0 0 0, 2, 'o' 'k', 'x', eight bytes in all.
        // A name has to fit in 255 bytes, because its length is cut to a single byte.
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(n >> (8 * b)));
        out.push_back(static_cast<std::uint8_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

TEST_F(DownloadPeerTest, PngContainerUnpacksIntoItsFolderAndHostileNamesLeaveNothing) {
    auto t = Client();
    const std::string data = t->persistentDir() + "/data/";
    const engine::codec::Bytes a = content::MakePngResource(1, 4, engine::codec::Bytes{1, 2, 3, 4});
    const engine::codec::Bytes b = content::MakePngResource(1, 4, engine::codec::Bytes{5, 6, 7, 8});
    ASSERT_TRUE(tree.AddPngContainer("l2dpng/l2dpng00000.pkg", {{"a", a}, {"b", b}}, 1));
    // A path-climbing record after a good one: the whole container is refused before anything is written.
    ASSERT_TRUE(tree.AddPackage("l2dpng/l2dpng00001.pkg", RawContainer({{"ok", "x"}, {"../evil", "y"}}), 1));
    peer.PutAll(tree.Files());

    // The batch callers hold the inflate buffer; this test stands in for them.
    ZLibUtil::AllocateBuffer();
    RMSDownLoad::DownloadStep(EDownLoadStep::GetListOver);
    const std::uint64_t syncs = engine::io::fileSyncCount();
    RunTask(*t, RMSDownLoad::DownloadFiles({{1, "", "l2dpng/l2dpng00000.pkg"}}, false));
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);
    // Both pictures, then the file list that calls them current, reach the disk.
    EXPECT_GE(engine::io::fileSyncCount() - syncs, 3u);
    EXPECT_EQ(engine::io::readAll(data + "l2dpng/l2dpng00000/a.pkg"), a);
    EXPECT_EQ(engine::io::readAll(data + "l2dpng/l2dpng00000/b.pkg"), b);
    // The container is not kept as a file, yet the local list records it under its own path;
    // without that entry the next comparison would queue it again.
    EXPECT_FALSE(engine::io::exists(data + "l2dpng/l2dpng00000.pkg"));
    ASSERT_TRUE(RMSDownLoad::mLocalABDataDic.contains("l2dpng/l2dpng00000.pkg"));

    const content::ListEntry hostile = tree.List().back();
    // The entry is taken from the end of the list, so this makes sure it really is the package
    // added last before its digest is used.
    ASSERT_EQ(hostile.path, "l2dpng/l2dpng00001.pkg");
    // The digest comes from the list itself, so a digest mismatch is not what should stop this
    // package; the record name is.
    RunTask(*t, RMSDownLoad::DownloadFiles({{1, hostile.md5, hostile.path}}, false));
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SomeError) << "the server's fault, not the disk's";
    EXPECT_FALSE(engine::io::exists(data + "l2dpng/l2dpng00001/ok.pkg"));
    // This is where the bad record would land: "../evil" taken from l2dpng/l2dpng00001/ leads to
    // l2dpng/evil.pkg.
    EXPECT_FALSE(engine::io::exists(data + "l2dpng/evil.pkg"));
    EXPECT_FALSE(RMSDownLoad::mLocalABDataDic.contains(hostile.path));
    EXPECT_TRUE(t->log().contains(engine::LogLevel::Error, "l2dpng00001"));
    ZLibUtil::ReleaseBuffer();
}

// Bytes that are not a zlib stream and a container with a bad entry are download errors: the batch goes on to the
// files after them, and only they are fetched again next time.
TEST_F(DownloadPeerTest, ABadPackageIsADownloadErrorAndTheBatchGoesOn) {
    auto t = Client();
    const std::string data = t->persistentDir() + "/data/";
    const std::string notZlib = "ui/notzlib.pkg", badEntry = "l2dpng/l2dpng00002.pkg", good = "ui/good.pkg";
    ASSERT_TRUE(tree.AddPackage(notZlib, engine::codec::Bytes{1, 2, 3}, 1));
    ASSERT_TRUE(tree.AddPackage(badEntry, RawContainer({{"a", "x"}, {"b/c", "y"}}), 1));
    ASSERT_TRUE(tree.AddBundle(good, Bundle("good", "payload good"), 1));
    peer.PutAll(tree.Files());
    // The tree needs content it can pack to make a list entry, so the peer's copy is replaced
    // afterwards with bytes that are no zlib stream.
    peer.Put(Path(notZlib), engine::codec::Bytes{'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'});

    ZLibUtil::AllocateBuffer();
    RMSDownLoad::DownloadStep(EDownLoadStep::GetListOver);
    // The intact package goes last on purpose: it can be installed only if the batch went on past
    // both bad ones.
    RunTask(*t, RMSDownLoad::DownloadFiles({{1, "", notZlib}, {1, "", badEntry}, {1, "", good}}, false));
    ZLibUtil::ReleaseBuffer();

    // One failed file is enough to leave the batch in SomeError, even though the last file
    // succeeded.
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SomeError);
    EXPECT_EQ(engine::io::readAll(data + good), Bundle("good", "payload good").binary());
    EXPECT_TRUE(RMSDownLoad::mLocalABDataDic.contains(good));
    EXPECT_FALSE(RMSDownLoad::mLocalABDataDic.contains(notZlib));
    EXPECT_FALSE(RMSDownLoad::mLocalABDataDic.contains(badEntry));
    // Record "a" is well formed and comes before "b/c", but a container is checked as a whole
    // before any of it is written.
    EXPECT_FALSE(engine::io::exists(data + "l2dpng/l2dpng00002/a.pkg"));
    EXPECT_TRUE(t->log().contains(engine::LogLevel::Error, "notzlib.pkg refused: not a valid zlib stream"))
        << t->log().dump();
}

// A VTEX payload: "VTEX", u16 width, u16 height, format, flags, wrap, filter, raw data.
engine::codec::Bytes Vtex(std::uint16_t w, std::uint16_t h, std::uint8_t fill) {
    // The high bytes of width and height are fixed at 0, so both must stay below 256. The header
    // takes 12 bytes and each pixel 4, so a 2 by 2 picture has 12 + 2 * 2 * 4 = 28 bytes.
    engine::codec::Bytes out = {'V', 'T', 'E', 'X', static_cast<std::uint8_t>(w), 0, static_cast<std::uint8_t>(h), 0,
                                4,   0,   0,   0};
    out.resize(out.size() + std::size_t{w} * h * 4, fill);
    return out;
}

TEST_F(DownloadPeerTest, TreeBuiltFromAFolderIsServedAndDownloaded) {
    auto t = Client();
    const std::string assets = t->temporaryDir() + "/assets";
    const std::string out = t->temporaryDir() + "/tree";
    // Creates the parent folders first, since the asset paths used here lie several levels below a
    // folder that may not exist yet.
    auto put = [](const std::string& path, const engine::codec::Bytes& bytes) {
        ASSERT_TRUE(engine::io::createDirectories(std::filesystem::path(path).parent_path().string()));
        ASSERT_TRUE(engine::io::writeAll(path, bytes));
    };
    put(assets + "/ui/ui_login/UI_Title.bytes", {'h', 'i'});
    put(assets + "/Music/BGM024.mp3", {9, 8, 7});
    put(assets + "/l2dpng/l2dpng00007/CBPNG7_rgb.vtex", Vtex(2, 2, 0x7f));

    std::string error;
    // Version 3 is given to every entry. A folder under ui becomes one package, a folder under
    // l2dpng one container, and the music file stays a plain file.
    auto built = content::ResourceTree::FromAssetFolder(assets, 3, error);
    ASSERT_TRUE(built) << error;
    std::vector<std::string> listed;
    for (const content::ListEntry& e : built->List()) listed.push_back(e.path + "@" + std::to_string(e.version));
    EXPECT_EQ(listed,
              (std::vector<std::string>{"Music/BGM024.mp3@3", "l2dpng/l2dpng00007.pkg@3", "ui/ui_login.pkg@3"}));
    EXPECT_EQ(built->Index().at("UI_Title").GetBundlePath(), "ui/ui_login");
    // A picture is indexed by its own path inside the container's folder, where unpacking puts it,
    // while a bundled asset such as UI_Title is indexed by its bundle.
    EXPECT_EQ(built->Index().at("CBPNG7_rgb").GetBundlePath(), "l2dpng/l2dpng00007/CBPNG7_rgb");
    ASSERT_TRUE(built->Write(out, error)) << error;

    // A second peer over the written folder alone.
    peers::ResourcePeer folderPeer;
    ASSERT_TRUE(folderPeer.LoadFolder(out));
    ASSERT_TRUE(folderPeer.Start());
    // Moves the client to the peer that knows only the written folder, so the downloads below
    // prove that the files on disk are enough to serve a client.
    RMSGlobal::DATA_SERVER_URL = folderPeer.BaseUrl();
    RunTask(*t, RMSDownLoad::LoadVersion());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::VersionOk);
    RunTask(*t, RMSDownLoad::LoadDataList(false));
    ASSERT_EQ(RMSDownLoad::mDownloadABDataDic.size(), 3u);
    RunTask(*t, RMSDownLoad::DownloadFiles());
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver);

    const std::string data = t->persistentDir() + "/data/";
    EXPECT_EQ(engine::io::readAll(data + "Music/BGM024.mp3"), (engine::codec::Bytes{9, 8, 7}));
    auto picture = engine::io::readAll(data + "l2dpng/l2dpng00007/CBPNG7_rgb.pkg");
    ASSERT_TRUE(picture);
    // The unpacked picture is stored in the form DeCompressPNG reads, so it is decoded here
    // instead of being compared with the source bytes.
    auto texture = ZLibUtil::DeCompressPNG(*picture);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    auto bundle = engine::io::readAll(data + "ui/ui_login.pkg");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(*bundle, engine::assets::BundleWriter::fromFolder(assets + "/ui/ui_login", error)->binary());

    // A folder the builder cannot pack says why.
    put(assets + "/l2dpng/l2dpng00008/bad.vtex", Vtex(2, 1, 0));
    EXPECT_FALSE(content::ResourceTree::FromAssetFolder(assets, 3, error));
    EXPECT_NE(error.find("bad.vtex"), std::string::npos) << error;
    EXPECT_FALSE(content::ResourceTree::FromAssetFolder(assets + "/none", 3, error));
}

TEST_F(DownloadPeerTest, SecondDownloaderSkipsFailedFilesAndFinishesOnce) {
    auto t = Client();
    const std::string data = t->persistentDir() + "/data/";
    // No count is given for these three faults, unlike in the tests where a later fetch is meant
    // to work.
    peer.Fail(Path("ui/pack1.pkg"), 404);
    peer.Truncate(Path("ui/pack2.pkg"), 8);
    peer.Corrupt(Path("ui/pack3.pkg"), 20);
    RMSDownLoadEX* ex = RMSDownLoadEX::Inst();
    ex->Initial();
    // Looks up the listed version and digest, so that the corrupted package can be refused by its
    // digest even if it still inflates. A path that is not listed gives a default FileItem.
    auto item = [&](const std::string& path) {
        for (const content::ListEntry& e : tree.List())
            if (e.path == path) return FileItem{e.version, e.md5, e.path};
        return FileItem{};
    };
    for (int i = 0; i < 5; ++i) ex->Download(item("ui/pack" + std::to_string(i) + ".pkg"));
    ex->Download("../outside.pkg");
    ex->Download(std::string("Music/BGM024.mp3"));
    int finished = 0;
    ex->StartDownload([&] { ++finished; });
    ASSERT_TRUE(t->stepUntil([&] { return finished > 0; }, 50000000, std::chrono::milliseconds(20000)));
    // Runs a few frames more after the callback, so that a second call would be counted by the
    // check below.
    t->step(3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ex->IsStarted());
    EXPECT_FALSE(ex->IsDownloading());
    EXPECT_TRUE(RMSDownLoadEX::mNowDownloadPath.empty());
    // Failures are reported in the order the files were queued. The path that climbs out of the
    // folder is listed among them too, so the caller learns that it was not fetched.
    EXPECT_EQ(ex->FailedFiles(),
              (std::vector<std::string>{"ui/pack1.pkg", "ui/pack2.pkg", "ui/pack3.pkg", "../outside.pkg"}));
    EXPECT_EQ(engine::io::readAll(data + "ui/pack0.pkg"), Bundle("pack0", "payload pack0").binary());
    EXPECT_EQ(engine::io::readAll(data + "ui/pack4.pkg"), Bundle("pack4", "payload pack4").binary());
    EXPECT_EQ(engine::io::readAll(data + "Music/BGM024.mp3"), (engine::codec::Bytes{1, 2, 3, 4}));
    for (const char* gone : {"ui/pack1.pkg", "ui/pack2.pkg", "ui/pack3.pkg"})
        EXPECT_FALSE(engine::io::exists(data + gone));
    // It keeps no file list.
    EXPECT_TRUE(RMSDownLoad::mLocalABDataDic.empty());
}

TEST_F(DownloadPeerTest, SecondDownloaderDropsACancelledTransferAndGoesOn) {
    auto t = Client();
    const std::string data = t->persistentDir() + "/data/";
    // Holds back the first reply, which gives the test a transfer that is certain to be unfinished
    // when it is cancelled.
    peer.Stall(Path("ui/pack0.pkg"), 1);
    RMSDownLoadEX* ex = RMSDownLoadEX::Inst();
    ex->Initial();
    ex->Download(std::string("ui/pack0.pkg"));
    ex->Download(std::string("ui/pack1.pkg"));
    int first = 0;
    ex->StartDownload([&] { ++first; });
    // Waits until the peer itself holds the request; cancelling earlier might only remove a queued
    // entry and not a running transfer.
    ASSERT_TRUE(t->stepUntil([&] { return peer.Stalled() == 1; }, 50000000, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(ex->IsDownloading());
    // Cancelled mid-transfer: the request goes, its queue and callback with it.
    ex->Initial();
    EXPECT_FALSE(ex->IsDownloading());
    EXPECT_EQ(ex->QueueSize(), 0u);
    // Lets the held reply go after the cancel, so that anything arriving late would show up as a
    // stored pack0 or a call of the first callback.
    peer.ReleaseStalls();
    ex->Download(std::string("ui/pack2.pkg"));
    int second = 0;
    ex->StartDownload([&] { ++second; });
    ASSERT_TRUE(t->stepUntil([&] { return second > 0; }, 50000000, std::chrono::milliseconds(20000)));
    // The second run has ended by now, so a count of 0 shows that the first callback was dropped
    // for good and not merely delayed.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(engine::io::readAll(data + "ui/pack2.pkg"), Bundle("pack2", "payload pack2").binary());
    EXPECT_FALSE(engine::io::exists(data + "ui/pack0.pkg"));
    // pack1 was still waiting when Initial emptied the queue, so it must not be picked up by the
    // second run.
    EXPECT_FALSE(engine::io::exists(data + "ui/pack1.pkg"));
}

}  // namespace

namespace {

// A package is written aside while its digest is worked out: one that does not match leaves the installed file as
// it was and no temporary file, one that matches replaces it, and bad bytes stay a download error even where the
// disk refuses them as well.
TEST(PackageInstall, OnlyAMatchingPackageReplacesTheInstalledFile) {
    TestEngine t;
    const std::string saved = t.persistentDir() + "/pack.pkg";
    ASSERT_TRUE(engine::io::writeAll(saved, std::string_view("installed")));
    const engine::codec::Bytes content{'n', 'e', 'w'};
    const engine::codec::Bytes stream = engine::codec::deflate(content);
    const std::string digest = engine::codec::md5Hex(content);
    // WriteDownloaded inflates into the buffer it is handed, so this test uses one of its own and
    // does not touch the shared one.
    const auto buffer = ZLibUtil::NewBuffer();
    ASSERT_TRUE(buffer);
    std::string error;
    // The stream inflates without trouble to "new", but the digest given is that of "old", so the
    // refusal can come only from the comparison.
    EXPECT_EQ(RMSDownLoad::WriteDownloaded(stream, saved, engine::codec::md5Hex(std::string_view("old")), true, false,
                                           buffer.get(), error),
              ZLibUtil::kMismatch);
    EXPECT_NE(error.find("does not match"), std::string::npos) << error;
    EXPECT_EQ(engine::io::readText(saved), "installed");
    EXPECT_FALSE(engine::io::exists(saved + ".tmp"));

    error.clear();
    // Two things are wrong here: the folder does not exist, and "0" can never equal a 32-digit
    // MD5. The mismatch has to win, because it puts the fault on the download and not on the disk.
    EXPECT_EQ(RMSDownLoad::WriteDownloaded(stream, t.persistentDir() + "/no/such/pack.pkg", "0", true, false,
                                           buffer.get(), error),
              ZLibUtil::kMismatch);

    // Same stream and same target as in the first call, now with the right digest, so the digest
    // alone decides whether the installed file is replaced.
    EXPECT_EQ(RMSDownLoad::WriteDownloaded(stream, saved, digest, true, false, buffer.get(), error), ZLibUtil::kSaved);
    EXPECT_EQ(engine::io::readAll(saved), content);
    EXPECT_FALSE(engine::io::exists(saved + ".tmp"));
}

}  // namespace
