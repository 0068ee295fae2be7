/*
 * Runs an HTTP server on its own thread and parks its handlers until a test lets them answer.
 * Hold, ReleaseHeld and Stop meet through a stop flag and a release counter under one mutex.
 */
#include "support/net/LoopbackHttp.h"

#include <httplib.h>

namespace peers {

LoopbackHttp::~LoopbackHttp() { Stop(); }

bool LoopbackHttp::Start(std::unique_ptr<httplib::Server> server) {
    if (server_ || !server) return false;
    const int port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) return false;
    server_ = std::move(server);
    port_ = port;
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    while (!server_->is_running() && !listenEnded_) std::this_thread::yield();
    return true;
}

void LoopbackHttp::Stop() {
    if (!server_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Held handlers must wake before the join below, because the listening thread waits for its
    // workers to finish.
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

bool LoopbackHttp::Hold() {
    std::unique_lock lock(mutex_);
    // A release frees those already waiting: a handler entering at count 4 leaves at 5, a later
    // one waits for 6.
    const std::uint64_t gen = releaseGen_;
    ++held_;
    released_.wait(lock, [&] { return stopping_ || releaseGen_ != gen; });
    --held_;
    return !stopping_;
}

void LoopbackHttp::ReleaseHeld() {
    {
        std::lock_guard lock(mutex_);
        ++releaseGen_;
    }
    released_.notify_all();
}

int LoopbackHttp::Held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

}  // namespace peers
