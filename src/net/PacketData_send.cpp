/*
 * Frames a packet's payload and sends it over the connection that mIsLUR selects. The request is
 * noted as asked, and the hook called, only after the whole frame went out; a missing socket, a
 * framing failure or a send failure returns before both.
 */
#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "net/NetFrame.h"
#include "net/QEVSocket.h"
#include "net/SentHook.h"
#include "packet/PacketData.h"

#include <exception>
#include <vector>

void PacketData::SendMsg(std::uint8_t mainKind, std::uint8_t subKind, bool passError) {
    QEVSocket* socket = (mIsLUR ? GData::mLURSocket : GData::mQEVSocket).get();
    if (!socket || !socket->ConnSocket()) return;
    std::vector<std::uint8_t> frame;
    try {
        const Secrets& secrets = Secrets::Get();
        frame =
            NetFrame::BuildClientFrame(*this, mainKind, subKind, secrets.COMMAND_SHA1_KEY, secrets.COMMAND_XOR_BYTE);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "PacketData", "request {}_{} not framed: {}", mainKind, subKind,
                     e.what());
        return;
    }
    if (frame.empty()) {
        // Its length field would hold only the low 16 bits and put the server out of step with the stream.
        engine::logf(engine::LogLevel::Error, "PacketData",
                     "request {}_{}: {} payload bytes do not fit in a frame; not sent", mainKind, subKind, mPushIndex);
        return;
    }
    if (!socket->ConnSocket()->sendAll(frame).ok()) {
        // The caller gets no result: the failure becomes a pending code that the component handles
        // later, and with passError it leaves no trace at all.
        if (!passError) socket->ConnectError(QEVSocket::ERR_SEND);
        return;
    }
    socket->NoteAsked(mainKind, subKind);
    if (gOnRequestSent) gOnRequestSent(mainKind, subKind);
}
