#pragma once

#include <sys/socket.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine::net {

// An IPv4 or IPv6 socket address without a port, or (for fakes) a bare name.
class Address {
public:
    Address() = default;
    // nullopt for a family other than IPv4 and IPv6, or a length too short for it.
    static std::optional<Address> fromSockaddr(const sockaddr* address, socklen_t length);
    // An address known only by its name; a real socket cannot connect to it.
    static Address named(std::string name);

    // AF_INET, AF_INET6, or AF_UNSPEC for a named address.
    int family() const { return length_ > 0 ? storage_.ss_family : AF_UNSPEC; }
    bool hasSockaddr() const { return length_ > 0; }
    const sockaddr* sockaddrData() const { return reinterpret_cast<const sockaddr*>(&storage_); }
    socklen_t sockaddrLength() const { return length_; }
    // "127.0.0.1", "::1", or the name of a named address.
    const std::string& text() const { return text_; }

private:
    sockaddr_storage storage_{};
    socklen_t length_ = 0;
    std::string text_;
};

// getaddrinfo with AF_UNSPEC and SOCK_STREAM, taking the first result; a numeric address is taken as it is,
// without a lookup. Blocks during a lookup; safe on the connect worker.
std::optional<Address> resolveFirst(std::string_view host);

enum class SocketErrorKind { None, Refused, TimedOut, Unreachable, Reset, NotConnected, InvalidAddress, Other };

struct SocketError {
    SocketErrorKind kind = SocketErrorKind::None;
    int code = 0;  // errno, when the system gave one
    std::string message;

    bool ok() const { return kind == SocketErrorKind::None; }
    static SocketError fromErrno(int error);
    static SocketError make(SocketErrorKind kind, std::string message) { return {kind, 0, std::move(message)}; }
};

// A TCP stream. connect() blocks and belongs on the connect worker; everything else is for the main thread,
// which leaves the socket alone while a connect worker holds it, except for connected().
class TcpSocket {
public:
    static constexpr int kDefaultReceiveBufferSize = 524288;
    // receive() results besides a byte count and 0 (the peer closed):
    static constexpr int kWouldBlock = -1;  // no data yet; the connection is fine
    static constexpr int kFailed = -2;      // the connection broke; see lastError()

    virtual ~TcpSocket() = default;

    // Kept for descriptors created later as well.
    virtual void setReceiveBufferSize(int bytes) = 0;
    // Blocks until connected, refused or timed out (timeoutSeconds ≤ 0: the system's own limit). After a failed
    // attempt the next call starts on a fresh descriptor, so one object serves every retry.
    virtual SocketError connect(const Address& address, std::uint16_t port, float timeoutSeconds = 0.0f) = 0;
    virtual bool connected() const = 0;
    // Bytes that receive() can return without waiting.
    virtual int available() const = 0;
    // Never blocks: a byte count, 0 when the peer closed (connected() then reads false), kWouldBlock or kFailed.
    virtual int receive(std::uint8_t* buffer, std::size_t max) = 0;
    // Blocks until everything is sent or the connection fails.
    virtual SocketError sendAll(std::span<const std::uint8_t> bytes) = 0;
    // Errors are ignored; connected() reads false afterwards.
    virtual void shutdownBoth() = 0;
    virtual void close() = 0;
    // Why the last connect, receive or send failed.
    virtual SocketError lastError() const = 0;
};

class PosixTcpSocket final : public TcpSocket {
public:
    // AF_INET or AF_INET6; the descriptor is created at once when it can be.
    explicit PosixTcpSocket(int family);
    ~PosixTcpSocket() override;
    PosixTcpSocket(const PosixTcpSocket&) = delete;
    PosixTcpSocket& operator=(const PosixTcpSocket&) = delete;

    void setReceiveBufferSize(int bytes) override;
    SocketError connect(const Address& address, std::uint16_t port, float timeoutSeconds = 0.0f) override;
    bool connected() const override { return connected_.load(std::memory_order_acquire); }
    int available() const override;
    int receive(std::uint8_t* buffer, std::size_t max) override;
    SocketError sendAll(std::span<const std::uint8_t> bytes) override;
    void shutdownBoth() override;
    void close() override;
    SocketError lastError() const override { return lastError_; }

    int descriptor() const { return fd_; }

private:
    SocketError openDescriptor(int family);
    SocketError fail(SocketError error);

    int fd_ = -1;
    int family_ = AF_UNSPEC;
    int receiveBufferSize_ = kDefaultReceiveBufferSize;
    bool needsFreshDescriptor_ = false;
    std::atomic<bool> connected_{false};
    SocketError lastError_;
};

// Where sockets come from: the system, or an in-memory network in tests.
class SocketFactory {
public:
    virtual ~SocketFactory() = default;
    virtual std::optional<Address> resolve(std::string_view host) = 0;
    // A socket for the address's family.
    virtual std::shared_ptr<TcpSocket> createTcp(const Address& address) = 0;
};

class PosixSocketFactory final : public SocketFactory {
public:
    std::optional<Address> resolve(std::string_view host) override { return resolveFirst(host); }
    std::shared_ptr<TcpSocket> createTcp(const Address& address) override;
};

// The running engine's factory (defined by the runtime over its configuration).
SocketFactory& socketFactory();
// The same, shared: a connect worker keeps it while it resolves and connects, which can go on past the engine's
// end (a name lookup may block for seconds).
std::shared_ptr<SocketFactory> sharedSocketFactory();

}  // namespace engine::net
