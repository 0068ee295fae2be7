#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::testkit {

// A log sink that keeps every line, so that tests can assert the exact texts of warnings.
class CaptureLog : public LogSink {
public:
    void write(const LogLine& line) override { lines_.push_back(line); }

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when a line of that level contains `text`, searched in the whole formatted line "[W] (sender) text".
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }
    // Every line, formatted, one per line (for failure messages).
    std::string dump() const;

private:
    std::vector<LogLine> lines_;
};

}  // namespace engine::testkit
