/*
 * Converts GUIDs to and from text and produces new ones, either by counting or from random bytes.
 * Bytes are written and read in array order, so toString and parse undo each other. The random
 * source takes the operating system's device where it can and its own generator otherwise, then
 * stamps the version and variant bits on either result.
 */
#include "engine/core/Guid.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Utf.h"

#include <optional>
#include <random>

namespace engine {

namespace {

constexpr char kHex[] = "0123456789abcdef";
// Where the dashes go in the 36-character form.
constexpr bool isDashAt(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

bool Guid::isEmpty() const {
    for (std::uint8_t b : bytes)
        if (b != 0) return false;
    return true;
}

std::string Guid::toString() const {
    std::string s;
    s.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes go before bytes 4, 6, 8 and 10, which are text positions 8, 13, 18 and 23, the
        // ones isDashAt names.
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += kHex[bytes[i] >> 4];
        s += kHex[bytes[i] & 0x0f];
    }
    return s;
}

std::optional<Guid> Guid::parse(std::string_view text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return std::nullopt;
    Guid g;
    // Counts hex digits apart from the text position: 36 characters less 4 dashes are 32 digits,
    // which fill the 16 bytes exactly.
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDashAt(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        int v = text::asciiHexValue(text[i]);
        if (v < 0) return std::nullopt;
        std::uint8_t& b = g.bytes[nibble / 2];
        // The first digit sets the high half and the second is added below it: 'a' then 'b' gives
        // 0xa0, then 0xab.
        b = static_cast<std::uint8_t>(nibble % 2 == 0 ? v << 4 : b | v);
        ++nibble;
    }
    return g;
}

Guid CounterGuidSource::next() {
    Guid g;
    std::uint64_t n = next_++;
    // The lowest byte goes last: n = 258 (0x0102) puts 2 in byte 15 and 1 in byte 14.
    for (std::size_t i = 0; i < 8; ++i) g.bytes[15 - i] = static_cast<std::uint8_t>(n >> (8 * i));
    return g;
}

struct RandomGuidSource::Device {
    std::optional<std::random_device> os;
    // Used only when the operating system offers no random device: still well-formed and distinct, not secret.
    Random fallback{reinterpret_cast<std::uintptr_t>(this)};
};

RandomGuidSource::RandomGuidSource() : device_(std::make_unique<Device>()) {
    try {
        device_->os.emplace();
    } catch (const std::exception& e) {
        logf(LogLevel::Error, "RandomGuidSource", "no random device, GUIDs are not random: {}", e.what());
    }
}

RandomGuidSource::~RandomGuidSource() = default;

Guid RandomGuidSource::next() {
    Guid g;
    bool filled = false;
    if (device_->os) {
        try {
            for (std::size_t i = 0; i < 16; i += 4) {
                std::uint32_t word = (*device_->os)();
                for (std::size_t k = 0; k < 4; ++k) g.bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
            }
            filled = true;
        } catch (const std::exception& e) {
            logf(LogLevel::Error, "RandomGuidSource", "random device failed: {}", e.what());
        }
    }
    // A device that throws halfway leaves filled false, so all 16 bytes are written again here.
    if (!filled) {
        for (std::uint8_t& b : g.bytes) b = static_cast<std::uint8_t>(device_->fallback.next(0, 256));
    }
    g.bytes[6] = static_cast<std::uint8_t>((g.bytes[6] & 0x0f) | 0x40);  // version 4
    g.bytes[8] = static_cast<std::uint8_t>((g.bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return g;
}

}  // namespace engine
