#pragma once

// A client game connection on the fake network, fed frames written by the servers' own codec, for the tests of
// the competitive-mode messages. The store starts fresh and is fresh again after each test.

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "support/net/WireCodec.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace mode_test {

class ModeMessagesBase : public ::testing::Test {
protected:
    static constexpr const char* kHost = "game.test";
    static constexpr std::uint16_t kPort = 5174;

    // With the screens' layouts, which have to be there before the first frame.
    explicit ModeMessagesBase(bool withLayouts = false) {
        net_test::ResetNetState();
        GData::ResetStore();
        if (withLayouts) ui_test::InstallLayouts(t);
        EXPECT_TRUE(net_test::ConnectSocket(t, socket, kHost, kPort));
    }
    ~ModeMessagesBase() override {
        GData::ResetStore();
        net_test::ResetNetState();
    }

    // A frame as the game server sends it.
    static std::vector<std::uint8_t> Framed(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, w.bytes());
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        return frame;
    }
    // The server's answer to a request of those numbers.
    void Send(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        socket->NoteAsked(main, sub);
        Push(main, sub, w);
    }
    // A message no request asked for.
    void Push(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        t.net().endpoint(kHost, kPort).peer().deliver(Framed(main, sub, w));
        t.step(2);
    }
    // The text id of the message box on show; 0 for none.
    std::int32_t BoxShown() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        return box->IsShow() ? box->Shown().strID : 0;
    }
    // The player presses the one button; its callback runs at once.
    bool PressBox() { return UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok); }
    void CloseBox() { UI_MsgBox::Inst()->Close(); }
    // The client's requests so far, in order.
    std::vector<wire::ClientFrame> Requests() {
        const Secrets& s = Secrets::Get();
        return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
            .feed(t.net().endpoint(kHost, kPort).peer().written());
    }
    int RequestCount(int main, int sub) {
        int n = 0;
        for (const auto& f : Requests()) n += f.main == main && f.sub == sub;
        return n;
    }
    // Lines the sender logged with the text in them.
    int LogLines(std::string_view sender, std::string_view text) {
        int n = 0;
        for (const engine::LogLine& line : t.log().lines())
            n += line.sender == sender && line.text.find(text) != std::string::npos;
        return n;
    }
    bool LoggedError(std::string_view text) { return t.log().contains(engine::LogLevel::Error, text); }

    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
};

}  // namespace mode_test
