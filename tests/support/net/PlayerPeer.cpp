/*
 * Acts as a client on a loopback TCP connection: Send signs, frames and scrambles a payload on the
 * caller's thread, while a reader thread unscrambles incoming bytes and splits them into frames
 * that the query methods search. Connect must succeed before Send, as it opens the socket and
 * starts the reader. One mutex orders the sends, another guards the received frames.
 */
#include "support/net/PlayerPeer.h"

#include "app/Secrets.h"
#include "engine/text/Utf.h"
#include "support/net/WireCodec.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace peers {

PlayerPeer::PlayerPeer()
    : PlayerPeer(Secrets::Get().COMMAND_XOR_BYTE, engine::text::toUtf8(Secrets::Get().COMMAND_SHA1_KEY)) {}

PlayerPeer::PlayerPeer(std::uint8_t mask, std::string keyUtf8) : mask_(mask), key_(std::move(keyUtf8)) {
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

PlayerPeer::~PlayerPeer() {
    stop_ = true;
    const std::uint64_t one = 1;
    // The reader polls without a timeout, so the flag alone would not end it; this write wakes it.
    // The descriptors are closed after the join, while nothing polls them.
    [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
    ::close(wakeFd_);
}

bool PlayerPeer::Connect(std::uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // On failure the descriptor stays in fd_ and the destructor closes it.
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) return false;
    const int yes = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    thread_ = std::thread([this] { readLoop(); });
    return true;
}

void PlayerPeer::Send(std::uint8_t main, std::uint8_t sub, std::span<const std::uint8_t> payload) {
    // DD 90 | u16 total length | main | sub | u16 n | n UTF-16LE units of signature | payload
    const std::u16string signature = wire::sign(payload, key_);
    wire::Writer w;
    // The 8 counts marker, length, main, sub and the signature's unit count. A 40-unit signature
    // with a 10-byte payload gives 8 + 80 + 10 = 98.
    w.u8(0xDD).u8(0x90).u16(static_cast<std::uint16_t>(8 + signature.size() * 2 + payload.size())).u8(main).u8(sub);
    w.text(signature).raw(payload);
    std::vector<std::uint8_t> frame = w.bytes();
    wire::scramble(frame, mask_);
    // Held for the whole loop, since a partial send would otherwise let another thread's frame
    // land inside this one.
    std::lock_guard lock(sendMutex_);
    std::size_t at = 0;
    while (at < frame.size()) {
        const ssize_t n = ::send(fd_, frame.data() + at, frame.size() - at, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        at += static_cast<std::size_t>(n);
    }
}

std::vector<PlayerPeer::Frame> PlayerPeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t PlayerPeer::Count(std::uint8_t main, std::uint8_t sub) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Frame& f : received_) n += f.main == main && f.sub == sub;
    return n;
}

std::optional<PlayerPeer::Frame> PlayerPeer::Last(std::uint8_t main, std::uint8_t sub) const {
    std::lock_guard lock(mutex_);
    for (auto it = received_.rbegin(); it != received_.rend(); ++it)
        if (it->main == main && it->sub == sub) return *it;
    return std::nullopt;
}

void PlayerPeer::readLoop() {
    std::uint8_t buffer[65536];
    while (!stop_) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (stop_ || (fds[1].revents & POLLIN)) return;
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        // Must not block: a reader stuck here instead of in poll would miss the wake-up from the
        // destructor.
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0) return;
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return;
        }
        std::lock_guard lock(mutex_);
        const std::size_t start = pending_.size();
        pending_.insert(pending_.end(), buffer, buffer + n);
        // Bytes left from an earlier read are already unscrambled, so just the new tail is passed.
        wire::scramble(std::span<std::uint8_t>(pending_).subspan(start), mask_);
        // DD 90 | u16 total length | main | sub | payload
        std::size_t at = 0;
        while (pending_.size() - at >= 6) {
            // Little-endian and counting the header: bytes 2C 01 mean 300, of which 294 are
            // payload.
            const std::size_t length = pending_[at + 2] | (pending_[at + 3] << 8);
            // A bad header ends the reader, as the next frame's start is unknown; frames already
            // stored stay readable.
            if (pending_[at] != 0xDD || pending_[at + 1] != 0x90 || length < 6) return;
            // An incomplete frame waits for more bytes. With 20 bytes holding a 12-byte frame and
            // 8 of the next, the first is stored and the 8 are kept.
            if (pending_.size() - at < length) break;
            Frame f;
            f.main = pending_[at + 4];
            f.sub = pending_[at + 5];
            f.payload.assign(pending_.begin() + static_cast<std::ptrdiff_t>(at + 6),
                             pending_.begin() + static_cast<std::ptrdiff_t>(at + length));
            received_.push_back(std::move(f));
            at += length;
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

}  // namespace peers
