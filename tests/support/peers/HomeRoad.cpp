#include "support/peers/HomeRoad.h"

#include "support/net/WireCodec.h"

#include <vector>

namespace peers {

using Replies = std::vector<ServerPeer::Reply>;

Replies HomeRoad::AnswerStart(Interactions& s, const wire::ClientFrame&) {
    if (s.used >= s.allowance + s.bought) return Replies{{2, 16, wire::Writer().u8(1).bytes()}};
    ++s.used;
    return Replies{{3, 0, wire::Writer().u16(21).u16(s.used).bytes()}, {2, 16, wire::Writer().u8(0).bytes()}};
}

Replies HomeRoad::AnswerEnd(Interactions& s, const wire::ClientFrame& f) {
    s.endRequests.push_back(f.payload);
    Replies replies;
    if (!f.payload.empty() && f.payload[0] == 0 && s.npcId != 0) {
        s.bond = static_cast<std::uint16_t>(s.bond + s.bondGain);
        replies.push_back({2, 15, wire::Writer().u16(s.npcId).u16(s.bond).bytes()});
    }
    replies.push_back({2, 18, wire::Writer().u8(0).bytes()});
    return replies;
}

Replies HomeRoad::AnswerStoreInfo(const Interactions& s, const wire::ClientFrame&) {
    // One product: id, price, parameter, bought, limit.
    return Replies{{14, 13, wire::Writer().u8(1).u16(13).u32(s.restorePrice).u32(0).u8(0).u8(0).bytes()}};
}

Replies HomeRoad::AnswerPurchase(Interactions& s, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::uint16_t product = r.u16();
    const std::uint16_t low = r.u16();
    const std::uint32_t price = low | static_cast<std::uint32_t>(r.u16()) << 16;
    if (r.failed() || product != 13 || price != s.restorePrice)
        return Replies{{14, 14, wire::Writer().u8(1).u16(product).bytes()}};
    ++s.bought;
    return Replies{{3, 0, wire::Writer().u16(22).u16(s.bought).bytes()},
                   {14, 14, wire::Writer().u8(0).u16(13).bytes()}};
}

void HomeRoad::Install(ServerPeer& game) {
    game.on(14, 10, [](const wire::ClientFrame&) { return Replies{{14, 10, wire::Writer().u8(2).u8(0).bytes()}}; });
    game.on(12, 1, [](const wire::ClientFrame&) { return Replies{{12, 1, wire::Writer().u8(0).bytes()}}; });
    game.on(12, 11, [](const wire::ClientFrame&) { return Replies{{12, 11, wire::Writer().u8(0).bytes()}}; });
    game.on(18, 31, [](const wire::ClientFrame&) { return Replies{{18, 31, wire::Writer().u8(2).bytes()}}; });

    const std::shared_ptr<Interactions> s = state_;
    game.on(2, 16, [s](const wire::ClientFrame& f) { return AnswerStart(*s, f); });
    game.on(2, 18, [s](const wire::ClientFrame& f) { return AnswerEnd(*s, f); });
    game.on(14, 13, [s](const wire::ClientFrame& f) { return AnswerStoreInfo(*s, f); });
    game.on(14, 14, [s](const wire::ClientFrame& f) { return AnswerPurchase(*s, f); });
}

}  // namespace peers
