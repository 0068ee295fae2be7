/*
 * Searches, counts and prints the log lines stored since the sink was made or last cleared.
 */
#include "engine/testkit/CaptureLog.h"

namespace engine::testkit {

bool CaptureLog::contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : lines_) {
        // Comparing the level first avoids formatting lines of other levels. An empty text matches
        // the first line of the level.
        if (line.level == level && line.formatted().find(text) != std::string::npos) return true;
    }
    return false;
}

int CaptureLog::count(LogLevel level) const {
    int n = 0;
    for (const LogLine& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

std::string CaptureLog::dump() const {
    std::string out;
    for (const LogLine& line : lines_) {
        out += line.formatted();
        out += '\n';
    }
    return out;
}

}  // namespace engine::testkit
