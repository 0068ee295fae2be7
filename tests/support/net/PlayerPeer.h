#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace peers {

// Another player's client for the second server, written with the servers' own wire codec: it connects to a
// loopback port, signs and scrambles its requests as a client does, and collects the server's frames on a
// thread of its own. Every call here is safe from the test's thread; nothing blocks but Connect.
class PlayerPeer {
public:
    struct Frame {
        std::uint8_t main = 0;
        std::uint8_t sub = 0;
        std::vector<std::uint8_t> payload;
    };

    PlayerPeer();
    PlayerPeer(std::uint8_t mask, std::string keyUtf8);
    ~PlayerPeer();
    PlayerPeer(const PlayerPeer&) = delete;
    PlayerPeer& operator=(const PlayerPeer&) = delete;

    // Connects to 127.0.0.1:port; false when nobody listens there.
    bool Connect(std::uint16_t port);
    // A signed client frame with the payload.
    void Send(std::uint8_t main, std::uint8_t sub, std::span<const std::uint8_t> payload);

    std::vector<Frame> Received() const;
    std::size_t Count(std::uint8_t main, std::uint8_t sub) const;
    // The newest frame with those numbers.
    std::optional<Frame> Last(std::uint8_t main, std::uint8_t sub) const;

private:
    void readLoop();

    const std::uint8_t mask_;
    const std::string key_;
    int fd_ = -1;
    int wakeFd_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::uint8_t> pending_;  // unscrambled bytes of an unfinished frame
    std::vector<Frame> received_;
    std::mutex sendMutex_;
};

}  // namespace peers
