/*
 * Puts a buffer between the client and a real socket, so that once gating starts the client sees
 * only bytes taken in at a gate. The factory's gate sets a flag shared by its sockets, then has
 * each live one drain its real socket into its buffer. Reads come from that buffer and report
 * would-block when it is empty. An end or failure met while draining is held back until the
 * buffered bytes are read, while sends go straight through.
 */
#include "support/net/GatedSockets.h"

#include <algorithm>
#include <cstring>

namespace peers {

void GatedSocket::gate() {
    std::lock_guard lock(mutex_);
    if (ended_ || failed_ || !real_->connected()) return;
    std::uint8_t chunk[65536];
    // Read bytes stay at the front until the buffer is used up, so the unread count is size less
    // read_. With a buffer size of 8192 and 3000 unread, at most 5192 more are taken.
    while (taken_.size() - read_ < static_cast<std::size_t>(bufferSize_)) {
        const std::size_t room = static_cast<std::size_t>(bufferSize_) - (taken_.size() - read_);
        const int n = real_->receive(chunk, std::min(room, sizeof chunk));
        if (n > 0) {
            taken_.insert(taken_.end(), chunk, chunk + n);
            continue;
        }
        // A would-block result sets neither flag and just ends this gate.
        if (n == 0) ended_ = true;
        if (n == kFailed) failed_ = true;
        break;
    }
}

void GatedSocket::forget() {
    taken_.clear();
    read_ = 0;
    ended_ = failed_ = endTold_ = false;
}

void GatedSocket::setReceiveBufferSize(int bytes) {
    std::lock_guard lock(mutex_);
    bufferSize_ = bytes > 0 ? bytes : kDefaultReceiveBufferSize;
    real_->setReceiveBufferSize(bytes);
}

engine::net::SocketError GatedSocket::connect(const engine::net::Address& address, std::uint16_t port,
                                              float timeoutSeconds) {
    {
        std::lock_guard lock(mutex_);
        forget();
    }
    // Called outside the lock, so a slow connect on a worker doesn't hold up other calls on this
    // socket.
    return real_->connect(address, port, timeoutSeconds);
}

bool GatedSocket::connected() const {
    std::lock_guard lock(mutex_);
    // A connection the peer ended stays up for the client until it has read what came before the end.
    if (ended_ || failed_) return !endTold_;
    return real_->connected();
}

int GatedSocket::available() const {
    std::lock_guard lock(mutex_);
    if (straight()) return real_->available();
    return static_cast<int>(taken_.size() - read_);
}

int GatedSocket::receive(std::uint8_t* buffer, std::size_t max) {
    std::lock_guard lock(mutex_);
    if (straight()) return real_->receive(buffer, max);
    const std::size_t left = taken_.size() - read_;
    if (left > 0) {
        const std::size_t n = std::min(left, max);
        std::memcpy(buffer, taken_.data() + read_, n);
        read_ += n;
        if (read_ == taken_.size()) {
            taken_.clear();
            read_ = 0;
        }
        return static_cast<int>(n);
    }
    if (ended_ || failed_) {
        // From here on connected() answers false; repeated reads give the same result until
        // forget() resets the state.
        endTold_ = true;
        return ended_ ? 0 : kFailed;
    }
    return kWouldBlock;
}

engine::net::SocketError GatedSocket::sendAll(std::span<const std::uint8_t> bytes) { return real_->sendAll(bytes); }

void GatedSocket::shutdownBoth() {
    {
        std::lock_guard lock(mutex_);
        forget();
    }
    real_->shutdownBoth();
}

void GatedSocket::close() {
    {
        std::lock_guard lock(mutex_);
        forget();
    }
    real_->close();
}

engine::net::SocketError GatedSocket::lastError() const { return real_->lastError(); }

std::shared_ptr<engine::net::TcpSocket> GatedSocketFactory::createTcp(const engine::net::Address& address) {
    auto made = std::make_shared<GatedSocket>(system_.createTcp(address), gated_);
    std::lock_guard lock(mutex_);
    // Drops sockets nobody holds any more, so the list doesn't grow with every reconnect.
    std::erase_if(made_, [](const std::weak_ptr<GatedSocket>& w) { return w.expired(); });
    made_.push_back(made);
    return made;
}

void GatedSocketFactory::gate() {
    gated_->store(true);
    std::vector<std::shared_ptr<GatedSocket>> live;
    {
        std::lock_guard lock(mutex_);
        for (const std::weak_ptr<GatedSocket>& w : made_)
            if (auto s = w.lock()) live.push_back(std::move(s));
    }
    // The strong references keep each socket alive here, and the factory's lock is already free
    // while they drain.
    for (const auto& s : live) s->gate();
}

}  // namespace peers
