// The receive path of a connection as the client runs it frame by frame (one read, unscrambling, cutting into the
// ring, then at most the per-frame count of messages dispatched to an empty handler) against the loopback socket's
// own byte rate, read the same way (a non-blocking receive of up to 512 KiB). The path must keep at least half of
// the socket's rate (ratio = path rate / socket rate >= 0.5), so that a burst from the server is never held up by
// the client's own bookkeeping.

#include "AllocationCount.h"
#include "TargetLines.h"
#include "app/Secrets.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "net/QEVSocket.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kPayload = 1024;
constexpr std::size_t kFrameSize = kPayload + 6;
constexpr std::size_t kFramesPerRun = 64 * 1024;  // 66 MB per measurement
constexpr std::size_t kBytesPerRun = kFrameSize * kFramesPerRun;

std::size_t g_handled = 0;

// A game-server connection with one handler that does nothing but count.
class BenchProtocol : public QEVSocket {
    ENGINE_COMPONENT(BenchProtocol, QEVSocket)

public:
    BenchProtocol();
    void NetMsg_001_002(PacketData&) { ++g_handled; }
};

constexpr auto kBenchTable = MakeNetMsgTable(NET_MSG(BenchProtocol, NetMsg_001_002));
BenchProtocol::BenchProtocol() { SetNetMsgTable(kBenchTable); }

int Listen(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 || ::listen(fd, 4) < 0)
        throw std::runtime_error("no loopback listener");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// A server frame: DD 90, the u16 length, main, sub, the payload; every byte XORed with the mask.
void AppendFrame(std::vector<std::uint8_t>& out, std::uint8_t main, std::uint8_t sub,
                 const std::vector<std::uint8_t>& payload, std::uint8_t mask) {
    const std::size_t length = 6 + payload.size();
    const std::uint8_t header[6] = {
        0xDD, 0x90, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), main, sub};
    for (std::uint8_t b : header) out.push_back(b ^ mask);
    for (std::uint8_t b : payload) out.push_back(b ^ mask);
}

// kBytesPerRun bytes of scrambled (1,2) frames, sent from a thread of its own.
class Sender {
public:
    explicit Sender(int fd) : fd_(fd) {
        const std::vector<std::uint8_t> payload(kPayload, 0x5A);
        for (std::size_t i = 0; i < 1024; ++i) AppendFrame(block_, 1, 2, payload, Secrets::Get().COMMAND_XOR_BYTE);
    }
    void start() {
        thread_ = std::thread([this] {
            for (std::size_t sent = 0; sent < kBytesPerRun; sent += block_.size()) {
                std::size_t at = 0;
                while (at < block_.size()) {
                    const ssize_t n = ::send(fd_, block_.data() + at, block_.size() - at, MSG_NOSIGNAL);
                    if (n <= 0) return;
                    at += static_cast<std::size_t>(n);
                }
            }
        });
    }
    void join() { thread_.join(); }

private:
    int fd_;
    std::vector<std::uint8_t> block_;
    std::thread thread_;
};

using Clock = std::chrono::steady_clock;

// The socket alone: the same calls the connection makes per read, nothing done with the bytes.
double RawSeconds(int clientFd, Sender& sender, std::vector<std::uint8_t>& buffer) {
    const auto start = Clock::now();
    sender.start();
    std::size_t received = 0;
    while (received < kBytesPerRun) {
        const ssize_t n = ::recv(clientFd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (n > 0) received += static_cast<std::size_t>(n);
    }
    sender.join();
    benchmark::DoNotOptimize(buffer.data());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double PathSeconds(BenchProtocol& socket, Sender& sender, std::uint64_t& allocations) {
    g_handled = 0;
    const auto start = Clock::now();
    sender.start();
    // Starting the sender's thread allocates; the path is counted from here.
    const std::uint64_t allocated = bench_alloc::count();
    // One pass is one frame of the client's per-frame step.
    while (g_handled < kFramesPerRun) {
        socket.SocketRead();
        socket.HandleCommands();
    }
    allocations = bench_alloc::count() - allocated;
    sender.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ReceivePathOverLoopbackSocket(benchmark::State& state) {
    engine::testkit::TestEngine t([](engine::EngineConfig& c) {
        c.workerPolicy = engine::WorkerPolicy::Threaded;
        c.sockets.reset();
    });
    std::uint16_t port = 0;
    const int listener = Listen(port);

    // The socket's own rate, on a plain pair.
    const int rawClient = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int size = QEVSocket::MAX_REC_BUFFER;
    ::setsockopt(rawClient, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(rawClient, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
        state.SkipWithError("no loopback connection");
        return;
    }
    const int rawServer = ::accept(listener, nullptr, nullptr);

    // The connection's path, connected by its own worker.
    auto* socket = engine::scene::createObject("QEVSocket")->addComponent<BenchProtocol>();
    socket->SocketConnect("127.0.0.1", port);
    if (!t.stepUntil([&] { return socket->Connected(); }, 1'000'000, std::chrono::seconds(10))) {
        state.SkipWithError("the connection did not connect");
        return;
    }
    const int pathServer = ::accept(listener, nullptr, nullptr);

    Sender rawSender(rawServer);
    Sender pathSender(pathServer);
    std::vector<std::uint8_t> buffer(QEVSocket::MAX_REC_BUFFER);
    double raw = 0.0, path = 0.0;
    std::uint64_t warmAllocations = 0;
    std::size_t warmRuns = 0;
    for (auto _ : state) {
        raw += RawSeconds(rawClient, rawSender, buffer);
        std::uint64_t allocations = 0;
        path += PathSeconds(*socket, pathSender, allocations);
        if (warmRuns++ > 0) warmAllocations += allocations;
    }
    const double perFrame =
        warmRuns > 1 ? static_cast<double>(warmAllocations) / static_cast<double>((warmRuns - 1) * kFramesPerRun) : 0.0;
    const double n = static_cast<double>(state.iterations());
    const double mb = static_cast<double>(kBytesPerRun) / 1e6;
    state.counters["socket_MBps"] = mb * n / raw;
    state.counters["path_MBps"] = mb * n / path;
    state.counters["ratio"] = raw / path;
    state.counters["allocs_per_frame"] = perFrame;
    std::printf(
        "receive path %.0f MB/s, loopback socket %.0f MB/s: ratio %.2f (target >= 0.50) %s; "
        "%.4f allocations per frame after the first run (target 0) %s\n",
        mb * n / path, mb * n / raw, raw / path, bench::verdict(raw / path >= 0.50), perFrame,
        bench::verdict(perFrame == 0.0));
    ::close(rawClient);
    ::close(rawServer);
    ::close(pathServer);
    ::close(listener);
}

}  // namespace

BENCHMARK(BM_ReceivePathOverLoopbackSocket)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
