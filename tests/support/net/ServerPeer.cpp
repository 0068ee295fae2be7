/*
 * Runs a scripted server on a loopback port, with one thread that polls the listening socket, a
 * wake descriptor and the clients. Bytes read from a client pass through its frame cutter, each
 * frame goes to the responder for its numbers, and the answer is scrambled and written in
 * writeLocked, as are the test's own pushes. mutex_ guards the connections, the script and the
 * records; methods ending in Locked expect it held. Responders run without it, and pushes from
 * other threads to the connection being answered wait until its answer is out.
 */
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

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace peers {

namespace {

// The main number fills the high byte, so each pair has a key of its own: (14,21) gives 14 * 256 +
// 21 = 3605.
std::uint16_t key(std::uint8_t main, std::uint8_t sub) { return static_cast<std::uint16_t>(main << 8 | sub); }

}  // namespace

ServerPeer::ServerPeer()
    : ServerPeer(Secrets::Get().COMMAND_XOR_BYTE, engine::text::toUtf8(Secrets::Get().COMMAND_SHA1_KEY)) {}

ServerPeer::ServerPeer(std::uint8_t mask, std::string keyUtf8) : mask_(mask), key_(std::move(keyUtf8)) {
    // Not blocking: a connection taken back before its accept leaves nothing to wait for with the lock held.
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) throw std::runtime_error("peer: no socket");
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so several peers can run side by side; getsockname
    // below reads back which one it was.
    address.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 || ::listen(listenFd_, 8) < 0)
        throw std::runtime_error("peer: cannot listen on loopback");
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Both descriptors and port_ are set before the thread starts, since serve() polls the
    // descriptors from its first round.
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this] { serve(); });
}

// The thread is joined first, so nothing polls or reads the descriptors closed here.
ServerPeer::~ServerPeer() {
    stop();
    std::lock_guard lock(mutex_);
    for (const Connection& c : connections_) ::close(c.fd);
    connections_.clear();
    ::close(listenFd_);
    ::close(wakeFd_);
}

// The flag is set before the wake; the other way round the thread could wake, find it unset and go
// back to a poll without a timeout. A second call, as from the destructor, finds nothing to join.
// A responder must not call this, as it runs on the very thread being joined.
void ServerPeer::stop() {
    stop_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
}

// The eventfd adds up its writes, so several wakes before the thread looks are read as one.
void ServerPeer::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof one);
}

// ---- script

void ServerPeer::greetOnConnect(bool on) {
    std::lock_guard lock(mutex_);
    greet_ = on;
}

// Replaces an earlier responder for the same numbers; a request already being answered finishes
// with the copy it took.
void ServerPeer::on(std::uint8_t main, std::uint8_t sub, Responder responder) {
    std::lock_guard lock(mutex_);
    responders_[key(main, sub)] = std::move(responder);
}

std::map<std::uint16_t, ServerPeer::Responder> ServerPeer::responders() const {
    std::lock_guard lock(mutex_);
    return responders_;
}

// Sets the number still to drop and does not add to an earlier one.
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
    // Emptied under one hold of the lock, so no newer answer can overtake a held one. Answers for
    // a connection closed meanwhile are discarded by writeLocked.
    while (!stalledReplies_.empty()) {
        const Stalled s = std::move(stalledReplies_.front());
        stalledReplies_.pop_front();
        writeLocked(s.connection, wire::serverFrame(s.reply.main, s.reply.sub, s.reply.payload));
    }
}

// ---- sending

void ServerPeer::send(std::uint8_t main, std::uint8_t sub, std::span<const std::uint8_t> payload) {
    std::lock_guard lock(mutex_);
    // With no connection open the newest number is 0, which no connection has, so the frame is
    // dropped silently.
    writeLocked(newestLocked(), wire::serverFrame(main, sub, payload));
}

void ServerPeer::sendTo(int connection, std::uint8_t main, std::uint8_t sub, std::span<const std::uint8_t> payload) {
    std::lock_guard lock(mutex_);
    writeLocked(connection, wire::serverFrame(main, sub, payload));
}

void ServerPeer::sendFramed(std::span<const std::uint8_t> unscrambled) {
    std::lock_guard lock(mutex_);
    writeLocked(newestLocked(), {unscrambled.begin(), unscrambled.end()});
}

void ServerPeer::sendGlued(const std::vector<Reply>& frames) {
    std::vector<std::uint8_t> glued;
    for (const Reply& r : frames) {
        const std::vector<std::uint8_t> f = wire::serverFrame(r.main, r.sub, r.payload);
        glued.insert(glued.end(), f.begin(), f.end());
    }
    std::lock_guard lock(mutex_);
    writeLocked(newestLocked(), std::move(glued));
}

void ServerPeer::sendSplit(const Reply& frame, std::size_t cut) {
    std::vector<std::uint8_t> bytes = wire::serverFrame(frame.main, frame.sub, frame.payload);
    // A cut past the end sends the whole frame and holds nothing. For a frame of 10 bytes, a cut
    // of 4 writes 4 and holds 6.
    if (cut > bytes.size()) cut = bytes.size();
    std::lock_guard lock(mutex_);
    // Remembered so that the rest follows the first part even when a newer connection has come
    // since. Another split before the release replaces the held bytes.
    heldConnection_ = newestLocked();
    held_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(cut), bytes.end());
    bytes.resize(cut);
    writeLocked(heldConnection_, std::move(bytes));
}

void ServerPeer::releaseHeld() {
    std::lock_guard lock(mutex_);
    // The exchange leaves held_ empty, so a second release writes nothing.
    writeLocked(heldConnection_, std::exchange(held_, {}));
}

void ServerPeer::closeConnection() {
    std::lock_guard lock(mutex_);
    // The end of the stream goes out now, although the serving thread's poll still holds the descriptor.
    if (const Connection* c = findLocked(newestLocked())) ::shutdown(c->fd, SHUT_RDWR);
    closeLocked(newestLocked());
    // Makes the serving thread rebuild its poll list without the closed descriptor.
    wake();
}

void ServerPeer::resetConnection() {
    std::lock_guard lock(mutex_);
    resetLocked(newestLocked());
}

void ServerPeer::resetConnection(int connection) {
    std::lock_guard lock(mutex_);
    resetLocked(connection);
}

void ServerPeer::resetLocked(int connection) {
    if (const Connection* c = findLocked(connection)) {
        // A zero linger time makes the close send a reset instead of the end of the stream, once the serving
        // thread's poll, woken below, lets go of the descriptor.
        const linger abort{1, 0};
        ::setsockopt(c->fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    closeLocked(connection);
    wake();
}

// The pointer is good only under the lock and until connections_ next changes, since adding or
// erasing can move the elements.
ServerPeer::Connection* ServerPeer::findLocked(int connection) {
    for (Connection& c : connections_)
        if (c.number == connection) return &c;
    return nullptr;
}

// Connections are appended as they are accepted, so the last is the newest still open.
int ServerPeer::newestLocked() const { return connections_.empty() ? 0 : connections_.back().number; }

void ServerPeer::writeLocked(int connection, std::vector<std::uint8_t> unscrambled) {
    // The answering thread itself is let through: a push made by a responder goes out ahead of the
    // answer it returns.
    if (connection == answeringConnection_ && std::this_thread::get_id() != answeringThread_) {
        deferred_.emplace_back(connection, std::move(unscrambled));
        return;
    }
    const Connection* c = findLocked(connection);
    if (c == nullptr || unscrambled.empty()) return;
    wire::scramble(unscrambled, mask_);
    std::size_t sent = 0;
    // One send may take only part of the bytes. MSG_NOSIGNAL turns a connection the client has
    // left into an error here, where SIGPIPE would end the process.
    while (sent < unscrambled.size()) {
        const ssize_t n = ::send(c->fd, unscrambled.data() + sent, unscrambled.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // The rest is given up without closing the connection, and these bytes are not added to
        // bytesSent_.
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
    bytesSent_ += sent;
}

void ServerPeer::closeLocked(int connection) {
    const auto it = std::find_if(connections_.begin(), connections_.end(),
                                 [connection](const Connection& c) { return c.number == connection; });
    if (it == connections_.end()) return;
    ::close(it->fd);
    connections_.erase(it);
    // Held bytes belong to the middle of a frame on this connection and mean nothing on another.
    if (heldConnection_ == connection) held_.clear();
}

// ---- what happened

std::vector<wire::ClientFrame> ServerPeer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::vector<std::uint8_t>> ServerPeer::payloads(std::uint8_t main, std::uint8_t sub) const {
    std::vector<std::vector<std::uint8_t>> out;
    // requests() takes the lock and returns a copy, so this method must not hold the lock itself.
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
    return !connections_.empty();
}

std::vector<int> ServerPeer::openConnections() const {
    std::lock_guard lock(mutex_);
    std::vector<int> out;
    for (const Connection& c : connections_) out.push_back(c.number);
    return out;
}

bool ServerPeer::settled() const {
    std::lock_guard lock(mutex_);
    // Covers frames already read but not fully answered; the checks below find bytes and
    // connections still waiting in the kernel. readClient receives and sets the flag under one
    // hold of the lock, so no request slips between the checks.
    if (answering_) return false;
    for (const Connection& c : connections_) {
        int unread = 0;
        if (::ioctl(c.fd, FIONREAD, &unread) == 0 && unread > 0) return false;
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
    std::vector<pollfd> fds;
    std::vector<int> numbers;
    while (!stop_) {
        // Rebuilt each round: slot 0 is the listener, slot 1 the wake descriptor, and client i
        // sits at fds[i + 2] with its number in numbers[i].
        fds.assign({{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}});
        numbers.clear();
        {
            std::lock_guard lock(mutex_);
            for (const Connection& c : connections_) {
                fds.push_back({c.fd, POLLIN, 0});
                numbers.push_back(c.number);
            }
        }
        const int ready = ::poll(fds.data(), fds.size(), -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            // Reading sets the counter back to zero; left unread, it would make every later poll
            // return at once.
            [[maybe_unused]] const auto n = ::read(wakeFd_, &count, sizeof count);
        }
        if (stop_) return;
        // Takes one connection a round; others still waiting make the next poll return at once.
        // The new one is first polled in the next round.
        if (fds[0].revents & POLLIN) accept();
        // By number: a connection closed meanwhile is skipped, even when its descriptor was given to a new one.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR)) readClient(numbers[i]);
    }
}

void ServerPeer::accept() {
    // Taken, listed and greeted under the lock that settled() reads: between the accept and the greeting the peer
    // would otherwise look settled with neither a connection waiting nor one listed, and a stepped client would read
    // the greeting a frame earlier or later as this thread happened to run.
    std::lock_guard lock(mutex_);
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    // The waiting connection may be gone already, which the listener reports as an error instead
    // of blocking.
    if (fd < 0) return;
    // Without this, small frames could be held back by the system to be joined with later ones.
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    const int number = ++accepted_;
    connections_.push_back({number, fd, wire::ClientFrameCutter(mask_, key_)});
    if (greet_) writeLocked(number, wire::serverFrame(1, 1, {}));
}

void ServerPeer::readClient(int connection) {
    std::uint8_t buffer[65536];
    std::vector<wire::ClientFrame> frames;
    {
        std::lock_guard lock(mutex_);
        Connection* c = findLocked(connection);
        if (c == nullptr) return;
        // Must not wait, because the lock is held and the poll result may be out of date.
        const ssize_t n = ::recv(c->fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            closeLocked(connection);
            return;
        }
        if (n < 0) return;
        frames = c->cutter.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
        broken_ = broken_ || c->cutter.broken();
        // Stays false when the bytes completed no frame, as there is then nothing to answer.
        answering_ = !frames.empty();
    }
    for (wire::ClientFrame& f : frames) {
        // Set before the responder runs, so that a script serving several clients can tell them
        // apart.
        f.connection = connection;
        Responder responder;
        bool dropped = false;
        {
            std::lock_guard lock(mutex_);
            answeringConnection_ = connection;
            answeringThread_ = std::this_thread::get_id();
            // A dropped request skips its responder but is still listed in requests_ below.
            if (drop_ > 0) {
                --drop_;
                dropped = true;
            } else if (const auto it = responders_.find(key(f.main, f.sub)); it != responders_.end()) {
                // Copied, so that on() may replace the entry while this one runs.
                responder = it->second;
            }
        }
        // Scripts run outside the lock, so that they may read the peer.
        const std::vector<Reply> replies = responder && !dropped ? responder(f) : std::vector<Reply>();
        // A request counts once its answer is written or held, so that a test seeing it can rely on that.
        std::lock_guard lock(mutex_);
        // Looked at after the responder has run, so a stall that begins during it already holds
        // this answer.
        if (stalled_) {
            for (const Reply& r : replies) stalledReplies_.push_back({connection, r});
        } else {
            // The whole answer in one write: a client whose wait ends on the first of its frames (a stepped one
            // then runs its frames on) must find the rest come with it, not a thread switch of this server later.
            std::vector<std::uint8_t> answer;
            for (const Reply& r : replies) {
                const std::vector<std::uint8_t> frame = wire::serverFrame(r.main, r.sub, r.payload);
                answer.insert(answer.end(), frame.begin(), frame.end());
            }
            writeLocked(connection, std::move(answer));
        }
        // Cleared and followed by the waiting pushes under the same hold of the lock, so they go
        // out right after the answer in the order they were made, and later ones are written
        // directly.
        answeringConnection_ = -1;
        for (auto& [to, bytes] : std::exchange(deferred_, {})) writeLocked(to, std::move(bytes));
        requests_.push_back(std::move(f));
    }
    std::lock_guard lock(mutex_);
    // Only after the last frame, so the peer does not look settled between two requests read
    // together.
    answering_ = false;
}

}  // namespace peers
