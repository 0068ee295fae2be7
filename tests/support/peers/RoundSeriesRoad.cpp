#include "support/peers/RoundSeriesRoad.h"

#include "support/net/WireCodec.h"
#include "support/tables/SampleData.h"

#include <vector>

namespace RoundSeriesRoad_cpp {

constexpr std::uint16_t kAllProducts = 0;
constexpr std::uint16_t kApProduct = 7;
constexpr std::uint16_t kContinueProduct = 12;

}  // namespace RoundSeriesRoad_cpp

namespace peers {

void RoundSeriesRoad::Install(BattleRoad& battles) {
    battles.AddAnswer(14, 13, [&battles](const wire::ClientFrame& frame) {
        namespace local = RoundSeriesRoad_cpp;
        wire::Reader r(frame.payload);
        const std::uint16_t type = r.u16();
        if (r.failed() || type != local::kAllProducts) return battles.OnProductStates(frame);
        wire::Writer w;
        w.u8(2);
        w.u16(local::kApProduct).u32(kApPrice).u32(0).u8(0).u8(0);
        w.u16(local::kContinueProduct).u32(BattleRoad::kContinuePrice).u32(0).u8(0).u8(0);
        return std::vector<ServerPeer::Reply>{{14, 13, w.bytes()}};
    });
}

void RoundSeriesRoad::KeepStageOpen(ServerPeer& game, const BattleRoad* others) {
    game.on(7, 9, [others](const wire::ClientFrame& frame) {
        wire::Reader r(frame.payload);
        const std::int32_t stage = r.i32();
        if (r.failed() || stage != support::sample::SampleFirstStage::kStage) {
            if (others)
                if (auto answer = others->Answer(frame)) return *answer;
            return std::vector<ServerPeer::Reply>{{7, 9, wire::Writer().u8(0x81).u16(0).bytes()}};
        }
        return std::vector<ServerPeer::Reply>{{7, 9, wire::Writer().u8(0x01).u16(0).bytes()}};
    });
}

}  // namespace peers
