// The connection's state, connecting and disconnecting, and the server list.

#include "net/QEVSocket.h"
#include "app/ScreenCalls.h"

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/GDefine.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Worker.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "net/NetServices.h"

#include <algorithm>
#include <utility>

namespace {

// Null is accepted. The shutdown is only for a connected socket, but the close runs for any
// socket, so one whose connect failed is closed too.
void CloseSocket(const std::shared_ptr<engine::net::TcpSocket>& socket) {
    if (!socket) return;
    if (socket->connected()) socket->shutdownBoth();
    socket->close();
}

// The pieces of a line between "||" separators, empty ones dropped.
std::vector<std::u16string_view> SplitPieces(std::u16string_view line) {
    std::vector<std::u16string_view> pieces;
    constexpr std::u16string_view separator = u"||";
    for (;;) {
        const std::size_t at = line.find(separator);
        // Without a further separator `at` is npos and substr takes the rest, so "1||A||||B"
        // yields 1, A and B.
        const std::u16string_view piece = line.substr(0, at);
        if (!piece.empty()) pieces.push_back(piece);
        if (at == std::u16string_view::npos) break;
        line.remove_prefix(at + separator.size());
    }
    return pieces;
}

// Lines ending in "\r\n", "\n" or "\r".
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of(u"\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::u16string_view::npos) break;
        // A "\r\n" pair counts as one ending: in "a\r\nb" end is 1 and next is 3. A blank line
        // yields an empty view, which ReadGameServerIP skips.
        const std::size_t next =
            text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    return lines;
}

}  // namespace

QEVSocket::QEVSocket() : mCommandReceiver(this) {}

void QEVSocket::awake() {
    // The connections outlive every scene.
    if (!object().parent()) engine::scene::dontDestroyOnLoad(&object());
}

void QEVSocket::onDestroy() {
    CloseSocket(mSocket);
    mSocket.reset();
    mReceiver.Clear();
    // Workers still connecting keep their attempt; its socket closes when the last of them lets go of it.
    mAttempts.clear();
}

bool QEVSocket::NowIsConnecting() const { return ScreenCalls::ConnectingShown(); }

// ---------------------------------------------------------------------------------------------------------------
// Connecting

void QEVSocket::SocketConnect(std::string gsIp, std::int32_t gsPort) {
    FrameTaskManager::StartFrameTaskEx(Connect(std::move(gsIp), gsPort));
}

FrameTask QEVSocket::Connect(std::string gsIp, std::int32_t gsPort) {
    return ConnectTask(engine::Ref<QEVSocket>(this), std::move(gsIp), gsPort);
}

FrameTask QEVSocket::PolicyConnect() { return PolicyConnectTask(engine::Ref<QEVSocket>(this)); }

// The component is reached through a weak reference after every yield: it may be gone by then.
FrameTask QEVSocket::ConnectTask(engine::Ref<QEVSocket> self, std::string gsIp, std::int32_t gsPort) {
    QEVSocket* s = self.get();
    if (!s || s->mIsConnecting) co_return;
    s->mConnectError = 0;
    s->mConnectIP = std::move(gsIp);
    s->mConnectPort = gsPort;
    s->StartWaitServer(1, 1, Action());
    co_yield s->PolicyConnect();
}

FrameTask QEVSocket::PolicyConnectTask(engine::Ref<QEVSocket> self) {
    co_yield nullptr;
    QEVSocket* s = self.get();
    if (!s) co_return;
    // A held socket, or a connect still running for it, gives way to this request.
    if (s->mSocket || s->mIsConnecting) s->DisConnect();
    // Must follow DisConnect, which raises mSocketSN: an attempt stamped before that would be
    // discarded by PollConnectAttempts.
    s->StartConnectWorker();
}

// A server list may give an address as "host:port". A deployment lists plain addresses, which keep the
// connection's own port; the local servers of a development run listen on free ports and name them this way.
std::pair<std::string, std::int32_t> QEVSocket::SplitServerAddress(std::string_view address, std::int32_t port) {
    const std::size_t colon = address.rfind(':');
    // One colon only: an IPv6 address has several and carries no port here.
    if (colon == std::string_view::npos || address.find(':') != colon) return {std::string(address), port};
    // With port 5000, "host:7000" gives host and 7000, while "host:0" and "host:70000" come back
    // whole, colon included, with 5000.
    const std::optional<std::int32_t> given = engine::text::parseInt<std::int32_t>(address.substr(colon + 1));
    if (!given || *given <= 0 || *given > 0xFFFF) return {std::string(address), port};
    return {std::string(address.substr(0, colon)), *given};
}

void QEVSocket::StartConnectWorker() {
    auto attempt = std::make_shared<ConnectAttempt>();
    const auto [host, port] = SplitServerAddress(mConnectIP.value_or(std::string()), mConnectPort);
    attempt->host = host;
    attempt->port = port;
    // The serial ties the attempt to the connection it was made for: stamped 4, it is no longer
    // adopted once a DisConnect has moved mSocketSN to 5.
    attempt->sn = mSocketSN;
    mAttempts.push_back(attempt);
    mIsConnecting = true;
    // The worker holds what it uses: a lookup can outlast the engine at shutdown.
    std::shared_ptr<engine::net::SocketFactory> factory = engine::net::sharedSocketFactory();
    const bool started = engine::tasks::startWorker(
        engine::WorkerKind::Connect, [attempt, factory = std::move(factory)] { ConnectProc(*attempt, *factory); });
    if (!started) {
        // No worker will ever set this attempt's done flag, so leaving it in the list would make
        // ConnectPending report a connect for as long as the serial stays current.
        mAttempts.pop_back();
        mIsConnecting = false;
        mConnectError = ERR_THREAD;
    }
}

// Runs on the worker and touches only the attempt and the factory. A port out of range, an
// unresolved host, a missing socket, a failed connect and an exception all end with ok false.
void QEVSocket::ConnectProc(ConnectAttempt& attempt, engine::net::SocketFactory& factory) {
    try {
        if (attempt.port > 0 && attempt.port <= 0xFFFF) {
            if (const std::optional<engine::net::Address> address = factory.resolve(attempt.host)) {
                std::shared_ptr<engine::net::TcpSocket> socket = factory.createTcp(*address);
                if (socket) {
                    // Set before connecting because TCP agrees on window scaling during the
                    // handshake.
                    socket->setReceiveBufferSize(MAX_REC_BUFFER);
                    // Handed to the attempt before the blocking connect, so that after a failure
                    // or an exception PollConnectAttempts still has the socket to close.
                    attempt.socket = socket;
                    attempt.ok =
                        socket->connect(*address, static_cast<std::uint16_t>(attempt.port), CONNECT_TIMEOUT_SECONDS)
                            .ok();
                }
            }
        }
    } catch (...) {
        attempt.ok = false;
    }
    // Reached on every path, a caught exception included. Nothing may be written to the attempt
    // after this store, as the main thread may already be moving its socket out.
    attempt.done.store(true, std::memory_order_release);
}

void QEVSocket::PollConnectAttempts() {
    if (mAttempts.empty()) return;
    for (auto it = mAttempts.begin(); it != mAttempts.end();) {
        ConnectAttempt& attempt = **it;
        if (!attempt.done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        if (attempt.sn == mSocketSN && attempt.ok && !mSocket) {
            mSocket = std::move(attempt.socket);
        } else {
            // A failed attempt, or one that a DisConnect has superseded: its socket must not stay open.
            CloseSocket(attempt.socket);
            // Only a failure under the current serial becomes a pending error; a late failure of a
            // superseded attempt must not disturb the connection that replaced it.
            if (attempt.sn == mSocketSN && !attempt.ok) mConnectError = ERR_CONNECT;
        }
        it = mAttempts.erase(it);
    }
    // Recomputed from the attempts that remain, so superseded ones still running do not count as
    // connecting.
    mIsConnecting = ConnectPending();
}

// Looks at the current serial only, whereas ConnectInFlight looks at unfinished attempts of any
// serial. Right after a DisConnect during a connect, this is false while ConnectInFlight stays
// true until the worker is done.
bool QEVSocket::ConnectPending() const {
    return std::any_of(mAttempts.begin(), mAttempts.end(),
                       [this](const std::shared_ptr<ConnectAttempt>& a) { return a->sn == mSocketSN; });
}

bool QEVSocket::ConnectInFlight() const {
    return std::any_of(mAttempts.begin(), mAttempts.end(), [](const std::shared_ptr<ConnectAttempt>& a) {
        return !a->done.load(std::memory_order_acquire);
    });
}

// The kept request and the pending error code are left alone, so IsWaitServer can still be true
// afterwards through mReSendMsg.
void QEVSocket::DisConnect() {
    CloseSocket(mSocket);
    mSocket.reset();
    mIsConnecting = false;
    mNowIsLogin = false;
    mCountStartSec = 0;
    ConnectingEnd();
    ++mSocketSN;
    // Half a frame left here would be joined to the first bytes of the next connection and put its
    // framing out of step.
    mReceiver.Clear();
    mAsked.clear();
}

void QEVSocket::ConnectingStart() { ScreenCalls::OpenConnecting(); }

void QEVSocket::ConnectingEnd() { ScreenCalls::CloseConnecting(); }

// ---------------------------------------------------------------------------------------------------------------
// Server list

FrameTask QEVSocket::LoadGameServerIP() { return LoadGameServerIPTask(engine::Ref<QEVSocket>(this)); }

FrameTask QEVSocket::LoadGameServerIPTask(engine::Ref<QEVSocket> self) {
    NetServices& services = NetServices::Get();
    // Reported up front so that every early exit below leaves the error step as the last one this
    // task reported.
    services.SetDownloadStep(NetServices::STEP_SOME_ERROR);
    std::shared_ptr<engine::net::WebRequest> request =
        engine::net::WebRequest::get(services.GetDataServerUrl(GConst::GAME_SERVER_IP_FILE, 0));
    co_yield request;
    QEVSocket* s = self.get();
    if (!s) co_return;
    // Emptied before the error check, so a failed download does not leave the servers of an
    // earlier list.
    s->mServerDataDic.clear();
    if (!request->error().empty()) {
        engine::logf(engine::LogLevel::Warning, s->typeName(), "server list not downloaded: {}", request->error());
        co_return;
    }
    const std::vector<std::uint8_t>& bytes = request->bytes();
    // The raw text: its first character is skipped as the list's own first character, a byte-order mark or not.
    s->ReadGameServerIP(
        engine::text::toUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    NetServices::Get().SetDownloadStep(NetServices::STEP_SVR_LIST_OK);
}

// A line is number||name||address||address and so on; number 0 names the second server, whose
// address is the third piece. Thus "3||Alpha||a||b" adds server 3 with addresses a and b, and
// "0||x||c" sets LUR_SERVER_IP to c.
void QEVSocket::ReadGameServerIP(std::u16string_view text) {
    mServerDataDic.clear();
    if (!text.empty()) text.remove_prefix(1);
    for (const std::u16string_view line : SplitLines(text)) {
        const std::vector<std::u16string_view> pieces = SplitPieces(line);
        if (pieces.empty()) continue;
        const std::optional<std::int32_t> number = engine::text::parseInt<std::int32_t>(pieces[0]);
        if (!number) continue;
        // Checked before the cast to 16 bits, which would turn 65537 into server 1.
        if (*number < 0 || *number > 0xFFFF) {
            engine::logf(engine::LogLevel::Warning, typeName(), "server list: server number {} out of range; skipped",
                         *number);
            continue;
        }
        if (*number == 0) {
            if (pieces.size() >= 3)
                GDefine::LUR_SERVER_IP = engine::text::toUtf8(pieces[2]);
            else
                engine::log(engine::LogLevel::Warning, typeName(), "server list: second-server line without address");
            continue;
        }
        const auto serverNo = static_cast<std::uint16_t>(*number);
        // The first line for a number wins; later duplicates are ignored, addresses included.
        if (mServerDataDic.contains(serverNo)) continue;
        if (pieces.size() < 2) {
            engine::logf(engine::LogLevel::Warning, typeName(), "server list: server {} has no name; skipped",
                         serverNo);
            continue;
        }
        TServerData server;
        server.gsName = std::u16string(pieces[1]);
        // A server without addresses is kept with an empty list, so readers of gsIPList must check
        // for that.
        for (std::size_t i = 2; i < pieces.size(); ++i) server.gsIPList.push_back(engine::text::toUtf8(pieces[i]));
        mServerDataDic.emplace(serverNo, std::move(server));
    }

    mServerNO = static_cast<std::uint16_t>(GPlayerPrefs::GSNo());
    if (const auto chosen = mServerDataDic.find(mServerNO); chosen != mServerDataDic.end()) {
        const std::u16string storedIp = GPlayerPrefs::GSIp();
        const std::vector<std::string>& list = chosen->second.gsIPList;
        // A stored address takes precedence over the list. Otherwise mServerIPIdx picks one, going
        // back to 0 when the new list is too short for it.
        if (!storedIp.empty()) {
            GDefine::GAME_SERVER_IP = engine::text::toUtf8(storedIp);
        } else if (!list.empty()) {
            if (mServerIPIdx < 0 || static_cast<std::size_t>(mServerIPIdx) >= list.size()) mServerIPIdx = 0;
            GDefine::GAME_SERVER_IP = list[static_cast<std::size_t>(mServerIPIdx)];
        }
    } else if (!mServerDataDic.empty()) {
        // The stored server is not in the list, so the map's first entry replaces it in the
        // preferences, number and address together. With an empty map the stored number simply
        // stays in mServerNO.
        const auto& [firstNo, first] = *mServerDataDic.begin();
        mServerNO = firstNo;
        GPlayerPrefs::GSNo(firstNo);
        GPlayerPrefs::GSIp(first.gsIPList.empty() ? std::u16string() : engine::text::toUtf16(first.gsIPList.front()));
        mServerIPIdx = 0;
    }
}

// Looks up the number in the preferences, not mServerNO. With three addresses, gsID 1 to 3 return
// an entry and 4 returns an empty string; 0 is refused first because gsID - 1u would wrap to a
// huge index.
std::string QEVSocket::GetServerIP(std::uint16_t gsID) const {
    const auto it = mServerDataDic.find(static_cast<std::uint16_t>(GPlayerPrefs::GSNo()));
    if (it == mServerDataDic.end() || gsID == 0 || gsID > it->second.gsIPList.size()) return {};
    return it->second.gsIPList[gsID - 1u];
}

void QEVSocket::ReNewGameServerIP() {
    const QEVSocket* receiver = mCommandReceiver.get();
    if (!receiver || !receiver->IsGameServerConnection()) return;
    const auto it = mServerDataDic.find(mServerNO);
    // A stored address pins the connection, so rotation happens only while none is stored.
    if (it == mServerDataDic.end() || !GPlayerPrefs::GSIp().empty()) return;
    const std::vector<std::string>& list = it->second.gsIPList;
    if (list.empty()) return;
    // Steps first, then wraps: with two addresses, index 0 goes to 1, and the next call reaches 2,
    // which is out of range and becomes 0.
    if (++mServerIPIdx < 0 || static_cast<std::size_t>(mServerIPIdx) >= list.size()) mServerIPIdx = 0;
    GDefine::GAME_SERVER_IP = list[static_cast<std::size_t>(mServerIPIdx)];
}

void QEVSocket::ChangeServeNO(std::uint16_t serverNO) {
    if (serverNO == mServerNO || !mServerDataDic.contains(serverNO)) return;
    mServerNO = serverNO;
    GPlayerPrefs::GSNo(serverNO);
    // Must be emptied before ReNewGameServerIP, which returns without choosing while an address is
    // stored.
    GPlayerPrefs::GSIp(u"");
    mServerIPIdx = 0;
    ReNewGameServerIP();
}
