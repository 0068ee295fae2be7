#pragma once

#include "net/NetFrame.h"
#include "packet/PacketData.h"

#include <cstdint>
#include <span>
#include <vector>

// One received message: its numbers and its payload. The payload buffer is made once per slot and reused.
struct TNetMsg {
    std::uint8_t MsgNo = 0;
    std::uint8_t SubNo = 0;
    PacketData Value;
};

// The ring of received messages. The ring is empty when CmdHead equals CmdTail, so it holds at most Cmds.size() - 1
// messages. Reads land in the receive buffer's own free space (NetReceiver::ReadSpace), so there is no separate
// receive array to copy out of.
struct TCommands {
    explicit TCommands(std::int32_t cmdCount) : Cmds(static_cast<std::size_t>(cmdCount)) {}

    std::vector<TNetMsg> Cmds;
    std::int32_t CmdHead = 0;  // next to dispatch
    std::int32_t CmdTail = 0;  // next to fill
};

// The receiving half of a connection without the socket: a chunk of scrambled bytes goes in, complete server
// frames come out into the ring, in order. Bytes of an incomplete frame wait for the next chunk. Main thread.
class NetReceiver {
public:
    static constexpr std::int32_t MAX_REC_BUFFER = 524288;
    static constexpr std::int32_t MAX_CMDS = 1024;

    enum class CutResult {
        Ok,
        // The buffered bytes did not start with DD 90; every buffered byte was dropped.
        BadHeader,
        // A complete frame found the ring full (MAX_CMDS - 1 messages); it and the bytes after it wait.
        RingFull,
    };

    NetReceiver() : mCommands(MAX_CMDS) {}
    NetReceiver(const NetReceiver&) = delete;
    NetReceiver& operator=(const NetReceiver&) = delete;

    // Where the next read goes: the buffer's array just past the bytes it holds, as much as it can still take, so
    // that a read lands where it is cut from and no read can overflow the buffer.
    std::span<std::uint8_t> ReadSpace();
    // Unscrambles the first `received` bytes of ReadSpace() in place, makes them part of the buffer and cuts every
    // complete frame; each frame's payload is copied once, into its slot.
    CutResult Accept(std::int32_t received, std::uint8_t xorByte);
    // Copies, unscrambles and cuts; for callers that hold the bytes elsewhere (tests, fuzzing).
    CutResult Feed(std::span<const std::uint8_t> scrambled, std::uint8_t xorByte);

    // Cuts one frame from the buffer's read index into cmd; false when no complete frame is there, or when the
    // header is bad (then the buffer is released and BadHeaderSeen() tells).
    bool DecodePacket(TNetMsg& cmd);

    // ---- the ring ----
    std::int32_t Count() const;
    bool Empty() const { return mCommands.CmdHead == mCommands.CmdTail; }
    bool Full() const { return Count() == MAX_CMDS - 1; }
    // The oldest message; only when not Empty().
    TNetMsg& Front() { return mCommands.Cmds[static_cast<std::size_t>(mCommands.CmdHead)]; }
    // Clears the oldest slot (numbers 0, payload cleared, array kept) and moves on.
    void PopFront();

    // Drops the buffered bytes and every queued message; the arrays stay.
    void Clear();

    const PacketData& RecBuffer() const { return mRecBuffer; }
    const TGateHeader& RecHeader() const { return mRecHeader; }
    bool BadHeaderSeen() const { return mBadHeader; }

private:
    CutResult Cut();

    PacketData mRecBuffer;
    TGateHeader mRecHeader;
    TCommands mCommands;
    bool mBadHeader = false;
};
