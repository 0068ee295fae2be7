/*
 * Simulates TCP connections in memory. An Endpoint, found by host and port, holds a current
 * Connection; the client's Socket attaches to it on connect and the test's Peer holds the same
 * object, so each side reads what the other wrote. The State is shared by the network, its sockets
 * and peers, and its mutex guards endpoints and connections. The frame count and shutdown flag are
 * atomics instead, because a delayed connect polls them without the lock.
 */
#include "engine/testkit/FakeNetwork.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::testkit {

// One conversation as both ends see it: inbound is what the peer delivered and the client has not
// read yet, written is what the client sent. Closing only sets a flag, so the bytes stay: the
// client can still read after the peer closes, and a test can inspect the sent bytes after the
// client closes.
struct FakeNetwork::Connection {
    std::deque<std::uint8_t> inbound;
    std::vector<std::uint8_t> written;
    // Not cleared again once set, so a connection serves one client and a later connect gets a new
    // one.
    bool attached = false;
    bool peerClosed = false;
    bool clientClosed = false;
};

// Sockets and peers hold it by shared pointer, so they may outlive the FakeNetwork. An Endpoint
// has only a reference, as owning the state that owns it would be a cycle; shared_from_this lets
// it still hand ownership to a Peer.
struct FakeNetwork::State : std::enable_shared_from_this<State> {
    std::mutex mutex;
    std::map<std::pair<std::string, std::uint16_t>, std::unique_ptr<Endpoint>> endpoints;
    bool refuseNext = false;
    std::atomic<std::int64_t> frames{0};
    std::atomic<bool> shutDown{false};
    // Taken at construction, so the network has to be created on the main thread for the check in
    // connect() to hold.
    std::thread::id mainThread = std::this_thread::get_id();

    // Call with the mutex held. The pointer stays valid after unlocking, since endpoints are held
    // by unique_ptr and not removed while the state lives.
    Endpoint* find(const std::string& host, std::uint16_t port) {
        auto it = endpoints.find({host, port});
        return it == endpoints.end() ? nullptr : it->second.get();
    }
};

using net::SocketError;
using net::SocketErrorKind;

// The client's end. Connection data is used under the state's mutex, while connected_ is an atomic
// so that connected() needs no lock.
class FakeNetwork::Socket final : public net::TcpSocket {
public:
    explicit Socket(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~Socket() override { close(); }

    void setReceiveBufferSize(int) override {}

    SocketError connect(const net::Address& address, std::uint16_t port, float) override {
        std::unique_lock lock(state_->mutex);
        // Leaves an earlier connection first, so its peer sees the client close even if this
        // attempt then fails.
        detach();
        const std::string where = address.text() + ":" + std::to_string(port);
        // Works once, for whichever address comes next. It comes before the endpoint lookup, so
        // such a refusal does not show in connectAttempts().
        if (state_->refuseNext) {
            state_->refuseNext = false;
            return fail(SocketErrorKind::Refused, "connection refused by the fake network: " + where);
        }
        FakeNetwork::Endpoint* endpoint = state_->find(address.text(), port);
        if (!endpoint) return fail(SocketErrorKind::Refused, "connection refused: no fake endpoint " + where);
        ++endpoint->attempts_;
        if (endpoint->frames_ > 0) {
            // Frames advance through onFrame(), so a main thread waiting here would hold up the
            // very frames it waits for; the connect fails instead.
            if (std::this_thread::get_id() == state_->mainThread) {
                // Unlocked before logging because std::mutex is not recursive: a log sink that
                // called back into the network would deadlock.
                lock.unlock();
                log(LogLevel::Error, "FakeNetwork", "afterFrames needs a threaded connect worker: " + where);
                return fail(SocketErrorKind::Other, "delayed fake connect on the main thread: " + where);
            }
            // With the count at 10 and a delay of 3, the loop ends once the count reaches 13. The
            // lock is released for the wait, or calls on peers and endpoints would block until
            // then.
            const std::int64_t due = state_->frames.load() + endpoint->frames_;
            lock.unlock();
            while (state_->frames.load() < due) {
                // Set by the network's destructor, after which the awaited frames may not come;
                // without it the worker would spin on.
                if (state_->shutDown.load()) return fail(SocketErrorKind::TimedOut, "fake network gone: " + where);
                std::this_thread::yield();
            }
            lock.lock();
        }
        // Read after the wait, so a refuse() or accept() made during the delay decides the
        // outcome.
        if (endpoint->refuse_) return fail(SocketErrorKind::Refused, "connection refused: " + where);
        // A connection prepared through peer() before the first connect is used as it is. On a
        // reconnect the endpoint gets a fresh one, and a Peer taken earlier keeps the old; call
        // peer() again to reach the new.
        if (endpoint->current_->attached) endpoint->current_ = std::make_shared<Connection>();
        connection_ = endpoint->current_;
        connection_->attached = true;
        ++endpoint->accepted_;
        lastError_ = {};
        connected_.store(true, std::memory_order_release);
        return {};
    }

    bool connected() const override { return connected_.load(std::memory_order_acquire); }

    int available() const override {
        std::lock_guard lock(state_->mutex);
        if (!connection_ || connection_->clientClosed) return 0;
        // Capped so that the size fits the int result.
        return static_cast<int>(std::min<std::size_t>(connection_->inbound.size(), 0x7FFFFFFF));
    }

    int receive(std::uint8_t* buffer, std::size_t max) override {
        std::lock_guard lock(state_->mutex);
        if (!connection_ || connection_->clientClosed) {
            fail(SocketErrorKind::NotConnected, "socket is not connected");
            return kFailed;
        }
        // Not 0, because 0 tells the caller that the stream has ended.
        if (!buffer || max == 0) return kWouldBlock;
        auto& in = connection_->inbound;
        if (!in.empty()) {
            const std::size_t n = std::min({max, in.size(), static_cast<std::size_t>(0x7FFFFFFF)});
            std::copy_n(in.begin(), n, buffer);
            in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
            return static_cast<int>(n);
        }
        // Looked at only once inbound is empty, so bytes delivered before the peer's close are
        // read first.
        if (connection_->peerClosed) {
            connected_.store(false, std::memory_order_release);
            return 0;
        }
        return kWouldBlock;
    }

    SocketError sendAll(std::span<const std::uint8_t> bytes) override {
        std::lock_guard lock(state_->mutex);
        if (!connection_ || connection_->clientClosed) return fail(SocketErrorKind::NotConnected, "not connected");
        // Unlike receive(), sending fails as soon as the peer has closed, even with unread bytes
        // waiting.
        if (connection_->peerClosed) {
            connected_.store(false, std::memory_order_release);
            return fail(SocketErrorKind::Reset, "connection reset by the fake peer");
        }
        connection_->written.insert(connection_->written.end(), bytes.begin(), bytes.end());
        return {};
    }

    void shutdownBoth() override {
        std::lock_guard lock(state_->mutex);
        // The connection is kept, unlike in close(), but its flag makes later reads and sends fail
        // as not connected.
        if (connection_) connection_->clientClosed = true;
        connected_.store(false, std::memory_order_release);
    }

    void close() override {
        std::lock_guard lock(state_->mutex);
        detach();
    }

    SocketError lastError() const override { return lastError_; }

private:
    // Under the lock.
    void detach() {
        // A Peer may hold the connection after the socket lets go, and learns of the close through
        // this flag.
        if (connection_) connection_->clientClosed = true;
        connection_.reset();
        connected_.store(false, std::memory_order_release);
    }

    SocketError fail(SocketErrorKind kind, std::string message) {
        lastError_ = SocketError::make(kind, std::move(message));
        return lastError_;
    }

    std::shared_ptr<State> state_;
    std::shared_ptr<Connection> connection_;
    std::atomic<bool> connected_{false};
    SocketError lastError_;
};

// ---------------------------------------------------------------------------------------------------------------
// Peer

void FakeNetwork::Peer::deliver(std::span<const std::uint8_t> bytes) {
    // Also works before a client connects; the bytes wait in the connection and are there for its
    // first receive.
    std::lock_guard lock(state_->mutex);
    connection_->inbound.insert(connection_->inbound.end(), bytes.begin(), bytes.end());
}

void FakeNetwork::Peer::deliver(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    deliver(std::span<const std::uint8_t>(data, bytes.size()));
}

std::vector<std::uint8_t> FakeNetwork::Peer::written() const {
    std::lock_guard lock(state_->mutex);
    // Copied under the lock, so the caller can examine the bytes while the client goes on sending.
    return connection_->written;
}

std::string FakeNetwork::Peer::writtenText() const {
    const std::vector<std::uint8_t> bytes = written();
    return std::string(bytes.begin(), bytes.end());
}

void FakeNetwork::Peer::clearWritten() {
    std::lock_guard lock(state_->mutex);
    connection_->written.clear();
}

void FakeNetwork::Peer::close() {
    std::lock_guard lock(state_->mutex);
    connection_->peerClosed = true;
}

bool FakeNetwork::Peer::connected() const {
    std::lock_guard lock(state_->mutex);
    return connection_->attached && !connection_->peerClosed && !connection_->clientClosed;
}

bool FakeNetwork::Peer::clientClosed() const {
    std::lock_guard lock(state_->mutex);
    return connection_->clientClosed;
}

// ---------------------------------------------------------------------------------------------------------------
// Endpoint

FakeNetwork::Endpoint::Endpoint(State& state) : state_(state), current_(std::make_shared<Connection>()) {}

// Undoes refuse() for connects that have yet to reach that check; open connections are not touched
// by either.
FakeNetwork::Endpoint& FakeNetwork::Endpoint::accept() {
    std::lock_guard lock(state_.mutex);
    refuse_ = false;
    return *this;
}

FakeNetwork::Endpoint& FakeNetwork::Endpoint::refuse() {
    std::lock_guard lock(state_.mutex);
    refuse_ = true;
    return *this;
}

FakeNetwork::Endpoint& FakeNetwork::Endpoint::afterFrames(int frames) {
    std::lock_guard lock(state_.mutex);
    // 0 means no wait, which is also the setting that lets a connect run on the main thread.
    frames_ = std::max(frames, 0);
    return *this;
}

FakeNetwork::Peer FakeNetwork::Endpoint::peer() {
    std::shared_ptr<Connection> connection;
    {
        std::lock_guard lock(state_.mutex);
        // Fixes the peer to the connection that is current now, not to the endpoint.
        connection = current_;
    }
    return Peer(state_.shared_from_this(), std::move(connection));
}

int FakeNetwork::Endpoint::connectAttempts() const {
    std::lock_guard lock(state_.mutex);
    return attempts_;
}

int FakeNetwork::Endpoint::acceptedCount() const {
    std::lock_guard lock(state_.mutex);
    return accepted_;
}

// ---------------------------------------------------------------------------------------------------------------
// FakeNetwork

FakeNetwork::FakeNetwork() : state_(std::make_shared<State>()) {}

// Only signals and does not wait; a delayed connect still holds the state and sees the flag there.
FakeNetwork::~FakeNetwork() { state_->shutDown.store(true); }

FakeNetwork::Endpoint& FakeNetwork::endpoint(std::string host, std::uint16_t port) {
    std::lock_guard lock(state_->mutex);
    // A new key starts as a null slot and is filled below; a known one returns the same endpoint,
    // so a test can reconfigure it later.
    auto& slot = state_->endpoints[{std::move(host), port}];
    if (!slot) slot.reset(new Endpoint(*state_));
    return *slot;
}

void FakeNetwork::refuseNextConnect() {
    std::lock_guard lock(state_->mutex);
    state_->refuseNext = true;
}

void FakeNetwork::onFrame() { state_->frames.fetch_add(1); }

std::int64_t FakeNetwork::frames() const { return state_->frames.load(); }

std::optional<net::Address> FakeNetwork::resolve(std::string_view host) {
    std::lock_guard lock(state_->mutex);
    for (const auto& [key, endpoint] : state_->endpoints) {
        // A match on the host is enough, whatever the port. connect() looks the endpoint up by the
        // address's text, hence an address named after the host.
        if (key.first == host) return net::Address::named(key.first);
    }
    return std::nullopt;
}

std::shared_ptr<net::TcpSocket> FakeNetwork::createTcp(const net::Address&) { return std::make_shared<Socket>(state_); }

}  // namespace engine::testkit
