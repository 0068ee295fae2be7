#pragma once

#include "app/Secrets.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "support/net/WireCodec.h"

#include <cstdint>
#include <string>
#include <vector>

// What the client has written to a game endpoint of the fake network, cut into frames by the servers' codec.
namespace client_requests {

inline std::vector<wire::ClientFrame> All(engine::testkit::TestEngine& t, const std::string& host, std::uint16_t port) {
    const Secrets& s = Secrets::Get();
    return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
        .feed(t.net().endpoint(host, port).peer().written());
}

// The payload of the last request (main, sub); empty when none was sent.
inline std::vector<std::uint8_t> Last(engine::testkit::TestEngine& t, const std::string& host, std::uint16_t port,
                                      std::uint8_t main, std::uint8_t sub) {
    std::vector<std::uint8_t> payload;
    for (const wire::ClientFrame& f : All(t, host, port))
        if (f.main == main && f.sub == sub) payload = f.payload;
    return payload;
}

inline std::size_t Count(engine::testkit::TestEngine& t, const std::string& host, std::uint16_t port, std::uint8_t main,
                         std::uint8_t sub) {
    std::size_t n = 0;
    for (const wire::ClientFrame& f : All(t, host, port)) n += f.main == main && f.sub == sub;
    return n;
}

}  // namespace client_requests
