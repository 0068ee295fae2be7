// The per-frame step: reading, cutting, dispatch by message numbers, and the match against the awaited reply.

#include "app/ScreenCalls.h"
#include "app/Secrets.h"
#include "data/GTimes.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "net/QEVSocket.h"

#include <algorithm>
#include <exception>

void QEVSocket::update() {
    PollConnectAttempts();
    if (Connected()) {
        SocketRead();
        HandleCommands();
    }
    if (HandleError()) return;
    // No reply is expected while the player reads a message.
    if (ScreenCalls::MsgBoxShown()) return;
    if (mCountStartSec != 0 && GTimes::ChkTimeOut(mCountStartSec, WAIT_SERVER_CONN_TIME)) {
        mCountStartSec = 0;
        mConnectError = ERR_TIMEOUT;
    }
}

void QEVSocket::SocketRead() {
    if (!mSocket) return;
    const std::uint8_t mask = Secrets::Get().COMMAND_XOR_BYTE;
    try {
        // Frames that found the ring full at the last read are older than anything still in the kernel, and the
        // handlers have made room since.
        if (mReceiver.Accept(0, mask) == NetReceiver::CutResult::RingFull) return;
        // While the ring is full the rest waits in the kernel; a full ring is a burst, not a broken connection.
        if (mReceiver.Full()) return;
        const std::span<std::uint8_t> space = mReceiver.ReadSpace();
        if (space.empty()) {
            // Only an incomplete frame can be left in the buffer here, and no frame is longer than the buffer:
            // the stream cannot go on.
            engine::log(engine::LogLevel::Warning, typeName(), "the receive buffer is full without one whole frame");
            mConnectError = ERR_RECEIVE;
            return;
        }
        // The read is made also when nothing is available: only it sees the end of a closed or reset stream.
        const int received = mSocket->receive(space.data(), space.size());
        if (received == engine::net::TcpSocket::kWouldBlock) return;
        if (received == 0) {
            engine::log(engine::LogLevel::Warning, typeName(), "the server closed the connection");
            mConnectError = ERR_RECEIVE;
            return;
        }
        if (received < 0) {
            engine::logf(engine::LogLevel::Warning, typeName(), "receive failed: {}", mSocket->lastError().message);
            mConnectError = ERR_RECEIVE;
            return;
        }
        if (mReceiver.Accept(received, mask) == NetReceiver::CutResult::BadHeader)
            engine::log(engine::LogLevel::Warning, typeName(),
                        "received bytes do not start a frame; the buffered bytes are dropped");
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, typeName(), "receiving failed: {}", e.what());
        mConnectError = ERR_RECEIVE;
    }
}

void QEVSocket::HandleCommands() {
    const std::uint32_t connection = mSocketSN;
    std::int32_t count = 0;
    while (!mReceiver.Empty()) {
        TNetMsg& cmd = mReceiver.Front();
        if (QEVSocket* receiver = mCommandReceiver.get()) {
            if (IsWaitServer()) ChkReceive(cmd.MsgNo, cmd.SubNo);
            const auto asked =
                std::ranges::find(mAsked, static_cast<std::uint16_t>(cmd.MsgNo << 8 | cmd.SubNo), &TAsked::numbers);
            receiver->mHandlingAnswer = asked != mAsked.end();
            receiver->mAnswerAskedOn = asked != mAsked.end() ? asked->screen : 0;
            if (asked != mAsked.end()) mAsked.erase(asked);
            receiver->Dispatch(cmd);
            receiver->mHandlingAnswer = false;
            receiver->mAnswerAskedOn = 0;
        }
        // A handler that disconnected has emptied the ring with the connection.
        if (mSocketSN != connection) return;
        mReceiver.PopFront();
        if (++count >= MAX_DISPATCH_PER_FRAME) return;
    }
}

void QEVSocket::Dispatch(TNetMsg& cmd) {
    const NetMsgRoute* route = FindNetMsgRoute(mRoutes, cmd.MsgNo, cmd.SubNo);
    if (!route) {
        engine::logf(engine::LogLevel::Info, typeName(), "no handler {}; message skipped",
                     engine::text::format8("NetMsg_{0:D3}_{1:D3}", cmd.MsgNo, cmd.SubNo));
        return;
    }
    try {
        route->call(*this, cmd.Value);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, typeName(), "{} failed: {}", route->name, e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Error, typeName(), "{} failed", route->name);
    }
}

void QEVSocket::NoteAsked(std::uint8_t main, std::uint8_t sub) {
    if (mAsked.size() >= kMaxAsked) mAsked.erase(mAsked.begin());
    mAsked.push_back({static_cast<std::uint16_t>(main << 8 | sub), ScreenUp()});
}

void QEVSocket::ChkReceive(std::uint8_t cmdKind1, std::uint8_t cmdKind2) {
    if (cmdKind1 == mReSendMainKind && cmdKind2 == mReSendSubKind) ClearResendMsg();
    if (cmdKind1 == mWaitMainKind && cmdKind2 == mWaitSubKind) {
        mCountStartSec = 0;
        ConnectingEnd();
    }
}
