#include "net/NetReceiver.h"

#include "app/StringUtil.h"

#include <algorithm>
#include <cstring>

namespace {

// -1: the bytes at the read index are not a frame start; 0: the frame is not complete yet; otherwise the bytes
// the frame takes (a length below the header's counts as the header alone). Fills the header.
std::int32_t PeekFrameSize(const PacketData& buffer, TGateHeader& header) {
    const std::int32_t at = buffer.Index();
    const std::int32_t available = buffer.Size() - at;
    if (available < NetFrame::HEADER_SIZE) return 0;
    const std::uint8_t* p = buffer.Data().data() + at;
    header.Header = static_cast<std::uint16_t>(p[0] | p[1] << 8);
    if (header.Header != NetFrame::HEADER_WORD) return -1;
    header.PacketLen = static_cast<std::uint16_t>(p[2] | p[3] << 8);
    header.MsgNo = p[4];
    header.SubNo = p[5];
    if (available < header.PacketLen) return 0;
    return std::max<std::int32_t>(NetFrame::HEADER_SIZE, header.PacketLen);
}

}  // namespace

std::span<std::uint8_t> NetReceiver::ReadSpace() {
    // The array is made at its full length once and kept (it is dropped only with a stream out of step), so reads
    // neither grow it nor touch fresh pages.
    const std::span<std::uint8_t> spare = mRecBuffer.SpareBytes(MAX_REC_BUFFER);
    const auto room = static_cast<std::size_t>(std::max<std::int32_t>(0, MAX_REC_BUFFER - mRecBuffer.Size()));
    return spare.first(std::min(room, spare.size()));
}

NetReceiver::CutResult NetReceiver::Accept(std::int32_t received, std::uint8_t xorByte) {
    if (received > 0) {
        const std::span<std::uint8_t> space = ReadSpace();
        const std::size_t n = std::min(static_cast<std::size_t>(received), space.size());
        StringUtil::XorBytes(space.first(n), xorByte, 0);
        mRecBuffer.CommitSpare(static_cast<std::int32_t>(n));
    }
    return Cut();
}

NetReceiver::CutResult NetReceiver::Feed(std::span<const std::uint8_t> scrambled, std::uint8_t xorByte) {
    const std::span<std::uint8_t> space = ReadSpace();
    const std::size_t n = std::min(space.size(), scrambled.size());
    if (n > 0) std::memcpy(space.data(), scrambled.data(), n);
    return Accept(static_cast<std::int32_t>(n), xorByte);
}

bool NetReceiver::DecodePacket(TNetMsg& cmd) {
    const std::int32_t size = PeekFrameSize(mRecBuffer, mRecHeader);
    if (size < 0) {
        // The stream is out of step; what follows cannot be trusted either.
        mRecBuffer.Release();
        mBadHeader = true;
        return false;
    }
    if (size == 0) return false;
    cmd.MsgNo = mRecHeader.MsgNo;
    cmd.SubNo = mRecHeader.SubNo;
    cmd.Value.Clear();
    const std::int32_t payload = size - NetFrame::HEADER_SIZE;
    if (payload > 0) cmd.Value.PushBytes(mRecBuffer.Data(), mRecBuffer.Index() + NetFrame::HEADER_SIZE, payload);
    mRecBuffer.SkipBytes(size);
    return true;
}

NetReceiver::CutResult NetReceiver::Cut() {
    mBadHeader = false;
    CutResult result = CutResult::Ok;
    while (mRecBuffer.Index() < mRecBuffer.Size()) {
        if (Full()) {
            TGateHeader ahead;
            if (PeekFrameSize(mRecBuffer, ahead) > 0) result = CutResult::RingFull;
            break;
        }
        if (!DecodePacket(mCommands.Cmds[static_cast<std::size_t>(mCommands.CmdTail)])) {
            if (mBadHeader) return CutResult::BadHeader;
            break;
        }
        if (++mCommands.CmdTail >= MAX_CMDS) mCommands.CmdTail = 0;
    }
    // The remainder moves to the front once per chunk, not once per frame.
    if (mRecBuffer.Index() < mRecBuffer.Size())
        mRecBuffer.MoveDataToHead();
    else
        mRecBuffer.Clear();
    return result;
}

std::int32_t NetReceiver::Count() const {
    const std::int32_t n = mCommands.CmdTail - mCommands.CmdHead;
    return n >= 0 ? n : n + MAX_CMDS;
}

void NetReceiver::PopFront() {
    if (Empty()) return;
    TNetMsg& slot = Front();
    slot.MsgNo = 0;
    slot.SubNo = 0;
    slot.Value.Clear();
    if (++mCommands.CmdHead >= MAX_CMDS) mCommands.CmdHead = 0;
}

void NetReceiver::Clear() {
    while (!Empty()) PopFront();
    mCommands.CmdHead = 0;
    mCommands.CmdTail = 0;
    mRecBuffer.Clear();
    mRecHeader = TGateHeader{};
}
