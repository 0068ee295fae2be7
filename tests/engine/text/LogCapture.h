/*
 * Keeps the log lines it receives so that a test can count them by level, by installing itself as
 * the log sink for as long as it exists.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace engine::test {

// Captures the engine's log for the lifetime of the object.
class LogCapture : public LogSink {
public:
    LogCapture() { setLogSink(this); }
    // Resets the sink to null, not to an earlier one, so two captures must not overlap.
    ~LogCapture() override { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(const LogLine& line) override { lines.push_back(line); }

    int count(LogLevel level) const {
        int n = 0;
        for (const LogLine& l : lines) n += l.level == level ? 1 : 0;
        return n;
    }
    void clear() { lines.clear(); }

    std::vector<LogLine> lines;
};

}  // namespace engine::test
