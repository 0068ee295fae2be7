#pragma once

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/handlers/LURProtocol.h"
#include "support/net/GameClockDriver.h"
#include "support/net/WireCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace peers {

// The client's second-server connection over the test engine's fake network, with the server's side written by
// the servers' codec: connect, greeting, login, and the chat logs the login asks for, each answered empty, so that
// nothing waits afterwards. Then messages in by their numbers and the client's requests out.
class SecondServerLink {
public:
    static constexpr const char* kHost = "second.test";
    static constexpr std::uint16_t kPort = 5173;

    explicit SecondServerLink(engine::testkit::TestEngine& t) : t_(t) {}

    // False when some step of the road did not happen in its frames.
    bool Connect() {
        t_.net().endpoint(kHost, kPort).accept();
        if (engine::scene::findObjectsOfType<GameClockDriver>().empty())
            engine::scene::createObject("GameClock")->addComponent<GameClockDriver>();
        socket_ = engine::scene::createObject("LURSocket")->addComponent<LURProtocol>();
        GData::mLURSocket = socket_;
        socket_->SocketConnect(kHost, kPort);
        if (!t_.stepUntil([&] { return socket_->Connected(); }, 20)) return false;
        Deliver(1, 1, std::vector<std::uint8_t>{});
        if (!t_.stepUntil([&] { return socket_->WaitMainKind() == 1 && socket_->WaitSubKind() == 0; }, 5)) return false;
        Deliver(1, 0, std::vector<std::uint8_t>{1});
        // The lobby log, then the guild log.
        for (int log = 0; log < 2; ++log) {
            if (!t_.stepUntil([&] { return Requests(110, 4).size() > std::size_t(log); }, 5)) return false;
            Deliver(110, 4, std::vector<std::uint8_t>{0});
        }
        return t_.stepUntil([&] { return !socket_->IsWaitServer(); }, 5);
    }

    // One server message, then two frames for the client to read and handle it.
    void Deliver(std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& payload) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, payload);
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t_.net().endpoint(kHost, kPort).peer().deliver(frame);
        t_.step(2);
    }
    void Deliver(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) { Deliver(main, sub, w.bytes()); }

    // Every request the client wrote on this connection, greeting reply included.
    std::vector<wire::ClientFrame> Sent() const {
        const Secrets& s = Secrets::Get();
        return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
            .feed(t_.net().endpoint(kHost, kPort).peer().written());
    }
    // The payloads of the (main, sub) requests, in order.
    std::vector<std::vector<std::uint8_t>> Requests(int main, int sub) const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : Sent())
            if (f.main == main && f.sub == sub) out.push_back(f.payload);
        return out;
    }
    void ClearSent() { t_.net().endpoint(kHost, kPort).peer().clearWritten(); }

    LURProtocol* Socket() const { return socket_; }

private:
    engine::testkit::TestEngine& t_;
    LURProtocol* socket_ = nullptr;
};

}  // namespace peers
