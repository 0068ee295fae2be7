// Waiting for the servers' replies and the heart-beats that keep both connections alive in a co-op room.

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <memory>
#include <utility>

namespace {

// Seconds. Open, BeatDue and ReplyOverdue add it to the current real time, so a late check moves
// the whole later schedule instead of sending catch-up beats.
constexpr double kHeartBeatInterval = 30.0;
// A beat sent this long after the last reply means the replies stopped.
constexpr double kHeartBeatReplyTimeout = 40.0;
constexpr std::uint8_t kHeartBeatMain = 1;
constexpr std::uint8_t kHeartBeatSub = 8;

// One connection's heart-beat timers (real-time seconds) and its socket.
struct HeartBeat {
    double& counter;  // the next beat; above 0 while the heart-beat is on
    // Time of the last beat sent, 0 until Send has run.
    double& sendTime;
    // Time of the last reply. 0 means none since the last reset, and CheckClientHeart then skips
    // the timeout test.
    double& getTime;
    // Borrowed from GData and may be null, so a HeartBeat is built afresh for a call and not
    // stored.
    QEVSocket* socket;
    bool isLUR;
};

// The timers are references into GData: writing through a const HeartBeat& still changes the
// shared values.
HeartBeat Beat(bool isLUR) {
    if (isLUR) return {GData::mLURCounter, GData::mLURSendTime, GData::mLURGetTime, GData::mLURSocket.get(), true};
    return {GData::mQEVCounter, GData::mQEVSendTime, GData::mQEVGetTime, GData::mQEVSocket.get(), false};
}

// The first beat falls 30 s from now, not at once. Clearing both times keeps a reply from an
// earlier connection out of the timeout test.
void Open(const HeartBeat& beat) {
    beat.counter = GFunction::GetRealTimeTotalSecs() + kHeartBeatInterval;
    beat.sendTime = 0.0;
    beat.getTime = 0.0;
}

// A counter of 0 is the off switch that CheckClientHeart tests first.
void Close(const HeartBeat& beat) {
    beat.counter = 0.0;
    beat.sendTime = 0.0;
    beat.getTime = 0.0;
}

// Send errors are the connection's own business: the beat does not pass them on.
void Send(const HeartBeat& beat) {
    PacketData msg(beat.isLUR);
    msg.Push<std::uint8_t>(0);
    msg.SendMsg(kHeartBeatMain, kHeartBeatSub, false);
    beat.sendTime = GFunction::GetRealTimeTotalSecs();
}

// The counter moves on before the send, so the next check finds it in the future. A beat due at
// 130.0 but noticed at 130.2 puts the next one at 160.2.
void BeatDue(const HeartBeat& beat) {
    beat.counter = GFunction::GetRealTimeTotalSecs() + kHeartBeatInterval;
    Send(beat);
}

void ReplyOverdue(const HeartBeat& beat) {
    beat.counter = GFunction::GetRealTimeTotalSecs() + kHeartBeatInterval;
    // Without clearing the times the same overdue gap would be found again at the next check, and
    // a reconnect asked for again.
    beat.sendTime = 0.0;
    beat.getTime = 0.0;
    // A socket already waiting for a server is left alone; its timers have been reset all the
    // same.
    if (beat.socket != nullptr && !beat.socket->IsWaitServer()) beat.socket->SocketReConnect({});
}

// onResponse is taken by value so that it lives in the coroutine across the yields. If nothing is
// waiting it runs without a yield.
FrameTask WaitForServerResponseTask(GFunction::Action onResponse) {
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (onResponse) onResponse();
}

}  // namespace

void GFunction::CheckClientHeart(bool isLUR) {
    const HeartBeat beat = Beat(isLUR);
    if (!(beat.counter > 0.0)) return;
    const double now = GetRealTimeTotalSecs();
    // The gap is taken between the beat and the reply, not up to now. With a reply at 100 and
    // beats at 130 and 160, the gaps are 30 and 60, so the second beat trips the limit of 40.
    if (beat.getTime > 0.0 && beat.sendTime - beat.getTime > kHeartBeatReplyTimeout)
        ReplyOverdue(beat);
    else if (now > beat.counter)
        BeatDue(beat);
}

// One waiting connection is enough; a missing socket counts as not waiting.
bool GFunction::IsWaitServer() {
    const QEVSocket* game = GData::mQEVSocket.get();
    const QEVSocket* second = GData::mLURSocket.get();
    return (game != nullptr && game->IsWaitServer()) || (second != nullptr && second->IsWaitServer());
}

FrameTask GFunction::WaitForServerResponse(Action onResponse) {
    return WaitForServerResponseTask(std::move(onResponse));
}

void GFunction::OpenQEVClientHeart() { Open(Beat(false)); }
void GFunction::OpenLURClientHeart() { Open(Beat(true)); }
void GFunction::CloseQEVClientHeart() { Close(Beat(false)); }
void GFunction::CloseLURClientHeart() { Close(Beat(true)); }
// Sends at once and leaves the counter alone, so the scheduled beat still follows.
void GFunction::SendQEVClientHeart() { Send(Beat(false)); }
void GFunction::SendLURClientHeart() { Send(Beat(true)); }
// The counter is set without testing it first, so a call also turns on a closed heart-beat.
void GFunction::QEVClientHeartTimeOut() { BeatDue(Beat(false)); }
void GFunction::LURClientHeartTimeOut() { BeatDue(Beat(true)); }
void GFunction::QEVGetTimeOut() { ReplyOverdue(Beat(false)); }
void GFunction::LURGetTimeOut() { ReplyOverdue(Beat(true)); }

void GFunction::SendAndWait(const std::shared_ptr<PacketData>& msg, std::uint8_t main, std::uint8_t sub, bool keep,
                            Action leaveEvt) {
    // The send comes before the null test: with no main socket no wait starts and leaveEvt is
    // dropped uncalled.
    msg->SendMsg(main, sub, false);
    QEVSocket* socket = GData::mQEVSocket.get();
    if (socket == nullptr) return;
    // With keep the socket also receives the shared packet; otherwise it gets just the command
    // pair.
    if (keep)
        socket->StartWaitServer(main, sub, msg, std::move(leaveEvt));
    else
        socket->StartWaitServer(main, sub, std::move(leaveEvt));
}

// The packet belongs to the caller and is not handed to the socket, so this matches keep = false
// above.
void GFunction::SendAndWait(PacketData& msg, std::uint8_t main, std::uint8_t sub, Action leaveEvt) {
    msg.SendMsg(main, sub, false);
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->StartWaitServer(main, sub, std::move(leaveEvt));
}

void GFunction::SetNoviceFlagAtIdx(std::uint8_t idx, bool state) {
    constexpr std::uint8_t kNotReported = 9;
    constexpr std::uint8_t kAwaitsReply = 10;
    constexpr std::uint8_t kLastReported = 14;
    // An unchanged flag ends here, so setting it twice does not report it twice.
    if (GetNoviceFlagAtIdx(idx) == state) return;
    GData::mFirstTimeHintFlag = SetFlagAtIdx(GData::mFirstTimeHintFlag, idx, state);
    // Clearing a flag stays local, as does setting 9 or anything from 15 up. Setting 10 reports
    // and waits; the others up to 14 report without waiting.
    if (!state || idx > kLastReported || idx == kNotReported) return;
    auto report = std::make_shared<PacketData>();
    report->Push(GData::mNoviceStep);
    report->Push(idx);
    if (idx == kAwaitsReply)
        SendAndWait(report, 7, 1, true, nullptr);
    else
        report->SendMsg(7, 1, false);
}
