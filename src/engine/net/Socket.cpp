/*
 * Resolves host names to socket addresses, sorts errno values into kinds of error, and runs a
 * blocking TCP socket over POSIX calls. resolveFirst() gives an Address, the factory makes a
 * socket of the matching family, and connect() then replaces the descriptor when it cannot be used
 * for that address. Sending blocks until everything is handed to the kernel, while receiving
 * returns at once. Failures of opening, connecting, sending and receiving are both returned and
 * kept in lastError_, and the atomic connected_ flag drops when the stream ends or breaks.
 */
#include "engine/net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

namespace engine::net {

// ---------------------------------------------------------------------------------------------------------------
// Address and resolution

std::optional<Address> Address::fromSockaddr(const sockaddr* address, socklen_t length) {
    if (!address) return std::nullopt;
    const void* ip = nullptr;
    socklen_t needed = 0;
    if (address->sa_family == AF_INET) {
        needed = sizeof(sockaddr_in);
        ip = &reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    } else if (address->sa_family == AF_INET6) {
        needed = sizeof(sockaddr_in6);
        ip = &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    } else {
        return std::nullopt;
    }
    // The family decides how many bytes must be there: an AF_INET6 address passed with the length
    // of a sockaddr_in is turned away here, before the copy below could read past its end.
    if (length < needed) return std::nullopt;
    Address a;
    std::memcpy(&a.storage_, address, needed);
    a.length_ = needed;
    char text[INET6_ADDRSTRLEN] = {};
    if (inet_ntop(address->sa_family, ip, text, sizeof text)) a.text_ = text;
    return a;
}

// Fills in the text alone and copies no socket address; connect() refuses an address without one
// and quotes this text in its error.
Address Address::named(std::string name) {
    Address a;
    a.text_ = std::move(name);
    return a;
}

std::optional<Address> resolveFirst(std::string_view host) {
    // An embedded NUL would cut the name short at c_str(), so that "a\0b" would look up "a".
    if (host.empty() || host.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string name(host);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // A numeric address first, so that it never waits on a name service.
    for (const int flags : {AI_NUMERICHOST, 0}) {
        hints.ai_flags = flags;
        addrinfo* results = nullptr;
        // A host name fails the numeric pass and goes on to the second one, which may ask the name
        // service. Only the first result of the pass that succeeds is used.
        if (getaddrinfo(name.c_str(), nullptr, &hints, &results) != 0 || !results) continue;
        std::optional<Address> first = Address::fromSockaddr(results->ai_addr, results->ai_addrlen);
        freeaddrinfo(results);
        return first;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------------
// Errors

SocketError SocketError::fromErrno(int error) {
    // Codes without a case stay Other; the raw errno and the system's text are kept beside the
    // kind, so nothing is lost by the grouping.
    SocketErrorKind kind = SocketErrorKind::Other;
    switch (error) {
        case 0: return {};
        case ECONNREFUSED: kind = SocketErrorKind::Refused; break;
        case ETIMEDOUT: kind = SocketErrorKind::TimedOut; break;
        case ENETUNREACH:
        case EHOSTUNREACH:
        case ENETDOWN:
        case EHOSTDOWN:
        case EADDRNOTAVAIL: kind = SocketErrorKind::Unreachable; break;
        case ECONNRESET:
        case ECONNABORTED:
        case EPIPE: kind = SocketErrorKind::Reset; break;
        case ENOTCONN:
        case EBADF: kind = SocketErrorKind::NotConnected; break;
        case EAFNOSUPPORT:
        case EINVAL: kind = SocketErrorKind::InvalidAddress; break;
        default: break;
    }
    return {kind, error, std::system_category().message(error)};
}

// ---------------------------------------------------------------------------------------------------------------
// PosixTcpSocket

PosixTcpSocket::PosixTcpSocket(int family) : family_(family) { openDescriptor(family); }

PosixTcpSocket::~PosixTcpSocket() { close(); }

// Overwrites fd_ without closing it, so an open descriptor must be closed first, as connect()
// does. The constructor cannot return a failure: it stays in lastError_ with fd_ negative, and the
// next connect() tries again.
SocketError PosixTcpSocket::openDescriptor(int family) {
    family_ = family;
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ < 0) return fail(SocketError::fromErrno(errno));
    // Set before connecting, because TCP settles its window scaling during the handshake.
    const int size = receiveBufferSize_;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    // Requests are small frames written one after another: without this, each one after the first waits in the
    // kernel for the server's delayed acknowledgement of the one before.
    const int noDelay = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    needsFreshDescriptor_ = false;
    return {};
}

SocketError PosixTcpSocket::fail(SocketError error) {
    lastError_ = error;
    return error;
}

// The size is remembered as well as applied, so that descriptors opened later by connect() get it
// too. Zero and negative sizes change nothing.
void PosixTcpSocket::setReceiveBufferSize(int bytes) {
    if (bytes <= 0) return;
    receiveBufferSize_ = bytes;
    if (fd_ >= 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

SocketError PosixTcpSocket::connect(const Address& address, std::uint16_t port, float timeoutSeconds) {
    if (!address.hasSockaddr()) {
        return fail(SocketError::make(SocketErrorKind::InvalidAddress, "no socket address for " + address.text()));
    }
    // A descriptor whose connect failed is unusable on most systems, and an open one cannot connect anew.
    if (fd_ < 0 || needsFreshDescriptor_ || family_ != address.family() || connected()) {
        close();
        if (SocketError e = openDescriptor(address.family()); !e.ok()) return e;
    }
    // Every early return below leaves this set, and possibly a descriptor still in non-blocking
    // mode; the next connect() then closes it and opens another.
    needsFreshDescriptor_ = true;  // until this attempt succeeds

    sockaddr_storage target{};
    std::memcpy(&target, address.sockaddrData(), address.sockaddrLength());
    if (target.ss_family == AF_INET) {
        reinterpret_cast<sockaddr_in*>(&target)->sin_port = htons(port);
    } else {
        reinterpret_cast<sockaddr_in6*>(&target)->sin6_port = htons(port);
    }

    // Connecting without blocking and waiting in poll() gives the time-out, and an interrupted connect carries on.
    const int flags = ::fcntl(fd_, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) return fail(SocketError::fromErrno(errno));
    int error = 0;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&target), address.sockaddrLength()) < 0) error = errno;
    if (error == EINPROGRESS || error == EINTR) {
        // -1 makes poll() wait without limit, which is what a time-out of zero or less means.
        int waitMs = -1;
        if (timeoutSeconds > 0.0f) {
            // Rounded up so that a tiny time-out still waits: 0.0005 s is 0.5 ms and becomes 1,
            // where truncation would give 0 and no wait. 3,000,000 s would be 3e9 ms and is held
            // at INT_MAX.
            const double ms = std::ceil(static_cast<double>(timeoutSeconds) * 1000.0);
            waitMs = ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
        }
        pollfd p{fd_, POLLOUT, 0};
        int ready = 0;
        do {
            ready = ::poll(&p, 1, waitMs);
        } while (ready < 0 && errno == EINTR);
        if (ready < 0) {
            error = errno;
        } else if (ready == 0) {
            error = ETIMEDOUT;
        } else {
            // poll() also reports a refused or failed connect as ready; SO_ERROR tells them apart,
            // with 0 for an established connection.
            socklen_t len = sizeof error;
            if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len) < 0) error = errno;
        }
    }
    if (error != 0) return fail(SocketError::fromErrno(error));
    // Back to blocking, so that sendAll waits; receive() asks for no waiting per call.
    if (::fcntl(fd_, F_SETFL, flags) < 0) return fail(SocketError::fromErrno(errno));
    needsFreshDescriptor_ = false;
    lastError_ = {};
    connected_.store(true, std::memory_order_release);
    return {};
}

// 0 stands for a closed socket and a failed query as well as for nothing waiting, so it does not
// show that the stream has ended.
int PosixTcpSocket::available() const {
    if (fd_ < 0) return 0;
    int count = 0;
    if (::ioctl(fd_, FIONREAD, &count) < 0 || count < 0) return 0;
    return count;
}

// Returns the number of bytes read, 0 once the peer has ended the stream, kWouldBlock when nothing
// is waiting, or kFailed with the reason in lastError_.
int PosixTcpSocket::receive(std::uint8_t* buffer, std::size_t max) {
    if (fd_ < 0) {
        fail(SocketError::make(SocketErrorKind::NotConnected, "socket is closed"));
        return kFailed;
    }
    // An empty read must not reach recv(), whose 0 would be taken for the end of the stream.
    if (!buffer || max == 0) return kWouldBlock;
    // The count is returned as an int, so one call reads at most INT_MAX bytes.
    const std::size_t want = max > static_cast<std::size_t>(INT_MAX) ? static_cast<std::size_t>(INT_MAX) : max;
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, want, MSG_DONTWAIT);
        if (n > 0) return static_cast<int>(n);
        if (n == 0) {
            connected_.store(false, std::memory_order_release);
            return 0;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return kWouldBlock;
        fail(SocketError::fromErrno(errno));
        connected_.store(false, std::memory_order_release);
        return kFailed;
    }
}

// Blocks until the kernel has accepted every byte. After a failure, part of the data may already
// have gone out, so sending the whole span again could repeat it.
SocketError PosixTcpSocket::sendAll(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return fail(SocketError::make(SocketErrorKind::NotConnected, "socket is closed"));
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a broken connection into EPIPE instead of a SIGPIPE that
        // would end the process. A call may take only part: if 6 of 10 bytes go, the next one
        // sends 4 from offset 6.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const SocketError e = n < 0 ? SocketError::fromErrno(errno) : SocketError::fromErrno(EPIPE);
        connected_.store(false, std::memory_order_release);
        return fail(e);
    }
    return {};
}

// Ends traffic both ways but keeps fd_ open, so its number cannot be reused while another call
// still holds it; close() releases it.
void PosixTcpSocket::shutdownBoth() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
    connected_.store(false, std::memory_order_release);
}

void PosixTcpSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second close() harmless, such as the destructor's after an explicit one; the kernel
    // may by then have given the old number to another file.
    fd_ = -1;
    connected_.store(false, std::memory_order_release);
}

std::shared_ptr<TcpSocket> PosixSocketFactory::createTcp(const Address& address) {
    // Any family other than AF_INET6 gets an IPv4 socket; connect() reopens it if the address it
    // is given has a different family.
    const int family = address.family() == AF_INET6 ? AF_INET6 : AF_INET;
    return std::make_shared<PosixTcpSocket>(family);
}

}  // namespace engine::net
