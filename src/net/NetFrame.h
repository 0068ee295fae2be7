#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class PacketData;

// The wire layout shared by both servers. Client frames: DD 90, u16 total length, main, sub, u16 signature length
// in UTF-16 units, the signature in UTF-16LE, the payload. Server frames: the same six-byte header, then the
// payload. Numbers are little-endian; every byte of a frame is XORed with the mask of Secrets.
struct NetFrame {
    static constexpr std::uint8_t COMMAND_HEADER_BYTE1 = 0xDD;
    static constexpr std::uint8_t COMMAND_HEADER_BYTE2 = 0x90;
    // Bytes 0 and 1 read as one little-endian number.
    static constexpr std::uint16_t HEADER_WORD = COMMAND_HEADER_BYTE1 | COMMAND_HEADER_BYTE2 << 8;
    static constexpr std::int32_t HEADER_SIZE = 6;
    // The length field is 16 bits.
    static constexpr std::int32_t MAX_FRAME_SIZE = 0xFFFF;

    // The signature text of a request: "0" for a buffer without an array, else the Base64 HMAC-SHA1 of the whole
    // array (bytes past the write position included), keyed with the UTF-8 bytes of key.
    static std::u16string Signature(const PacketData& pd, std::u16string_view key);

    // The scrambled client frame of the buffer's payload as request (mainKind, subKind). Empty when it would
    // pass MAX_FRAME_SIZE, since its length field could not say how long it is.
    static std::vector<std::uint8_t> BuildClientFrame(const PacketData& pd, std::uint8_t mainKind, std::uint8_t subKind,
                                                      std::u16string_view key, std::uint8_t xorByte);
};

// The header of a server frame, in wire order.
struct TGateHeader {
    std::uint16_t Header = 0;  // 0x90DD in a valid frame
    std::uint16_t PacketLen = 0;
    std::uint8_t MsgNo = 0;
    std::uint8_t SubNo = 0;
};
