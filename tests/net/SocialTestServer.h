#pragma once

// The test game server on loopback for the mail, friend, guild and prestige messages: a connected game-server
// connection, and Send to deliver one frame written by the servers' own codec and dispatch it.

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "support/net/WireCodec.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace social_test {

class SocialServerTest : public ::testing::Test {
protected:
    static constexpr const char* kHost = "game.test";
    static constexpr std::uint16_t kPort = 5172;

    SocialServerTest() {
        net_test::ResetNetState();
        GData::ResetStore();
        socket = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket);
        t.net().endpoint(kHost, kPort).accept();
        socket->SocketConnect(kHost, kPort);
        EXPECT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
    }
    ~SocialServerTest() override {
        GData::ResetStore();
        net_test::ResetNetState();
    }

    void Send(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, w.bytes());
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kHost, kPort).peer().deliver(frame);
        t.step(2);
    }
    // The common text id of the box on screen; 0 when none is shown.
    static std::int32_t BoxShown() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        return box->IsShow() ? box->Shown().strID : 0;
    }
    static bool PressOk() { return UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok); }
    // An error line naming `what` was logged since the last call, which forgets the lines.
    bool LoggedError(const std::string& what) {
        const bool found = t.log().contains(engine::LogLevel::Error, what);
        t.log().clear();
        return found;
    }

    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
};

}  // namespace social_test
