#pragma once

#include "support/net/WireCodec.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace peers {

// A scriptable game server (or second server: both speak the same framing) on a loopback port of its own. It
// keeps every client connection it accepts, each with its own frame cutter, numbered from 1 in the order they came
// (`ClientFrame::connection`); cuts, unscrambles and checks each client's frames with the wire codec, answers them
// by script on the connection they came from, and on command drops requests, holds its answers, splits a frame over
// two writes or glues several frames into one write. What is sent without a connection named goes to the newest
// one still open (a reconnecting client's), so that a test of one client never names one. It serves on a thread
// of its own; every call here is safe from the test's thread. The mask and key default to the client's Secrets.
class ServerPeer {
public:
    struct Reply {
        std::uint8_t main = 0;
        std::uint8_t sub = 0;
        std::vector<std::uint8_t> payload;
    };
    using Responder = std::function<std::vector<Reply>(const wire::ClientFrame&)>;

    ServerPeer();
    ServerPeer(std::uint8_t mask, std::string keyUtf8);
    ~ServerPeer();
    ServerPeer(const ServerPeer&) = delete;
    ServerPeer& operator=(const ServerPeer&) = delete;

    std::uint16_t port() const { return port_; }
    static constexpr const char* kHost = "127.0.0.1";
    // Serving ends: the thread is joined, so no responder runs from here on (what the responders use may go then);
    // the connections stay open until the peer goes. Calls after it are safe and reach no client.
    void stop();

    // ---- script ----
    // The greeting (1,1) with an empty payload, sent first on every accepted connection (on by default).
    void greetOnConnect(bool on);
    // Answers every request (main, sub) with what the responder returns, all its frames in one write.
    void on(std::uint8_t main, std::uint8_t sub, Responder responder);
    // The responders scripted so far, by (main << 8 | sub): a client served in-process answered by the same roads.
    std::map<std::uint16_t, Responder> responders() const;
    // The next n requests get no answer.
    void dropRequests(int n);
    // While stalled, answers wait; resume sends them in order.
    void stall();
    void resume();

    // ---- sending now, to the newest open connection ----
    void send(std::uint8_t main, std::uint8_t sub, std::span<const std::uint8_t> payload = {});
    // A push to one connection by its number; nothing when it is closed.
    void sendTo(int connection, std::uint8_t main, std::uint8_t sub, std::span<const std::uint8_t> payload = {});
    // Scrambles and writes bytes that are already framed (malformed ones too).
    void sendFramed(std::span<const std::uint8_t> unscrambled);
    // Several frames in one write.
    void sendGlued(const std::vector<Reply>& frames);
    // The first `cut` bytes of the frame now; the rest when releaseHeld() is called.
    void sendSplit(const Reply& frame, std::size_t cut);
    void releaseHeld();
    // Closes the newest connection: its client reads the end of the stream.
    void closeConnection();
    // Resets the newest connection: its client's next read fails.
    void resetConnection();
    // The same for one connection by its number; nothing when it is closed.
    void resetConnection(int connection);

    // ---- what happened ----
    // The client's requests in arrival order, each listed once its answer has been written or held.
    std::vector<wire::ClientFrame> requests() const;
    // The payloads of the requests of one kind, in arrival order.
    std::vector<std::vector<std::uint8_t>> payloads(std::uint8_t main, std::uint8_t sub) const;
    std::size_t requestCount() const;
    // Connections accepted so far, closed ones included.
    int connectionCount() const { return accepted_.load(); }
    // Some client is connected.
    bool clientConnected() const;
    // The numbers of the connections still open, oldest first.
    std::vector<int> openConnections() const;
    // The client sent bytes that do not cut into frames.
    bool streamBroken() const;
    std::size_t bytesSent() const { return bytesSent_.load(); }
    // Everything the client has sent is read and answered (or dropped or held, as scripted), and no connection
    // waits to be accepted: the client's next read sees every answer there will be to what it has sent.
    bool settled() const;

private:
    struct Connection {
        int number = 0;
        int fd = -1;
        wire::ClientFrameCutter cutter;
    };
    struct Stalled {
        int connection = 0;
        Reply reply;
    };

    void serve();
    void accept();
    void readClient(int connection);
    // Under the lock.
    Connection* findLocked(int connection);
    int newestLocked() const;
    void writeLocked(int connection, std::vector<std::uint8_t> unscrambled);
    void closeLocked(int connection);
    void resetLocked(int connection);
    void wake();

    const std::uint8_t mask_;
    const std::string key_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::atomic<std::size_t> bytesSent_{0};

    mutable std::mutex mutex_;
    std::vector<Connection> connections_;
    bool greet_ = true;
    std::map<std::uint16_t, Responder> responders_;
    int drop_ = 0;
    bool stalled_ = false;
    std::deque<Stalled> stalledReplies_;
    std::vector<std::uint8_t> held_;
    int heldConnection_ = 0;
    std::vector<wire::ClientFrame> requests_;
    bool broken_ = false;
    // Frames read but not yet answered.
    bool answering_ = false;
    // While a request of a connection is answered, what another thread pushes to that connection waits for the
    // answer to be written: a reply is on the wire before anything its request set off elsewhere (a partner
    // player's answer to a line), as from a server across a network.
    int answeringConnection_ = -1;
    std::thread::id answeringThread_;
    std::vector<std::pair<int, std::vector<std::uint8_t>>> deferred_;
};

}  // namespace peers
