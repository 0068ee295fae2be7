// The game-server list: reading "ServerIP.txt", choosing a server, and rotating and changing addresses.

#include "app/FrameTaskManager.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "net/handlers/LURProtocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::testkit::TestEngine;

// The network state and the stored preferences outlive a single test, so the fixture resets the
// network state at both ends. Tests drive the socket directly and then read the results back from
// GDefine, GPlayerPrefs and NetServices.
class ServerListTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the engine in t already exists when the state
    // is reset and the socket is made. The reset comes first, ahead of the socket it would
    // otherwise follow.
    ServerListTest() {
        net_test::ResetNetState();
        socket = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket);
    }
    // This body runs before t is destroyed, so the reset still has an engine under it.
    ~ServerListTest() override { net_test::ResetNetState(); }

    // "no:name:ip,ip" per server, in the list's order.
    std::vector<std::string> Servers() const {
        std::vector<std::string> out;
        // The order of this walk is part of what is checked: a file listing 2 before 1 must give
        // "2:..." first, not a sorted list.
        for (const auto& [no, server] : socket->ServerDataDic()) {
            std::string line = std::to_string(no) + ":" + engine::text::toUtf8(server.gsName) + ":";
            // The comma goes before each address but the first, so a server without addresses ends
            // at its second colon, as in "8:Eight:".
            for (std::size_t i = 0; i < server.gsIPList.size(); ++i) line += (i ? "," : "") + server.gsIPList[i];
            out.push_back(line);
        }
        return out;
    }

    TestEngine t;
    QEVProtocol* socket = nullptr;
};

TEST_F(ServerListTest, TheListIsReadAndAServerChosen) {
    struct Case {
        const char* name;
        std::u16string text;
        // nullopt leaves the number unset, which is different from storing one that is not listed.
        std::optional<std::int32_t> storedNo;
        std::u16string storedIp;
        std::vector<std::string> servers;
        std::uint16_t serverNo;
        std::string gameIp;  // GDefine::GAME_SERVER_IP afterwards
        std::string lurIp;
        std::int32_t gsNoAfter;
        std::u16string gsIpAfter;
    };
    // With no number stored, a listed server 1 is chosen as if 1 had been stored. Where 1 is
    // missing, as in the second case, the first listed server is taken: its number and first
    // address are stored, while GAME_SERVER_IP stays at 127.0.0.1. A line numbered 0 is no server;
    // its address goes to LUR_SERVER_IP.
    const Case cases[] = {
        {"the first character is not read, whatever it is",
         u"\uFEFF1||Alpha||10.0.0.1||10.0.0.2\n2||Beta||10.0.1.1\n0||second||10.9.9.9",
         std::nullopt,
         u"",
         {"1:Alpha:10.0.0.1,10.0.0.2", "2:Beta:10.0.1.1"},
         1,
         "10.0.0.1",
         "10.9.9.9",
         1,
         u""},
        {"without a mark the first digit goes",
         u"12||Twelve||10.0.0.12\n3||Three||10.0.0.3",
         std::nullopt,
         u"",
         {"2:Twelve:10.0.0.12", "3:Three:10.0.0.3"},
         2,
         "127.0.0.1",
         "127.0.0.1",
         2,
         u"10.0.0.12"},
        {"a duplicate number keeps its first line; empty pieces drop out",
         u"#2||Beta||||10.0.1.1||\r\n2||Beta again||10.0.2.2\r\n1||Alpha||10.0.0.1",
         2,
         u"",
         {"2:Beta:10.0.1.1", "1:Alpha:10.0.0.1"},
         2,
         "10.0.1.1",
         "127.0.0.1",
         2,
         u""},
        {"a line whose first piece is not a number is ignored",
         u"#x||Nope||10.0.0.5\nabc\n 4 ||Four||10.0.0.4\n\n",
         4,
         u"",
         {"4:Four:10.0.0.4"},
         4,
         "10.0.0.4",
         "127.0.0.1",
         4,
         u""},
        {"a stored address wins over the list",
         u"#1||Alpha||10.0.0.1",
         1,
         u"10.7.7.7",
         {"1:Alpha:10.0.0.1"},
         1,
         "10.7.7.7",
         "127.0.0.1",
         1,
         u"10.7.7.7"},
        {"a stored number not in the list picks the file's first server and stores it",
         u"#5||Five||10.0.0.5||10.0.0.6\n1||One||10.0.0.1",
         9,
         u"",
         {"5:Five:10.0.0.5,10.0.0.6", "1:One:10.0.0.1"},
         5,
         "127.0.0.1",
         "127.0.0.1",
         5,
         u"10.0.0.5"},
        {"numbers past 16 bits drop their line instead of wrapping onto another server",
         u"#65537||Wrapped||10.0.0.1\n-1||Minus||10.0.0.2\n65535||Last||10.0.0.3\n1||One||10.0.0.4",
         1,
         u"",
         {"65535:Last:10.0.0.3", "1:One:10.0.0.4"},
         1,
         "10.0.0.4",
         "127.0.0.1",
         1,
         u""},
        {"lines short of pieces are skipped; a server may have no address",
         u"#0||second\n7\n8||Eight",
         8,
         u"",
         {"8:Eight:"},
         8,
         "127.0.0.1",
         "127.0.0.1",
         8,
         u""},
        {"an empty list changes nothing", u"", 3, u"", {}, 3, "127.0.0.1", "127.0.0.1", 3, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net_test::ResetNetState();
        // The number is written below only if the case has one, so a leftover would otherwise
        // decide for the cases without.
        t.settings().deleteAll();
        if (c.storedNo) GPlayerPrefs::GSNo(*c.storedNo);
        // Both preferences must be in place before the read, because the server and its address
        // are chosen during it.
        GPlayerPrefs::GSIp(c.storedIp);
        socket->ReadGameServerIP(c.text);
        // In the 16-bit case, 65537 would wrap to 1 and -1 to 65535. Both of those numbers are
        // listed later, and the first line of a number wins, so wrapping would show here as
        // "Wrapped" and "Minus".
        EXPECT_EQ(Servers(), c.servers);
        EXPECT_EQ(socket->ServerNO(), c.serverNo);
        EXPECT_EQ(GDefine::GAME_SERVER_IP, c.gameIp);
        EXPECT_EQ(GDefine::LUR_SERVER_IP, c.lurIp);
        EXPECT_EQ(GPlayerPrefs::GSNo(), c.gsNoAfter);
        EXPECT_EQ(GPlayerPrefs::GSIp(), c.gsIpAfter);
    }
    // The table above has already read out-of-range numbers, so the log is emptied to leave only
    // the warnings of the next read.
    t.log().clear();
    socket->ReadGameServerIP(u"#70000||Far||10.0.0.1\n-3||Below||10.0.0.2");
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "server list: server number 70000 out of range"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "server list: server number -3 out of range"));
}

TEST_F(ServerListTest, GetServerIPCountsFromOneInTheStoredServer) {
    GPlayerPrefs::GSNo(2);
    socket->ReadGameServerIP(u"#1||A||1.1.1.1\n2||B||2.2.2.1||2.2.2.2");
    // 0 and 3 lie just outside the two addresses, and give an empty string instead of an error.
    EXPECT_EQ(socket->GetServerIP(0), "");
    EXPECT_EQ(socket->GetServerIP(1), "2.2.2.1");
    EXPECT_EQ(socket->GetServerIP(2), "2.2.2.2");
    EXPECT_EQ(socket->GetServerIP(3), "");
    // The list is not read again, so the empty answer shows that the lookup goes by the number
    // stored at the time of the call, not by the server chosen at the read.
    GPlayerPrefs::GSNo(4);
    EXPECT_EQ(socket->GetServerIP(1), "") << "a stored number that is not listed";
}

TEST_F(ServerListTest, ErrorsRotateTheAddressUntilOneIsStored) {
    socket->ReadGameServerIP(u"#1||A||10.0.0.1||10.0.0.2||10.0.0.3");
    EXPECT_EQ(GDefine::GAME_SERVER_IP, "10.0.0.1");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        socket->ReNewGameServerIP();
        seen.push_back(GDefine::GAME_SERVER_IP);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"10.0.0.2", "10.0.0.3", "10.0.0.1", "10.0.0.2"}));

    // A handled error rotates as well.
    socket->ConnectError(QEVSocket::ERR_CONNECT);
    t.step();
    EXPECT_EQ(GDefine::GAME_SERVER_IP, "10.0.0.3");

    GPlayerPrefs::GSIp(u"10.0.0.1");
    socket->ReNewGameServerIP();
    EXPECT_EQ(GDefine::GAME_SERVER_IP, "10.0.0.3") << "a stored address stops the rotation";
}

TEST_F(ServerListTest, OnlyTheGameServerSocketRotates) {
    auto* second = net_test::MakeSocket<LURProtocol>(GData::mLURSocket, QEVSocket::LUR_SOCKET_NAME);
    second->ReadGameServerIP(u"#1||A||10.0.0.1||10.0.0.2");
    second->ReNewGameServerIP();
    EXPECT_EQ(GDefine::GAME_SERVER_IP, "10.0.0.1");
}

TEST_F(ServerListTest, ChangingTheServerStoresItAndTakesItsSecondAddress) {
    socket->ReadGameServerIP(u"#1||A||10.0.0.1\n2||B||10.0.2.1||10.0.2.2\n3||C||10.0.3.1");
    // Stored after the read, so that the change to server 2 has an address to clear. Were it kept,
    // it would win over the new server's list and stop the rotation.
    GPlayerPrefs::GSIp(u"10.0.0.1");
    socket->ChangeServeNO(9);
    socket->ChangeServeNO(1);
    EXPECT_EQ(GPlayerPrefs::GSIp(), u"10.0.0.1") << "an unknown or the same number changes nothing";

    socket->ChangeServeNO(2);
    EXPECT_EQ(socket->ServerNO(), 2);
    EXPECT_EQ(GPlayerPrefs::GSNo(), 2);
    EXPECT_EQ(GPlayerPrefs::GSIp(), u"");
    EXPECT_EQ(GDefine::GAME_SERVER_IP, "10.0.2.2");
    socket->ChangeServeNO(3);
    EXPECT_EQ(GDefine::GAME_SERVER_IP, "10.0.3.1") << "with one address, that one";
}

TEST_F(ServerListTest, TheDownloadTaskReportsItsStepAndAFailureEmptiesTheList) {
    NetServices::Get().GetDataServerUrl = [](std::string_view file, std::int64_t) {
        return "http://data.test/" + std::string(file);
    };
    // The body is split into two literals because a hex escape takes every hex digit that follows:
    // joined, \xBF would swallow the 1 of the server number.
    t.http()
        .on("http://data.test/ServerIP.txt")
        .respond(200,
                 "\xEF\xBB\xBF"
                 "1||A||10.0.0.1");
    FrameTaskManager::StartFrameTaskEx(socket->LoadGameServerIP());
    // The step already reads as an error while the download is under way, so the wait below cannot
    // be met by an old success.
    EXPECT_EQ(NetServices::Get().LastDownloadStep, NetServices::STEP_SOME_ERROR);
    ASSERT_TRUE(t.stepUntil([&] { return NetServices::Get().LastDownloadStep == NetServices::STEP_SVR_LIST_OK; }, 10));
    EXPECT_EQ(Servers(), (std::vector<std::string>{"1:A:10.0.0.1"})) << "the byte-order mark was the skipped character";

    t.http().on("http://data.test/ServerIP.txt").respond(404, "");
    // The task is kept because the step cannot tell when this run is over: a failed run ends on
    // the same value that a started one shows.
    auto task = FrameTaskManager::StartFrameTaskEx(socket->LoadGameServerIP());
    ASSERT_TRUE(t.stepUntil([&] { return !task->IsRunning(); }, 10));
    // The server read by the first download must be gone, not kept as a fallback.
    EXPECT_TRUE(Servers().empty());
    EXPECT_EQ(NetServices::Get().LastDownloadStep, NetServices::STEP_SOME_ERROR);
}

// A listed address may carry its own port (the local servers of a development run); a plain one, as a deployment
// lists them, keeps the connection's port, and so does anything that is not one clean port after one colon.
TEST(ServerAddressTest, AnAddressMayNameItsPort) {
    struct Case {
        const char* address;
        const char* host;
        std::int32_t port;
    };
    // When the port is refused, the whole text stays the host: "host:0" is not cut to "host".
    // 65536 is one past the highest port, and "fe80::1:5000" would give 5000 if only its last
    // colon counted.
    const Case cases[] = {
        {"10.0.0.1", "10.0.0.1", 5172},
        {"127.0.0.1:40123", "127.0.0.1", 40123},
        {"game.example:6000", "game.example", 6000},
        {"host:0", "host:0", 5172},
        {"host:65536", "host:65536", 5172},
        {"host:12ab", "host:12ab", 5172},
        {"::1", "::1", 5172},
        {"fe80::1:5000", "fe80::1:5000", 5172},
    };
    for (const Case& c : cases) {
        // No listed address names 5172 itself, so that result can only be the fallback passed in
        // here.
        const auto [host, port] = QEVSocket::SplitServerAddress(c.address, 5172);
        EXPECT_EQ(host, c.host) << c.address;
        EXPECT_EQ(port, c.port) << c.address;
    }
}

}  // namespace
