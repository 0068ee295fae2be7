#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
StderrLogSink& stderrSink() {
    static StderrLogSink sink;
    return sink;
}
LogSink* g_sink = nullptr;
}  // namespace

char levelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return 'D';
        case LogLevel::Info: return 'I';
        case LogLevel::Warning: return 'W';
        case LogLevel::Error: return 'E';
    }
    return '?';
}

std::string LogLine::formatted() const {
    if (sender.empty()) return fmt::format("[{}] {}", levelLetter(level), text);
    return fmt::format("[{}] ({}) {}", levelLetter(level), sender, text);
}

void StderrLogSink::write(const LogLine& line) {
    if (line.level < minLevel_) return;
    std::string s = line.formatted();
    s.push_back('\n');
    std::fwrite(s.data(), 1, s.size(), stderr);
}

void setLogSink(LogSink* sink) { g_sink = sink; }

LogSink& logSink() { return g_sink ? *g_sink : stderrSink(); }

void log(LogLevel level, std::string_view sender, std::string_view text) {
    logSink().write(LogLine{level, std::string(sender), std::string(text)});
}

}  // namespace engine
