#pragma once

// A client on the game connection of the fake network, with the messages of the competitive modes written by the
// servers' own codec: what the client sends back, the box it shows and the mission reports it makes.

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GMissionMgr.h"
#include "support/net/WireCodec.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ladder_test {

class GameServerFixture : public ::testing::Test {
protected:
    static constexpr const char* kHost = "game.test";
    static constexpr std::uint16_t kPort = 5172;

    GameServerFixture() {
        net_test::ResetNetState();
        GData::ResetStore();
        socket = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket);
        t.net().endpoint(kHost, kPort).accept();
        socket->SocketConnect(kHost, kPort);
        EXPECT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
        Send(1, 1, wire::Writer());
        seenFrames = Sent().size();
    }
    ~GameServerFixture() override {
        UI_MsgBox::Inst()->Close();
        GData::ResetStore();
        net_test::ResetNetState();
    }

    void Send(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, w.bytes());
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kHost, kPort).peer().deliver(frame);
        t.step(2);
    }
    // Every frame the client has sent on the connection.
    std::vector<wire::ClientFrame> Sent() {
        const Secrets& s = Secrets::Get();
        return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
            .feed(t.net().endpoint(kHost, kPort).peer().written());
    }
    // The frames of that (main, sub) the client has sent since the greeting.
    std::vector<wire::ClientFrame> SentOf(std::uint8_t main, std::uint8_t sub) {
        std::vector<wire::ClientFrame> all = Sent();
        std::vector<wire::ClientFrame> out;
        for (std::size_t i = seenFrames; i < all.size(); ++i)
            if (all[i].main == main && all[i].sub == sub) out.push_back(all[i]);
        return out;
    }

    // The common text id of the box shown; 0 for none.
    std::int32_t BoxShown() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        return box->IsShow() ? box->Shown().strID : 0;
    }
    std::u16string BoxText() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        return box->IsShow() ? box->Shown().msgStr : u"";
    }
    bool PressOk() { return UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok); }
    bool Logged(engine::LogLevel level, const std::string& text) { return t.log().contains(level, text); }

    // A normal mission held in the slot that counts every report of the condition, up to a large target.
    static void HoldMission(std::size_t slot, std::uint16_t id, EMissionCond cond, std::uint32_t p0 = 0) {
        TMissionData row;
        row.ID = id;
        row.Condition.kind = static_cast<std::uint8_t>(cond);
        row.Condition.Pras = {p0, 1'000'000};
        GData::mMissionDataDic.insert_or_assign(id, row);
        GData::mMissionAy[slot].mID = id;
        GData::mMissionAy[slot].nowVal = 0;
    }
    // The normal-mission reports (6,2) sent since the last call: (mission id, value).
    std::vector<std::pair<std::uint16_t, std::uint32_t>> MissionReports() {
        std::vector<std::pair<std::uint16_t, std::uint32_t>> out;
        const std::vector<wire::ClientFrame> frames = SentOf(6, 2);
        for (std::size_t k = reportsSeen; k < frames.size(); ++k) {
            const wire::ClientFrame& f = frames[k];
            wire::Reader r(f.payload);
            const std::uint8_t n = r.u8();
            for (std::uint8_t i = 0; i < n; ++i) {
                r.u8();
                const std::uint16_t id = r.u16();
                out.emplace_back(id, static_cast<std::uint32_t>(r.i32()));
            }
        }
        reportsSeen = frames.size();
        return out;
    }

    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
    std::size_t seenFrames = 0;
    std::size_t reportsSeen = 0;
};

}  // namespace ladder_test
