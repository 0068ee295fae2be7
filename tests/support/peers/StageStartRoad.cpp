#include "support/peers/StageStartRoad.h"

#include "support/net/WireCodec.h"

#include <vector>

namespace peers {

void StageStartRoad::Install(ServerPeer& game) {
    game.on(7, 6, [this](const wire::ClientFrame& frame) {
        wire::Reader r(frame.payload);
        r.text();
        const std::int32_t stage = r.i32();
        r.i32();  // the friend player
        const std::uint8_t team = r.u8();
        r.i32();
        // A start the server cannot read, or with no team, is refused as the server refuses a stage it does not
        // know (result 1).
        if (r.failed() || team < 1 || team > 5)
            return std::vector<ServerPeer::Reply>{{7, 6, wire::Writer().u8(1).i32(stage).bytes()}};
        return std::vector<ServerPeer::Reply>{{7, 6, wire::Writer().u8(0).i32(stage).u32(mNextSerial++).u8(0).bytes()}};
    });
    // A round series' serial.
    game.on(7, 4, [this](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{7, 4, wire::Writer().i32(mNextRoundSerial++).bytes()}};
    });
    // The stage clear: the stage's new state cleared with its all-clear bit, and no crusade boss.
    game.on(7, 9, [](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{7, 9, wire::Writer().u8(0x81).u16(0).bytes()}};
    });
}

}  // namespace peers
