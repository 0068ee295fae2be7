#pragma once

// A client of the scriptable server peers on a plain loopback socket, for the tests of the peers themselves:
// frames written as the client writes them (signed, scrambled, in pieces where a test cuts them), server frames
// read back whole. Every wait is bounded by wall time.

#include "app/Secrets.h"
#include "engine/text/Utf.h"
#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace net_test {

inline constexpr int kWaitMs = 10'000;

inline bool Eventually(const std::function<bool()>& pred) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

// One client on a plain socket: frames written as the client writes them, server frames read back whole.
class RawClient {
public:
    explicit RawClient(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { Close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    // A client frame, signed and scrambled.
    static std::vector<std::uint8_t> Frame(std::uint8_t main, std::uint8_t sub,
                                           const std::vector<std::uint8_t>& payload = {}) {
        const Secrets& s = Secrets::Get();
        const std::u16string signature = wire::sign(payload, engine::text::toUtf8(s.COMMAND_SHA1_KEY));
        const std::vector<std::uint8_t> body = wire::Writer().u8(main).u8(sub).text(signature).raw(payload).bytes();
        std::vector<std::uint8_t> frame =
            wire::Writer().u8(0xDD).u8(0x90).u16(static_cast<std::uint16_t>(body.size() + 4)).raw(body).bytes();
        wire::scramble(frame, s.COMMAND_XOR_BYTE);
        return frame;
    }
    bool Write(std::span<const std::uint8_t> bytes) const {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // The next server frame (main, sub, payload), or nothing when none comes within `waitMs` (0: only what has
    // come already).
    std::optional<peers::ServerPeer::Reply> Read(int waitMs = kWaitMs) {
        for (;;) {
            if (auto frame = Cut()) return frame;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, waitMs) != 1) return std::nullopt;
            std::uint8_t chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return std::nullopt;
            std::vector<std::uint8_t> bytes(chunk, chunk + n);
            wire::scramble(bytes, Secrets::Get().COMMAND_XOR_BYTE);
            buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
        }
    }
    // Nothing has come that a read would return.
    bool Quiet() {
        pollfd p{fd_, POLLIN, 0};
        return buffer_.empty() && ::poll(&p, 1, 0) == 0;
    }

private:
    std::optional<peers::ServerPeer::Reply> Cut() {
        if (buffer_.size() < 6) return std::nullopt;
        wire::Reader header(buffer_);
        header.u16();
        const std::uint16_t length = header.u16();
        if (buffer_.size() < length) return std::nullopt;
        peers::ServerPeer::Reply r{buffer_[4], buffer_[5], {buffer_.begin() + 6, buffer_.begin() + length}};
        buffer_.erase(buffer_.begin(), buffer_.begin() + length);
        return r;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace net_test
