#include "support/net/ServerPeer.h"

#include "app/Secrets.h"
#include "engine/text/Utf.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace peers {

namespace {

std::uint16_t key(std::uint8_t main, std::uint8_t sub) { return static_cast<std::uint16_t>(main << 8 | sub); }

}  // namespace

ServerPeer::ServerPeer()
    : ServerPeer(Secrets::Get().COMMAND_XOR_BYTE, engine::text::toUtf8(Secrets::Get().COMMAND_SHA1_KEY)) {}

ServerPeer::ServerPeer(std::uint8_t mask, std::string keyUtf8)
    : mask_(mask), key_(std::move(keyUtf8)), cutter_(mask_, key_) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("peer: no socket");
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 || ::listen(listenFd_, 8) < 0)
        throw std::runtime_error("peer: cannot listen on loopback");
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this] { serve(); });
}

ServerPeer::~ServerPeer() {
    stop_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    closeClientLocked();
    ::close(listenFd_);
    ::close(wakeFd_);
}

void ServerPeer::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof one);
}

// ---- script

void ServerPeer::greetOnConnect(bool on) {
    std::lock_guard lock(mutex_);
    greet_ = on;
}

void ServerPeer::on(std::uint8_t main, std::uint8_t sub, Responder responder) {
    std::lock_guard lock(mutex_);
    responders_[key(main, sub)] = std::move(responder);
}

void ServerPeer::dropRequests(int n) {
    std::lock_guard lock(mutex_);
    drop_ = n;
}

void ServerPeer::stall() {
    std::lock_guard lock(mutex_);
    stalled_ = true;
}

void ServerPeer::resume() {
    std::lock_guard lock(mutex_);
    stalled_ = false;
    while (!stalledReplies_.empty()) {
        const Reply r = std::move(stalledReplies_.front());
        stalledReplies_.pop_front();
        writeLocked(wire::serverFrame(r.main, r.sub, r.payload));
    }
}

// ---- sending

void ServerPeer::send(std::uint8_t main, std::uint8_t sub, std::span<const std::uint8_t> payload) {
    std::lock_guard lock(mutex_);
    writeLocked(wire::serverFrame(main, sub, payload));
}

void ServerPeer::sendFramed(std::span<const std::uint8_t> unscrambled) {
    std::lock_guard lock(mutex_);
    writeLocked({unscrambled.begin(), unscrambled.end()});
}

void ServerPeer::sendGlued(const std::vector<Reply>& frames) {
    std::vector<std::uint8_t> glued;
    for (const Reply& r : frames) {
        const std::vector<std::uint8_t> f = wire::serverFrame(r.main, r.sub, r.payload);
        glued.insert(glued.end(), f.begin(), f.end());
    }
    std::lock_guard lock(mutex_);
    writeLocked(std::move(glued));
}

void ServerPeer::sendSplit(const Reply& frame, std::size_t cut) {
    std::vector<std::uint8_t> bytes = wire::serverFrame(frame.main, frame.sub, frame.payload);
    if (cut > bytes.size()) cut = bytes.size();
    std::lock_guard lock(mutex_);
    held_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(cut), bytes.end());
    bytes.resize(cut);
    writeLocked(std::move(bytes));
}

void ServerPeer::releaseHeld() {
    std::lock_guard lock(mutex_);
    writeLocked(std::exchange(held_, {}));
}

void ServerPeer::closeConnection() {
    std::lock_guard lock(mutex_);
    // The end of the stream goes out now, although the serving thread's poll still holds the descriptor.
    if (clientFd_ >= 0) ::shutdown(clientFd_, SHUT_RDWR);
    closeClientLocked();
    wake();
}

void ServerPeer::resetConnection() {
    std::lock_guard lock(mutex_);
    if (clientFd_ >= 0) {
        // A zero linger time makes the close send a reset instead of the end of the stream, once the serving
        // thread's poll, woken below, lets go of the descriptor.
        const linger abort{1, 0};
        ::setsockopt(clientFd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    closeClientLocked();
    wake();
}

void ServerPeer::writeLocked(std::vector<std::uint8_t> unscrambled) {
    if (clientFd_ < 0 || unscrambled.empty()) return;
    wire::scramble(unscrambled, mask_);
    std::size_t sent = 0;
    while (sent < unscrambled.size()) {
        const ssize_t n = ::send(clientFd_, unscrambled.data() + sent, unscrambled.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
    bytesSent_ += sent;
}

void ServerPeer::closeClientLocked() {
    if (clientFd_ >= 0) ::close(clientFd_);
    clientFd_ = -1;
}

// ---- what happened

std::vector<wire::ClientFrame> ServerPeer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::vector<std::uint8_t>> ServerPeer::payloads(std::uint8_t main, std::uint8_t sub) const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const wire::ClientFrame& f : requests())
        if (f.main == main && f.sub == sub) out.push_back(f.payload);
    return out;
}

std::size_t ServerPeer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool ServerPeer::clientConnected() const {
    std::lock_guard lock(mutex_);
    return clientFd_ >= 0;
}

bool ServerPeer::settled() const {
    std::lock_guard lock(mutex_);
    if (answering_) return false;
    if (clientFd_ >= 0) {
        int unread = 0;
        if (::ioctl(clientFd_, FIONREAD, &unread) == 0 && unread > 0) return false;
    }
    pollfd pending{listenFd_, POLLIN, 0};
    return ::poll(&pending, 1, 0) <= 0;
}

bool ServerPeer::streamBroken() const {
    std::lock_guard lock(mutex_);
    return broken_;
}

// ---- the serving thread

void ServerPeer::serve() {
    while (!stop_) {
        int client = -1;
        {
            std::lock_guard lock(mutex_);
            client = clientFd_;
        }
        pollfd fds[3] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}, {client, POLLIN, 0}};
        const int ready = ::poll(fds, client >= 0 ? 3 : 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto n = ::read(wakeFd_, &count, sizeof count);
        }
        if (stop_) return;
        if (fds[0].revents & POLLIN) accept();
        if (client >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) readClient();
    }
}

void ServerPeer::accept() {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::lock_guard lock(mutex_);
    // A reconnecting client replaces its old connection.
    closeClientLocked();
    clientFd_ = fd;
    cutter_ = wire::ClientFrameCutter(mask_, key_);
    held_.clear();
    ++connections_;
    if (greet_) writeLocked(wire::serverFrame(1, 1, {}));
}

void ServerPeer::readClient() {
    std::uint8_t buffer[65536];
    std::vector<wire::ClientFrame> frames;
    {
        std::lock_guard lock(mutex_);
        if (clientFd_ < 0) return;
        const ssize_t n = ::recv(clientFd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            closeClientLocked();
            return;
        }
        if (n < 0) return;
        frames = cutter_.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
        broken_ = broken_ || cutter_.broken();
        answering_ = !frames.empty();
    }
    for (wire::ClientFrame& f : frames) {
        f.connection = connections_.load();
        Responder responder;
        bool dropped = false;
        {
            std::lock_guard lock(mutex_);
            if (drop_ > 0) {
                --drop_;
                dropped = true;
            } else if (const auto it = responders_.find(key(f.main, f.sub)); it != responders_.end()) {
                responder = it->second;
            }
        }
        // Scripts run outside the lock, so that they may read the peer.
        const std::vector<Reply> replies = responder && !dropped ? responder(f) : std::vector<Reply>();
        // A request counts once its answer is written or held, so that a test seeing it can rely on that.
        std::lock_guard lock(mutex_);
        for (const Reply& r : replies) {
            if (stalled_)
                stalledReplies_.push_back(r);
            else
                writeLocked(wire::serverFrame(r.main, r.sub, r.payload));
        }
        requests_.push_back(std::move(f));
    }
    std::lock_guard lock(mutex_);
    answering_ = false;
}

}  // namespace peers
