#pragma once

#include "engine/net/Socket.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testkit {

// An in-memory network of scripted endpoints. Host names resolve when some endpoint has that name; a connect
// to an address and port without an endpoint is refused.
//
// Connects may run on a threaded connect worker, so the network keeps its state behind one mutex, as the
// system's socket layer would; the peers' data calls belong on the test's main thread.
class FakeNetwork final : public net::SocketFactory {
public:
    struct State;
    struct Connection;
    class Socket;

    // The server side of one connection. A peer taken before any client connected belongs to the connection that
    // the next accepted connect gets, so bytes can be delivered ahead.
    class Peer {
    public:
        // Bytes for the client to receive, after those delivered before.
        void deliver(std::span<const std::uint8_t> bytes);
        void deliver(std::string_view bytes);
        // Everything the client has sent on this connection.
        std::vector<std::uint8_t> written() const;
        std::string writtenText() const;
        void clearWritten();
        // An orderly close: the client receives what was delivered, then 0.
        void close();
        bool connected() const;     // a client is attached and neither side has closed
        bool clientClosed() const;  // the client shut down or closed its side

    private:
        friend class FakeNetwork;
        Peer(std::shared_ptr<State> state, std::shared_ptr<Connection> connection)
            : state_(std::move(state)), connection_(std::move(connection)) {}
        std::shared_ptr<State> state_;
        std::shared_ptr<Connection> connection_;
    };

    class Endpoint {
    public:
        // What the next connects get (accept by default).
        Endpoint& accept();
        Endpoint& refuse();
        // A connect gets its answer once onFrame() has run this many more times. A connect on the main thread (the
        // inline worker policy) cannot wait for frames and fails with SocketErrorKind::Other and an error line.
        Endpoint& afterFrames(int frames);

        // The latest connection, or the one the next accepted connect will get.
        Peer peer();
        int connectAttempts() const;
        int acceptedCount() const;

    private:
        friend class FakeNetwork;
        friend class Socket;
        explicit Endpoint(State& state);
        State& state_;
        bool refuse_ = false;
        int frames_ = 0;
        int attempts_ = 0;
        int accepted_ = 0;
        std::shared_ptr<Connection> current_;
    };

    FakeNetwork();
    ~FakeNetwork() override;
    FakeNetwork(const FakeNetwork&) = delete;
    FakeNetwork& operator=(const FakeNetwork&) = delete;

    Endpoint& endpoint(std::string host, std::uint16_t port);
    // The next connect, to any endpoint, is refused; later ones follow their endpoints again.
    void refuseNextConnect();
    // Counts a frame for afterFrames(); the test engine calls it once per frame.
    void onFrame();
    std::int64_t frames() const;

    std::optional<net::Address> resolve(std::string_view host) override;
    std::shared_ptr<net::TcpSocket> createTcp(const net::Address& address) override;

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine::testkit
