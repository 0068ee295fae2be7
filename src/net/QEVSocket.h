#pragma once

#include "app/FrameTask.h"
#include "engine/core/Containers.h"
#include "engine/core/Ref.h"
#include "engine/net/Socket.h"
#include "engine/scene/Component.h"
#include "net/NetFrame.h"
#include "net/NetMsgTable.h"
#include "net/NetReceiver.h"
#include "packet/PacketData.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One game server of the server list.
struct TServerData {
    std::u16string gsName;
    std::vector<std::string> gsIPList;  // in order of preference
};

// One TCP connection of the client, a component on an object that lives for the whole run: the game server
// (QEVProtocol, socket id 1) or the second server (LURProtocol, socket id 2). Each frame it reads what has
// arrived, cuts server frames into a ring, hands up to 101 of them to the handlers of its protocol, handles a
// pending connection error and checks the reply time-out. Frames that find the ring full wait in the buffer and
// in the kernel until the handlers have made room. Connecting runs on a connect worker; everything else on
// the main thread.
//
// Errors never leave the component: they become one pending code (1 thread, 2 connect, 3 send, 4 reply time-out,
// 9 receive) that the next per-frame step handles by reconnecting silently three times, then asking the player.
class QEVSocket : public engine::Component {
    ENGINE_COMPONENT(QEVSocket, engine::Component)

public:
    using Action = std::function<void()>;
    using IntArray = std::vector<std::int32_t>;

    // ---- constants ----
    static constexpr std::int32_t WAIT_SERVER_CONN_TIME = 5;
    static constexpr std::int32_t RESEND_MAX_COUNT = 3;
    static constexpr std::int32_t MAX_REC_BUFFER = NetReceiver::MAX_REC_BUFFER;
    static constexpr std::int32_t MAX_CMDS = NetReceiver::MAX_CMDS;
    static constexpr std::string_view QEV_SOCKET_NAME = "QEVSocket";
    static constexpr std::string_view LUR_SOCKET_NAME = "LURSocket";
    static constexpr std::uint8_t COMMAND_HEADER_BYTE1 = NetFrame::COMMAND_HEADER_BYTE1;
    static constexpr std::uint8_t COMMAND_HEADER_BYTE2 = NetFrame::COMMAND_HEADER_BYTE2;
    static constexpr std::int32_t HEADER_SIZE = NetFrame::HEADER_SIZE;
    // The scramble byte and the signing key are secrets: Secrets::COMMAND_XOR_BYTE, Secrets::COMMAND_SHA1_KEY.

    // Longest a connect may block before the worker gives up; the reply wait times out on its own after 5 s.
    static constexpr float CONNECT_TIMEOUT_SECONDS = 10.0f;
    // At most this many messages are handed to handlers in one frame.
    static constexpr std::int32_t MAX_DISPATCH_PER_FRAME = 101;

    // Error codes of ConnectError.
    static constexpr std::int32_t ERR_THREAD = 1;
    static constexpr std::int32_t ERR_CONNECT = 2;
    static constexpr std::int32_t ERR_SEND = 3;
    static constexpr std::int32_t ERR_TIMEOUT = 4;
    static constexpr std::int32_t ERR_RECEIVE = 9;

    QEVSocket();
    // A connection is not copied.
    QEVSocket(const QEVSocket&) = delete;
    QEVSocket& operator=(const QEVSocket&) = delete;

    // ---- properties ----
    // A socket is held and reports itself connected.
    bool Connected() const { return mSocket && mSocket->connected(); }
    bool Connecting() const { return mIsConnecting; }
    // A connect worker has not finished its attempt yet.
    bool ConnectInFlight() const;
    // A reply wait runs, or a request is kept for a resend.
    bool IsWaitServer() const { return mCountStartSec != 0 || mReSendMsg != nullptr; }
    // The connecting overlay is shown with its label.
    bool NowIsConnecting() const;
    bool NowIsLogin() const { return mNowIsLogin; }
    void NowIsLogin(bool value) { mNowIsLogin = value; }
    bool IsReLogin() const { return mIsReLogin; }
    void IsReLogin(bool value) { mIsReLogin = value; }
    std::int32_t ConnectError() const { return mConnectError; }
    void ConnectError(std::int32_t value) { mConnectError = value; }
    std::uint16_t ServerNO() const { return mServerNO; }
    void ServerNO(std::uint16_t value) { mServerNO = value; }
    // "" before the first connect request.
    std::string ConnectIp() const { return mConnectIP.value_or(std::string()); }
    void ConnectIp(std::string value) { mConnectIP = std::move(value); }
    std::int32_t ConnectPort() const { return mConnectPort; }
    const std::shared_ptr<engine::net::TcpSocket>& ConnSocket() const { return mSocket; }
    std::uint8_t SocketID() const { return mSocketID; }
    // The game server's connection (net/handlers/QEVProtocol), whose address rotates through the server's list.
    virtual bool IsGameServerConnection() const { return false; }
    void SocketID(std::uint8_t value) { mSocketID = value; }

    // ---- connecting (worker thread for the connect itself) ----
    // Starts the frame task Connect(gsIp, gsPort).
    void SocketConnect(std::string gsIp, std::int32_t gsPort);
    // The host and port to connect to: an address "host:port" names its own port, any other keeps `port`.
    static std::pair<std::string, std::int32_t> SplitServerAddress(std::string_view address, std::int32_t port);
    // Dropped while a connect of the current connection is still running; otherwise takes the address, starts the
    // greeting wait (1,1) and runs PolicyConnect.
    FrameTask Connect(std::string gsIp, std::int32_t gsPort);
    // One frame later: drops a held socket, then starts the connect worker (error 1 when it cannot).
    FrameTask PolicyConnect();
    // Closes the socket, ends the wait and the connecting state, and invalidates every connect still running.
    // The bytes and messages received on that connection are dropped with it, so none reaches the next one.
    void DisConnect();
    void ConnectingStart();
    void ConnectingEnd();

    // ---- server list ----
    // Frame task: downloads "ServerIP.txt" from the data server and reads it (ReadGameServerIP).
    FrameTask LoadGameServerIP();
    // Reads the server list text as downloaded (its first character is skipped), then chooses the game server.
    void ReadGameServerIP(std::u16string_view text);
    // The gsID-th address (from 1) of the stored server GSNo; "" when there is none.
    std::string GetServerIP(std::uint16_t gsID) const;
    // The next address of the chosen game server, on the game-server socket before an address has been stored.
    void ReNewGameServerIP();
    void ChangeServeNO(std::uint16_t serverNO);
    const engine::OrderedMap<std::uint16_t, TServerData>& ServerDataDic() const { return mServerDataDic; }
    std::int32_t ServerIPIdx() const { return mServerIPIdx; }

    // ---- receiving and dispatch (per frame) ----
    // Cuts the frames left in the buffer, then, while the ring has room, one read and the cutting of every
    // complete frame into the ring. A closed or reset stream, or a failed read, is receive error 9.
    void SocketRead();
    bool DecodePacket(TNetMsg& cmd) { return mReceiver.DecodePacket(cmd); }
    // Hands queued messages to the handlers, at most 101.
    void HandleCommands();
    // A received (main, sub): releases the kept request with those numbers, ends the wait for them.
    void ChkReceive(std::uint8_t cmdKind1, std::uint8_t cmdKind2);
    const NetReceiver& Receiver() const { return mReceiver; }
    // The protocol's handlers, sorted by message numbers.
    std::span<const NetMsgRoute> NetMsgTable() const { return mRoutes; }

    // ---- the requests sent and not answered yet ----
    // A request (main, sub) went out whole on this connection: one reply of the same numbers is asked for, by the
    // screen up at that moment. The oldest are forgotten past kMaxAsked (requests that are never answered must not
    // grow the list); a disconnect forgets them all, and the requests kept for a resend are asked for again when
    // they go out again.
    void NoteAsked(std::uint8_t main, std::uint8_t sub);
    // While a handler runs: the message it handles answers a request of this connection that no earlier message
    // had answered.
    bool HandlingAnswer() const { return mHandlingAnswer; }
    // While a handler runs an answer: the screen that was up when its request went out.
    std::uint32_t AnswerAskedOn() const { return mAnswerAskedOn; }
    // For a handler called outside the dispatch, as the answer it stands for, asked on the screen up now.
    void HandlingAnswer(bool value) {
        mHandlingAnswer = value;
        mAnswerAskedOn = ScreenUp();
    }
    static constexpr std::size_t kMaxAsked = 64;

    // The screens sit above the connection: they say which one is up (any number that tells one from another), so
    // that a reply acting on the screen that asked can see whether that screen is still the one up. 0 while no
    // screen says.
    using ScreenProbe = std::uint32_t (*)();
    static void SetScreenProbe(ScreenProbe probe) { sScreenProbe = probe; }
    static std::uint32_t ScreenUp() { return sScreenProbe ? sScreenProbe() : 0; }

    // ---- reply waits ----
    // A wait that keeps sendMsg for a resend under (waitMainKind, waitSubKind). Ignored while a wait runs, for no
    // request, and while a request is kept.
    void StartWaitServer(std::uint8_t waitMainKind, std::uint8_t waitSubKind, std::shared_ptr<PacketData> sendMsg,
                         Action leaveEvt);
    // A wait without a kept request; ignored while a wait runs. Replaces the leave action, also with none.
    void StartWaitServer(std::uint8_t waitMainKind, std::uint8_t waitSubKind, Action leaveEvt);
    void StopWaitServer(bool isEffEnd);
    void ForceStopWaitServer();
    void EndWaitServer(std::uint8_t cmdKind1, std::uint8_t cmdKind2);
    void ServerTimeOut();
    void ChkReConnectToDo() { mCountStartSec = 0; }
    void ClearResendMsg();
    // Starts a frame task that calls onResponse once no wait runs and no request is kept.
    void WaitServerResponse(Action onResponse);

    // ---- resend, leave, errors, reconnect ----
    void ReSendMsg();
    void LeaveWait(const IntArray& praAy);
    // Handles the pending error; true when there was one.
    bool HandleError();
    void AutoRconnect();
    void Reconnect(const IntArray& praAy);
    void SocketReConnect(const IntArray& praAy);

    // ---- state, for the handlers and for tests ----
    std::uint32_t CountStartSec() const { return mCountStartSec; }
    std::uint8_t WaitMainKind() const { return mWaitMainKind; }
    std::uint8_t WaitSubKind() const { return mWaitSubKind; }
    std::uint8_t ReSendMainKind() const { return mReSendMainKind; }
    std::uint8_t ReSendSubKind() const { return mReSendSubKind; }
    const std::shared_ptr<PacketData>& ReSendMsgData() const { return mReSendMsg; }
    bool HasLeaveWaitFunc() const { return static_cast<bool>(mLeaveWaitFunc); }
    std::int32_t HandleErrorCount() const { return mHandleErrorCount; }
    std::uint32_t SocketSN() const { return mSocketSN; }

protected:
    // Protocols give their dispatch table; the table must outlive the component (a static one does).
    void SetNetMsgTable(std::span<const NetMsgRoute> table) { mRoutes = table; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    // One connect on the worker. The worker writes socket and ok, then publishes done (release); the main thread
    // reads them only after seeing done (acquire), so the attempt is the only thing the two threads share.
    struct ConnectAttempt {
        std::string host;
        std::int32_t port = 0;
        std::uint32_t sn = 0;
        std::shared_ptr<engine::net::TcpSocket> socket;
        bool ok = false;
        std::atomic<bool> done{false};
    };
    static FrameTask ConnectTask(engine::Ref<QEVSocket> self, std::string gsIp, std::int32_t gsPort);
    static FrameTask PolicyConnectTask(engine::Ref<QEVSocket> self);
    static FrameTask LoadGameServerIPTask(engine::Ref<QEVSocket> self);
    static FrameTask WaitServerResponseTask(engine::Ref<QEVSocket> self, Action onResponse);
    void StartConnectWorker();
    static void ConnectProc(ConnectAttempt& attempt, engine::net::SocketFactory& factory);
    // Takes up the connects the workers have finished.
    void PollConnectAttempts();
    bool ConnectPending() const;
    // The game clock rounded up to whole seconds, never 0 (0 means no wait).
    static std::uint32_t WaitStartNow();
    std::u16string ErrorText(std::int32_t code) const;
    void Dispatch(TNetMsg& cmd);

    // Main thread only: a connect worker shares nothing with the component but its ConnectAttempt.
    bool mNowIsLogin = false;
    bool mIsReLogin = false;
    bool mIsConnecting = false;
    std::int32_t mConnectError = 0;
    std::int32_t mConnectPort = 0;
    std::optional<std::string> mConnectIP;
    std::shared_ptr<engine::net::TcpSocket> mSocket;
    engine::Ref<QEVSocket> mCommandReceiver;
    NetReceiver mReceiver;
    std::uint8_t mSocketID = 0;
    std::uint32_t mSocketSN = 1;
    std::int32_t mServerIPIdx = 0;
    std::uint16_t mServerNO = 0;
    engine::OrderedMap<std::uint16_t, TServerData> mServerDataDic;
    std::uint8_t mReSendMainKind = 0;
    std::uint8_t mReSendSubKind = 0;
    std::uint8_t mWaitMainKind = 0;
    std::uint8_t mWaitSubKind = 0;
    std::uint32_t mCountStartSec = 0;
    std::int32_t mHandleErrorCount = 0;
    std::shared_ptr<PacketData> mReSendMsg;
    Action mLeaveWaitFunc;
    // The requests sent and not answered, oldest first, one entry a request: their numbers (main << 8 | sub) and
    // the screen up when each went out.
    struct TAsked {
        std::uint16_t numbers = 0;
        std::uint32_t screen = 0;
    };
    std::vector<TAsked> mAsked;
    bool mHandlingAnswer = false;
    std::uint32_t mAnswerAskedOn = 0;
    inline static ScreenProbe sScreenProbe = nullptr;

    std::span<const NetMsgRoute> mRoutes;
    std::vector<std::shared_ptr<ConnectAttempt>> mAttempts;
};
