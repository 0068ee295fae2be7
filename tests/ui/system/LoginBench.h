#pragma once

// The login screens' test bench: a game connection and a second connection over the fake network, the screens'
// layouts as the client gets them, and the frames the client sent, read with the servers' own codec.

#include "app/GDefine.h"
#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/codec/Hash.h"
#include "engine/scene/World.h"
#include "engine/testkit/FakeServices.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/QEVProtocol.h"
#include "support/net/GameClockDriver.h"
#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/system/UI_Connect.h"
#include "ui/system/UI_Login.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace login_test {

inline constexpr const char* kGameHost = "game.test";
inline constexpr const char* kLobbyHost = "lobby.test";

// What a login request (1,1) carries, read with the servers' own codec.
struct LoginRequest {
    std::int32_t version = 0;
    std::u16string account;
    std::u16string password;
    std::u16string hash;
    std::uint8_t kind = 0;
};

class LoginBench : public ::testing::Test {
public:
    LoginBench() = default;
    // A bench whose engine is configured first (drawn into a capture backend, say).
    explicit LoginBench(const std::function<void(engine::EngineConfig&)>& configure) : t(configure) {}
    void SetUp() override {
        savedGame_ = GDefine::GAME_SERVER_IP;
        savedLobby_ = GDefine::LUR_SERVER_IP;
        GDefine::GAME_SERVER_IP = kGameHost;
        GDefine::LUR_SERVER_IP = kLobbyHost;
        GData::mIsLoginServer = false;
        GData::mPlayerLoginInfo = {};
        GData::mCommonStrDic.clear();
        t.net().endpoint(kGameHost, GDefine::GAME_SERVER_PORT).accept();
        t.net().endpoint(kLobbyHost, GDefine::LUR_SERVER_PORT).accept();
        engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
        game = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
        lobby = engine::scene::createObject("LURSocket")->addComponent<LURProtocol>();
        GData::mQEVSocket = game;
        GData::mLURSocket = lobby;
        ui_test::InstallLayouts(t);
    }
    // Shows the screen and steps until its layout is in.
    template <class Screen>
    static void ShowLoaded(engine::testkit::TestEngine& t) {
        Screen::Inst()->Show(true);
        ASSERT_TRUE(t.stepUntil([] { return Screen::Inst()->IsLoaded(); }, 60));
    }
    void TearDown() override {
        GDefine::GAME_SERVER_IP = savedGame_;
        GDefine::LUR_SERVER_IP = savedLobby_;
        GData::mQEVSocket = nullptr;
        GData::mLURSocket = nullptr;
        GData::mIsLoginServer = false;
    }

    UI_Login& Login() { return *UI_Login::Inst(); }

    void Deliver(std::uint8_t main, std::uint8_t sub, const wire::Writer& payload = {}) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, payload.bytes());
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kGameHost, GDefine::GAME_SERVER_PORT).peer().deliver(frame);
        t.step(2);
    }
    // Connected, then greeted: the greeting hands over to the screen.
    void ConnectAndGreet() {
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
    }
    // Steps until a page change has let go of the screen and no waiting overlay covers its middle, and until
    // andThen holds: nobody on this bench answers the bottom bar's own asks when a page opens, so their waits are let
    // go and the connect overlay closed.
    void SettleScreen(const std::function<bool()>& andThen = {}) {
        EXPECT_TRUE(t.stepUntil(
            [this, &andThen] {
                game->ForceStopWaitServer();
                if (UI_Connect::ExistAndVisible()) UI_Connect::Inst()->CloseUI();
                const engine::SceneObject* r = engine::testkit::UiDriver(t).receiverAt(360, 640);
                const bool uncovered = !r || (r->name() != "screenLock" && r->name() != "Mask");
                return uncovered && (!andThen || andThen());
            },
            300));
    }
    // The server cuts the game connection of a player in the game: the client reconnects by itself (its first error
    // is silent), is greeted, logs in again and gets the end of the player data, where a request kept for a resend
    // goes out again. Sent() reads the new connection from then on.
    void CutAndLogInAgain() {
        GData::mIsLoginServer = true;
        engine::testkit::FakeNetwork::Endpoint& server = t.net().endpoint(kGameHost, GDefine::GAME_SERVER_PORT);
        const int accepted = server.acceptedCount();
        server.peer().close();
        ASSERT_TRUE(t.stepUntil([&] { return server.acceptedCount() == accepted + 1 && game->Connected(); }, 200));
        Deliver(1, 1);
        LoggedIn(u"guest", u"pw");
        Deliver(2, 3, wire::Writer().u8(0));
    }
    std::vector<wire::ClientFrame> Sent() {
        const Secrets& s = Secrets::Get();
        return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
            .feed(t.net().endpoint(kGameHost, GDefine::GAME_SERVER_PORT).peer().written());
    }
    std::vector<wire::ClientFrame> SentAs(std::uint8_t main, std::uint8_t sub) {
        std::vector<wire::ClientFrame> out;
        for (wire::ClientFrame& f : Sent())
            if (f.main == main && f.sub == sub) out.push_back(std::move(f));
        return out;
    }
    std::optional<LoginRequest> LastLogin() {
        const std::vector<wire::ClientFrame> logins = SentAs(1, 1);
        if (logins.empty()) return std::nullopt;
        wire::Reader r(logins.back().payload);
        LoginRequest out;
        out.version = r.i32();
        out.account = r.text();
        out.password = r.text();
        out.hash = r.text();
        out.kind = r.u8();
        EXPECT_FALSE(r.failed());
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_TRUE(logins.back().signatureMatchesPayload);
        return out;
    }
    // The password the server derives for an account.
    static std::u16string ServerPassword(std::u16string_view account) {
        return peers::LoginRoad::DerivedPassword(account);
    }
    // A successful login result for that account.
    void LoggedIn(std::u16string_view account, std::u16string_view password) {
        Deliver(1, 0, wire::Writer().u8(1).u32(4242).u16(3).u16(7).u16(1).text(account).text(password).u8(0));
    }

    engine::testkit::TestEngine t;
    QEVProtocol* game = nullptr;
    LURProtocol* lobby = nullptr;
    std::string savedGame_;
    std::string savedLobby_;
};

}  // namespace login_test
