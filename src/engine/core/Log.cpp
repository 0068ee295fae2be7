/*
 * Sends each message to the current sink and then to the tap, if one is set. logf and vlogf format
 * the text and end in log, which checks the level before it copies anything. The sink and the tap
 * are plain global pointers without a lock.
 */
#include "engine/core/Log.h"

#include "engine/core/LogTap.h"

#include <fmt/format.h>

#include <cstdio>
#include <iterator>

namespace engine {

namespace {
StderrLogSink& stderrSink() {
    // Built at first use, so it is ready even when something logs during static initialisation.
    static StderrLogSink sink;
    return sink;
}
LogSink* g_sink = nullptr;
void (*g_tap)(const LogLine&) = nullptr;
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
    // Checked here as well as in log, because write can also be called directly.
    if (line.level < minLevel_) return;
    fmt::memory_buffer s;
    if (line.sender.empty()) {
        fmt::format_to(std::back_inserter(s), "[{}] {}\n", levelLetter(line.level), line.text);
    } else {
        fmt::format_to(std::back_inserter(s), "[{}] ({}) {}\n", levelLetter(line.level), line.sender, line.text);
    }
    // The whole line with its newline goes out in one call.
    std::fwrite(s.data(), 1, s.size(), stderr);
}

void setLogSink(LogSink* sink) { g_sink = sink; }

void setLogTap(void (*tap)(const LogLine& line)) { g_tap = tap; }

LogSink& logSink() { return g_sink ? *g_sink : stderrSink(); }

void log(LogLevel level, std::string_view sender, std::string_view text) {
    LogSink& sink = logSink();
    if (!sink.shows(level)) return;
    // One line per thread is filled again for each message, so that its strings keep their memory; a sink that
    // logs from inside write gets a line of its own.
    thread_local LogLine reused;
    thread_local bool writing = false;
    if (writing) {
        // Filling `reused` again here would change the line that the outer write is still reading.
        const LogLine line{level, std::string(sender), std::string(text)};
        sink.write(line);
        if (g_tap) g_tap(line);
        return;
    }
    writing = true;
    reused.level = level;
    reused.sender.assign(sender);
    reused.text.assign(text);
    try {
        sink.write(reused);
        if (g_tap) g_tap(reused);
    } catch (...) {
        // Without this, one throwing sink would leave the thread on the copying path for good.
        writing = false;
        throw;
    }
    writing = false;
}

void vlogf(LogLevel level, std::string_view sender, fmt::string_view format, fmt::format_args args) {
    fmt::memory_buffer text;
    fmt::vformat_to(std::back_inserter(text), format, args);
    log(level, sender, std::string_view(text.data(), text.size()));
}

}  // namespace engine
