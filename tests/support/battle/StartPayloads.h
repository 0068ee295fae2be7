#pragma once

#include "battle/BattleStartLayout.h"
#include "support/net/WireCodec.h"

#include <cstdint>
#include <string>

namespace battlerig {

// Writes the battle start layouts with the test servers' own codec, so that a peer sends exactly what the start
// readers read: fill a BattleStartLayout record, then StartPayload(record).bytes() is the payload after the
// result byte.
struct WireOut {
    static constexpr bool kReading = false;
    wire::Writer& w;
    void operator()(std::uint8_t v) { w.u8(v); }
    void operator()(std::uint16_t v) { w.u16(v); }
    void operator()(std::uint32_t v) { w.u32(v); }
    void operator()(std::uint64_t v) { w.u64(v); }
    void operator()(std::int32_t v) { w.i32(v); }
    void operator()(const std::u16string& v) { w.text(v); }
    bool ok() const { return true; }
};

template <class Record>
wire::Writer StartPayload(Record record) {
    wire::Writer w;
    WireOut out{w};
    BattleStartLayout::Layout(out, record);
    return w;
}

}  // namespace battlerig
