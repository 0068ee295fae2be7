#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace engine {

// The only two kinds of thread besides the main one. Workers may use the socket connect, the codec
// functions and the file functions, nothing else, and hand results back through std::atomic flags
// (release on the worker, acquire on the main thread) or data handed over whole.
enum class WorkerKind { Connect, Package };

enum class WorkerPolicy {
    Threaded,  // a real thread per worker
    Inline,    // the body runs before startWorker returns (deterministic unit tests)
};

class Workers {
public:
    explicit Workers(WorkerPolicy policy) : policy_(policy) {}
    ~Workers() { shutdown(); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // False when the thread cannot be created; the caller maps that to its own error.
    bool start(WorkerKind kind, std::function<void()> body);
    // Joins package workers. Connect workers are detached: they hold their socket through shared
    // ownership, so it outlives them.
    void shutdown();
    WorkerPolicy policy() const { return policy_; }

private:
    WorkerPolicy policy_;
    struct Running {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void reapFinished();
    std::vector<Running> package_;
};

// The running engine's workers.
Workers& workers();

namespace tasks {
inline bool startWorker(WorkerKind kind, std::function<void()> body) { return workers().start(kind, std::move(body)); }
}  // namespace tasks

}  // namespace engine
