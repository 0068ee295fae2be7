#pragma once

#include "engine/tasks/Wait.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

class Scheduler;

// An operation that finishes on a later frame (a web request, a bundle open, an asset load).
// Completion is noticed only in the routine phase, and an operation started in a frame is first
// polled in the next frame's, however fast it finishes, so that every kind behaves alike.
// Create operations through std::make_shared and call begin() once they are set up.
class AsyncOpBase : public std::enable_shared_from_this<AsyncOpBase> {
public:
    virtual ~AsyncOpBase() = default;

    bool done() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }

    // Runs in the routine phase in which completion is noticed, before waiters resume.
    std::function<void()> onComplete;

    Wait wait() { return Wait::op(shared_from_this()); }
    Wait operator co_await() { return wait(); }

protected:
    // Registers the operation with the running engine's scheduler (or the given one).
    void begin();
    void begin(Scheduler& scheduler);
    // Called once per routine phase from the frame after begin(); true once finished.
    virtual bool poll() = 0;
    void setProgress(float p) { progress_ = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p); }

private:
    friend class Scheduler;
    bool done_ = false;
    bool begun_ = false;
    float progress_ = 0.0f;
    std::int64_t startFrame_ = 0;
};

template <class T>
class AsyncOp : public AsyncOpBase {
public:
    // The value once done; empty before.
    const std::optional<T>& result() const { return result_; }

protected:
    void setResult(T value) { result_ = std::move(value); }

private:
    std::optional<T> result_;
};

// An operation whose result is known when it starts; it still completes on the next frame.
template <class T>
class ReadyOp final : public AsyncOp<T> {
public:
    static std::shared_ptr<ReadyOp> start(T value) {
        auto op = std::make_shared<ReadyOp>();
        op->value_ = std::move(value);
        op->begin();
        return op;
    }

protected:
    bool poll() override {
        if (value_) this->setResult(std::move(*value_));
        value_.reset();
        return true;
    }

private:
    std::optional<T> value_;
};

}  // namespace engine
