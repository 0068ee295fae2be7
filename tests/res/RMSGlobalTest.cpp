/*
 * Checks the address, path and name helpers of RMSGlobal and the bootstrap that finds the data
 * server. A shipped DataServerIP.txt names the address from which two lists are fetched; their
 * lines fill GData::mDataServerIpDic and mWebUrlDic, and ApplyReleaseServer then copies the
 * Release entry to DATA_SERVER_URL. Clock, HTTP answers and folders come from a TestEngine. The
 * lists and addresses are static, so a test sets or empties what it depends on.
 */
#include "res/RMSGlobal.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::testkit::TestEngine;

// The fake wall clock starts at 2024-01-01 00:00 UTC in zone UTC+8.
constexpr const char* kStamp = "?v=240101080000";

// The two server lists outlive an engine reset (a second bootstrap keeps the first entries), so each test that
// fills them starts and ends with them empty.
struct ClearServerLists {
    // Tests declare this after their TestEngine, so by reverse destruction the lists are emptied
    // while the engine still exists.
    ClearServerLists() { Clear(); }
    ~ClearServerLists() { Clear(); }
    static void Clear() {
        GData::mDataServerIpDic.clear();
        GData::mWebUrlDic.clear();
    }
};

// Runs a task to its end within a limit of 20. A failed ASSERT leaves only this helper, so the
// calling test still goes on to its own checks.
void RunGlobalTask(TestEngine& t, FrameTask task) {
    auto handle = FrameTaskManager::StartFrameTaskEx(std::move(task));
    ASSERT_TRUE(t.stepUntil([&] { return !handle->IsRunning(); }, 20));
}

TEST(RMSGlobalTest, AddressesAndSuffixes) {
    TestEngine t;
    RMSGlobal::DATA_SERVER_URL = "http://data.example/";
    EXPECT_EQ(RMSGlobal::GetVersionStr(0), "_TW");
    EXPECT_EQ(RMSGlobal::GetVersionStr(1), "_CN");
    EXPECT_EQ(RMSGlobal::GetVersionStr(2), "");
    // The stamp is local time as year, month, day, hour, minute and second: midnight UTC is 08:00
    // in UTC+8, hence 240101 followed by 080000.
    EXPECT_EQ(RMSGlobal::GetURLVersion(), kStamp);
    // The address is put together as server, resource folder with its suffix, platform, version,
    // file and stamp. The 77 leaves no trace in it.
    EXPECT_EQ(RMSGlobal::GetDataServerUrl("FileListData.txt", 77),
              std::string("http://data.example/Resources_TW/ANDROID/1.0.51/FileListData.txt") + kStamp);
    // A launch address counts up to its last "/".
    RMSGlobal::mAbsoluteURL = "https://web.example/game/index.html";
    // While a launch address is set it wins over DATA_SERVER_URL, here with index.html cut off.
    EXPECT_EQ(RMSGlobal::GetDataServerUrl(), "https://web.example/game/");
    RMSGlobal::mAbsoluteURL.clear();
    EXPECT_EQ(RMSGlobal::GetDataServerUrl(), "http://data.example/");
    // An unsafe name never becomes a request.
    EXPECT_EQ(RMSGlobal::GetDataServerUrl("../secret", 0), "");
}

TEST(RMSGlobalTest, SafeNamesAndPredicates) {
    struct Case {
        const char* name;
        bool safe;
    };
    // An empty name passes, so a caller that needs a name has to check for that itself. "a/b/"
    // fails because its trailing slash leaves an empty last segment, just as "a//b" has an empty
    // one in the middle.
    const std::vector<Case> cases = {
        {"ui/ui_login.pkg", true},
        {"", true},
        {"../x", false},
        {"a/../b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"a//b", false},
        {"a/./b", false},
        {"C:/x", false},
        {"a/b/", false},
        {"Music/BGM024.mp3", true},
    };
    for (const Case& c : cases) EXPECT_EQ(RMSGlobal::ChkSafeFileName(c.name), c.safe) << c.name;
    // The explicit length keeps the NUL inside the view; built from the bare literal it would end
    // after the first letter.
    EXPECT_FALSE(RMSGlobal::ChkSafeFileName(std::string_view("a\0b", 3)));

    // Names starting in capitals or in lower case are both accepted, but the bare word Png is not.
    EXPECT_TRUE(RMSGlobal::ChkIsPNGData("CBPNG10001_rgb"));
    EXPECT_TRUE(RMSGlobal::ChkIsPNGData("l2dpng00000"));
    EXPECT_FALSE(RMSGlobal::ChkIsPNGData("Png"));
    EXPECT_TRUE(RMSGlobal::ChkPassFile("ui/UI_FatalSkillEdit"));
    EXPECT_FALSE(RMSGlobal::ChkPassFile("ui/UI_Login"));
}

TEST(RMSGlobalTest, ListSplitting) {
    // Both line endings are accepted, and the blank line between them is dropped.
    EXPECT_EQ(RMSGlobal::SplitLines("a\r\n\nb\n"), (std::vector<std::string_view>{"a", "b"}));
    // Empty fields vanish too: the four bars are two separators with nothing between them, yet two
    // fields come out, not three.
    EXPECT_EQ(RMSGlobal::SplitFields("Release||||http://x/"), (std::vector<std::string_view>{"Release", "http://x/"}));
    EXPECT_EQ(RMSGlobal::SplitFields("HELP"), (std::vector<std::string_view>{"HELP"}));
    EXPECT_TRUE(RMSGlobal::SplitFields("||").empty());
}

TEST(RMSGlobalTest, DataPathPrefersLocalCopyOrLoadedTables) {
    TestEngine t;
    const std::string shipped = t.dataDir() + "/data/FileListData.txt";
    const std::string local = t.persistentDir() + "/data/FileListData.txt";
    EXPECT_EQ(RMSGlobal::GetDataPath("FileListData.txt"), shipped);
    // The flag alone switches to the local path, although no file exists there yet.
    GData::mIsLoaded = true;
    EXPECT_EQ(RMSGlobal::GetDataPath("FileListData.txt"), local);
    // With the flag off again, it is the presence of the local file that decides.
    GData::mIsLoaded = false;
    ASSERT_TRUE(engine::io::createDirectories(t.persistentDir() + "/data"));
    ASSERT_TRUE(engine::io::writeAll(local, std::string_view("x")));
    EXPECT_EQ(RMSGlobal::GetDataPath("FileListData.txt"), local);
    EXPECT_EQ(RMSGlobal::GetPkgDataPath("ui/a b"), t.dataDir() + "/data/ui/a b.pkg");
    // The URL form escapes the space as %20, while the path form above keeps it for direct file
    // access.
    EXPECT_EQ(RMSGlobal::GetPkgDataUrl("ui/a b"), "file://" + t.dataDir() + "/data/ui/a%20b.pkg");
    // A refused name gives an empty path rather than one outside the data folder.
    EXPECT_EQ(RMSGlobal::GetRawDataPath("../x"), "");
}

TEST(RMSGlobalTest, BootstrapFillsBothListsFirstEntryWins) {
    TestEngine t;
    ClearServerLists lists;
    // The scheme is in capitals to show that it is recognised regardless of case and kept as
    // written.
    ASSERT_TRUE(engine::io::writeAll(t.dataDir() + "/DataServerIP.txt", std::string_view("HTTPS://list.example/")));
    t.http()
        .on(std::string("HTTPS://list.example/Resources_TW/DataServerIP.txt") + kStamp)
        .respond(200, "Release||https://data.example/\r\nRelease||http://other/\nDev||||http://dev.example/\nbroken\n");
    t.http()
        .on(std::string("HTTPS://list.example/Resources_TW/WebUrlList.txt") + kStamp)
        .respond(200, "OFFICIAL||https://site.example/\nHELP\nOFFICIAL||http://second/\n");
    RunGlobalTask(t, RMSGlobal::LoadDataServerURL());
    // An https address stays https.
    EXPECT_EQ(RMSGlobal::DATA_SERVER_LIST_URL, "HTTPS://list.example/");
    // Of the four lines, the second Release is a duplicate and "broken" has no separator, which
    // leaves Release and Dev. Dev's extra empty field is skipped.
    ASSERT_EQ(GData::mDataServerIpDic.size(), 2u);
    EXPECT_EQ(GData::mDataServerIpDic.at("Release"), "https://data.example/");
    EXPECT_EQ(GData::mDataServerIpDic.at("Dev"), "http://dev.example/");
    EXPECT_EQ(GData::mWebUrlDic.at("OFFICIAL"), "https://site.example/");
    // In the web list a name alone is kept with an empty address, whereas such a line adds nothing
    // to the data server list.
    EXPECT_EQ(GData::mWebUrlDic.at("HELP"), "");
    EXPECT_TRUE(RMSGlobal::mDataServerListOk);
    EXPECT_TRUE(RMSGlobal::ApplyReleaseServer());
    EXPECT_EQ(RMSGlobal::DATA_SERVER_URL, "https://data.example/");

    // Run again with other answers: the entries read first stay, new names join.
    t.http()
        .on(std::string("HTTPS://list.example/Resources_TW/DataServerIP.txt") + kStamp)
        .respond(200, "Release||http://moved/\nBeta||http://beta/\n");
    RunGlobalTask(t, RMSGlobal::LoadDataServerList());
    EXPECT_EQ(GData::mDataServerIpDic.at("Release"), "https://data.example/");
    EXPECT_EQ(GData::mDataServerIpDic.at("Beta"), "http://beta/");
}

TEST(RMSGlobalTest, MissingOrBrokenListFailsWithItsMessage) {
    struct Case {
        const char* shipped;  // nullptr: no shipped file
        int status;
        const char* body;
    };
    // Each row breaks the chain at another link: no shipped file, a file that is no address, an
    // HTTP failure, a list with no usable line, and a list without Release. They all have to end
    // the same way.
    const std::vector<Case> cases = {
        {nullptr, 200, "Release||http://x/\n"},
        {"not an address", 200, "Release||http://x/\n"},
        {"http://list.example/", 404, ""},
        {"http://list.example/", 200, "garbage without separator\n"},
        {"http://list.example/", 200, "Dev||http://dev/\n"},  // no Release
    };
    for (const Case& c : cases) {
        // A new engine and empty lists for each row keep one row's content from helping the next.
        TestEngine t;
        ClearServerLists lists;
        if (c.shipped) {
            ASSERT_TRUE(engine::io::writeAll(t.dataDir() + "/DataServerIP.txt", std::string_view(c.shipped)));
        }
        // Matching by prefix answers the request for either list, whatever its path and stamp.
        t.http().onPrefix("http://list.example/").respond(c.status, c.body);
        RunGlobalTask(t, RMSGlobal::LoadDataServerURL());
        // Taken after the task and just before the apply, so the later comparison shows that a
        // failed apply leaves the current address alone.
        const std::string before = RMSGlobal::DATA_SERVER_URL;
        EXPECT_FALSE(RMSGlobal::ApplyReleaseServer()) << (c.shipped ? c.shipped : "(none)") << " " << c.body;
        EXPECT_FALSE(RMSGlobal::mListError.empty());
        EXPECT_EQ(RMSGlobal::DATA_SERVER_URL, before);
        EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "DataServerIP.txt"));
    }
}

}  // namespace
