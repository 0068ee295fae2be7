/*
 * Runs a job inline or on a thread of its own, as the policy says. Connect threads are detached,
 * while package threads go into a list with a finished flag; each threaded start first joins those
 * whose flag is set, and shutdown waits for the rest.
 */
#include "engine/tasks/Worker.h"

#include <system_error>

namespace engine {

bool Workers::start(WorkerKind kind, std::function<void()> body) {
    // A worker cannot log (main thread only) and an escaping exception would end the process, so
    // the body reports failures through its own result.
    auto guarded = [body = std::move(body)] {
        try {
            body();
        } catch (...) {
        }
    };
    if (policy_ == WorkerPolicy::Inline) {
        guarded();
        return true;
    }
    reapFinished();
    try {
        if (kind == WorkerKind::Connect) {
            std::thread(std::move(guarded)).detach();
        } else {
            // Held through a shared pointer so that its address stays put when the vector moves
            // its entries.
            auto finished = std::make_shared<std::atomic<bool>>(false);
            std::thread t([guarded = std::move(guarded), finished] {
                guarded();
                // Stored last, so the join in reapFinished waits only for the thread to exit, not
                // for the body.
                finished->store(true, std::memory_order_release);
            });
            package_.push_back(Running{std::move(t), std::move(finished)});
        }
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Workers::reapFinished() {
    for (auto it = package_.begin(); it != package_.end();) {
        if (it->finished->load(std::memory_order_acquire)) {
            // The join must come before the erase: destroying or overwriting a joinable
            // std::thread terminates the process.
            it->thread.join();
            it = package_.erase(it);
        } else {
            ++it;
        }
    }
}

void Workers::shutdown() {
    for (auto& r : package_) {
        if (r.thread.joinable()) r.thread.join();
    }
    package_.clear();
}

}  // namespace engine
