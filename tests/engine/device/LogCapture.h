#pragma once

#include "engine/core/Log.h"

#include <string_view>
#include <vector>

namespace engine::devicetest {

// Captures the engine's log while it lives.
class LogCapture : public LogSink {
public:
    LogCapture() { setLogSink(this); }
    ~LogCapture() override { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(const LogLine& line) override { lines.push_back(line); }

    bool contains(LogLevel level, std::string_view text) const {
        for (const LogLine& l : lines) {
            if (l.level == level && l.formatted().find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<LogLine> lines;
};

}  // namespace engine::devicetest
