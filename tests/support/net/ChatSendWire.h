#pragma once

#include "engine/text/Utf.h"
#include "support/net/WireCodec.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

// A chat text send as the server reads it: the channel kind, the receiver on the private channel only, the message
// kind and the text, with whatever follows counted so that a stray byte fails the comparison.
struct TChatSendWire {
    std::uint8_t channelKind = 0;
    std::uint32_t receiver = 0;
    std::uint8_t kind = 0;
    std::u16string text;
    std::size_t trailing = 0;
    bool failed = false;

    bool operator==(const TChatSendWire&) const = default;
};

inline TChatSendWire ReadChatTextSend(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t kPrivate = 2;
    wire::Reader r(bytes);
    TChatSendWire out;
    out.channelKind = r.u8();
    if (out.channelKind == kPrivate) out.receiver = static_cast<std::uint32_t>(r.i32());
    out.kind = r.u8();
    out.text = r.text();
    out.trailing = r.remaining();
    out.failed = r.failed();
    return out;
}

inline void PrintTo(const TChatSendWire& s, std::ostream* os) {
    *os << "{channel " << int(s.channelKind) << ", receiver " << s.receiver << ", kind " << int(s.kind) << ", \""
        << engine::text::toUtf8(s.text) << "\", " << s.trailing << " bytes after" << (s.failed ? ", short" : "") << "}";
}
