#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

// Captures the engine's log for the lifetime of the object.
class LogCapture : public LogSink {
public:
    LogCapture() { setLogSink(this); }
    ~LogCapture() override { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(const LogLine& line) override { lines.push_back(line); }

    int count(LogLevel level) const {
        int n = 0;
        for (const LogLine& l : lines) n += l.level == level ? 1 : 0;
        return n;
    }
    // True when a line of that level contains `text` in its formatted form "[W] (sender) text".
    bool contains(LogLevel level, std::string_view text) const {
        for (const LogLine& l : lines) {
            if (l.level == level && l.formatted().find(text) != std::string::npos) return true;
        }
        return false;
    }
    void clear() { lines.clear(); }

    std::vector<LogLine> lines;
};

}  // namespace engine::test
