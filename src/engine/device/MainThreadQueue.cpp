#include "engine/device/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace engine::device {

void MainThreadQueue::post(std::function<void()> fn, std::string_view sender) {
    if (!fn) return;
    entries_.push_back({std::move(fn), std::string(sender), {}});
}

void MainThreadQueue::postMessage(PluginMessage message) { entries_.push_back({{}, {}, std::move(message)}); }

std::size_t MainThreadQueue::drain(const MessageHandler& onMessage) {
    if (entries_.empty()) return 0;
    // A drain that runs inside a callback of another drain would take entries out of order.
    if (!draining_.empty()) {
        log(LogLevel::Warning, "MainThreadQueue", "drain called from inside a drain; ignored");
        return 0;
    }
    draining_.swap(entries_);
    const std::size_t count = draining_.size();
    for (Entry& e : draining_) {
        if (!e.fn) {
            if (onMessage) {
                try {
                    onMessage(e.message);
                } catch (const std::exception& ex) {
                    logf(LogLevel::Error, "MainThreadQueue", "message {}.{} failed: {}", e.message.object,
                         e.message.method, ex.what());
                } catch (...) {
                    logf(LogLevel::Error, "MainThreadQueue", "message {}.{} failed", e.message.object,
                         e.message.method);
                }
            } else {
                logf(LogLevel::Warning, "MainThreadQueue", "message {}.{} dropped: no receiver", e.message.object,
                     e.message.method);
            }
            continue;
        }
        try {
            e.fn();
        } catch (const std::exception& ex) {
            logf(LogLevel::Error, e.sender, "callback failed: {}", ex.what());
        } catch (...) {
            log(LogLevel::Error, e.sender, "callback failed");
        }
    }
    draining_.clear();
    return count;
}

}  // namespace engine::device
