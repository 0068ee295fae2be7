// Hostile messages for every handler of both connections, in hostile orders: the screens' layouts are installed
// and frames run between the messages, so that whatever a handler leaves running (page changes, screen loads,
// frame tasks, boxes and their callbacks) meets what the next messages do. No input may crash, hang or touch
// freed memory. Each input runs on a fresh engine, so a crash reproduces from its input alone.
//
// Input: messages one after another, each
//   byte 0     bit 0: the connection (0 the game server, 1 the second server); bits 1-3: frames to run after it
//              bit 4: the message answers a request of the client, so that the replies taken only as answers
//              are read too
//   bytes 1-2  main, sub: the handler with these numbers, else the next one in that connection's table (wrapping
//              round), so that every pair reaches a handler and a handler added later is reached unchanged
//   bytes 3-4  payload length, little endian, cut to the bytes left
//   then the payload, framed and delivered as the server sends it.
// After the last message the frames run on for a second of game time.

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "fuzz/FuzzInput.h"
#include "net/NetMsgTable.h"
#include "net/NetTestUtil.h"
#include "net/QEVSocket.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/QEVProtocol.h"
#include "support/net/WireCodec.h"
#include "support/ui/ScreenLayouts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

struct Endpoint {
    const char* host;
    std::uint16_t port;
};
constexpr std::array<Endpoint, 2> kEndpoints{{{"game.test", 5174}, {"second.test", 5173}}};
// Frames run after a message; the longest lets the timed waits of a few seconds (throttles, boxes) run out.
constexpr std::array<int, 8> kFramesAfter{0, 1, 2, 3, 5, 10, 50, 250};
constexpr int kFramesAtTheEnd = 50;

// The route at (main, sub) or the next one, wrapping round.
const NetMsgRoute& Pick(std::span<const NetMsgRoute> table, std::uint8_t main, std::uint8_t sub) {
    const auto key = static_cast<std::uint16_t>(main << 8 | sub);
    const auto it = std::lower_bound(table.begin(), table.end(), key,
                                     [](const NetMsgRoute& r, std::uint16_t k) { return r.key() < k; });
    return it != table.end() ? *it : table.front();
}

void Run(std::span<const std::uint8_t> input) {
    engine::testkit::TestEngine t;
    net_test::ResetNetState();
    GData::ResetStore();
    ui_test::InstallLayouts(t);

    std::array<QEVSocket*, 2> sockets{
        net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket),
        net_test::MakeSocket<LURProtocol>(GData::mLURSocket, QEVSocket::LUR_SOCKET_NAME),
    };
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        t.net().endpoint(kEndpoints[i].host, kEndpoints[i].port).accept();
        sockets[i]->SocketConnect(kEndpoints[i].host, kEndpoints[i].port);
    }
    for (int frame = 0; frame < 20 && !(sockets[0]->Connected() && sockets[1]->Connected()); ++frame) t.step();
    check(sockets[0]->Connected() && sockets[1]->Connected());
    // The tables as the connections hold them; a handler may replace a connection, never its table.
    const std::array<std::span<const NetMsgRoute>, 2> tables{sockets[0]->NetMsgTable(), sockets[1]->NetMsgTable()};
    check(!tables[0].empty() && !tables[1].empty());

    fuzz::Input in(input);
    while (!in.done()) {
        const std::uint8_t head = in.next();
        const std::size_t connection = head & 1;
        const std::uint8_t main = in.next();
        const std::uint8_t sub = in.next();
        const NetMsgRoute& route = Pick(tables[connection], main, sub);
        const std::uint8_t lengthLow = in.next();
        const std::size_t length = lengthLow | static_cast<std::size_t>(in.next()) << 8;
        std::vector<std::uint8_t> frame = wire::serverFrame(route.main, route.sub, in.take(length));
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        if (head & 0x10) sockets[connection]->NoteAsked(route.main, route.sub);
        t.net().endpoint(kEndpoints[connection].host, kEndpoints[connection].port).peer().deliver(frame);
        t.step(kFramesAfter[head >> 1 & 7]);
    }
    t.step(kFramesAtTheEnd);

    GData::ResetStore();
    net_test::ResetNetState();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run(std::span<const std::uint8_t>(data, size));
    return 0;
}
