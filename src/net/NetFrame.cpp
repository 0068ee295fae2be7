#include "net/NetFrame.h"

#include "app/StringUtil.h"
#include "packet/PacketData.h"

#include <cstring>

std::u16string NetFrame::Signature(const PacketData& pd, std::u16string_view key) {
    if (!pd.HasData()) return u"0";
    return StringUtil::ToHMACSHA1Base64(pd.Data(), key);
}

std::vector<std::uint8_t> NetFrame::BuildClientFrame(const PacketData& pd, std::uint8_t mainKind, std::uint8_t subKind,
                                                     std::u16string_view key, std::uint8_t xorByte) {
    const std::u16string sign = Signature(pd, key);
    const std::size_t signUnits = sign.size() & 0xFFFF;
    const std::size_t payloadAt = HEADER_SIZE + 2 + 2 * signUnits;
    const std::size_t payload = static_cast<std::size_t>(pd.Size());
    const std::size_t total = payloadAt + payload;
    if (total > static_cast<std::size_t>(MAX_FRAME_SIZE)) return {};

    std::vector<std::uint8_t> frame(total);
    frame[0] = COMMAND_HEADER_BYTE1;
    frame[1] = COMMAND_HEADER_BYTE2;
    frame[2] = static_cast<std::uint8_t>(total & 0xFF);
    frame[3] = static_cast<std::uint8_t>(total >> 8);
    frame[4] = mainKind;
    frame[5] = subKind;
    frame[6] = static_cast<std::uint8_t>(signUnits & 0xFF);
    frame[7] = static_cast<std::uint8_t>(signUnits >> 8);
    for (std::size_t i = 0; i < signUnits; ++i) {
        frame[8 + 2 * i] = static_cast<std::uint8_t>(sign[i] & 0xFF);
        frame[9 + 2 * i] = static_cast<std::uint8_t>(sign[i] >> 8);
    }
    if (payload > 0) std::memcpy(frame.data() + payloadAt, pd.Data().data(), payload);
    StringUtil::XorBytes(frame, xorByte, 0);
    return frame;
}
