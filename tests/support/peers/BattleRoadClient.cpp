/*
 * Runs the client's socket code against a scripted endpoint in the test engine. What the client
 * wrote is cut into frames, answered by the road or by a small fallback table, and the answers go
 * back as framed, scrambled bytes. The constructor has to come first, since it opens the endpoint
 * and sets the global socket; after LogIn a test lets the client send and then calls Exchange.
 * Frames in both directions are logged in frames_ in the order they are handled here.
 */
#include "support/peers/BattleRoadClient.h"

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "support/net/GameClockDriver.h"
#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <memory>

namespace peers {

namespace BattleRoadClient_cpp {

constexpr const char* kHost = "game.test";
constexpr std::uint16_t kPort = 5172;

}  // namespace BattleRoadClient_cpp

BattleRoadClient::BattleRoadClient(engine::testkit::TestEngine& t, BattleRoad& road) : t_(t), road_(road) {
    t_.net().endpoint(BattleRoadClient_cpp::kHost, BattleRoadClient_cpp::kPort).accept();
    engine::scene::createObject("GameClock")->addComponent<GameClockDriver>();
    GData::mQEVSocket = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
    GData::mQEVSocket->SocketConnect(BattleRoadClient_cpp::kHost, BattleRoadClient_cpp::kPort);
    EXPECT_TRUE(t_.stepUntil([] { return GData::mQEVSocket->Connected(); }, 20));
    // The greeting ends the connect's wait, as on every connection.
    Deliver({{1, 1, {}}});
    EXPECT_TRUE(t_.stepUntil([] { return !GData::mQEVSocket->IsWaitServer(); }, 5));
}

void BattleRoadClient::LogIn(const LoginData& login) {
    Deliver(LoginSections(login));
    EXPECT_TRUE(t_.stepUntil([] { return GData::mIsLoginServer; }, 50));
    t_.step();
}

// Joins the frames into one buffer, then scrambles and delivers it in one go, so several frames
// can reach the client together. The log keeps the plain payload, without framing or scrambling.
void BattleRoadClient::Deliver(const std::vector<ServerPeer::Reply>& frames) {
    std::vector<std::uint8_t> bytes;
    for (const auto& f : frames) {
        frames_.push_back({false, f.main, f.sub, f.payload});
        const auto framed = wire::serverFrame(f.main, f.sub, f.payload);
        bytes.insert(bytes.end(), framed.begin(), framed.end());
    }
    wire::scramble(bytes, Secrets::Get().COMMAND_XOR_BYTE);
    t_.net().endpoint(BattleRoadClient_cpp::kHost, BattleRoadClient_cpp::kPort).peer().deliver(bytes);
}

std::vector<ServerPeer::Reply> BattleRoadClient::Exchange() {
    auto peer = t_.net().endpoint(BattleRoadClient_cpp::kHost, BattleRoadClient_cpp::kPort).peer();
    const Secrets& s = Secrets::Get();
    // The cutter lives for this call only and the written bytes are cleared after it, so the
    // client must have written its frames whole before Exchange runs.
    const auto sent =
        wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY)).feed(peer.written());
    peer.clearWritten();
    std::vector<ServerPeer::Reply> replies;
    if (sent.empty()) return replies;
    for (const wire::ClientFrame& f : sent) {
        frames_.push_back({true, f.main, f.sub, f.payload});
        std::vector<ServerPeer::Reply> answer;
        // An empty list from the road still counts as an answer and skips the fallback table.
        if (auto roads = road_.Answer(f)) {
            replies.insert(replies.end(), roads->begin(), roads->end());
            continue;
        }
        // The sub number is a byte, so each pair gets its own key: (14,1) becomes 3585.
        switch (f.main * 256 + f.sub) {
            // What the client sends besides the battle: the device report and the event log, which want no
            // reply, and the gacha state entering the game asks for.
            case 2 * 256 + 21: break;
            case 2 * 256 + 22: break;
            case 14 * 256 + 1: answer = {LoginRoad::GachaState()}; break;
            default: unanswered_.emplace_back(f.main, f.sub); break;
        }
        replies.insert(replies.end(), answer.begin(), answer.end());
    }
    Deliver(replies);
    t_.step(3);
    return replies;
}

// Nine bytes in the layout readStageBattleRequest reads, the last two being its zero list counts.
// The global socket must be set before this is called.
void BattleRoadClient::SendBattleStart(std::uint16_t battleID, std::uint32_t stageID) {
    auto request = std::make_shared<PacketData>();
    request->Push<std::uint16_t>(battleID);
    request->Push<std::uint8_t>(2);
    request->Push<std::uint32_t>(stageID);
    request->Push<std::uint8_t>(0);
    request->Push<std::uint8_t>(0);
    request->SendMsg(7, 10, false);
    GData::mQEVSocket->StartWaitServer(7, 10, request, nullptr);
}

}  // namespace peers
