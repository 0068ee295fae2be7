#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace peers {

// An HTTP or HTTPS server of a test peer on a free loopback port, answering on its own threads, whose handlers can
// hold an answer until the test releases it. Start returns only once the accept loop runs, so a Stop right after
// it is never lost (a stop before the loop starts would leave the loop running for ever).
class LoopbackHttp {
public:
    LoopbackHttp() = default;
    ~LoopbackHttp();
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    // Binds server (its handlers installed) to 127.0.0.1 and runs it; false, and the server dropped, when no
    // port binds.
    bool Start(std::unique_ptr<httplib::Server> server);
    // Releases every held answer (their handlers see false) and stops; waits for the server's thread.
    void Stop();
    bool Running() const { return server_ != nullptr; }
    int Port() const { return port_; }

    // Called by a handler on a server thread: waits until ReleaseHeld or Stop. False when the peer stops.
    bool Hold();
    void ReleaseHeld();
    // Answers waiting in Hold.
    int Held() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::uint64_t releaseGen_ = 0;
    bool stopping_ = false;
    int held_ = 0;
};

}  // namespace peers
