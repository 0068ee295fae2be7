// Reply waits, the kept request and its resend, leaving a wait, and the handling of connection errors.

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/GDefine.h"
#include "app/ScreenCalls.h"
#include "app/StageCalls.h"
#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "net/NetServices.h"
#include "net/QEVSocket.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/SystemTexts.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// The depth of the stage round's stop message.
constexpr std::int32_t STAGE_ROUND_BOX_DEPTH = 499;

}  // namespace

std::uint32_t QEVSocket::WaitStartNow() {
    // Whole seconds, rounded up from the clock as a float. At least 1: 0 would read as no wait at all.
    const double up = std::ceil(static_cast<double>(static_cast<float>(GData::mGameSec)));
    // The negated test also catches a NaN clock. A clock of 0 has a ceiling of 0 and gives 1,
    // while 12.3 passes on and gives 13.
    if (!(up >= 1.0)) return 1;
    if (up >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(up);
}

// ---------------------------------------------------------------------------------------------------------------
// Waiting

void QEVSocket::StartWaitServer(std::uint8_t waitMainKind, std::uint8_t waitSubKind,
                                std::shared_ptr<PacketData> sendMsg, Action leaveEvt) {
    // A call during a running wait, without a packet, or while an earlier request is still kept
    // changes nothing, and its leaveEvt is dropped. The last test matters during a reconnect, when
    // the clock is already 0 but the request still has to go out again.
    if (mCountStartSec != 0 || !sendMsg || mReSendMsg) return;
    mWaitMainKind = waitMainKind;
    mWaitSubKind = waitSubKind;
    mReSendMsg = std::move(sendMsg);
    // A kept request goes out again under the numbers of its reply.
    mReSendMainKind = waitMainKind;
    mReSendSubKind = waitSubKind;
    mLeaveWaitFunc = std::move(leaveEvt);
    mCountStartSec = WaitStartNow();
    ConnectingStart();
}

// Keeps no packet, so there is nothing of its own to resend. A request kept earlier stays, with
// reply numbers that may differ from the awaited ones.
void QEVSocket::StartWaitServer(std::uint8_t waitMainKind, std::uint8_t waitSubKind, Action leaveEvt) {
    if (mCountStartSec != 0) return;
    mWaitMainKind = waitMainKind;
    mWaitSubKind = waitSubKind;
    mLeaveWaitFunc = std::move(leaveEvt);
    mCountStartSec = WaitStartNow();
    ConnectingStart();
}

void QEVSocket::StopWaitServer(bool isEffEnd) {
    mCountStartSec = 0;
    if (isEffEnd) ConnectingEnd();
}

// Unlike LeaveWait, this neither calls ConnectingEnd nor runs the leave action, which stays
// stored.
void QEVSocket::ForceStopWaitServer() {
    mCountStartSec = 0;
    ClearResendMsg();
}

void QEVSocket::EndWaitServer(std::uint8_t cmdKind1, std::uint8_t cmdKind2) {
    if (IsWaitServer()) ChkReceive(cmdKind1, cmdKind2);
}

// Only records the error; the disconnect and any message box follow when update next reaches
// HandleError.
void QEVSocket::ServerTimeOut() {
    mCountStartSec = 0;
    mConnectError = ERR_TIMEOUT;
}

// Works with nothing kept, so it may be called repeatedly. Release has to come before the reset,
// which gives up this socket's pointer to the packet.
void QEVSocket::ClearResendMsg() {
    if (mReSendMsg) mReSendMsg->Release();
    mReSendMsg.reset();
    mReSendMainKind = 0;
    mReSendSubKind = 0;
}

void QEVSocket::WaitServerResponse(Action onResponse) {
    FrameTaskManager::StartFrameTaskEx(WaitServerResponseTask(engine::Ref<QEVSocket>(this), std::move(onResponse)));
}

// Both parameters are taken by value because they must live across frames, after the caller has
// returned. onResponse also runs when the socket is gone or the wait ended without a reply, so it
// must not assume that data arrived.
FrameTask QEVSocket::WaitServerResponseTask(engine::Ref<QEVSocket> self, Action onResponse) {
    while (self && self->IsWaitServer()) co_yield nullptr;
    if (onResponse) onResponse();
}

// ---------------------------------------------------------------------------------------------------------------
// Resend and leave

void QEVSocket::ReSendMsg() {
    if (!mReSendMsg) return;
    // The local pointer keeps the packet alive should the member be cleared while SendMsg runs.
    const std::shared_ptr<PacketData> request = mReSendMsg;
    request->SendMsg(mReSendMainKind, mReSendSubKind, false);
    mWaitMainKind = mReSendMainKind;
    mWaitSubKind = mReSendSubKind;
    mCountStartSec = WaitStartNow();
    ConnectingStart();
}

void QEVSocket::LeaveWait(const IntArray&) {
    ClearResendMsg();
    mCountStartSec = 0;
    ConnectingEnd();
    if (mLeaveWaitFunc) {
        // The member is emptied before the action runs, so an action that starts a new wait can
        // store its own leave action without having it wiped afterwards.
        const Action leave = std::exchange(mLeaveWaitFunc, nullptr);
        leave();
    } else if (GData::mIsLoaded) {
        ScreenCalls::ResetHome();
        NetServices::Get().ClearAllUI();
        NetServices::Get().OpenHome();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Errors and reconnection

std::u16string QEVSocket::ErrorText(std::int32_t code) const {
    std::u16string text = GTexts::GetCommStr(GConst::CONNECT_ERROR_STRID_SHIFT + code);
    if (text.empty()) text = engine::text::format(GTexts::GetCommStr(GConst::CONNECT_ERROR_STRID_SHIFT), code);
    if constexpr (GDefine::_Debug) {
        text += u"\n";
        // The arguments are reordered: socket 2 with the kept request (120,0) gives 2:120_0.
        text += engine::text::format(u"{2}:{0}_{1}", mReSendMainKind, mReSendSubKind, mSocketID);
    }
    return text;
}

// True means an error was handled in this call, and update then skips its timeout test.
bool QEVSocket::HandleError() {
    if (mConnectError == 0) return false;
    const std::int32_t code = mConnectError;
    engine::logf(engine::LogLevel::Warning, object().name(), "connection error {} while waiting for ({},{})", code,
                 mWaitMainKind, mWaitSubKind);
    DisConnect();
    ReNewGameServerIP();
    // With a RESEND_MAX_COUNT of 3, three errors without a reset between them each reconnect
    // without a box; the fourth takes the box branch and sets the count back to 0.
    ++mHandleErrorCount;

    if (GData::mNowIsMaintain) {
        ScreenCalls::ShowOneBtnMsg(GData::mMaintainMsg, [](const IntArray&) { NetServices::Get().QuitGame(); });
        mHandleErrorCount = 0;
    } else if (mHandleErrorCount <= RESEND_MAX_COUNT) {
        // The overlay and the kept request stay; the re-login resends it.
        mConnectError = 0;
        // The error is cleared before this call, so one raised by the new attempt is kept for the
        // next frame.
        AutoRconnect();
        return true;
    } else {
        if (!ScreenCalls::MsgBoxShown()) {
            if (code >= ERR_THREAD && code <= ERR_TIMEOUT) NetServices::Get().LoadMaintainMsg();
            const std::u16string text = ErrorText(code);
            // The box can outlast the socket, so its buttons hold a reference and do nothing once
            // that is empty.
            const engine::Ref<QEVSocket> self(this);
            auto reconnect = [self] {
                if (QEVSocket* s = self.get()) s->Reconnect({});
            };
            auto leave = [self] {
                if (QEVSocket* s = self.get()) s->LeaveWait({});
            };
            auto asBoxEvt = [](Action action) { return [action](const IntArray&) { action(); }; };
            const bool inRound = StageCalls::IsNowStageRound();
            if (mLeaveWaitFunc) {
                if (inRound) {
                    StageCalls::ErrorConnect(true, STAGE_ROUND_BOX_DEPTH, false, reconnect, leave, true,
                                             GTexts::GetCommStr(CommonTexts::Close),
                                             GTexts::GetCommStr(SystemTexts::LeaveBtn));
                } else {
                    ScreenCalls::ShowTwoBtnMsg(text, GTexts::GetCommStr(SystemTexts::LeaveBtn),
                                               GTexts::GetCommStr(CommonTexts::Close), asBoxEvt(reconnect),
                                               asBoxEvt(leave));
                }
            } else if (inRound) {
                StageCalls::ErrorConnect(true, STAGE_ROUND_BOX_DEPTH, false, reconnect, nullptr, false, u"", u"");
            } else {
                ScreenCalls::ShowOneBtnMsg(text, asBoxEvt(reconnect));
            }
        }
        mHandleErrorCount = 0;
    }
    mConnectError = 0;
    // Maintenance and the box branch end the wait here, but the kept request is not cleared, so a
    // reconnect from the box can still lead to its resend.
    mCountStartSec = 0;
    ConnectingEnd();
    return true;
}

void QEVSocket::AutoRconnect() {
    // The by-name path of Reconnect does not clear the clock itself, so it is stopped here to keep
    // the old wait from timing out during the attempt.
    mCountStartSec = 0;
    Reconnect({});
}

void QEVSocket::Reconnect(const IntArray&) {
    if (mConnectIP != std::string()) {
        SocketReConnect({});
        return;
    }
    const std::string& name = object().name();
    if (name == QEV_SOCKET_NAME)
        SocketConnect(GDefine::GAME_SERVER_IP, GDefine::GAME_SERVER_PORT);
    else if (name == LUR_SOCKET_NAME)
        SocketConnect(GDefine::LUR_SERVER_IP, GDefine::LUR_SERVER_PORT);
}

// The re-login flag is set even when a missing address or a port of 0 skips the connection.
void QEVSocket::SocketReConnect(const IntArray&) {
    mCountStartSec = 0;
    if (mConnectIP && !mConnectIP->empty() && mConnectPort != 0) SocketConnect(*mConnectIP, mConnectPort);
    mIsReLogin = true;
}
