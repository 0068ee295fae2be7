#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

// A plug-in reply by message name: call `method` on the scene object named `object` with `text`.
struct PluginMessage {
    std::string object;
    std::string method;
    std::string text;

    friend bool operator==(const PluginMessage&, const PluginMessage&) = default;
};

// Where outside services leave their callbacks for the main thread. Nothing posted here ever runs inside the
// call that posted it: the runtime drains the queue in the platform-events phase. Main thread only.
class MainThreadQueue {
public:
    using MessageHandler = std::function<void(const PluginMessage&)>;

    // `sender` names the service in the log line when the callback throws.
    void post(std::function<void()> fn, std::string_view sender = "MainThreadQueue");
    void postMessage(PluginMessage message);

    // Runs the callbacks and hands over the messages that were queued before this call, in posting order.
    // What they post meanwhile waits for the next drain. A callback that throws is logged and skipped; without
    // a handler, messages are dropped with a warning. Returns how many entries were taken.
    std::size_t drain(const MessageHandler& onMessage);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::function<void()> fn;  // empty for a message
        std::string sender;
        PluginMessage message;
    };

    std::vector<Entry> entries_;
    std::vector<Entry> draining_;  // kept to reuse its storage
};

}  // namespace engine::device
