#pragma once

#include "engine/net/Socket.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace peers {

// The system's sockets, read by the client only between frames: what a loopback server answers while a frame runs
// waits for the next gate, so that a request's answer is read in the frame after the one that sent it however fast
// the server's thread happened to be. A stepped rig gates once the servers have answered (its settle test).
class GatedSocket final : public engine::net::TcpSocket {
public:
    // Until `gated` holds, the socket reads straight through.
    GatedSocket(std::shared_ptr<engine::net::TcpSocket> real, std::shared_ptr<const std::atomic<bool>> gated)
        : real_(std::move(real)), gated_(std::move(gated)) {}

    // Takes in what the system holds for the socket, up to its receive buffer's size (beyond it the bytes stay in
    // the kernel, as they would for a client that has not made room).
    void gate();

    void setReceiveBufferSize(int bytes) override;
    engine::net::SocketError connect(const engine::net::Address& address, std::uint16_t port,
                                     float timeoutSeconds = 0.0f) override;
    bool connected() const override;
    int available() const override;
    int receive(std::uint8_t* buffer, std::size_t max) override;
    engine::net::SocketError sendAll(std::span<const std::uint8_t> bytes) override;
    void shutdownBoth() override;
    void close() override;
    engine::net::SocketError lastError() const override;

private:
    void forget();

    bool straight() const { return taken_.empty() && !ended_ && !failed_ && !gated_->load(); }

    std::shared_ptr<engine::net::TcpSocket> real_;
    std::shared_ptr<const std::atomic<bool>> gated_;
    mutable std::mutex mutex_;  // the connect may run on a worker
    std::vector<std::uint8_t> taken_;
    std::size_t read_ = 0;
    int bufferSize_ = kDefaultReceiveBufferSize;
    bool ended_ = false;   // the peer closed: reported once what was taken is read
    bool failed_ = false;  // the connection broke: reported once what was taken is read
    bool endTold_ = false;
};

class GatedSocketFactory final : public engine::net::SocketFactory {
public:
    std::optional<engine::net::Address> resolve(std::string_view host) override { return system_.resolve(host); }
    std::shared_ptr<engine::net::TcpSocket> createTcp(const engine::net::Address& address) override;
    // Gates every socket made that is still in use; from the first gate on, they are read only between gates.
    void gate();

private:
    std::shared_ptr<std::atomic<bool>> gated_ = std::make_shared<std::atomic<bool>>(false);
    engine::net::PosixSocketFactory system_;
    std::mutex mutex_;
    std::vector<std::weak_ptr<GatedSocket>> made_;
};

}  // namespace peers
