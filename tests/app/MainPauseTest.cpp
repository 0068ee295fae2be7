// Pause and resume of Main and the three levels of recovery, the return to the title, the entry into the game and
// the sound-package download. The data server is the engine's scripted HTTP; the game server a scripted endpoint.

#include "app/GDefine.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/GPlayerPrefs.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/NetTestUtil.h"
#include "present/AudioSys.h"
#include "res/RMSDownLoad.h"
#include "res/RMSGlobal.h"
#include "stage/GStageMgr.h"
#include "start/Main.h"
#include "support/net/WireCodec.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_Invite.h"
#include "ui/system/UI_Downloading.h"
#include "ui/system/UI_LoadingShort.h"
#include "ui/system/UI_Login.h"
#include "ui/system/UI_SystemAnnouncement.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/tutorial/UI_NoviceTeachingFinish.h"
#include "ui/versus/UI_Frontier.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Main with its handlers, without the start-up (which has tests of its own).
class PauseMain : public Main {
    ENGINE_COMPONENT(PauseMain, Main)

protected:
    void start() override {}
};

namespace {

using engine::testkit::FakeNetwork;
using net_test::RecordingProtocol;

// Host and port name an endpoint of the fake network. The constructor, Ready() and endpoint() have
// to use the same pair, or the client would connect to something the test does not script.
constexpr const char* kHost = "game.test";
constexpr std::uint16_t kPort = 5172;
constexpr const char* kStoreUrl = "https://store.test/app";

// The store fields and statics these tests change, as a fresh run has them.
void ResetState() {
    // Called when a Client is built and again when it is destroyed, since these statics outlive
    // the engine and would carry one case's battle, tutorial or maintenance settings into the
    // next.
    net_test::ResetNetState();
    GData::mIsNovice = false;
    GData::mIsAppPause = false;
    GData::mIsLoginServer = false;
    GData::NeedShowBulletin = false;
    GData::mWebUrlDic.clear();
    GStageMgr::StageID = 0;
    BattleSys::mBattleMode = 0;
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
    GTutorialWebBack::SetAppWebBack(false);
    // ServeMaintenance() builds its route from this address, so it has to be in place before a
    // case scripts the service.
    GDefine::MAINTAIN_URL = "http://127.0.0.1:8080/maintain/";
    RMSDownLoad::Reset();
}

// Works on its own copy, so the caller's bytes stay readable. The key byte is the client's own,
// which lets the connection undo the scrambling.
std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes) {
    wire::scramble(bytes, Secrets::Get().COMMAND_XOR_BYTE);
    return bytes;
}

// Builds a frame as the server would, scrambles the whole of it and queues it on the given
// connection. Callers step the engine afterwards to let the client handle it.
void Deliver(FakeNetwork::Peer peer, std::uint8_t main, std::uint8_t sub, std::vector<std::uint8_t> payload = {}) {
    peer.deliver(Scrambled(wire::serverFrame(main, sub, payload)));
}

// Decodes the connection's whole output from its start with a new cutter, so every call returns
// all frames written so far and not just the latest ones. Clear the written bytes first to see
// what comes after a certain point.
std::vector<wire::ClientFrame> Sent(FakeNetwork::Peer peer) {
    const Secrets& s = Secrets::Get();
    return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY)).feed(peer.written());
}

// The address of a data-server file, without its time stamp.
std::string DataServerPrefix(std::string_view fileName) {
    // The query part changes with the time stamp, so it is cut off and the routes match by prefix.
    // An address without a question mark is returned whole.
    const std::string url = RMSGlobal::GetDataServerUrl(fileName, 0);
    return url.substr(0, url.find('?'));
}

// The file names the client asked for over HTTP, in order.
std::vector<std::string> Fetched(const engine::testkit::FakeHttp& http) {
    std::vector<std::string> names;
    for (const auto& r : http.requests()) {
        // Cuts the query and then everything up to the last slash: an address ending in
        // "/data/Version.txt?5" becomes "Version.txt". An address without a slash is kept whole,
        // because npos + 1 wraps round to 0.
        std::string url = r.url.substr(0, r.url.find('?'));
        names.push_back(url.substr(url.rfind('/') + 1));
    }
    return names;
}

// One client after its tables loaded: Main, a game connection that is greeted and logged in, and one request in
// flight (5,3) whose reply has not come.
class Client {
public:
    Client() {
        // The engine member is already built when this body runs, so the store is reset with an
        // engine present.
        ResetState();
        t.net().endpoint(kHost, kPort).accept();
        socket = net_test::MakeSocket(GData::mQEVSocket);
        main = engine::scene::createObject("Main")->addComponent<PauseMain>();
        // Scripted login handlers: the greeting is answered with a login, its result marks the connection logged
        // in, and the login-done message sends again what a re-login kept.
        socket->OnMessage(1, 1, [](RecordingProtocol& s, PacketData&) {
            auto login = std::make_shared<PacketData>();
            login->Push(std::int32_t{GDefine::VERSION});
            login->SendMsg(1, 1, false);
            s.StartWaitServer(1, 0, nullptr);
        });
        socket->OnMessage(1, 0, [](RecordingProtocol& s, PacketData&) { s.NowIsLogin(true); });
        socket->OnMessage(2, 1, [](RecordingProtocol& s, PacketData&) {
            // On the first login IsReLogin() is false and nothing is sent again. After a
            // reconnection it is true, and the request that was kept goes out once the new
            // connection is logged in.
            if (s.NowIsLogin() && s.IsReLogin()) s.ReSendMsg();
        });
    }
    // The body runs before the members are destroyed, so the reset still has the engine and the
    // connection.
    ~Client() { ResetState(); }

    // Connected, logged in, the request sent and awaited; false when the connection did not come up.
    bool Ready() {
        // Brings the client up in the order the protocol needs: connect, log in, and only then
        // send the request (5,3), whose reply the server never gives by itself. Each wait is
        // bounded, and one that runs out returns false instead of hanging the test.
        socket->SocketConnect(kHost, kPort);
        if (!t.stepUntil([&] { return socket->Connected(); }, 20)) return false;
        LogIn();
        if (!t.stepUntil([&] { return socket->NowIsLogin() && !socket->IsWaitServer(); }, 10)) return false;
        request = std::make_shared<PacketData>();
        request->Push(std::int32_t{77});
        request->SendMsg(5, 3, false);
        // Keeps the request as the one to send again if the connection is lost before the reply.
        socket->StartWaitServer(5, 3, request, [] {});
        // Set by hand because the start-up that loads the tables does not run here. A resume with
        // this flag false checks nothing.
        GData::mIsLoaded = true;
        t.step();
        // Compares the pointers: the connection must hold this very packet, not one with equal
        // contents.
        return socket->ReSendMsgData() == request;
    }

    // The server's side of a login on the current connection.
    void LogIn() {
        // Greeting, login result, login done. The order matters, since the handler of (2,1) looks
        // at the logged-in mark that (1,0) sets. After a reconnection peer() is asked anew, so the
        // messages go to the new connection.
        FakeNetwork::Peer peer = endpoint().peer();
        Deliver(peer, 1, 1);
        Deliver(peer, 1, 0);
        Deliver(peer, 2, 1);
    }

    void Pause() {
        // The notification is followed by one frame, so that a test can check the effects right
        // after the call.
        t.device().real().notifyPause(true);
        t.step();
    }
    void Resume() {
        t.device().real().notifyPause(false);
        t.step();
    }

    FakeNetwork::Endpoint& endpoint() { return t.net().endpoint(kHost, kPort); }
    // The data server's answer to one of its files.
    engine::testkit::FakeHttp::Route& Serve(std::string_view fileName) {
        return t.http().onPrefix(DataServerPrefix(fileName));
    }
    void ServeMaintenance(std::string_view json) {
        // Matched on the full address, unlike the data server's files, whose addresses carry a
        // changing time stamp.
        t.http().on(GDefine::MAINTAIN_URL + std::string(GDefine::ENTRANCE_API)).respond(200, json);
    }
    // The local file list as the last download left it.
    void SaveLocalList(std::string_view path, std::int64_t version) {
        // Writes a list with this entry to disk and then empties the one in memory, so that the
        // check under test has to read the saved file to learn the local version.
        FileItem item;
        item.filePath = std::string(path);
        item.fileVer = version;
        RMSDownLoad::mLocalABDataDic.insert_or_assign(item.filePath, item);
        RMSDownLoad::SaveLocalDataList();
        RMSDownLoad::mLocalABDataDic.clear();
    }

    engine::testkit::TestEngine t;
    RecordingProtocol* socket = nullptr;
    PauseMain* main = nullptr;
    // Held here so that tests can tell the kept packet from any other by its pointer.
    std::shared_ptr<PacketData> request;
};

constexpr std::string_view kVersion = "Version.txt";
constexpr std::string_view kFileList = "FileListData.txt";

// One resume, from what the client shows to what it does.
struct ResumeCase {
    std::string name;
    std::function<void(Client&)> arrange;
    // When false, the connection must be left untouched, with the request (5,3) still awaited.
    bool checks = true;                    // the resume checks at all
    // When the resume checks but does not reconnect, the request kept for sending again must be
    // gone, as no connection will come to carry it.
    bool reconnects = false;               // the game server is connected again (and the kept request kept for it)
    // Compared in full and in order, so an extra request fails the case just as a missing one
    // does.
    std::vector<std::string> fetched;      // what the check asked of the data server and the maintenance service
    // At most one of asked and askedText is set: 0 and an empty text together mean that no box may
    // appear.
    std::int32_t asked = 0;                // the one-button box that ends the check (common text id)
    std::u16string askedText;              // or its text
    // Runs after the button has been pressed and returns whether its effect was seen.
    std::function<bool(Client&)> onPress;  // the box's button pressed, what it does

    ResumeCase& NoCheck() { return checks = false, *this; }
    ResumeCase& Reconnects() { return reconnects = true, *this; }
    ResumeCase& Fetches(std::vector<std::string> names) { return fetched = std::move(names), *this; }
    ResumeCase& Asks(std::int32_t id) { return asked = id, *this; }
    ResumeCase& AsksText(std::u16string text) { return askedText = std::move(text), *this; }
    ResumeCase& OnPress(std::function<bool(Client&)> f) { return onPress = std::move(f), *this; }
};

ResumeCase Resume(std::string name, std::function<void(Client&)> arrange) {
    ResumeCase c;
    c.name = std::move(name);
    c.arrange = std::move(arrange);
    return c;
}

const std::string kVersionOk(GConst::BUNDLE_VERSION);

// The version is current, nobody is in maintenance, and the server's file list is `list`.
std::function<void(Client&)> ServerWith(std::string list) {
    // The list is captured by value, because the step runs after ServerWith() has returned and its
    // argument is gone.
    return [list](Client& c) {
        c.Serve(kVersion).respond(200, kVersionOk);
        c.ServeMaintenance(R"({"msg":{"status":"0","msg":""}})");
        c.Serve(kFileList).respond(200, list);
    };
}

// The rows go from no reaction, through a plain reconnection, to the full check in its order:
// version, maintenance, file list. A row whose check stops early shows this by the shorter list of
// names it fetches.
std::vector<ResumeCase> ResumeCases() {
    // One file at version 2 on the server. With no local list saved this counts as a change; the
    // last row saves version 2 locally and expects none.
    const std::string changed = "sound/bgm01.pkg||2||\n";
    const auto changedServer = ServerWith(changed);
    return {
        // No check at all.
        Resume("ShortLoadingShown", [](Client&) { UI_LoadingShort::Inst()->Show(true); }).NoCheck(),
        Resume("BeforeTheTablesLoaded", [](Client&) { GData::mIsLoaded = false; }).NoCheck(),

        // Reconnect only, whatever changed on the data server.
        Resume("LoginScreen",
               [changedServer](Client& c) {
                   // There is something new on the server here, so an empty list of fetches proves
                   // that the client did not ask, and not merely that it found nothing.
                   changedServer(c);
                   UI_Login::Inst()->Show(true);
               })
            .Reconnects(),
        Resume("StoryPlaying", [](Client&) { UI_AvgMode::Inst()->IsPlaying = true; }).Reconnects(),
        Resume("Tutorial", [](Client&) { UI_NoviceTeaching::Inst(); }).Reconnects(),
        Resume("TutorialFlag", [](Client&) { GData::mIsNovice = true; }).Reconnects(),
        Resume("CoopBattle",
               [](Client&) {
                   // A co-op battle takes both settings: the connected mode and a phase other than
                   // the BattleEnd that the reset leaves.
                   BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
                   BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
               })
            .Reconnects(),

        // The re-check.
        Resume("DownloadScreenUp",
               [changedServer](Client& c) {
                   changedServer(c);
                   // Creating the download screen is enough; it need not be shown. The client then
                   // neither fetches nor reconnects, and the awaited request is dropped.
                   UI_Downloading::Inst();
               }),
        Resume("StoryLoadedButNotPlayingIsChecked",
               [](Client& c) {
                   // The screen exists but IsPlaying is not set, which is the difference from the
                   // row StoryPlaying, where the check is left out. The empty server list matches
                   // the empty local one, so the client plays on.
                   UI_AvgMode::Inst();
                   ServerWith("")(c);
               })
            .Reconnects()
            .Fetches({"Version.txt", "c_status", "FileListData.txt"}),
        Resume("VersionUnknownPlaysOn", [](Client& c) { c.Serve(kVersion).fail("timed out"); })
            .Reconnects()
            .Fetches({"Version.txt"}),
        Resume("NewVersion",
               [](Client& c) {
                   // Any version other than the client's own ends the check at once: neither the
                   // maintenance service nor the file list is asked.
                   c.Serve(kVersion).respond(200, "9.9.9");
                   GData::mWebUrlDic.insert_or_assign("GOOGLEPLAY", kStoreUrl);
               })
            .Fetches({"Version.txt"})
            .Asks(109)
            .OnPress([](Client& c) {
                // The button opens the store page exactly once and leaves the application running.
                const auto& urls = c.t.device().openedUrls();
                return urls.size() == 1 && urls[0] == kStoreUrl && !c.t.engine().quitRequested();
            }),
        Resume("Maintenance",
               [](Client& c) {
                   c.Serve(kVersion).respond(200, kVersionOk);
                   // Status "1" closes the game and its message is shown word for word, while the
                   // "0" in ServerWith() lets the check go on to the file list.
                   c.ServeMaintenance(R"({"msg":{"status":"1","msg":"Back at noon"}})");
               })
            .Fetches({"Version.txt", "c_status"})
            .AsksText(u"Back at noon")
            .OnPress([](Client& c) {
                // The quit need not come in the frame of the press, so 1.1 s of frames pass before
                // it is looked for.
                c.t.stepFor(1.1);
                return c.t.engine().quitRequested();
            }),
        Resume("StageUnderWayLeavesTheListAlone",
               [changedServer](Client& c) {
                   changedServer(c);
                   // A stage number other than 0 means a stage is under way. The server does offer
                   // a changed list, but the client must not ask for it and reconnects so that the
                   // stage can go on.
                   GStageMgr::StageID = 101;
               })
            .Reconnects()
            .Fetches({"Version.txt", "c_status"}),
        Resume("FilesChanged", changedServer)
            .Fetches({"Version.txt", "c_status", "FileListData.txt"})
            .Asks(10037)
            .OnPress([](Client& c) {
                // The start task runs again from its version check, on a cleared screen.
                c.t.http().clearRequests();
                // The requests were cleared just before, so the first name found after these
                // frames belongs to the new run of the start task.
                c.t.step(3);
                const std::vector<std::string> fetched = Fetched(c.t.http());
                return !fetched.empty() && fetched[0] == "Version.txt" && !UI_Home::IsExist();
            }),
        Resume("NoChange",
               [changed](Client& c) {
                   ServerWith(changed)(c);
                   // Local version 2 equals the server's version 2, so the same list that counts
                   // as a change in FilesChanged leads to a plain reconnection here.
                   c.SaveLocalList("sound/bgm01.pkg", 2);
               })
            .Reconnects()
            .Fetches({"Version.txt", "c_status", "FileListData.txt"}),
    };
}

// Takes every row through the same pause and resume and then checks, in turn, the connection, the
// kept request, the files fetched and the box. The three branches on the request match the three
// outcomes: left alone, reconnected, or checked and ended otherwise.
TEST(MainResumeTest, EachResumeChoosesItsLevelOfRecovery) {
    for (const ResumeCase& rc : ResumeCases()) {
        SCOPED_TRACE(rc.name);
        // A new client for each row, since a row may end with a quit requested, a dropped
        // connection or cleared screens.
        auto client = std::make_unique<Client>();
        Client& c = *client;
        ASSERT_TRUE(c.Ready());
        UI_Home::Inst()->Show(true);
        // Has to come after Ready(), which marks the tables as loaded; the row
        // BeforeTheTablesLoaded takes that mark away again.
        rc.arrange(c);
        // Read after Ready(), whose own connection is thereby left out of the comparison.
        const int connectsBefore = c.endpoint().connectAttempts();

        c.Pause();
        c.Resume();
        // Gives the scripted answers and a possible reconnection 30 frames to run to their end.
        c.t.step(30);

        EXPECT_EQ(c.endpoint().connectAttempts(), connectsBefore + (rc.reconnects ? 1 : 0));
        EXPECT_EQ(c.socket->IsReLogin(), rc.reconnects);
        if (!rc.checks) {
            EXPECT_EQ(c.socket->ReSendMsgData(), c.request) << "left alone";
            // Still waiting for the reply to (5,3), as before the pause.
            EXPECT_EQ(c.socket->WaitSubKind(), 3);
        } else if (rc.reconnects) {
            // The awaited request goes again on the new connection, whose greeting is awaited now.
            EXPECT_EQ(c.socket->ReSendMsgData(), c.request);
            EXPECT_EQ(c.socket->WaitMainKind(), 1);
            // The wait has moved to (1,1), the server's greeting on the new connection, while
            // (5,3) stays kept for later. Nobody sends the greeting in this test, so the state
            // holds.
            EXPECT_EQ(c.socket->WaitSubKind(), 1);
        } else {
            // A check that ends otherwise leaves nothing waiting for a resend that never comes.
            EXPECT_EQ(c.socket->ReSendMsgData(), nullptr);
            EXPECT_FALSE(c.socket->IsWaitServer());
        }
        EXPECT_EQ(Fetched(c.t.http()), rc.fetched);

        const bool boxExpected = rc.asked != 0 || !rc.askedText.empty();
        ASSERT_EQ(UI_MsgBox::ExistAndVisible(), boxExpected);
        if (!boxExpected) continue;
        const UI_MsgBox::TShown& shown = UI_MsgBox::Inst()->Shown();
        EXPECT_EQ(shown.buttonCount, 1);
        if (rc.asked != 0) {
            EXPECT_EQ(shown.strID, rc.asked);
        } else {
            EXPECT_EQ(shown.msgStr, rc.askedText);
        }
        ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        if (rc.onPress) {
            EXPECT_TRUE(rc.onPress(c));
        }
    }
}

// Goes through what the table above leaves out: the server greets the new connection, the client
// logs in again and the kept request reaches the server a second time.
TEST(MainResumeTest, ARequestInFlightAtThePauseIsSentAgainAfterTheReconnection) {
    Client c;
    ASSERT_TRUE(c.Ready());
    // With the login screen up the resume does nothing but reconnect, so no data-server files have
    // to be scripted.
    UI_Login::Inst()->Show(true);
    const std::vector<wire::ClientFrame> before = Sent(c.endpoint().peer());
    ASSERT_FALSE(before.empty());
    // Copied before the pause, because peer() gives the new connection after the resume and the
    // old output is then out of reach.
    const wire::ClientFrame original = before.back();
    ASSERT_EQ(original.main, 5);

    c.Pause();
    c.Resume();
    // The first accepted connection is the one from Ready(), so a count of 2 means that the client
    // came back exactly once.
    ASSERT_TRUE(c.t.stepUntil([&] { return c.endpoint().acceptedCount() == 2 && c.socket->Connected(); }, 20));
    EXPECT_EQ(c.socket->ReSendMsgData(), c.request) << "kept across the reconnection";
    c.LogIn();
    auto resent = [&] {
        for (const wire::ClientFrame& f : Sent(c.endpoint().peer()))
            if (f.main == 5 && f.sub == 3) return true;
        return false;
    };
    ASSERT_TRUE(c.t.stepUntil(resent, 10));

    const std::vector<wire::ClientFrame> after = Sent(c.endpoint().peer());
    // These are the frames of the new connection alone; the login and the request sent before the
    // pause went out on the old one.
    ASSERT_EQ(after.size(), 2u) << "the login, then the kept request";
    EXPECT_EQ(after[0].main, 1);
    EXPECT_EQ(after[1].sub, 3);
    EXPECT_EQ(after[1].payload, original.payload);
    EXPECT_TRUE(after[1].signatureMatchesPayload);
    EXPECT_TRUE(c.socket->IsWaitServer()) << "its reply is awaited again";

    // The first and only reply to (5,3), since the old connection closed without one. That is why
    // the count below must be 1.
    Deliver(c.endpoint().peer(), 5, 3, {0x01});
    c.t.step();
    EXPECT_EQ(c.socket->Count(5, 3), 1u);
    EXPECT_FALSE(c.socket->IsWaitServer()) << "the reply released the kept request";
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
}

TEST(MainPauseTest, TheBackgroundSavesAndSchedulesAndTheReturnUndoesIt) {
    Client c;
    // The screen must exist for the pause to reach its web view, and the two PauseUniWeb lines
    // below come from that.
    UI_Invite::Inst();
    // A notice the last pause scheduled and remembered.
    const int notice = c.t.services().notifications->schedule(3600, u"AP", u"", u"", "");
    // Stores the number of the notice, from which the resume must know what to cancel. The list of
    // cancelled notices below has to hold this one and no other.
    GPlayerPrefs::AndroidNotifyID(notice);
    FileItem written;
    written.filePath = "ui/ui_at01.pkg";
    written.fileVer = 3;
    RMSDownLoad::mLocalABDataDic.insert_or_assign(written.filePath, written);
    // The counter is static and keeps its value from earlier tests, so the increase by one is
    // checked and not the total.
    const int saves = RMSDownLoad::mSaveCount;
    UI_FilterSortCommon::ResetStore();
    // The player is set before ChkLoginPlayer() and the sort data after it, so that the settings
    // belong to this player.
    GData::mPlayerLoginInfo.playerID = 903;
    UI_FilterSortCommon::ChkLoginPlayer();
    UI_FilterSortCommon::SetSortData(ESortPage::Friend, TSortFilterDataSave{3, true, {{2}}});
    c.t.log().clear();

    c.Pause();
    EXPECT_TRUE(GData::mIsAppPause);
    // The three values given to SetSortData come back field by field: 3 as SortKind, true as
    // SortHTOL and {{2}} as FilterData.
    EXPECT_EQ(engine::io::readText(UI_FilterSortCommon::GetSortdataSavePath()),
              std::optional<std::string>(R"({"23":{"SortKind":3,"SortHTOL":true,"FilterData":[[2]]}})"))
        << "the sort settings are saved";
    // Takes the settings out of the store again, so that they do not reach later tests.
    UI_FilterSortCommon::ResetStore();
    for (const char* line : {"(GStageMgr) ChkSaveStage", "(UI_FilterSortCommon) SaveSortData",
                             "(GNotification) ScheduleNotification", "(GNotification) ScheduleFeastNotification",
                             "(GNotification) ScheduleSearchNotification", "(UI_Invite) PauseUniWeb true"}) {
        EXPECT_TRUE(c.t.log().contains(engine::LogLevel::Info, line)) << line;
    }
    EXPECT_EQ(RMSDownLoad::mSaveCount, saves + 1) << "the local file list is saved";
    EXPECT_TRUE(AudioSys::Inst()->IsMusicPaused());

    c.Resume();
    EXPECT_FALSE(GData::mIsAppPause);
    EXPECT_EQ(c.t.services().notifications->cancelled(), std::vector<int>{notice});
    EXPECT_TRUE(c.t.log().contains(engine::LogLevel::Info, "(UI_Invite) PauseUniWeb false"));
    EXPECT_FALSE(AudioSys::Inst()->IsMusicPaused());
    EXPECT_TRUE(c.t.http().requests().empty()) << "before the tables load nothing is checked";
}

TEST(MainPauseTest, BackFromTheTutorialsWebPageTheFinishScreenMakesWayForAMessage) {
    Client c;
    UI_NoviceTeachingFinish::Inst()->Show(true);
    GTutorialWebBack::SetAppWebBack(true);
    // The chain that follows the message shows the announcement because this flag is set; the last
    // check of the test relies on it.
    GData::NeedShowBulletin = true;

    c.Pause();
    c.Resume();
    EXPECT_FALSE(UI_NoviceTeachingFinish::IsExist());
    EXPECT_FALSE(GTutorialWebBack::IsAppWebBack());
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 50233);

    // No frame runs between the button and the check below, so the button's own action has to open
    // the announcement.
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_TRUE(UI_SystemAnnouncement::ExistAndVisible()) << "the login-reward chain ran to its announcement";
}

// Gives the fields of a logged-in session values that differ from their defaults, calls
// BackToTitle() and expects the defaults back. A new per-login field belongs in both halves, or
// nothing here would notice that it survives.
TEST(MainPauseTest, BackToTitleForgetsTheLoginAndOpensTheLoginScreen) {
    Client c;
    ASSERT_TRUE(c.Ready());
    UI_Home::Inst()->Show(true);
    c.main->mIsQuit = true;
    GData::mIsLoginServer = true;
    GData::mPayBagOpenCount = 3;
    GData::mDefenceSelfID = 9;
    GData::mDefenceSelfBoardTime = 12.5;
    GData::mDefenceSelfBoard.resize(2);
    GData::mIsNovice = true;
    // Holding the old record keeps its memory in use, so the new one cannot get the same address
    // and the comparison of pointers below is reliable.
    const std::shared_ptr<TGuildData> oldGuild = GData::mSelfGuildData;
    GData::mSelfGuildData->guildID = 44;
    GData::mStageStatDic.insert_or_assign(1, 2);
    GData::mMapPointState.insert_or_assign(3, 1);
    GData::mIsNewApply = true;
    GData::mStageList = {1, 2};
    GData::mSearchTeam[2].hasMember = true;
    GData::mSearchTeam[2].mapId = 7;
    GData::mFrontierRankSN = 1;
    GData::mFrontierActID = 2;
    GData::mFrontierNowPoint = 3;
    GData::mFrontierNowRank = 4;
    GData::mIsFrontierOpen = true;
    GData::mMapDic.insert_or_assign(1, TMapData{});
    GData::mMapDic.insert_or_assign(2, TMapData{});
    // One flag for two maps, and a set one: the return must resize the list to the number of maps
    // as well as clear it, giving {false, false}.
    GData::mIsFirstSendServer = {true};
    GData::mIsMoneyEvtHint = 1;
    GData::mConnInviList = {5};
    GData::mConnGetInviList.resize(1);
    GData::mConnSendChatLastTime = 8;
    GData::mNowAskingRoom = 2;
    GData::mFirstChatLogReceived = true;
    GData::mChatDataListAy[3].resize(2);
    GFrontierAsked::SetRankListType(2);
    // These three flags ask for fresh guild data, so their state after the return is true and the
    // test has to start them at false.
    UI_Guild::mIsNeedGetSelfGuildData = false;
    UI_Guild::mIsNeedGetGuildMemberData = false;
    UI_Guild::mIsNeedGetApplyListData = false;
    UI_Guild::mIsGoGuildPage = true;
    c.t.log().clear();

    c.main->BackToTitle({});

    // No frame has run since the call, so everything checked from here to the next wait must be
    // reset within BackToTitle() itself.
    EXPECT_FALSE(c.main->mIsQuit);
    EXPECT_FALSE(GData::mIsLoginServer);
    EXPECT_FALSE(c.socket->NowIsLogin());
    EXPECT_FALSE(c.socket->IsReLogin());
    EXPECT_FALSE(c.socket->Connected());
    EXPECT_EQ(c.socket->ConnectIp(), "");
    EXPECT_EQ(c.socket->ReSendMsgData(), nullptr) << "nothing awaited survives the return";
    EXPECT_EQ(GData::mPayBagOpenCount, 0);
    EXPECT_EQ(GData::mDefenceSelfID, 0);
    EXPECT_EQ(GData::mDefenceSelfBoardTime, 0.0);
    EXPECT_TRUE(GData::mDefenceSelfBoard.empty());
    EXPECT_FALSE(GData::mIsNovice);
    // The record must be replaced by a new one, not emptied in place.
    EXPECT_NE(GData::mSelfGuildData, oldGuild);
    EXPECT_EQ(GData::mSelfGuildData->guildID, 0);
    EXPECT_TRUE(GData::mStageStatDic.empty());
    EXPECT_TRUE(GData::mMapPointState.empty());
    EXPECT_FALSE(GData::mIsNewApply);
    EXPECT_TRUE(GData::mStageList.empty());
    EXPECT_FALSE(GData::mSearchTeam[2].hasMember);
    EXPECT_EQ(GData::mSearchTeam[2].mapId, 0) << "zero records, as before the login";
    EXPECT_EQ(GData::mFrontierRankSN + GData::mFrontierActID + GData::mFrontierNowPoint + GData::mFrontierNowRank, 0);
    EXPECT_FALSE(GData::mIsFrontierOpen);
    EXPECT_EQ(GData::mIsFirstSendServer, std::vector<bool>(2, false)) << "one flag per map";
    EXPECT_EQ(GData::mIsMoneyEvtHint, 0);
    EXPECT_TRUE(GData::mConnInviList.empty());
    EXPECT_TRUE(GData::mConnGetInviList.empty());
    EXPECT_EQ(GData::mConnSendChatLastTime, 0.0);
    EXPECT_EQ(GData::mNowAskingRoom, 0);
    EXPECT_FALSE(GData::mFirstChatLogReceived);
    EXPECT_TRUE(GData::mChatDataListAy[3].empty());
    EXPECT_EQ(GFrontierAsked::RankListType(), 0);
    EXPECT_TRUE(UI_Guild::mIsNeedGetSelfGuildData && UI_Guild::mIsNeedGetGuildMemberData &&
                UI_Guild::mIsNeedGetApplyListData);
    EXPECT_FALSE(UI_Guild::mIsGoGuildPage);
    EXPECT_TRUE(c.t.log().contains(engine::LogLevel::Info, "(BattleSys) BattleClear"));

    // Opening the login screen takes frames, unlike the resets above, so it is waited for.
    ASSERT_TRUE(c.t.stepUntil([] { return UI_Login::ExistAndVisible(); }, 200));
    EXPECT_FALSE(UI_Home::IsExist()) << "every screen was cleared";
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
    // The two maps were put in by this test and are taken out again for those that follow.
    GData::mMapDic.clear();
}

TEST(MainPauseTest, EnteringTheGameOpensHomeOrHandsANewPlayerToTheTutorial) {
    struct EnterCase {
        std::int32_t aKind;
        bool home;
    };
    // Kind 1 must lead to the home screen and kind 0 to the tutorial. The checks below are written
    // as opposites, so a client that did both or neither would fail.
    for (const EnterCase ec : {EnterCase{1, true}, EnterCase{0, false}}) {
        SCOPED_TRACE(ec.aKind);
        Client c;
        ASSERT_TRUE(c.Ready());
        UI_Login::Inst()->Show(true);
        // Drops the login and the request that Ready() sent, so that Sent() returns what entering
        // the game writes.
        c.endpoint().peer().clearWritten();
        c.t.log().clear();

        // One mission the player may take, so that entering the game has missions to ask for.
        TMissionData mission;
        mission.ID = 1;
        GData::mMissionDataDic.insert_or_assign(mission.ID, mission);
        c.main->ChkEnterGame(ec.aKind);
        c.t.step(3);

        EXPECT_FALSE(UI_Login::IsExist());
        EXPECT_EQ(c.t.log().contains(engine::LogLevel::Info, "(UI_Login) openHome"), ec.home);
        EXPECT_EQ(c.t.log().contains(engine::LogLevel::Info, "(UI_NoviceTeaching) Step200_000"), !ec.home);
        bool askedMissions = false;
        // The request for missions is (6,1). It may stand anywhere among the frames sent, so all
        // of them are looked through.
        for (const wire::ClientFrame& f : Sent(c.endpoint().peer())) askedMissions |= f.main == 6 && f.sub == 1;
        EXPECT_EQ(askedMissions, ec.home);
    }
}

// Three answers of the data server to one press: no list, a list that matches the local one, and a
// list with a file to fetch. These cases need no game connection, so Ready() is not called.
TEST(MainPauseTest, TheSoundDownloadEndsWithAMessageOrDownloadsAndReturnsToTheTitle) {
    struct SoundCase {
        std::string name;
        std::function<void(Client&)> serve;
        std::int32_t asked;
        bool downloads;
    };
    const std::vector<SoundCase> cases = {
        {"ListFails", [](Client& c) { c.Serve(kFileList).fail("refused"); }, 305, false},
        {"NothingNew",
         [](Client& c) {
             c.Serve(kFileList).respond(200, "sound/voice01.bytes||4||\n");
             // Local version 4 against version 4 on the server leaves nothing to download. The
             // next case serves the same list without a local one, so its file counts as new.
             c.SaveLocalList("sound/voice01.bytes", 4);
         },
         10049, false},
        {"Downloads",
         [](Client& c) {
             c.Serve(kFileList).respond(200, "sound/voice01.bytes||4||\n");
             c.Serve("sound/voice01.bytes").respond(200, "voice");
         },
         10049, true},
    };
    for (const SoundCase& sc : cases) {
        SCOPED_TRACE(sc.name);
        Client c;
        sc.serve(c);
        UI_Home::Inst()->Show(true);

        c.main->DoChkDownloadSound();
        c.main->DoChkDownloadSound();  // a second press while it runs starts nothing
        ASSERT_TRUE(c.t.stepUntil([] { return UI_MsgBox::ExistAndVisible(); }, 400));

        EXPECT_EQ(GPlayerPrefs::IgnoreSoundDL(), 2) << "the choice is stored whatever comes of it";
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, sc.asked);
        std::size_t fileFetches = 0;
        // Adds 1 for each request of the sound file. The exact count of one below also shows that
        // the second press did not start a download of its own.
        for (const std::string& name : Fetched(c.t.http())) fileFetches += name == "voice01.bytes";
        EXPECT_EQ(fileFetches, sc.downloads ? 1u : 0u);
        EXPECT_EQ(UI_Home::IsExist(), !sc.downloads) << "the download clears the screens";
        if (sc.downloads) {
            // Nobody presses the button of the message here, so the return to the title must not
            // wait for it.
            ASSERT_TRUE(c.t.stepUntil([] { return UI_Login::ExistAndVisible(); }, 400));
            EXPECT_TRUE(RMSDownLoad::mLocalABDataDic.contains("sound/voice01.bytes")) << "recorded as downloaded";
        }
    }
}

}  // namespace
